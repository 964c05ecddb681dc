#pragma once
// The recall page of the pressure-transient test: the data set's test listed, attached to the
// manager and summarised (type, schedule, saved traces, appends, the battery at the end), and
// the shots of a later data set merged into it.
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/selecttest/CSeriesRecallPage.h"

#include <string>

class CRM_DRAVTests_Page : public CSeriesRecallPage<CDravMgr> {
public:
    static constexpr int kTemplate = 288;
    static constexpr int kHelpContext = 65;
    static constexpr const char* kNote = "** Note:  KOV allows only one Pressure Transient Test per Data Set.  ";
    enum : int {
        IDC_MERGE = 3062,
        IDC_TYPE = 3169,
        IDC_SCHEDULE = 3166,
        IDC_INTERVAL = 3167,
        IDC_SAVE_INTERVAL = 3173,
        IDC_DATA_SET_STATUS = 3178,
        IDC_STATUS = 2268,
    };

    // The information block's texts for an analysis (" " each without one).
    struct Information {
        std::string type, schedule, interval, saveInterval, dataSetStatus, status;
    };
    static Information Describe(const CDRAVTestAnalysis* analysis);

    CRM_DRAVTests_Page();

    void EnableTestButtons() override;
    // Merges the shots of the data set the operator picks and shows the analysis's message.
    void OnMerge();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CDravMgr* GetManager() const override { return CDravMgr::GetDravMgr(); }
    void OnTestAttached() override;

private:
    void ShowInformation();
};
