#pragma once
// The fourth page of the acoustic analysis: the bottom-hole pressures the analysis worked out
// and wrote into the well record.
#include "modules/acoustic/CAcuAnalPage.h"

class CBHPPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 249;
    static constexpr UINT kCaption = 21491;
    static constexpr int kHelpContext = 17;
    enum : int { IDC_SUMMARY = 2401 };

    CBHPPage(int templateId, UINT captionId, CTest* test);

    BOOL OnSetActive() override;
    // The pressures as the page shows them.
    std::string SummaryText() const;
};
