// The printed report of a power analysis: the power section, the torque section and the
// economics section, one to a quarter of the page; batch printing places one section per call.
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/BatchPrintPosition.h"
#include "modules/dynamometer/analysis/CReportGraphSource.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/power/CPwrResultGraph.h"
#include "modules/dynamometer/graphs/power/CPwrTorqueGraph.h"
#include "modules/dynamometer/graphs/power/CPwrTwoStrokeGraph.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

// Draws a power analysis as three sections, each in its own frame: power, torque and economics.
// PrintPage places them together on one page, while PrintBatchReport prints at most one per call
// and keeps the outstanding ones in m_PrintOptions. The torque and economics sections recalculate
// before they look up their items, so they don't rely on an earlier section having run. Text is
// laid out by passing a line position by reference from row to row, with a separate position for
// each column.
constexpr int kMargin = 45;

// A missing object still prints a placeholder row, so the rows below it keep their places.
void Item(CDC* dc, int x, int& y, const CDataObject* object)
{
    if (object)
        CTestAnalysis::PrintDataObject(dc, x, y, object, 0, 7);
    else
        CTestAnalysis::PrintRow(dc, x, y, "", "- * -", "", TA_LEFT, 0);
}

void Row(CDC* dc, int x, int& y, const std::string& text)
{
    CTestAnalysis::PrintRow(dc, x, y, text, "", "", TA_LEFT, 0);
}

// May give null, so callers test the result before reading a member and let Item print the
// placeholder instead.
const CWellDataDO_Mgr* Catalogue()
{
    return CWellDataDO_Mgr::GetWellDataDO_Mgr();
}

// "Showing stroke %d of %d" at the line y when the power is a stroke's of a dynamometer test:
// that test's current stroke and stroke count (in a batch the test printing need not be the
// session's). A power test of its own shows no stroke.
void ShowingStroke(CDC* dc, int x, int y, const CPwrTestAnalysis& power)
{
    // A test whose current analysis is of another kind fails the cast and prints nothing, just
    // like having no test.
    const CTest* test = power.GetTest();
    auto* dyn = test ? dynamic_cast<CDynTestAnalysis*>(test->GetCurrentAnalysis()) : nullptr;
    if (!dyn)
        return;
    Row(dc, x, y, dyn->FormatShowingStroke());
}

} // namespace

void CPwrTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    ResetColumns();
    PrintPageHeader(dc, info);
    SetLayout(0);
    PrintPowerPage(dc, info);
    // A constant power has no stroke to give a torque curve or economics, so the page ends after
    // the power section. PrintBatchReport applies the same rule by clearing its switches.
    if (m_bConstantPower)
        return;
    // The layout is chosen before the section is printed, because each section reads its frame
    // from GetPrintRect.
    SetLayout(1);
    PrintTorqueSection(dc, info);
    SetLayout(2);
    PrintEconomicsSection(dc, info);
}

void CPwrTestAnalysis::PrintPowerPage(CDC* dc, CPrintInfo* /*info*/)
{
    // The marker values are brought up to date before the items are bound and looked up for
    // printing.
    UpdateMarkerValues();
    BindDataObjects();
    DrawPrintFrame(dc);
    const CRect box = GetPrintRect();
    // Heights are top minus bottom because y grows upwards here; moving down the page means
    // subtracting.
    const int w = box.right - box.left, h = box.top - box.bottom;
    // The graph takes three quarters of the frame each way and is centred: a frame 4000 wide gives
    // a graph 3000 wide with 500 on either side.
    const int gw = static_cast<int>(0.75 * w), gh = static_cast<int>(0.75 * h);
    const CRect graphRect{box.left + (w - gw) / 2, box.top - (h - gh) / 2, box.left + (w - gw) / 2 + gw,
                          box.top - (h - gh) / 2 - gh};
    {
        CPwrTwoStrokeGraph graph(this);
        CReportGraphSource::Draw(dc, graph, graphRect);
    }
    int y = box.top - kMargin;
    PrintTitle(dc, y);
    SetColumns(1440, 1584);
    y = graphRect.bottom - kMargin;
    const int x = box.left + 1440;
    // The unit heading is printed from a copy of the line position, so the current's row below
    // starts on the same line and the two read as one.
    int first = y;
    PrintRow(dc, x, first, "", "", "Amps", TA_LEFT, 0);
    int left = y;
    if (const CDataObject* current = FindItem("MarkerCurrent"))
        PrintDataObject(dc, x, left, current, 0, 3);
    Item(dc, x, left, FindItem("MarkerPower"));
    // The second column restarts from the same line as the first, 2700 units further right.
    int right = y;
    Item(dc, x + 2700, right, FindItem("CursorTime"));
    Item(dc, x + 2700, right, FindItem("MarkerTorque"));
}

