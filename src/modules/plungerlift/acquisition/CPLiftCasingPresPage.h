#pragma once
// The page of the casing pressure, channel 12 (10 on one transducer).
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"

class CPLiftCasingPresPage : public CPLiftChannelPage {
public:
    static constexpr UINT kCaption = 21489;
    CPLiftCasingPresPage() : CPLiftChannelPage(Signal::Casing, kCaption) {}
};
