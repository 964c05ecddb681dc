/*
 * Shows a table of power costs, loads and efficiencies together with a result graph. The table
 * drives the page: opening the dialog binds each row's data item to its value and unit controls in
 * one loop. Activating the page or committing a value runs the economics again and broadcasts the
 * update, so no control is written directly.
 */
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"

#include "modules/dynamometer/graphs/power/CPwrResultGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"

// The count of 20 is also in the header. A shorter list would leave zeroed rows, and binding one
// would build a std::string from a null pointer.
const CPwrAnalEconPage::Row CPwrAnalEconPage::kRows[20] = {
    {"Run Time", "m_pdoRunTime", 1196, 1199},
    {"Cost With Gen. Credit", "s_pdoPowerCostGenCredit", 2199, 2166},
    {"Cost No Gen. Credit", "s_pdoPowerCost", 2201, 2169},
    {"Demand Cost", "s_pdoPowerDemandCost", 2202, 2158},
    {"Oil Prod. Cost", "s_pdoCostBBLOil", 2204, 2161},
    {"Liquid Prod. Cost", "s_pdoCostBBLLiquid", 2206, 2164},
    {"Oil Production", "m_pdoBOPD", 1345, 1505},
    {"Water Production", "m_pdoBWPD", 1350, 1514},
    {"Recommended Minimum NEMA D Motor", "s_pdoRecNEMADMotorSize", 2210, 2145},
    {"Rated HP", "m_pdoMotorRating", 2479, 2147},
    {"Rated Full Load AMPS", "m_pdoFullLoadAmps", 2481, 0},
    {"Thermal AMPS", "s_pdoThemalAMPS", 2208, 0},
    {"Gross Input", "s_pdoGrossInputHP", 2212, 2152},
    {"Net Input", "s_pdoInputHP", 2214, 2155},
    {"Demand", "s_pdoDemandKW", 1227, 1232},
    {"Average", "s_pdoAvgKVA", 1233, 0},
    {"With Generation Credit", "s_pdoPowerAvg", 1255, 2148},
    {"No Generation Credit", "s_pdoPosPowerAvg", 1269, 2150},
    {"Avg. Power Factor", "s_pdoAvgPowerFactor", 1283, 0},
    {"System Efficiency", "s_pdoSystemEfficiency", 1291, 0},
};

CPwrAnalEconPage::CPwrAnalEconPage(int templateId, UINT captionId)
    : CPwrAnalPage((pwranal::Register(), templateId), captionId ? captionId : pwranal::kTabPowerResults, kHelpContext)
{
}

std::unique_ptr<CBaseGraph> CPwrAnalEconPage::MakeGraph()
{
    return std::make_unique<CPwrResultGraph>(m_pAnalysis);
}

BOOL CPwrAnalEconPage::OnInitDialog()
{
    CPwrAnalPage::OnInitDialog();
    // The comparison makes one row editable, the run time with control 1196; the others are
    // read-only.
    for (const Row& row : kRows)
        BindValue(row.item, row.value, row.unit, row.value == IDC_RUN_TIME);
    return TRUE;
}

BOOL CPwrAnalEconPage::OnSetActive()
{
    const BOOL result = CPwrAnalPage::OnSetActive();
    if (m_pAnalysis)
        m_pAnalysis->BindDataObjects();
    RefreshResults();
    return result;
}

// The broadcast follows the calculation so that controls pick up the new results. It is sent even
// without an analysis, since some rows show well data.
void CPwrAnalEconPage::RefreshResults()
{
    if (m_pAnalysis)
        m_pAnalysis->CalcEconomics();
    RefreshAll();
}
