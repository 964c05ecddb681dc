#pragma once
// "Export Acquisition Set": the operator moves channels of an acquisition set into the export
// list, picks a file and the export manager writes them as delimited text. A caller's ","
// or tab delimiter fixes the spacing; the order-by-set flag writes the columns in the set's
// order whatever order the list shows. Cancel in the file chooser keeps the dialog open.
#include "platform/ui/dialogs/CDialog.h"

#include <string>
#include <vector>

class CAcqSet;
class CListBox;

class CExportAcqSetDlg : public CDialog {
public:
    enum {
        IDD = 223,
        IDC_AVAILABLE = 2525,
        IDC_EXPORT_LIST = 1035,
        IDC_ADD = 2527,
        IDC_REMOVE = 2529,
        IDC_ADD_ALL = 2531,
        IDC_REMOVE_ALL = 2533,
        IDC_COMMA = 2537,
        IDC_TAB = 2539,
    };
    static constexpr const char* kCommaFilter =
        "Comma Seperated Value (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    static constexpr const char* kTabFilter = "Text Files (*.txt)|*.txt|All Files (*.)|*.*||";

    CExportAcqSetDlg(CAcqSet* set, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    void SetFileName(const std::string& name) { m_strFileName = name; }
    void SetDelimiter(const std::string& delimiter) { m_strDelimiter = delimiter; }
    void SetNumberFormat(const std::string& format) { m_strNumberFormat = format; }
    void SetTimeColumn(bool on) { m_bTimeColumn = on; }
    void SetOrderBySet(bool on) { m_bOrderBySet = on; }

    // The channels to write: with the order-by-set flag those of the set that are listed, in
    // the set's order; otherwise the list's order.
    std::vector<std::string> ChosenChannels() const;
    const std::string& GetDelimiter() const { return m_strDelimiter; }

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void OnAvailableSelChange();
    void OnExportSelChange();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CListBox* List(int id) const;
    void UpdateButtons();

    CAcqSet* m_pSet;  // not owned
    std::string m_strFileName;
    std::string m_strDelimiter;
    std::string m_strNumberFormat = "%g";
    bool m_bTimeColumn = false;
    bool m_bOrderBySet = false;
};
