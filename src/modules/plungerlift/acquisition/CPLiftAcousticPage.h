#pragma once
// The page of the acoustic signal, channel 15, in volts.
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"

class CPLiftAcousticPage : public CPLiftChannelPage {
public:
    static constexpr UINT kCaption = 21458;
    CPLiftAcousticPage() : CPLiftChannelPage(Signal::Acoustic, kCaption) {}
};
