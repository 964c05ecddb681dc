// The printouts of a plunger-lift analysis, chosen by the print mode the page on screen set:
// the two-page report (page 1: the cycle graph over the events table; page 2: production,
// current point, pressures, gas flow and liquid around the wellbore), the conditions page
// when the report cannot be printed, the View Data graph page and the Plots graph page.
// Twips with y growing upward: lower lines have more negative y.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "app/graphs/CGraphPrintSource.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnitsCategory.h"
#include "model/print/PrintFrame.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "modules/plungerlift/analysis/CPLiftSummary.h"
#include "modules/plungerlift/sheet/CPLiftWellboreDgm.h"
#include "modules/plungerlift/graphs/CPlotsGraph.h"
#include "modules/plungerlift/graphs/CViewDataGraph.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "platform/core/TextUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Prints one of three kinds of output according to the print mode. PreparePrinting sets the page
// count and, for the report, calculates the figures or tells the user why it cannot be printed;
// PrintPage then picks the page. A page routine sets the layout, prints the title and passes y by
// reference from row to row, each moving it down. Report page 1 reads a freshly calculated
// summary, while page 2 and its wellbore picture read the members left by the current-value
// calculation, so preparation has to come first.
constexpr int kReportFontHeight = -180;
// Page 2 also compares against this text to recognise an empty value, so ValueText must keep
// returning exactly this constant.
constexpr const char* kMissing = "- * -";
constexpr const char* kConditionsHeading = "To print a report, the following conditions must be met:\n";

std::string Format(const char* format, const std::string& a, const std::string& b = {}, const std::string& c = {})
{
    return text::Format(format, a.c_str(), b.c_str(), c.c_str());
}

std::string FormatNumber(const char* format, double value)
{
    return text::Format(format, value);
}

void Row(CDC* dc, int x, int& y, const std::string& caption, UINT align = TA_LEFT, int bold = 0)
{
    CTestAnalysis::PrintRow(dc, x, y, caption, "", "", align, bold);
}

// The time-unit names of the two graph pages.
std::string ViewDataUnitName(int unit)
{
    static const char* const names[] = {"h:m:s", "hours", "mins", "secs", "points", "clock"};
    return unit >= 0 && unit < 6 ? names[unit] : std::string();
}

// Differs from the View Data names only in the last entry, where the clock unit reads "h:m:s" and
// not "clock".
std::string PlotsUnitName(int unit)
{
    static const char* const names[] = {"h:m:s", "hours", "mins", "secs", "points", "h:m:s"};
    return unit >= 0 && unit < 6 ? names[unit] : std::string();
}

bool HasValue(double v)
{
    // NaN compares unequal to everything, including the missing marker, so the finite test is
    // needed as well.
    return v != kMissingValue && std::isfinite(v);
}

std::string ValueText(const CDataObject* object)
{
    if (!object)
        return kMissing;
    const CDataInfoCommon* store = object->GetDataInfo();
    // A missing object, a missing store and an empty cell all print the same mark.
    return store && store->HasValue(0, 0) ? object->GetText(0, CDataObject::kTextValue) : kMissing;
}

std::string UnitText(const CDataObject* object)
{
    // Each link from object to unit info to category may be null; the unit column is then left
    // empty.
    const CUnitInfo* info = object ? object->GetUnitInfo() : nullptr;
    const CUnitsCategory* category = info ? info->GetCategory() : nullptr;
    return category ? category->GetUnitName() : std::string();
}

// A data row: caption, value and unit of the object; a missing object prints the missing mark.
void Data(CDC* dc, int x, int& y, const CDataObject* object)
{
    if (object)
        CTestAnalysis::PrintDataObject(dc, x, y, object, 0, 7);
    else
        CTestAnalysis::PrintRow(dc, x, y, "", kMissing, "", TA_LEFT, 0);
}

const CWellDataDO_Mgr* Catalogue()
{
    return CWellDataDO_Mgr::GetWellDataDO_Mgr();
}

