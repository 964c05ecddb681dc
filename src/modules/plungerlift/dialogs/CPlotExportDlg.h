#pragma once
// The Plots page's export: the operator checks plot types and names a file, which gets a
// "Time," header with the checked captions and one row every step increment from [A] up to,
// not including, [C], each value in storage units ("%g", in the "C" numeric locale; a
// missing value an empty field). Nothing checked keeps the dialog open with a note; a file that
// cannot be written says so and keeps it open; Cancel in the file chooser writes nothing.
#include "app/controls/CNewList.h"
#include "platform/ui/dialogs/CDialog.h"

#include <string>
#include <vector>

class CPLiftTestAnalysis;

class CPlotExportDlg : public CDialog {
public:
    enum {
        IDD = 374,
        IDC_LIST = 3490,
        IDC_SELECT_ALL = 3492,
        IDC_CLEAR_ALL = 3493,
        IDC_BASE_WELL = 3495,
    };
    static constexpr const char* kNothingChecked = "No files selected!";
    static constexpr const char* kFilter =
        "Comma Seperated Value (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    static constexpr const char* kCannotWrite = "The export file could not be written:\n";

    explicit CPlotExportDlg(CWnd* parent = nullptr);
    ~CPlotExportDlg() override;
    static DialogTemplate MakeTemplate();

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // set before DoModal; not owned

    // The rows offered: five always, the cycle's types with a cycle.
    static std::vector<int> ExportTypes(bool cycleReady);
    // The file's text for the types, in list order.
    static std::string FormatExport(CPLiftTestAnalysis& analysis, const std::vector<int>& types);
    std::vector<int> CheckedTypes() const;

    void OnSelectAll();
    void OnClearAll();
    void OnListClick(int row);
    // 1 written, 0 cancelled in the chooser, -1 the file could not be written.
    int WriteExportFile();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CNewList m_List;
    std::vector<int> m_types;  // the type of each row
};
