#pragma once
// The live acceleration (channel 12) of a dynamometer card.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CDynAccelAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 12;
    static constexpr int kHelpContext = 9;
    CDynAccelAcqPage();
};
