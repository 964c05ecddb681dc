#pragma once
// The second page of the acoustic analysis: the trace with its depth markers, the depth
// method, and the step of the depth-reference line on a trackbar. A new method recomputes the
// depth and has the sheet add or drop the Collars page.
#include "modules/acoustic/CAcuAnalPage.h"
#include "platform/ui/CSliderCtrl.h"

class CACUVelocityPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 235;
    static constexpr UINT kCaption = 21484;
    static constexpr int kHelpContext = 66;
    enum : int { IDC_METHOD = 2680, IDC_STEP = 2604 };

    CACUVelocityPage(int templateId, UINT captionId, CTest* test);

    // The operator's choice of depth method (0 to 3).
    void SetDepthMethod(int method);
    CSliderCtrl& GetStepSlider() { return m_step; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CAcuGraph> MakeGraph() override;

private:
    CSliderCtrl m_step;
};
