#pragma once
// Which text layout of the series' BHP data to export, and to which file: the file chooser
// starts in the export folder, a confirmed file is written and closes the dialog, a cancelled
// chooser leaves the dialog open with the layout chosen.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CDRAVTestAnalysis;

class CDravExportDlg : public CDialog {
public:
    enum {
        IDD = 307,
        IDC_STANDARD = 3130,
        IDC_DELTA_HOURS = 3133,
        IDC_DELTA_MINUTES = 3135,
        IDC_SHOT_TABLE = 3238,
        IDC_STANDARD_COLUMNS = 3217,
    };
    static constexpr const char* kFilter = "Text Files (*.txt)|*.txt|All Files (*.)|*.*||";

    explicit CDravExportDlg(CDRAVTestAnalysis* analysis, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    CDRAVTestAnalysis* m_pAnalysis;
    int m_nLayout = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};
