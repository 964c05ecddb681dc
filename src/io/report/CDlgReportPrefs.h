#pragma once
// "Report Preferences": the print preferences every printed page header and footer reads,
// kept by the profile manager (section "PRINTPREFS", written when the program saves its
// settings): the two default header lines, whether they are printed, and whether the footer
// shows the date and time and the page number. OK stores all five; Cancel stores nothing.
// Opened by the frame's "&Report Preferences..." and the report wizard's "&Options...".
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CProfileMgr;

class CDlgReportPrefs : public CDialog {
public:
    enum {
        IDD = 290,
        IDC_DEFAULT_HEADER_GROUP = 3053, IDC_LINE1_LABEL = 3049, IDC_LINE1 = 2715, IDC_LINE2_LABEL = 3050,
        IDC_LINE2 = 2718, IDC_PRINT_HEADER = 2699, IDC_FOOTER_GROUP = 3054, IDC_DATE_TIME = 3052,
        IDC_PAGE_NUMBERS = 3051,
    };
    // The longest header line the edits take.
    static constexpr int kMaxLine = 120;

    // The preferences of the given profile manager (the program's by default).
    explicit CDlgReportPrefs(CWnd* parent = nullptr, CProfileMgr* profile = nullptr);

    static DialogTemplate MakeTemplate();

    // The members the controls show.
    std::string m_strLine1;
    std::string m_strLine2;
    int m_bDateTime = 0;
    int m_bPageNumbers = 0;
    int m_bPrintHeader = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CProfileMgr* m_profile;
};
