#pragma once
// "Conditions": the well's current operating conditions for pumped wells (rod pump,
// progressive cavity pump, submersible pump, other): bottom-hole pressures with their method
// and date, formation depth, surface pressures, the casing-pressure build-up, production
// rates and their date, temperatures and fluid properties. A committed pressure asks for the
// date it was measured each time; a committed rate asks for the production date once per
// opening of the page.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

#include <string>

class CDataObject;

class CConditionsPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 124;
    static constexpr UINT kCaption = 21455;
    static constexpr int kHelpContext = 1;
    // Posted after a committed pressure (1 static, 2 producing) or rate (3).
    static constexpr UINT WM_VERIFY_DATE = 0x812E;
    static constexpr UINT IDS_METHODS = 21490;
    static constexpr UINT IDS_SAVE_HINT = 21514;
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
        IDC_GAS_ANALYSIS = 2837,
        IDC_GRADIENT = 3653,
    };

    CConditionsPage();

    BOOL OnSetActive() override;
    // Opens the date dialog for the data object; OK stores the date and refreshes its controls.
    void EditDate(CDataObject* date, const std::string& name);
    bool WasProductionDateAsked() const { return m_bProductionDateAsked; }

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnVerifyDate(WPARAM which);
    static int PostStaticDate(intptr_t page, int reason);
    static int PostProducingDate(intptr_t page, int reason);
    static int PostProductionDate(intptr_t page, int reason);

    bool m_bProductionDateAsked = false;
};
