#include "modules/dynamometer/acquisition/pages/CDynCurrentAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynCurrentAcqPage::CDynCurrentAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabCurrent, kChannel, kHelpContext) {}
