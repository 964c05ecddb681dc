#pragma once
// The Collars page of the acoustic analysis (collar counting in use): the collar count of the
// first counted window.
#include "modules/acoustic/CAcuAnalPage.h"

class CCollarsPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 243;
    static constexpr UINT kCaption = 21488;
    static constexpr int kHelpContext = 15;

    CCollarsPage(int templateId, UINT captionId, CTest* test);

protected:
    std::unique_ptr<CAcuGraph> MakeGraph() override;
};