// A macro because the argument is a member name of the well data catalogue, and it gives null when
// there is no catalogue. The quantities of this analysis are found by name through FindDataObject
// instead.
#define WELL(member) (Catalogue() ? Catalogue()->member : nullptr)

} // namespace

bool CPLiftTestAnalysis::CanPrintReport() const
{
    return CPLiftSummary::CanReport(*this);
}

void CPLiftTestAnalysis::GetGraphPrintRect(CRect& rect)
{
    // With y growing upward, subtracting from the top moves it down the page and adding to the
    // bottom moves it up. The 3500 twips left below the graph hold the table or the text rows.
    rect = CRect{printframe::kPageLeft + 500, printframe::kPageTop - 300, printframe::kPageRight - 500,
                 printframe::kPageBottom + 3500};
}

void CPLiftTestAnalysis::SkipLines(int& y, int count)
{
    for (int k = 0; k < count; ++k)
        AdvanceLine(y);
}

int CPLiftTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    // The graph pages have no conditions to meet and are always a single page.
    if (m_nPrintMode != kPrintReport) {
        if (info)
            info->SetMaxPage(1);
        return 1;
    }
    if (CanPrintReport()) {
        if (info)
            info->SetMaxPage(2);
        // Page 2 prints stored members, so they are brought to the current step here, before the
        // first page is drawn.
        CalcCurrentValues(1);
        CalcDynamicIPR();
        return 1;
    }
    if (info)
        info->SetMaxPage(1);
    // The message lists the same conditions that PrintConditionsPage prints. The return value of 0
    // reports that the report cannot be printed.
    std::string message = kConditionsHeading;
    for (const std::string& condition : CPLiftSummary::GetReportConditions(*this))
        message += condition + "\n";
    AfxMessageBox(message, MB_OK);
    return 0;
}

void CPLiftTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc)
        return;
    // Both graph modes leave before the report font is pushed, so they neither use it nor need to
    // pop it.
    if (m_nPrintMode == kPrintPlots) {
        PrintPlotsGraph(dc, info);
        return;
    }
    if (m_nPrintMode == kPrintViewData) {
        PrintViewDataGraph(dc, info);
        return;
    }
    const int pushed = PushNormalFont(dc, kReportFontHeight);
    // Tested again for each page, so a report that cannot be printed comes out as the conditions
    // page even if the result of the preparation was ignored.
    if (!CanPrintReport())
        PrintConditionsPage(dc, info);
    else if (info && info->m_nCurPage == 1)
        PrintReportPage1(dc, info);
    else
        PrintReportPage2(dc, info);
    // Pops only what was pushed, which keeps the font stack balanced when the push did not
    // succeed.
    if (pushed)
        PopNormalFont(dc);
}

void CPLiftTestAnalysis::PrintConditionsPage(CDC* dc, CPrintInfo* /*info*/)
{
    int y = printframe::kPageTop;
    SetPageLayout();
    PrintTitle(dc, y);
    SkipLines(y, 1);
    const printframe::PageGeometry page;
    for (const std::string& condition : CPLiftSummary::GetReportConditions(*this))
        Row(dc, page.hmiddle, y, condition, TA_CENTER, 1);
}

