#include "modules/dynamometer/acquisition/pages/CDynPowerAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynPowerAcqPage::CDynPowerAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabPower, kChannel, kHelpContext) {}