void CPwrTestAnalysis::PrintTorqueSection(CDC* dc, CPrintInfo* /*info*/)
{
    DrawPrintFrame(dc);
    (void)Calculate(1);
    const CRect box = GetPrintRect();
    int y = box.top - kMargin;
    PrintTitle(dc, y);
    PrintRow(dc, box.left + kMargin, y, FormatTorqueFormula(), "", "", TA_LEFT, 0);
    AdvanceLine(y);
    // Two lines below the formula's line: one empty line between them.
    const int graphTop = y;
    // The graph hangs from the line after the formula, and the text column beside it starts again
    // from the same top, so both must keep using graphTop.
    const CRect graphRect{box.left + kMargin, graphTop, box.left + kMargin + 3960, graphTop - 3600};
    {
        CPwrTorqueGraph graph(this);
        CReportGraphSource::Draw(dc, graph, graphRect);
    }
    SetColumns(2304, 2448);
    const int x = graphRect.right + 180;
    y = graphTop;
    for (const char* key : {"s_pdoMeaUpStrokePeak", "s_pdoMeaDwnStrokePeak", "s_pdoMeaTorqueMarker",
                            "s_pdoAdjUpStrokePeak", "s_pdoAdjDwnStrokePeak", "s_pdoCBChangeForBalance"})
        Item(dc, x, y, FindItem(key));
    Row(dc, x, y, "for Adjusted Torque");
    AdvanceLine(y);
    AdvanceLine(y);
    const CWellData* well = GetWellData();
    // The two unit types are balanced differently: a RotaFlex unit by adding or removing weight, a
    // beam unit by moving its weights. The wording in m_strChange and m_strMovement comes from
    // UpdateTorqueResults, which sets m_strMovement for beam units only.
    if (IsRotaFlex()) {
        Item(dc, x, y, FindItem("s_pdoCBChangeRotaFlex"));
        Row(dc, x, y, "to be " + m_strChange + " for balance.");
        Item(dc, x, y, FindItem("s_pdoCBDistance"));
        Item(dc, x, y, FindItem("s_pdoChainRatio"));
        Row(dc, x, y, "Surface Unit: " + (well ? well->GetBeamPump().GetUnitType() : std::string()));
    } else {
        Item(dc, x, y, Catalogue() ? Catalogue()->m_pdoWeightOfCounterBalance : nullptr);
        Item(dc, x, y, FindItem("s_pdoDistChangeForBalance"));
        Row(dc, x, y, m_strChange + " by moving weights " + m_strMovement);
    }
    AdvanceLine(y);
    Item(dc, x, y, FindItem("s_pdoSPM"));
    Item(dc, x, y, FindItem("s_pdoEfficiency"));
    Item(dc, x, y, FindItem("s_pdoSpeedVariation"));
    Item(dc, x, y, Catalogue() ? Catalogue()->m_pdoGearboxRating : nullptr);
    ShowingStroke(dc, box.left + kMargin, box.bottom - 2 * GetNormalLineStep(), *this);
}

