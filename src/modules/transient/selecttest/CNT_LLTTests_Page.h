#pragma once
// The acquire-mode page of the liquid-level-tracking test: the test the next Start records
// into and "Select Data Set..." to continue the test of another data set (disabled while the
// listed test records or the manager is set to continue it).
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/selecttest/CSeriesNewTestPage.h"
#include "selection/datasets/CLLTAppendDataSetDlg.h"

class CNT_LLTTests_Page : public CSeriesNewTestPage<CLLTMgr, CLLTAppendDataSetDlg> {
public:
    static constexpr int kTemplate = 319;
    static constexpr int kHelpContext = 68;
    static constexpr const char* kNote = "** Note:  KOV allows only one Liquid Level Test per Data Set.  ";
    static constexpr const char* kWarningHead =
        "NOTE: The Liq Level Tracking Test you have selected to append to\n\nwas originally started %.1f days ago on "
        "%s.\n\n";

    CNT_LLTTests_Page();

protected:
    CLLTMgr* GetManager() const override { return CLLTMgr::GetLLTMgr(); }
    const char* WarningHead() const override { return kWarningHead; }
    const char* WarningTestName() const override { return "Liq. Level Tracking Test."; }
    void OnTestAdopted(CTest& test) override;
};