void CPLiftTestAnalysis::PrintReportPage1(CDC* dc, CPrintInfo* /*info*/)
{
    CRect graph;
    GetGraphPrintRect(graph);
    int y = printframe::kPageTop - 45;
    SetPageLayout();
    PrintTitle(dc, y);
    CPLiftSummary summary;
    // Has to run before the graph and the texts of the summary are read; the whole table below
    // comes from this one object.
    summary.Calculate(*this);
    if (CCycleLimitsGraph* cycle = summary.GetCycleGraph()) {
        CGraphPrintSource source(*cycle);
        DrawGraph(dc, &source, graph);
    } else {
        DrawGraph(dc, nullptr, graph);
    }
    const int L = graph.left, R = graph.right;
    const int line1 = graph.bottom - 100;
    // Line n of the table; every column starts again at line 1.
    auto cell = [&](int n, int x, const std::string& text, UINT align, int bold) {
        int at = line1;
        SkipLines(at, n - 1);
        Row(dc, x, at, text, align, bold);
    };
    // Events: [A], [B], [C] at the column's x, the secondary markers indented.
    cell(3, L + 1200, "Plunger Cycle Events", TA_CENTER, 1);
    for (int k = 0; k < CPLiftSummary::kMarkers; ++k) {
        const bool primary = k == 0 || k == 3 || k == 6;
        cell(4 + k, primary ? L : L + 200, summary.m_strEvent[static_cast<size_t>(k)], TA_LEFT, 0);
    }
    cell(12, L + 1200, "Rules-of-Thumb", TA_CENTER, 1);
    cell(13, L, summary.m_strOpeningFactorCaption, TA_LEFT, 0);
    cell(14, L, summary.m_strBottomFactorCaption, TA_LEFT, 0);
    // Elapsed time.
    cell(1, L + 4000, "Elapsed", TA_CENTER, 1);
    cell(2, L + 4000, "Time", TA_CENTER, 1);
    cell(3, L + 4000, summary.m_strTimeUnit, TA_CENTER, 1);
    for (int k = 0; k < CPLiftSummary::kMarkers; ++k)
        cell(4 + k, L + 4250, summary.m_strTime[static_cast<size_t>(k)], TA_RIGHT, 0);
    cell(13, L + 4250, summary.m_strOpeningFactor, TA_RIGHT, 0);
    cell(14, L + 4250, summary.m_strBottomFactor, TA_RIGHT, 0);
    // Begins at the very x where the right-aligned factor ends; the leading space separates the
    // two.
    cell(13, L + 4250, " OK < 50% Plunger Should Arrive", TA_LEFT, 0);
    cell(14, L + 4250, " OK < 50% @ Min Shut-in Time", TA_LEFT, 0);
    // Pressures and the acoustic values.
    const struct {
        // Offset from the left edge of the graph to the centre of the heading. The numbers end 250
        // further right, so the tubing values end at 5350.
        int x;
        const char* first;
        const char* second;
        // Unit and values are pointers into the summary, so the array must not outlive it.
        const std::string* unit;
        const std::array<std::string, CPLiftSummary::kMarkers>* values;
    } columns[] = {{5100, "Tubing", "Pressure", &summary.m_strTubingUnit, &summary.m_strTubing},
                   {6200, "Casing", "Pressure", &summary.m_strCasingUnit, &summary.m_strCasing}};
    for (const auto& c : columns) {
        cell(1, L + c.x, c.first, TA_CENTER, 1);
        cell(2, L + c.x, c.second, TA_CENTER, 1);
        cell(3, L + c.x, *c.unit, TA_CENTER, 1);
        for (int k = 0; k < CPLiftSummary::kMarkers; ++k)
            cell(4 + k, L + c.x + 250, (*c.values)[static_cast<size_t>(k)], TA_RIGHT, 0);
    }
    cell(3, L + 7600, "Acoustic", TA_RIGHT, 1);
    for (int k = 0; k < CPLiftSummary::kMarkers; ++k)
        cell(4 + k, L + 7600, summary.m_strAcoustic[static_cast<size_t>(k)], TA_RIGHT, 0);
    // General cycle information and plunger performance.
    for (int n : {4, 5, 6})
        cell(n, R - 400, "Min", TA_LEFT, 0);
    for (int n : {9, 10, 11})
        cell(n, R - 400, summary.m_strVelocityUnit, TA_LEFT, 0);
    cell(4, R - 500, summary.m_strShutIn, TA_RIGHT, 0);
    cell(5, R - 500, summary.m_strValveOpen, TA_RIGHT, 0);
    cell(6, R - 500, summary.m_strUnloading, TA_RIGHT, 0);
    cell(9, R - 500, summary.m_strFallGas, TA_RIGHT, 0);
    cell(10, R - 500, summary.m_strFallLiquid, TA_RIGHT, 0);
    cell(11, R - 500, summary.m_strRise, TA_RIGHT, 0);
    cell(3, R - 4000, "General Cycle Information", TA_LEFT, 1);
    cell(4, R - 3800, "Shut-in Elapsed Time", TA_LEFT, 0);
    cell(5, R - 3800, "Valve Open Elapsed Time", TA_LEFT, 0);
    cell(6, R - 3800, "Unloading Elapsed Time", TA_LEFT, 0);
    cell(7, R - 3800, "", TA_LEFT, 0);
    cell(8, R - 4000, "Plunger Performance", TA_LEFT, 1);
    cell(9, R - 3800, "Average Fall Velocity in Gas", TA_LEFT, 0);
    cell(10, R - 3800, "Average Fall Velocity in Liquid", TA_LEFT, 0);
    cell(11, R - 3800, "Average Rise Velocity", TA_LEFT, 0);
}

