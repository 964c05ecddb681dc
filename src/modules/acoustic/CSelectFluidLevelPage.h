#pragma once
// The first page of the acoustic analysis: the whole trace with the selected liquid-level
// kick. On each activation it names the third tab after the path the shot took and, for
// flowing, gas-lift and plunger-lift wells, has the sheet add or drop the De-Liquification
// page.
#include "modules/acoustic/CAcuAnalPage.h"

class CSelectFluidLevelPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 234;
    static constexpr UINT kCaption = 21485;
    static constexpr int kHelpContext = 52;

    CSelectFluidLevelPage(int templateId, UINT captionId, CTest* test);

    BOOL OnSetActive() override;

protected:
    std::unique_ptr<CAcuGraph> MakeGraph() override;
};
