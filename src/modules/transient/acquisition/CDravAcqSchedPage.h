#pragma once
// The "Schedule" page of the pressure-transient acquisition sheet: the schedule settings of
// the manager's test analysis, linear or logarithmic, and how often a scheduled shot keeps its
// trace. Each field commits on Enter; the schedule type enables its own fields, and the linear
// schedule says how far apart its shots really come.
#include "app/sheets/CBase_Page.h"

#include <cstdint>
#include <string>

class CDRAVTestAnalysis;
class CDataObject;

class CDravAcqSchedPage : public CBase_Page {
public:
    static constexpr int kTemplate = 286;
    enum {
        IDC_LINEAR = 2731,
        IDC_LINEAR_RATE = 2719,
        IDC_LINEAR_RATE_LABEL = 2735,
        IDC_RECOVER = 2724,
        IDC_RECOVER_UNIT = 2738,
        IDC_LOG = 2733,
        IDC_LOG_RATE = 2720,
        IDC_LOG_RATE_LABEL = 2739,
        IDC_MINMAX_LABEL = 3067,
        IDC_MIN_LABEL = 2748,
        IDC_MIN = 2746,
        IDC_MIN_UNIT = 2753,
        IDC_MAX_LABEL = 2751,
        IDC_MAX = 2743,
        IDC_MAX_UNIT = 2755,
        IDC_SAVE_INTERVAL = 2757,
        IDC_FLOATER = 3053,
        IDC_SPACING = 2762,
    };
    // The linear schedule's real spacing: the recovery starts when a shot's work has ended.
    static constexpr const char* kSpacingFormat =
        "The recovery time starts when a shot has ended: with shots of about %.0f s, one every %.2f min.";
    // Mended: 0 keeps every scheduled trace, so the text says so.
    static constexpr const char* kSaveExample =
        "Example: Enter '3' to save a full shot on every third scheduled acquisition. \r\nUse zero to save "
        "every shot trace.";

    CDravAcqSchedPage();
    // Enables the fields of the schedule type the analysis holds.
    void EnableScheduleControls();
    // The spacing the linear schedule really gives, from the last shot's own length (the
    // length a shot records before any has ended).
    void ShowSpacing();
    std::string GetSpacingText() const;

    BOOL OnSetActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;

private:
    // The schedule type or a linear setting committed.
    static int OnScheduleChanged(intptr_t page, int reason);
    void CreateDataObjects();
    static CDRAVTestAnalysis* Analysis();
};