// Finds the x of the caret that marks the current step under the phase strip. The three phases
// have fixed widths on paper whatever their duration, so the time is scaled within its own phase.
int CPLiftTestAnalysis::GetCaretX(int x0) const
{
    const int t1 = GetPhase1StartSeconds(), t2 = GetPhase2StartSeconds(), t3 = GetPhase3StartSeconds();
    const int tE = GetCycleEndSeconds();
    // Seconds on the same scale as the phase starts, counted from the start of phase 1.
    const int tc = m_nStepIncrement * m_nCurrentStep + t1;
    // These offsets stand for the bars in the strip text printed on page 2; if that text, its font
    // or its indent changes, they have to change with it.
    const int separators[4] = {x0, x0 + 1075, x0 + 2250, x0 + 3520};
    // The last phase is the default, taken when the time has reached t3.
    int phase = 2, ts = t3, len = tE - t3;
    if (tc < t2) {
        phase = 0;
        ts = t1;
        len = t2 - t1;
    } else if (tc < t3) {
        phase = 1;
        ts = t2;
        len = t3 - t2;
    }
    const int a = separators[phase], b = separators[phase + 1];
    // A phase without length has no position inside it: its start.
    if (len == 0)
        return a;
    // With phase starts 0, 600 and 900 and the time at 750, phase 1 runs from x0 + 1075 to x0 +
    // 2250. 1175 * 150 / 300 is 587.5, truncated to 587, so the caret stands at x0 + 1662.
    return static_cast<int>(std::trunc(static_cast<double>(b - a) * (tc - ts) / len)) + a;
}

CRect CPLiftTestAnalysis::GetWellboreRect(int x3, int line1, int bottom)
{
    const int top = line1 - 45;
    // The height is negative because y falls towards the bottom, hence the absolute value. From
    // -1045 down to -9045 the height is -8000 and the width 1200.
    const int width = std::abs(static_cast<int>(std::trunc(0.15 * (bottom - top))));
    return CRect{x3, top, x3 + width, bottom};
}

