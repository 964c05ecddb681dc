/*
 * Sets up the shared channel page with the acceleration caption, channel and help topic.
 */
#include "modules/dynamometer/acquisition/CDynAccelAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynAccelAcqPage::CDynAccelAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabAcceleration, kChannel, kHelpContext) {}
