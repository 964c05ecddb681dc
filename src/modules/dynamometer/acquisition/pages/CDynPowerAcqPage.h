#pragma once
// The live motor power (channel 0) of a dynamometer card.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CDynPowerAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 0;
    static constexpr int kHelpContext = 5;
    CDynPowerAcqPage();
};