void CPLiftTestAnalysis::PrintReportPage2(CDC* dc, CPrintInfo* /*info*/)
{
    int line1 = printframe::kPageTop;
    SetPageLayout();
    PrintTitle(dc, line1);
    // A blank line under the header: the columns, and the wellbore picture that starts just
    // over the first of them, stand clear of its text (which runs over the picture's place).
    AdvanceLine(line1);
    // The left margin adds 720 twips, half an inch, and the next columns follow at 4000 twips
    // each.
    const int x1 = printframe::kPageLeft + 720, x2 = x1 + 4000, x3 = x2 + 4000;
    const int indent = 200;
    // Indented rows end their values at the column's x + 2880 like the others.
    auto indented = [] { SetPrintTab(0, 2680), SetPrintTab(1, 2751); };
    // The tab positions are shared by all rows and stay in force after a call, so each helper
    // below sets its own pair before printing. A row printed directly uses whatever the last
    // helper left.
    auto plain = [] { SetPrintTab(0, 2880), SetPrintTab(1, 2951); };
    auto heading = [&](int x, int& y, const std::string& text) {
        plain();
        Row(dc, x, y, text, TA_LEFT, 1);
    };
    auto data = [&](int x, int& y, bool in, const CDataObject* object) {
        in ? indented() : plain();
        Data(dc, in ? x + indent : x, y, object);
    };
    auto text = [&](int x, int& y, bool in, const std::string& caption, const std::string& value,
                    const std::string& unit) {
        in ? indented() : plain();
        PrintRow(dc, in ? x + indent : x, y, caption, value, unit, TA_LEFT, 0);
    };
    auto obj = [this](const char* name) { return static_cast<const CDataObject*>(FindDataObject(name)); };

    // First column.
    int y = line1;
    heading(x1, y, "Production");
    data(x1, y, true, WELL(m_pdoBOPD));
    data(x1, y, true, obj("m_pdoOilProdPotential"));
    data(x1, y, true, WELL(m_pdoBWPD));
    data(x1, y, true, obj("m_pdoWaterProdPotential"));
    data(x1, y, true, WELL(m_pdoMCF));
    data(x1, y, true, obj("m_pdoGasProdPotential"));
    AdvanceLine(y);
    data(x1, y, false, obj("m_pdoIPRMethod"));
    data(x1, y, false, obj("m_pdoPBHP_SBHP"));
    data(x1, y, false, obj("m_pdoProdEfficiency"));
    AdvanceLine(y);
    heading(x1, y, "Fluid Densities");
    text(x1, y, true, "Oil", ValueText(WELL(m_pdoOilAPI)), UnitText(WELL(m_pdoOilAPI)));
    text(x1, y, true, "Water", ValueText(WELL(m_pdoSG_Water)), UnitText(WELL(m_pdoSG_Water)));
    // The well's gas gravity; a well without one prints the gravity this analysis worked with
    // (the Gas Properties page's), never the missing mark beside volumes computed from it.
    const CDataObject* gas = WELL(m_pdoSG_Gas);
    // The comparison with the missing mark covers an absent object as well as an empty one.
    std::string gravity = ValueText(gas);
    if (gravity == kMissing)
        gravity = ValueText(obj("m_pdoGasGravity"));
    text(x1, y, true, gas ? gas->GetCaption() : "Gas Specific Gravity", gravity, "Air = 1");
    AdvanceLine(y);
    heading(x1, y, "Current point");
    // Decides the order of the phases in the strip: a cycle that starts with the valve open ends
    // with the shut-in, the other begins with it.
    const bool opens = IsCycleStartValveOpen();
    // Strip, durations and start times are each printed as one caption with empty value and unit,
    // and only the blanks inside the texts place the figures under their phases.
    text(x1, y, true,
         opens ? "|---Unloading---|---After-Flow---|-----Shut-In-----|"
               : "|----Shut-In----|----Unloading---|----After-Flow---|",
         "", "");
    const std::string gap18(18, ' ');
    text(x1, y, true,
         std::string(9, ' ') + GetPhase1DurationText() + gap18 + GetPhase2DurationText() + gap18 +
             GetPhase3DurationText(),
         "", "");
    text(x1, y, false,
         GetPhase1StartText() + std::string(8, ' ') + GetPhase2StartText() + std::string(13, ' ') +
             GetPhase3StartText() + std::string(15, ' ') + GetCycleEndText(),
         "", "");
    // Starts from the indented x because the strip above is an indented row; its first bar is the
    // zero point of the separators.
    PrintRow(dc, GetCaretX(x1 + indent), y, "^", "", "", TA_CENTER, 0);
    AdvanceLine(y);
    data(x1, y, true, obj("m_pdoTimeAnalysis"));
    data(x1, y, true, obj("m_pdoElapsedTime"));
    data(x1, y, true, obj("m_pdoStepIncrement"));
    AdvanceLine(y);
    heading(x1, y, "Comments");
    // An absent comment prints as nothing, since the missing mark is meant for figures.
    text(x1, y, true, ValueText(obj("m_pdoComment")) == kMissing ? std::string() : ValueText(obj("m_pdoComment")), "",
         "");
    // The first column fixes the lower edge of the wellbore picture, so it has to be finished
    // before the picture is placed.
    const int firstBottom = y;

    // Second column.
    y = line1;
    heading(x2, y, "Surface Pressure");
    data(x2, y, true, obj("m_pdoTubingPressure"));
    data(x2, y, true, obj("m_pdoCasingPressure"));
    AdvanceLine(y);
    data(x2, y, false, obj("m_pdoPlungerDepth"));
    data(x2, y, false, obj("m_pdoPlungerVelocity"));
    AdvanceLine(y);
    heading(x2, y, "Tubing Pressure Buildup");
    text(x2, y, true, "Psi/min", ValueText(obj("m_pdoDpDt")), "");
    data(x2, y, true, obj("m_pdoPercentLiquid"));
    data(x2, y, true, obj("m_pdoGasLiquidLevel"));
    AdvanceLine(y);
    data(x2, y, false, obj("m_pdoGasFreeLiqLevel"));
    data(x2, y, false, obj("m_pdoTubingIntakeDepth"));
    data(x2, y, false, obj("m_pdoFormationDepth"));
    AdvanceLine(y);

    // The wellbore at the current point.
    const CRect wellbore = GetWellboreRect(x3, line1, firstBottom);
    DrawWellbore(dc, wellbore);

    // Last column.
    const int x4 = wellbore.right + 720;
    y = line1;
    data(x4, y, false, obj("m_pdoOperationCycle"));
    AdvanceLine(y);
    heading(x4, y, "Gas Flow");
    data(x4, y, true, obj("m_pdoFormationFlowRate"));
    data(x4, y, true, obj("m_pdoCasingFlowRate"));
    data(x4, y, true, obj("m_pdoTubingFlowRate"));
    data(x4, y, true, obj("m_pdoFlowLineFlowRate"));
    AdvanceLine(y);
    heading(x4, y, "Liquid Production");
    data(x4, y, true, obj("m_pdoSTBPerCycle"));
    data(x4, y, true, obj("m_pdoRateSTBPerDay"));
    AdvanceLine(y);
    heading(x4, y, "Liquid at Bottom of Tubing");
    data(x4, y, true, obj("m_pdoGasFreeHeight"));
    data(x4, y, true, obj("m_pdoGaseousBarrel"));
    AdvanceLine(y);
    data(x4, y, false, obj("m_pdoTubingIntake"));
    data(x4, y, false, obj("m_pdoPBHP"));
    text(x4, y, false, "Reservoir Pressure (SBHP)", ValueText(WELL(m_pdoStaticBHP)), UnitText(WELL(m_pdoStaticBHP)));
}

