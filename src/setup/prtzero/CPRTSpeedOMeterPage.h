#pragma once
// Steps 5 and 6 of the polished-rod transducer's wizard: the operator turns the handle while
// the gauge shows the output (-3 to +3 mV/V); below -3 mV/V the gauge says "TOO TIGHT!" and
// every tick beeps. Advanced users may choose the needle's and the target's style.
#include "setup/prtzero/CPRTLivePage.h"

#include <memory>

class CSpeedOMeterGraph;

class CPRTSpeedOMeterPage : public CPRTLivePage {
public:
    static constexpr int kTemplate = 174;
    static constexpr int32_t kLoadChannel = 10;
    enum : int {
        IDC_OUTPUT = 2074, IDC_GAUGE = 2081, IDC_POINT = 2384, IDC_BOX = 2381, IDC_BAR = 2388, IDC_SPLIT = 2391,
        IDC_NEEDLE_FRAME = 2386, IDC_TARGET_FRAME = 2393,
    };

    // speedometerOnly: the page is the wizard's only one, so its last button reads "Finish".
    explicit CPRTSpeedOMeterPage(int speedometerOnly = 0);
    ~CPRTSpeedOMeterPage() override;

    BOOL OnSetActive() override;
    void OnTick() override;

    CSpeedOMeterGraph* GetGauge() const { return m_pGauge.get(); }
    double GetLastShown() const { return m_dLastShown; }
    static int GetLatch();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    int m_bSpeedometerOnly;
    double m_dLastShown = 0.0;
    std::unique_ptr<CSpeedOMeterGraph> m_pGauge;
};
