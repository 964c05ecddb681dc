/*
 * Connects the transient module to the program at start-up. It registers the templates, then the
 * acquisition and analysis sheets of both series, and finally their pages for the recall and
 * acquire selection sheets. Nothing is opened here: sheets and pages are entered as functions that
 * create them on demand.
 */
#include "modules/transient/TransientModule.h"

#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/sheet/CDravModuleAnalSheet.h"
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"
#include "modules/transient/sheet/CLLTModuleAnalSheet.h"
#include "modules/transient/selecttest/CNT_DRAVTests_Page.h"
#include "modules/transient/selecttest/CNT_LLTTests_Page.h"
#include "modules/transient/selecttest/CRM_DRAVTests_Page.h"
#include "modules/transient/selecttest/CRM_LLTTests_Page.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "selection/selecttest/SelectTestPages.h"

#include <memory>

namespace transient {

void RegisterModule()
{
    // The acquisition sheets' constructors call this as well, so it has to tolerate repeated
    // calls.
    transienttemplates::Register();
    CDravModuleAcqSheet::RegisterSheet();
    CDravModuleAnalSheet::RegisterSheet();
    CLLTModuleAcqSheet::RegisterSheet();
    CLLTModuleAnalSheet::RegisterSheet();
    using Pages = SelectTestPages;
    // Module and sheet together choose the page: two modules times two sheets give the four
    // entries here. Each function returns a new page owned by its caller.
    Pages::Add(Pages::Module::PressureTransient, Pages::Sheet::Recall,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CRM_DRAVTests_Page>()); });
    Pages::Add(Pages::Module::LiquidLevelTracking, Pages::Sheet::Recall,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CRM_LLTTests_Page>()); });
    Pages::Add(Pages::Module::PressureTransient, Pages::Sheet::Acquire,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CNT_DRAVTests_Page>()); });
    Pages::Add(Pages::Module::LiquidLevelTracking, Pages::Sheet::Acquire,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CNT_LLTTests_Page>()); });
}

} // namespace transient
