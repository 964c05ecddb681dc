#pragma once
// The page of the tubing pressure, channel 10.
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"

class CPLiftTubingPresPage : public CPLiftChannelPage {
public:
    static constexpr UINT kCaption = 21538;
    CPLiftTubingPresPage() : CPLiftChannelPage(Signal::Tubing, kCaption) {}
};
