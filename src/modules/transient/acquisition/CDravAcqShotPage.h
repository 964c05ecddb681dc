#pragma once
// The "Setup Shot" page of the pressure-transient sheet: one acoustic shot fired with the
// instrument in the foreground before the series starts. The recorded shot, with the casing
// pressure and temperature its transducer gives right after it, becomes the test's pre shot,
// and the sheet moves on to its third page.
#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/acquisition/CSetupShotPage.h"

class CDravAcqShotPage : public CSetupShotPage<CDravMgr> {
public:
    static constexpr int kHelpContext = 63;
    static constexpr const char* kNoFormationDepth = "Need to enter a formation depth";
    static constexpr const char* kInstructions =
        "First  - Charge the gas gun.\r\nSecond - Close the gas gun bleed valve.\r\nThird  - Open the casing valve "
        "between the gas gun and the well.\r\nFourth - Close the casing valve to the flowline.\r\n\r\nPressure "
        "transducer and electronics require \r\n20 seconds to stabilize.\r\nFor best pressure data, wait 20 seconds "
        "before proceeding.\r\n\r\nPress [FIRE SHOT] button, or enter Alt-S, to Fire Acoustic Pulse.";
    // The transducer and link texts are the acoustic shot page's.
    static constexpr const char* kMissingCoefficientsText = CAcuAcqPage::kMissingCoefficientsText;
    static constexpr const char* kInitializingText = CAcuAcqPage::kInitializingText;
    static constexpr const char* kNotRespondingText = CAcuAcqPage::kNotRespondingText;

    CDravAcqShotPage();
    CDravAcqShotPage(int templateId, UINT captionId);

    BOOL OnSetActive() override;
    void ShowShotInstructions() override;

protected:
    BOOL OnInitDialog() override;
    bool IsSheetVisiting() const override;
    CDravMgr* GetManager() const override { return CDravMgr::GetDravMgr(); }
    const char* GetTestDescription() const override { return "Pressure Transient Test"; }
    void ClearReadings() override;
    void SampleReadings() override;
    void StoreReadings(CShotEntry& entry) override;

private:
    double m_dShotPressure = CDataInfo::kMissingDouble;
    double m_dShotTemperature = CDataInfo::kMissingDouble;
};
