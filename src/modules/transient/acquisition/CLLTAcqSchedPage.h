#pragma once
// The "Schedule" page of the liquid-level-tracking sheet: the shot frequency and recover time,
// the acquisition time of a shot (the formation depth decides when it is blank) and how many
// recent shots the depth graph shows. Each field commits on Enter and is checked when the page
// is left.
#include "app/sheets/CBase_Page.h"

class CLLTTestAnalysis;

class CLLTAcqSchedPage : public CBase_Page {
public:
    static constexpr int kTemplate = 318;
    enum {
        IDC_RATE = 2719,
        IDC_RECOVER = 2724,
        IDC_RECOVER_UNIT = 2738,
        IDC_ACQ_TIME = 2721,
        IDC_ACQ_TIME_UNIT = 2737,
        IDC_LIMIT = 3384,
        IDC_DISPLAY_COUNT = 2723,
    };

    CLLTAcqSchedPage();
    BOOL OnSetActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLimitShownEntries();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateDataObjects();
    static CLLTTestAnalysis* Analysis();
};
