#include "modules/gda/GdaModule.h"

#include "modules/gda/CGDAModuleAnalSheet.h"
#include "modules/gda/CGdaModuleAcqSheet.h"
#include "modules/gda/GdaTemplates.h"

namespace gda {

void RegisterModule()
{
    gdatemplates::Register();
    CGdaModuleAcqSheet::RegisterSheet();
    CGDAModuleAnalSheet::RegisterSheet();
}

} // namespace gda
