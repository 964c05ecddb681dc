#pragma once
// The acoustic amplifier test of the trouble-shooting wizards: while the operator holds the
// top panel's test button the acoustic channel, high-pass filtered, is drawn and the number
// of cycles it makes each second is shown (about 20). The first second after the page comes
// to the front settles the filter and is neither drawn nor counted.
#include "setup/checks/CAcousticTestGraph.h"
#include "setup/checks/CMeasuringPage.h"

#include <array>
#include <memory>
#include <string>

class CAcousticTestPage : public CMeasuringPage {
public:
    static constexpr int IDD = 189;
    static constexpr int IDD_K2 = 284;
    enum : int {
        IDC_TITLE = 2259,
        IDC_GRAPH = 2273,
        IDC_SCALE_TOP = 2282,
        IDC_SCALE_UNITS = 2284,
        IDC_SCALE_BOTTOM = 2283,
        IDC_INSTRUCTION = 2258,
        IDC_READING_LABEL = 2432,
        IDC_READING = 2431,
        IDC_HZ = 2433,
        IDC_HINT = 2257,
    };
    static constexpr int32_t kChannel = 15;
    static constexpr double kRate = 250.0;
    static constexpr int32_t kWarmUp = 250;
    static constexpr int32_t kWindowMost = 2000;
    static constexpr int32_t kAnalyseAbove = 270;

    explicit CAcousticTestPage(int templateId = IDD);
    ~CAcousticTestPage() override;

    static DialogTemplate MakeTemplate(int templateId);
    // Cycles about the mean (a run below it, then a run at or above it, ended inside the
    // values) of the values.
    static int CountCycles(const double* values, int32_t count, double mean);
    // The reading shown for the cycles in a window of that many values at the rate: cycles
    // per second, "" for one cycle or none.
    static std::string FormatReading(int cycles, int32_t count, double rate);

    BOOL OnSetActive() override;

    static void AcousticCallback(void* page);
    // The new samples: drawn after the first second, then counted once the window is full.
    void Read();

    const CAcousticTestGraph& GetGraph() const { return *m_pGraph; }
    int32_t GetValuesReceived() const { return m_nReceived; }

protected:
    BOOL OnInitDialog() override;
    void StopMeasuring() override;

private:
    bool Start();

    std::unique_ptr<CAcousticTestGraph> m_pGraph;
    std::array<double, kWindowMost> m_window{};
    int32_t m_nWindow = 0;
    double m_dWindowSum = 0.0;
    int32_t m_nReceived = 0;
    int32_t m_nWarmUp = kWarmUp;
};