int CPLiftTestAnalysis::PrintViewDataGraph(CDC* dc, CPrintInfo* /*info*/)
{
    CRect rect;
    GetGraphPrintRect(rect);
    int y = printframe::kPageTop - 45;
    SetPageLayout();
    PrintTitle(dc, y);
    {
        // The inner block destroys the graph and its print source before the text rows are
        // printed.
        CViewDataGraph graph(this);
        CGraphPrintSource source(graph);
        DrawGraph(dc, &source, rect);
    }
    // The text starts 720 twips, half an inch, below the graph frame.
    y = rect.bottom - 720;
    const int x = rect.left;
    // Without a selected collar the page shows the graph alone, and the function still returns 1.
    if (const CCollarMarker* collar = GetSelectedCollar()) {
        Row(dc, x, y, Format("Collar # %s", collar->GetLabel()));
        AdvanceLine(y);
        Row(dc, x, y, FormatNumber("Depth to Plunger: %.2f (ft)", collar->m_dDepth));
        Row(dc, x, y, FormatNumber("Plunger Fall Velocity: %.2f (ft/min)", collar->m_dVelocity));
        Row(dc, x, y,
            Format("%s %s (%s)", m_nTimeUnit == kClock ? "Time: " : "Elapsed Time: ",
                   FormatTime(collar->GetIndex(), true), ViewDataUnitName(m_nTimeUnit)));
    }
    return 1;
}

