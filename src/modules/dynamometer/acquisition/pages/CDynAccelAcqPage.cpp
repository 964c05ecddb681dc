#include "modules/dynamometer/acquisition/pages/CDynAccelAcqPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CDynAccelAcqPage::CDynAccelAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabAcceleration, kChannel, kHelpContext) {}
