#pragma once
// The live load of a valve check (channel 10, 180 s across the chart). With a sensor that
// lacks its coefficients the page feeds the chart itself and shows the latest load in pounds
// about every 1.5 s.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CValveLoadAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 10;
    static constexpr int kHelpContext = 2;
    static constexpr int kReadMax = 2000;

    CValveLoadAcqPage();
    ~CValveLoadAcqPage() override;

    void AttachData(int attach) override;
    void UpdateMeasuredLoad();
    static void MeasuredLoadCallback(void* page);
    int GetSampleCounter() const { return m_nCounter; }

protected:
    BOOL OnInitDialog() override;
    // The selected "DYNA" sensor has its coefficients.
    static bool SensorHasCoefficients();

private:
    int m_nCounter = -1;
    bool m_bRegistered = false;
};
