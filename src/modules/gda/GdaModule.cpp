/*
 * Registers the module's templates and strings, then the makers of its acquisition and analysis
 * sheets.
 */
#include "modules/gda/GdaModule.h"

#include "modules/gda/sheet/CGDAModuleAnalSheet.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "modules/gda/GdaTemplates.h"

namespace gda {

void RegisterModule()
{
    gdatemplates::Register();
    CGdaModuleAcqSheet::RegisterSheet();
    CGDAModuleAnalSheet::RegisterSheet();
}

} // namespace gda
