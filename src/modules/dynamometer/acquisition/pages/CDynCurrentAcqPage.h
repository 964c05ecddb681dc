#pragma once
// The live motor current (channel 9) of a dynamometer card.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CDynCurrentAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 9;
    static constexpr int kHelpContext = 7;
    CDynCurrentAcqPage();
};
