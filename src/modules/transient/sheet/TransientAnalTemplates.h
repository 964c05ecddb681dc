#pragma once
// The dialog templates, tab captions and texts of the pressure-transient analysis sheet's
// pages and dialogs, entered once into the program's tables.
#include "platform/ui/dialogs/DialogTemplate.h"

#include <string>

class CBasePropertySheet;
class CWnd;
struct CRect;
class CDataSet;
class CTest;
class CTestAnalysis;

namespace transientanaltemplates {

constexpr unsigned kShotEntriesCaption = 21531;
constexpr unsigned kMDHCaption = 21532;
constexpr unsigned kHornerCaption = 21533;
constexpr unsigned kLogLogCaption = 21543;
constexpr unsigned kTimePlotsCaption = 21541;
constexpr unsigned kVelocityCaption = 21542;
constexpr unsigned kErrorsCaption = 21481;
constexpr unsigned kIncompleteCaption = 21446;
constexpr unsigned kErrorsHeading = 1535;

constexpr const char* kDataSetUnavailable = "NOTE!\nData Set Unavailable\nReload File.";

DialogTemplate ShotEntryTablePage();
DialogTemplate SemiLogPage();
DialogTemplate ShotHistoryPage();
DialogTemplate LogLogPage();
DialogTemplate VelocityPage();
DialogTemplate TimePlotsPage();
void Register();

// What both analysis sheets do alike: the "Incomplete" page; an errors page with the text;
// the save on closing (only of the data set the sheet opened on, while it is still the
// session's); the test made the data set's current one of its kind.
void AddIncompletePage(CBasePropertySheet& sheet);
// The session's test of the module when it is of the sub-type, and the open data set; null
// with the "Incomplete" page added (and, without a data set, the unavailable note shown).
CTest* FindSessionTest(CBasePropertySheet& sheet, const char* module, const char* subType, CDataSet*& dataSet);
// The analysis built, prepared and calculated (forced while the session asks to analyse
// again, which a successful calculation clears); its result.
int PrepareAndCalculate(CTestAnalysis& analysis);
void AddErrorsPage(CBasePropertySheet& sheet, const std::string& text);
void SaveIfStillOpen(const CDataSet* dataSet);
void MakeCurrent(CDataSet* dataSet, CTest* test);
// The rectangle (parent client coordinates) of a template's placeholder item, hidden now that
// a control made at run time takes its place; empty without the item.
CRect TakePlaceOf(CWnd& parent, int placeholderId);

} // namespace transientanaltemplates
