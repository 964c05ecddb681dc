#pragma once
// "Report Complete": the report's two header lines and whether they print, whether each data
// set's base well file prints ahead of its tests, and "&Options..." for the report
// preferences. Finish ("Batch Print") stores the lines and choices and names every file the
// job will print.
#include "io/report/CReportPageBase.h"

class CProfileMgr;

class CReportPage5 : public CReportPageBase {
public:
    enum {
        IDD = 228,
        IDC_PROMPT = 1993, IDC_HEADER_GROUP = 3055, IDC_LINE1_LABEL = 3049, IDC_LINE1 = 2715,
        IDC_LINE2_LABEL = 3050, IDC_LINE2 = 2718, IDC_PRINT_HEADER = 2699, IDC_OPTIONS = 3048,
        IDC_WELL_GROUP = 3056, IDC_PRINT_WELL_FILE = 2697,
    };
    static constexpr int kMaxLine = 120;
    static constexpr const char* kFinishText = "Batch Print";
    static constexpr const char* kFilesHeading = "The following files will be printed:\n\n";

    // Empties the profile's report header lines.
    explicit CReportPage5(CProfileMgr* profile);
    static DialogTemplate MakeTemplate();

    // The message Finish shows for the list the batch printer holds.
    std::string FilesMessage() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void TakeLines();
    void ShowLines();
    void EnableLines();

    CProfileMgr* m_profile;
    std::string m_strLine1;
    std::string m_strLine2;
};
