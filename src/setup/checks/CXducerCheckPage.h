#pragma once
// The serial models' transducer check in their trouble-shooting wizards: the excitation
// voltage alone on a dial meter while the operator connects the transducers one by one; one
// that pulls the excitation down is suspect. The Model K2's reading is halved as on the
// voltage check.
#include "setup/checks/CMeasuringPage.h"
#include "setup/checks/CVoltMeterGraph.h"

#include <memory>

class CPictureStatic;

class CXducerCheckPage : public CMeasuringPage {
public:
    static constexpr int IDD = 185;
    static constexpr int IDD_K2 = 272;
    enum : int {
        IDC_INSTRUCTION = 2251,
        IDC_TITLE = 2250,
        IDC_EXCITATION_LABEL = 2246,
        IDC_EXCITATION = 2245,
        IDC_EXCITATION_STATUS = 2247,
        IDC_METER = 2285,
        IDC_PICTURE = 2253,
        IDC_HINT = 2252,
    };
    static constexpr int kPicture = 139;

    explicit CXducerCheckPage(int templateId = IDD);
    ~CXducerCheckPage() override;

    static DialogTemplate MakeTemplate(int templateId);

    BOOL OnSetActive() override;

    static void ExcitationCallback(void* page);
    void Read();

    const CVoltMeterGraph& GetMeter() const { return m_meter; }

protected:
    BOOL OnInitDialog() override;
    void StopMeasuring() override;

private:
    bool StartAcquisition();

    int m_bModelK2 = 0;
    CVoltMeterGraph m_meter;
    std::unique_ptr<CPictureStatic> m_picture;
};
