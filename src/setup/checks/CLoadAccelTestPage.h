#pragma once
// The last page of the trouble-shooting wizards: the load and acceleration amplifiers tested
// with the top panel's test button, one trace each. The serial models draw the measured mV/V;
// the USB model draws an indicator that is 1 while a channel is above 0.9 mV/V.
#include "setup/checks/CLoadAccelTestGraph.h"
#include "setup/checks/CMeasuringPage.h"

#include <array>

class CLoadAccelTestPage : public CMeasuringPage {
public:
    static constexpr int IDD = 190;
    static constexpr int IDD_K2 = 279;
    enum : int {
        IDC_LOAD_TITLE = 2260,
        IDC_LOAD_TOP = 2279,
        IDC_LOAD_UNITS = 2280,
        IDC_LOAD_BOTTOM = 2277,
        IDC_LOAD_GRAPH = 2274,
        IDC_ACCEL_TITLE = 2262,
        IDC_ACCEL_TOP = 2278,
        IDC_ACCEL_UNITS = 2281,
        IDC_ACCEL_BOTTOM = 2276,
        IDC_ACCEL_GRAPH = 2275,
        IDC_INSTRUCTION = 2261,
    };
    static constexpr int32_t kLoadChannel = 10;
    static constexpr int32_t kAccelChannel = 12;
    static constexpr int32_t kExcitationChannel = 11;
    static constexpr double kRate = 30.0;
    static constexpr int32_t kIndicatorMost = 900;
    static constexpr double kIndicatorThreshold = 0.9;

    explicit CLoadAccelTestPage(int templateId = IDD);
    ~CLoadAccelTestPage() override;

    static DialogTemplate MakeTemplate(int templateId);

    BOOL OnSetActive() override;

    // The USB model's step: the indicators of the new load and acceleration values.
    static void IndicatorCallback(void* page);
    void UpdateIndicators();

    const CLoadAccelTestGraph& GetLoadGraph() const { return m_loadGraph; }
    const CLoadAccelTestGraph& GetAccelGraph() const { return m_accelGraph; }
    CLoadAccelTestGraph& LoadGraph() { return m_loadGraph; }
    CLoadAccelTestGraph& AccelGraph() { return m_accelGraph; }

protected:
    void StopMeasuring() override;

private:
    bool Start();
    bool IsUsbModel() const;
    bool BuildSet();

    CLoadAccelTestGraph m_loadGraph;
    CLoadAccelTestGraph m_accelGraph;
    std::array<double, kIndicatorMost> m_load{};
    std::array<double, kIndicatorMost> m_accel{};
    bool m_bUsb = false;
};
