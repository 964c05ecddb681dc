#include "modules/dynamometer/acquisition/pages/CDynLoadAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynLoadAcqPage::CDynLoadAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabLoad, kChannel, kHelpContext) {}