void CPLiftTestAnalysis::PlacePlotIndicator()
{
    // The window is completed even when the indicator already has a place, because the printed
    // delta time needs the span.
    if (!HasValue(m_dPlotStart) || !HasValue(m_dPlotEnd))
        CalcPlotWindow();
    // An indicator the user has already placed is kept; a missing or negative one is replaced.
    if (HasValue(m_dPlotIndicator) && m_dPlotIndicator >= 0.0)
        return;
    // Limits without a cycle: the window if there is one, otherwise 0 for both, which puts the
    // indicator at 0.
    double low = HasValue(m_dPlotStart) ? m_dPlotStart : 0.0, high = HasValue(m_dPlotEnd) ? m_dPlotEnd : low;
    if (IsCycleReady() && IsMarkerASet() && IsMarkerCSet()) {
        low = GetMarkerAIndex();
        high = GetMarkerCIndex();
    }
    // The middle of the window, kept inside the cycle.
    const double middle = HasValue(m_dPlotStart) && HasValue(m_dPlotEnd) ? (m_dPlotStart + m_dPlotEnd) / 2.0 : low;
    // Rounded down to a whole sample. A window from 1000 to 5001 has its middle at 3000.5 and
    // gives 3000, but with the cycle from 1200 to 2500 the indicator is held at 2500.
    m_dPlotIndicator = std::floor(std::min(std::max(middle, low), high));
}

int CPLiftTestAnalysis::PrintPlotsGraph(CDC* dc, CPrintInfo* /*info*/)
{
    // Must come before the graph and the rows, which use the window and the indicator it sets.
    PlacePlotIndicator();
    CRect rect;
    GetGraphPrintRect(rect);
    int y = printframe::kPageTop - 45;
    SetPageLayout();
    PrintTitle(dc, y);
    {
        CPlotsGraph graph(this);
        CGraphPrintSource source(graph);
        DrawGraph(dc, &source, rect);
    }
    y = rect.bottom - 720;
    const int x = rect.left;
    const std::string unit = PlotsUnitName(m_nTimeUnit);
    // A missing span is shown as zero time, so the marker value is never cast to int.
    const int width = HasValue(m_dPlotSpan) ? static_cast<int>(m_dPlotSpan) : 0;
    Row(dc, x, y, Format("Delta Time of Graph - %s : %s", unit, FormatTime(width, false)));
    AdvanceLine(y);
    const int indicator = static_cast<int>(m_dPlotIndicator);
    for (int type : {m_nLeftPlotType, m_nRightPlotType}) {
        // A side without a plot has no row.
        if (type == 0)
            continue;
        // The indicator is an absolute record index while GetSeriesValue expects an offset from
        // marker A: 3000 with A at 1200 asks for 1800.
        const double value = GetSeriesValue(type, indicator - GetMarkerAIndex(), true);
        Row(dc, x, y, GetSeriesName(type, true) + " : " + (HasValue(value) ? FormatNumber("%.2f", value) : kMissing));
    }
    Row(dc, x, y,
        Format("%s - %s : %s", m_nTimeUnit == kClock ? "Time: " : "Elapsed Time: ", unit,
               FormatTime(indicator, false)));
    return 1;
}

void CPLiftTestAnalysis::DrawWellbore(CDC* dc, const CRect& rect)
{
    if (!dc)
        return;
    // A diagram without a window, for this page only; the values of the current step (the
    // same the Cycle Analysis page draws).
    CPLiftWellboreDgm diagram;
    diagram.SetWellData(0.0, 0.0, 0.0, 10000.0, 0.0, 1.0, 1, 1, 0);
    // A reference into the diagram, so everything set here has to be in place before Draw.
    CPLiftWellboreData& data = diagram.GetData();
    data.SetShowLiquidLevel(0);
    // These depths and liquid figures are copied from the members as they stand; nothing is
    // recalculated here, so they belong to the step last calculated.
    data.SetTubingBottomDepth(m_dTubingIntakeDepth);
    data.SetDepthRange(m_dFormationDepth);
    data.SetPlungerDepth(m_dPlungerDepth);
    data.SetSlugHeight(m_dLiquidAtBottom);
    data.SetLiquidInTubing(m_dLiquidInTubing);
    data.SetPrintMode();
    data.SetDrawRect(rect.left, rect.top, rect.right, rect.bottom);
    diagram.Draw(*dc);
}
