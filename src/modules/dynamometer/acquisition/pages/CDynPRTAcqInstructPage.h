#pragma once
// The first page of a polished-rod transducer's dynamometer test: the transducer's zero
// wizard, then the display of a new test scaled to the well's polished rod. The wizard opens
// by itself the first time the page is shown with the instrument connected; the button opens
// it again. After a finished wizard the next run leaves out the wizard's warning page.
//
// Only a finished wizard changes anything: the sensor manager's record of the "DYNA" sensor
// gets coefficient 0 = the well's polished-rod diameter / 1.25 (1 without a diameter), so the
// load channel's gain follows the rod. A cancelled wizard leaves the sensor and the well as
// they were, and the display restarts with them.
#include "app/sheets/CBase_Page.h"

#include <functional>
#include <memory>

class CPictureStatic;

class CDynPRTAcqInstructPage : public CBase_Page {
public:
    static constexpr int kTemplate = 176;
    static constexpr int kHelpContext = 4;
    static constexpr UINT kAutoCalibrate = 1344;
    static constexpr INT_PTR kFinish = 12325;
    static constexpr double kReferenceDiameter = 1.25;  // inches
    enum : int { IDC_CALIBRATE = 2084, IDC_PICTURE = 2085 };

    // Shows the transducer's zero wizard modally over the page; zeroed leaves out its warning
    // page. Returns the wizard's result (kFinish when it was completed).
    using ZeroWizard = std::function<INT_PTR(CWnd* parent, int zeroed)>;
    // The setup layer's zero wizard; without one the page offers nothing to finish and the
    // transducer keeps its coefficient.
    static void SetZeroWizard(ZeroWizard wizard);

    CDynPRTAcqInstructPage();
    ~CDynPRTAcqInstructPage() override;

    BOOL OnSetActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Stops the display, zeroes the transducer, then shows a new test on the Load page.
    void OnCalibrate();
    // Message 1344: the first showing with the instrument connected opens the wizard.
    void OnAutoCalibrate();
    // The wizard and what its end means for the sensor and the well; true when finished.
    bool ZeroTransducer();

    int IsZeroed() const { return m_bZeroed; }
    int IsFirstActivation() const { return m_bFirstActivation; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_bZeroed = 0;
    int m_bFirstActivation = 1;
    std::unique_ptr<CPictureStatic> m_pPicture;
};
