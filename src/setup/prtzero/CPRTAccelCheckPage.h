#pragma once
// Steps 3 and 4 of the polished-rod transducer's wizard: the transducer clamped on the rod,
// its accelerometer read live as g (an upright transducer at rest reads about 1; below -0.5 it
// hangs upside down: a picture and a beep about once a second), and the well's polished-rod
// diameter, without which the operator cannot go on. Leaving the page stores the base well
// file with the diameter.
#include "setup/prtzero/CPRTLivePage.h"

#include "platform/ui/controls/CPictureStatic.h"

#include <memory>

class CDataObject;
class CSensor;

class CPRTAccelCheckPage : public CPRTLivePage {
public:
    static constexpr int kTemplate = 175;
    static constexpr int32_t kAccelChannel = 12;
    enum : int {
        IDC_OUTPUT = 2074, IDC_G = 2078, IDC_DIAMETER = 1541, IDC_DIAMETER_UNIT = 1537, IDC_UPSIDE_DOWN = 3372,
        IDC_PICTURE = 2068,
    };

    CPRTAccelCheckPage();
    ~CPRTAccelCheckPage() override;

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void OnTick() override;

    // The accelerometer's scale: the sensor's sixth coefficient, 1 when it is missing, zero or
    // not a number (so a transducer without one is still checked).
    static double AccelScale(const CSensor* sensor);
    // Vertical acceleration in g of a mean output (mV/V) at that scale.
    static double Gravity(double meanMvPerV, double scale);

    bool HasDiameter() const;
    bool IsUpsideDownShown() const;
    int GetSampleCount() const { return m_nSamples; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateButtons();
    void Leave();
    static int DiameterChanged(intptr_t page, int reason);

    int m_nSamples = 0;
    std::unique_ptr<CPictureStatic> m_pPicture;
    std::unique_ptr<CPictureStatic> m_pUpsideDown;
};
