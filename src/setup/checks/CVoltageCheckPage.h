#pragma once
// The serial models' battery and excitation check in their trouble-shooting wizards: while
// the page is in front a small acquisition of the battery and excitation channels runs, and
// each new batch is averaged, shown on a dial meter and judged. The Model K2 measures twice
// its excitation on the channel, so its reading is halved and judged against 3.75 V.
#include "setup/checks/CMeasuringPage.h"
#include "setup/checks/CVoltMeterGraph.h"

#include <string>

class CVoltageCheckPage : public CMeasuringPage {
public:
    static constexpr int IDD = 184;
    static constexpr int IDD_K2 = 274;
    enum : int {
        IDC_TITLE = 2238,
        IDC_BATTERY_LABEL = 2240,
        IDC_BATTERY = 2242,
        IDC_BATTERY_STATUS = 2244,
        IDC_EXCITATION_LABEL = 2246,
        IDC_EXCITATION = 2245,
        IDC_EXCITATION_STATUS = 2247,
        IDC_BATTERY_METER = 2286,
        IDC_EXCITATION_METER = 2285,
        IDC_BATTERY_NOTE = 2248,
        IDC_EXCITATION_NOTE = 2249,
    };
    static constexpr int32_t kBatteryChannel = 1;
    static constexpr int32_t kExcitationChannel = 11;
    static constexpr double kRate = 30.0;
    static constexpr int32_t kSamples = 2000;
    static constexpr int32_t kReadMost = 1000;

    explicit CVoltageCheckPage(int templateId = IDD);
    ~CVoltageCheckPage() override;

    static DialogTemplate MakeTemplate(int templateId);
    // "** LOW **" below the lower limit, else "GOOD": the excitation has no upper check.
    static std::string JudgeExcitation(double volts, double lowerLimit);

    BOOL OnSetActive() override;

    static void ConditionsCallback(void* page);
    void Read();

    bool IsModelK2() const { return m_bModelK2 != 0; }
    const CVoltMeterGraph& GetBatteryMeter() const { return m_batteryMeter; }
    const CVoltMeterGraph& GetExcitationMeter() const { return m_excitationMeter; }

protected:
    void StopMeasuring() override;

private:
    bool StartAcquisition();

    int m_bModelK2 = 0;
    CVoltMeterGraph m_batteryMeter;
    CVoltMeterGraph m_excitationMeter;
};
