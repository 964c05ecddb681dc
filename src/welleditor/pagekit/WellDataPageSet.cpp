/*
 * Enters the well-data pages in the program's tables, once per process. For each page class a
 * dialog template goes to DialogResources and a maker to WellDataPages, and then the texts go to
 * StringTable under their numbers. The base pages' templates have to be in place before the first
 * page is added.
 */
#include "welleditor/pagekit/WellDataPageSet.h"

#include "app/sheets/WellDataPages.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/guide/CDataGuidePage.h"
#include "welleditor/pages/CDravPage.h"
#include "welleditor/pages/CElectricEquipPage.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/pages/CPLiftSurfaceEqpPage.h"
#include "welleditor/pages/CPLiftWellborePage.h"
#include "welleditor/pages/CSubsurface.h"
#include "welleditor/pages/CSurfaceEqpPumpUnitPage.h"
#include "welleditor/pages/CWellborePage.h"

#include <mutex>

namespace welldatapageset {

namespace {

// Page must have a static MakeTemplate and a default constructor. The template is built right
// away, while a page object is made when the stored maker runs, a new one on each call. The class
// name is plain text that the compiler does not compare with Page, so a renamed class needs both
// changed.
template <class Page>
void AddPage(const char* pageClass)
{
    DialogResources::Add(Page::MakeTemplate());
    WellDataPages::Add(pageClass, [] { return std::make_unique<Page>(); });
}

}  // namespace

void Register()
{
    // A second thread that calls Register meanwhile waits until the first has finished. If a step
    // throws, the flag stays unset and the next call runs the whole list again from the top.
    static std::once_flag done;
    std::call_once(done, [] {
        // The base pages' templates first: the General page's number is also the plain page's.
        CBase_Page::RegisterTemplates();
        AddPage<CGeneralPage>("CGeneralPage");
        AddPage<CDataGuidePage>("CDataGuidePage");
        AddPage<CSubsurface>("CSubsurface");
        AddPage<CElectricEquipPage>("CElectricEquipPage");
        AddPage<CConditionsPage>("CConditionsPage");
        AddPage<CSurfaceEqpPumpUnitPage>("CSurfaceEqpPumpUnitPage");
        AddPage<CWellborePage>("CWellborePage");
        AddPage<CPLiftSurfaceEqpPage>("CPLiftSurfaceEqpPage");
        AddPage<CPLiftWellborePage>("CPLiftWellborePage");
        AddPage<CPLiftConditionsPage>("CPLiftConditionsPage");
        AddPage<CDravPage>("CDravPage");
        // Entries with a bare number have no constant here, so a renumbering must be matched by
        // hand where the text is loaded. Line feeds inside a text count: split by
        // SetComboListFromString, the methods text gives four choices, Gauge, Estimate, Acoustic
        // and DST. The %s in the library text is the place for one string that the caller fills
        // in.
        StringTable::AddMissing({
            {CGeneralPage::kCaption, "General"},
            {CDataGuidePage::kCaption, "Data Guide"},
            {CSubsurface::kCaption, "Subsurface"},
            {CElectricEquipPage::kCaption, "Electric Equipment"},
            {CConditionsPage::kCaption, "Conditions"},
            {CSurfaceEqpPumpUnitPage::kCaption, "Surface Equip."},
            {CWellborePage::kCaption, "Wellbore"},
            {CDravPage::kCaption, "Press. Transient Data"},
            {CConditionsPage::IDS_METHODS, "Gauge\nEstimate\nAcoustic\nDST"},
            {CConditionsPage::IDS_SAVE_HINT, "Immediately saves Well Data to disk."},
            {21499, "Depth to the pressure datum"},
            {21500, "Oil production from well"},
            {21501, "Water production from well"},
            {21502, "Total gas flow rate from well"},
            {21503, "Typically this value is between 60-70 deg. F"},
            {21504, "Calculate from geothermal gradient (average 15 deg. F / 1000 feet)"},
            {21505, "Average tubing pressure while pumping"},
            {21507, "API gravity of the produced oil"},
            {21508, "Enter as a specfic gravity"},
            {21509, "Needed to determine the depth to the liquid level"},
            {21510, "Polished rod stroke length"},
            {21511, "Value listed on the motor's nameplate"},
            {21512, "Load exerted on the polished rod when the cranks are level"},
            {21515, "Select from available surface unit Manufactuers"},
            {21516, "Select class of unit"},
            {21517, "API = Gearbox Rating - Structural Rating - Max Stroke Length"},
            {CSurfaceEqpPumpUnitPage::IDS_LIBRARY_IN_USE, "The library is already in use by:\n\n%s"},
            {CWellborePage::IDS_ROD_LENGTH_WARNING,
             "Note:\n\nThere is a significant difference between\nTotal Rod Length and Pump Depth!"},
        });
    });
}

}  // namespace welldatapageset
