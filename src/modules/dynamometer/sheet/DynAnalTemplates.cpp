/*
 * Fills the program's shared tables with what the dynamometer analysis pages need: dialog
 * templates, page makers keyed by class name, and the caption and message strings. Register does
 * this inside one call_once, so later calls add nothing. Pages added with AddPage bring their own
 * template and are built for a given test, while those added with AddPowerPage are built without
 * arguments. ValueRow stands apart from the tables: it appends items to a template that its caller
 * is still building.
 */
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "modules/dynamometer/sheet/COverlayPage.h"
#include "modules/dynamometer/sheet/CDynProcessedDataPage.h"
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"
#include "modules/dynamometer/sheet/CCBEMethod1Page.h"
#include "modules/dynamometer/sheet/CLoadCurPwrPage.h"
#include "modules/dynamometer/sheet/CPumpCardPage.h"
#include "modules/dynamometer/sheet/CTorquePage.h"
#include "modules/dynamometer/sheet/CValvePage.h"
#include "modules/dynamometer/sheet/CRodLoadingPage.h"
#include "modules/dynamometer/sheet/DynAnalPageTable.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"

#include "app/sheets/CBase_Page.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <memory>
#include <mutex>

namespace dynanaltemplates {

namespace {

// Page must offer static MakeTemplate, kTemplate and kCaption, and a constructor taking the last
// two and the test. The maker builds a new page on each call and passes its ownership to the
// caller.
template <class Page>
void AddPage(const char* className)
{
    DialogResources::Add(Page::MakeTemplate());
    dynanalpages::Register(className, [](CTest* test) {
        return std::unique_ptr<CBase_Page>(std::make_unique<Page>(Page::kTemplate, Page::kCaption, test));
    });
}

// A power page shows the power analysis of the analysis' current stroke; its own template
// and caption are the power sheet's.
template <class Page>
void AddPowerPage(const char* className)
{
    // The maker drops the test it is handed, and unlike AddPage nothing goes into DialogResources
    // here.
    dynanalpages::Register(className, [](CTest*) { return std::unique_ptr<CBase_Page>(std::make_unique<Page>()); });
}

} // namespace

// Texts sit 2 units below the top of the box to line up with its figure. With x = 10, valueX =
// 100, y = 20 and width 44, the label is 88 wide at (10, 22), the box is at (100, 20) and the unit
// at (147, 22).
void ValueRow(DialogTemplate& t, int x, int valueX, int y, int labelId, const std::string& label, int valueId,
              int unitId, bool editable, int valueWidth)
{
    using K = DialogItemKind;
    // An empty label adds no item even when labelId is set.
    if (!label.empty())
        t.items.push_back({labelId, K::Static, label, 0, x, y + 2, valueX - x - 2, 8});
    t.items.push_back({valueId, K::Edit, "", (editable ? DWORD{0} : DWORD{ES_READONLY}) | ES_RIGHT, valueX, y, valueWidth, 11});
    if (unitId)
        t.items.push_back({unitId, K::Static, "", 0, valueX + valueWidth + 3, y + 2, 40, 8});
}

void Register()
{
    static std::once_flag done;
    // Callers on other threads wait here until the first has finished, so the tables are complete
    // once Register returns.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        AddPage<CDynProcessedDataPage>("CDynProcessedDataPage");
        AddPage<COverlayPage>("COverlayPage");
        AddPage<CPumpCardPage>("CPumpCardPage");
        AddPage<CTorquePage>("CTorquePage");
        AddPage<CRodLoadingPage>("CRodLoadingPage");
        AddPage<CLoadCurPwrPage>("CLoadCurPwrPage");
        AddPowerPage<CPwrTorquePage>("CPwrTorquePage");
        AddPowerPage<CRotoFlexPwrTorquePage>("CRotoFlexPwrTorquePage");
        AddPowerPage<CPwrAnalEconPage>("CPwrAnalEconPage");
        AddPage<CAnalysisPlotsPage>("CAnalysisPlotsPage");
        AddPage<CValvePage>("CValvePage");
        AddPage<CCBEMethod1Page>("CCBEMethod1Page");
        // Captions are listed for the pages added through AddPage; a further page of that kind
        // needs its kCaption entry here too.
        StringTable::AddMissing({
            {CDynModuleAnalSheet::IDS_DATA_SET_UNAVAILABLE, "NOTE!\nData Set Unavailable\nReload File."},
            {CDynModuleAnalSheet::IDS_NO_TEST_SELECTED, "No Test was Selected in Select section."},
            {CDynModuleAnalSheet::IDS_ERRORS_HEADING, "ERRORS and WARNINGS"},
            {CDynModuleAnalSheet::IDS_ERRORS_CAPTION, "Errors/Warnings"},
            {CDynModuleAnalSheet::IDS_INCOMPLETE_CAPTION, "Incomplete"},
            {CDynModuleAnalSheet::IDS_MESSAGE_CAPTION, "Message"},
            {CDynProcessedDataPage::kCaption, "Raw Data"},
            {COverlayPage::kCaption, "Overlay"},
            {CPumpCardPage::kCaption, "Dyna Cards"},
            {CTorquePage::kCaption, "Torque"},
            {CRodLoadingPage::kCaption, "Rod Loading"},
            {CLoadCurPwrPage::kCaption, "Load/Current"},
            {CAnalysisPlotsPage::kCaption, "Analysis Plot"},
            {CValvePage::kCaption, "Valve Analysis"},
            {CCBEMethod1Page::kCaption, "[1]  CBE Measured Over Time"},
        });
    });
}

} // namespace dynanaltemplates