// The torque is computed before the balance that reads it, and the items are bound after all three
// calculations so that the rows show their results. Balancing also moves the torque marker to the
// larger measured peak.
void CPwrTestAnalysis::PrintEconomicsSection(CDC* dc, CPrintInfo* /*info*/)
{
    DrawPrintFrame(dc);
    CalcMeasuredTorque();
    BalanceCounterbalance();
    CalcEconomics();
    BindDataObjects();
    const CRect box = GetPrintRect();
    // Placed upwards from the bottom of the frame, so that its top lies 3213 units above the
    // bottom edge and the cost rows have the space above it.
    const CRect graphRect{box.left + kMargin, box.bottom + kMargin + 3168, box.left + kMargin + 4320,
                          box.bottom + kMargin};
    {
        CPwrResultGraph graph(this);
        CReportGraphSource::Draw(dc, graph, graphRect);
    }
    int y = box.top - kMargin;
    PrintTitle(dc, y);
    SetColumns(2160, 2304);
    const CWellDataDO_Mgr* c = Catalogue();
    // Both columns start 360 units below the top of the frame, independent of where the title left
    // its own line position.
    int left = box.top - 360;
    const int x = box.left + 180;
    Row(dc, x, left, "Monthly Operation Costs (30 Days / Month)");
    Item(dc, x, left, c ? c->m_pdoRunTime : nullptr);
    for (const char* key : {"s_pdoPowerCostGenCredit", "s_pdoPowerCost", "s_pdoPowerDemandCost", "s_pdoCostBBLOil",
                            "s_pdoCostBBLLiquid"})
        Item(dc, x, left, FindItem(key));
    Item(dc, x, left, c ? c->m_pdoBOPD : nullptr);
    Item(dc, x, left, c ? c->m_pdoBWPD : nullptr);

    int right = box.top - 360;
    const int xr = graphRect.right + 90;
    const CDataObject* nema = FindItem("s_pdoRecNEMADMotorSize");
    // The same object is printed twice in different forms on successive rows. Without it nothing
    // is printed, not even the placeholder that Item would give.
    if (nema) {
        PrintDataObject(dc, xr, right, nema, 0, 1);
        PrintDataObject(dc, xr, right, nema, 0, 6);
    }
    Item(dc, xr, right, c ? c->m_pdoMotorRating : nullptr);
    AdvanceLine(right);
    Item(dc, xr, right, c ? c->m_pdoFullLoadAmps : nullptr);
    for (const char* key : {"s_pdoThemalAMPS", "s_pdoGrossInputHP", "s_pdoInputHP", "s_pdoDemandKW", "s_pdoAvgKVA"})
        Item(dc, xr, right, FindItem(key));
    AdvanceLine(right);
    AdvanceLine(right);
    Row(dc, xr, right, "Average Power");
    for (const char* key : {"s_pdoPowerAvg", "s_pdoPosPowerAvg", "s_pdoAvgPowerFactor", "s_pdoSystemEfficiency"})
        Item(dc, xr, right, FindItem(key));
    // In the right column: the graph fills the lower left of the quarter.
    ShowingStroke(dc, xr, box.bottom - 2 * GetNormalLineStep(), *this);
}

// Returns 1 when no section is left to print and 0 when the caller must call again. A null device
// context counts as finished, so a caller that repeats on 0 stops.
int CPwrTestAnalysis::PrintBatchReport(CDC* dc, CPrintInfo* info)
{
    if (!dc)
        return 1;
    SetBatchDone();
    (void)Calculate(1);
    // A constant power has its power section only, whichever switches the batch set.
    if (m_bConstantPower)
        m_PrintOptions[1] = m_PrintOptions[2] = 0;
    // Switches 1 to 3 (options 0 to 2): power/current, power torque, power results.
    for (int option = 0; option < 3; ++option) {
        // Switched-off sections are passed over before a quarter is asked for, so they use up no
        // space on the sheet.
        if (!m_PrintOptions[static_cast<size_t>(option)])
            continue;
        if (!batchprint::TakeNextQuarter())
            return 0;  // the sheet is full: the section waits for the next one
        if (option == 0)
            PrintPowerPage(dc, info);
        else if (option == 1)
            PrintTorqueSection(dc, info);
        else
            PrintEconomicsSection(dc, info);
        // Cleared only after printing, so a section that found the sheet full stays switched on
        // for the next call. With options 1, 0, 1 the first call prints the power section and
        // returns 0, and the second prints the economics and returns 1.
        m_PrintOptions[static_cast<size_t>(option)] = 0;
        break;
    }
    for (int option = 0; option < 3; ++option)
        if (m_PrintOptions[static_cast<size_t>(option)])
            return 0;
    return 1;
}
