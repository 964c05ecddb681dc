#pragma once
// The "Setup Shot" page of the liquid-level-tracking sheet: the pressure-transient setup shot
// without the transducer (no pressure, temperature or well state), its record as long as the
// tracking test's acquisition time; the shot becomes the tracking test's pre shot.
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/CSetupShotPage.h"

class CLLTAcqShotPage : public CSetupShotPage<CLLTMgr> {
public:
    static constexpr int kHelpContext = 63;
    static constexpr const char* kInstructions =
        "First  - Charge the gas gun.\r\nSecond - Close the gas gun bleed valve.\r\nThird  - Open the casing valve "
        "between the gas gun and the well.\r\nFourth - Close the casing valve to the flowline.\r\n\r\nPress [FIRE "
        "SHOT] button, or enter Alt-S, to Fire Acoustic Pulse.";
    static constexpr const char* kInitializingText = "\r\nINITIALIZING COMMUNICATION WITH TARNIVO\r\n\r\nPLEASE WAIT....";
    static constexpr const char* kNotRespondingText = "\r\nERROR: TARNIVO NOT RESPONDING!";

    CLLTAcqShotPage();
    CLLTAcqShotPage(int templateId, UINT captionId);

    BOOL OnSetActive() override;
    void ShowShotInstructions() override;
    // The analysis's acquisition time when set, else the depth rule; at least 2.5 s.
    int CalcRecordLength() override;

protected:
    BOOL OnInitDialog() override;
    bool IsSheetVisiting() const override;
    CLLTMgr* GetManager() const override { return CLLTMgr::GetLLTMgr(); }
    const char* GetTestDescription() const override { return "Liquid Level Track"; }
};
