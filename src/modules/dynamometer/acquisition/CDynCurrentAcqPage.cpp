/*
 * Sets up the shared channel page with the current caption, channel and help topic.
 */
#include "modules/dynamometer/acquisition/CDynCurrentAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynCurrentAcqPage::CDynCurrentAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabCurrent, kChannel, kHelpContext) {}
