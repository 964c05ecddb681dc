#include "modules/transient/TransientModule.h"

#include "modules/transient/CDravModuleAcqSheet.h"
#include "modules/transient/CLLTModuleAcqSheet.h"
#include "modules/transient/TransientTemplates.h"

namespace transient {

void RegisterModule()
{
    transienttemplates::Register();
    CDravModuleAcqSheet::RegisterSheet();
    CLLTModuleAcqSheet::RegisterSheet();
}

} // namespace transient
