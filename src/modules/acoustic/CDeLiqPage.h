#pragma once
// The De-Liquification page of the acoustic analysis (flowing, gas-lift and plunger-lift wells
// without a full tubing and casing record, or shot down the tubing): the critical rate against
// the inflow.
#include "modules/acoustic/CAcuAnalPage.h"

class CDeLiqPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 429;
    static constexpr UINT kCaption = 32817;
    static constexpr int kHelpContext = 17;

    CDeLiqPage(int templateId, UINT captionId, CTest* test);

protected:
    std::unique_ptr<CAcuGraph> MakeGraph() override;
};
