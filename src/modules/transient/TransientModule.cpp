#include "modules/transient/TransientModule.h"

#include "modules/transient/CDravModuleAcqSheet.h"
#include "modules/transient/CDravModuleAnalSheet.h"
#include "modules/transient/CLLTModuleAcqSheet.h"
#include "modules/transient/CLLTModuleAnalSheet.h"
#include "modules/transient/TransientTemplates.h"

namespace transient {

void RegisterModule()
{
    transienttemplates::Register();
    CDravModuleAcqSheet::RegisterSheet();
    CDravModuleAnalSheet::RegisterSheet();
    CLLTModuleAcqSheet::RegisterSheet();
    CLLTModuleAnalSheet::RegisterSheet();
}

} // namespace transient
