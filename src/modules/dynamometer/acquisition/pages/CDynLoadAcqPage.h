#pragma once
// The live load (channel 10) of a dynamometer card.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CDynLoadAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 10;
    static constexpr int kHelpContext = 6;
    CDynLoadAcqPage();
};
