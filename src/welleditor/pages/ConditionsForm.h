#pragma once
// What the two conditions pages share (the pumped wells' and the plunger-lift, flowing and
// gas-lift wells'): their control ids, their form, the binding of its fields and the prompts
// for the date of a committed pressure or rate.
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CBase_Page;
class CDataObject;
class CWnd;

namespace conditionsform {

// Posted after a committed pressure (1 static, 2 producing) or rate (3).
constexpr UINT WM_VERIFY_DATE = 0x812E;
constexpr UINT IDS_METHODS = 21490;
constexpr UINT IDS_SAVE_HINT = 21514;

struct Ids {
    enum : int {
        IDC_STATIC_BHP = 1568, IDC_STATIC_BHP_UNIT = 1570, IDC_STATIC_BHP_LABEL = 1563,
        IDC_STATIC_METHOD = 2839, IDC_STATIC_DATE = 1414, IDC_STATIC_DATE_BUTTON = 2580,
        IDC_PRODUCING_BHP = 1574, IDC_PRODUCING_BHP_UNIT = 1576, IDC_PRODUCING_BHP_LABEL = 1572,
        IDC_PRODUCING_METHOD = 2842, IDC_PRODUCING_DATE = 1419, IDC_PRODUCING_DATE_BUTTON = 2582,
        IDC_DATUM_DEPTH = 1581, IDC_DATUM_DEPTH_UNIT = 1584, IDC_DATUM_DEPTH_LABEL = 1578,
        IDC_INTERVAL = 3353,
        IDC_TUBING_PRESSURE = 1393, IDC_TUBING_PRESSURE_UNIT = 1543, IDC_TUBING_PRESSURE_LABEL = 1466,
        IDC_CASING_PRESSURE = 1402, IDC_CASING_PRESSURE_UNIT = 1555,
        IDC_DELTA_PRESSURE = 2576, IDC_DELTA_PRESSURE_UNIT = 2577,
        IDC_DELTA_TIME = 1406, IDC_DELTA_TIME_UNIT = 1567,
        IDC_OIL = 1345, IDC_OIL_UNIT = 1505, IDC_OIL_LABEL = 1448,
        IDC_WATER = 1350, IDC_WATER_UNIT = 1514, IDC_WATER_LABEL = 1510,
        IDC_GAS = 1375, IDC_GAS_UNIT = 1520, IDC_GAS_LABEL = 1517,
        IDC_PRODUCTION_DATE = 1411, IDC_PRODUCTION_DATE_BUTTON = 2579,
        IDC_SURFACE_TEMP = 1356, IDC_SURFACE_TEMP_UNIT = 1524, IDC_SURFACE_TEMP_LABEL = 1452,
        IDC_BH_TEMP = 1362, IDC_BH_TEMP_UNIT = 1530, IDC_BH_TEMP_LABEL = 1527,
        IDC_OIL_API = 1383, IDC_OIL_API_UNIT = 1534, IDC_OIL_API_LABEL = 1456,
        IDC_WATER_SG = 1387, IDC_WATER_SG_UNIT = 1540, IDC_WATER_SG_LABEL = 1538,
        IDC_STANDARD_TEMP = 1399, IDC_STANDARD_TEMP_UNIT = 1546,
        IDC_STANDARD_PRESSURE = 4021, IDC_STANDARD_PRESSURE_UNIT = 1560,
        IDC_GAS_ANALYSIS = 2837,
        IDC_GRADIENT = 3653,
    };
};

enum class Kind { Pumped, PlungerLift };

// The form: the pumped wells' has the tubing-gradient button, the plunger-lift one the standard
// conditions.
DialogTemplate MakeTemplate(int id, Kind kind);
// Binds the fields to the catalogue's objects, the pressures and rates posting WM_VERIFY_DATE
// to the page after a committed change, refreshes them and adds the tool tips the user's hint
// preferences ask for.
void Bind(CBase_Page& page, Kind kind);

// Opens the date dialog for the object; OK stores the date and refreshes its controls.
void EditDate(CWnd* parent, CDataObject* date, const std::string& name);

// The date prompts of one opening of a page: each pressure asks every time, the rates once.
class DatePrompts {
public:
    void Reset() { m_bProductionDateAsked = false; }
    bool WasProductionDateAsked() const { return m_bProductionDateAsked; }
    void OnVerifyDate(CWnd* page, WPARAM which);
    // The form's buttons (dates, gas analysis, producing interval); true when it was one.
    bool OnCommand(CWnd* page, int id);

private:
    bool m_bProductionDateAsked = false;
};

}  // namespace conditionsform
