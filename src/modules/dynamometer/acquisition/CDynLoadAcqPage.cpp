/*
 * Sets up the shared channel page with the load caption, channel and help topic.
 */
#include "modules/dynamometer/acquisition/CDynLoadAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynLoadAcqPage::CDynLoadAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabLoad, kChannel, kHelpContext) {}
