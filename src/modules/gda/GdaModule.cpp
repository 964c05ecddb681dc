#include "modules/gda/GdaModule.h"

#include "modules/gda/CGdaModuleAcqSheet.h"
#include "modules/gda/GdaTemplates.h"

namespace gda {

void RegisterModule()
{
    gdatemplates::Register();
    CGdaModuleAcqSheet::RegisterSheet();
}

} // namespace gda
