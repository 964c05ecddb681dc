#pragma once
// The acquire-mode page of the pressure-transient test: the test the next Start records into
// (the data set's, or the manager's new session test), its type and options before the first
// shot, and "Select Data Set..." to continue the test of another data set.
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/selecttest/CSeriesNewTestPage.h"
#include "selection/datasets/CDravAppendDataSetDlg.h"

class CNT_DRAVTests_Page : public CSeriesNewTestPage<CDravMgr, CDravAppendDataSetDlg> {
public:
    static constexpr int kTemplate = 291;
    static constexpr int kHelpContext = 64;
    static constexpr const char* kNote = "** Note:  KOV allows only one Pressure Transient Test per Data Set.";
    static constexpr const char* kWarningHead =
        "NOTE: The Pressure Transient Test you have selected to append to\n\nwas originally started %.1f days ago on "
        "%s.\n\n";
    enum : int {
        IDC_BUILD_UP = 3055,
        IDC_FALL_OFF = 3056,
        IDC_GAS_CORRECTION = 3057,
        IDC_DRY_WELLBORE = 3058,
        IDC_AUTO_START = 3059,
        IDC_SET_POINT = 3060,
        IDC_SET_POINT_UNIT = 3061,
        IDC_BACKUP = 3425,
    };

    CNT_DRAVTests_Page();

    // The options by test type, dry wellbore and auto start.
    void EnableOptions();

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CDravMgr* GetManager() const override { return CDravMgr::GetDravMgr(); }
    const char* WarningHead() const override { return kWarningHead; }
    const char* WarningTestName() const override { return "Pressure Transient Test."; }
    void OnActivated() override { BindOptions(); }
    void OnAppended() override
    {
        BindOptions();
        EnableOptions();
    }

private:
    // The option controls on the settings of the manager's current analysis.
    void BindOptions();

    const void* m_pBoundGroup = nullptr;
};
