/*
 * Sets up the shared channel page with the power caption, channel and help topic.
 */
#include "modules/dynamometer/acquisition/CDynPowerAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynPowerAcqPage::CDynPowerAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabPower, kChannel, kHelpContext) {}
