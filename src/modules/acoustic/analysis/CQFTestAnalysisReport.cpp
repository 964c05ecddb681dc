// The printed report of an acoustic test: page 1 in four quadrants (depth determination,
// casing pressure, production and bottom-hole pressures with the wellbore, collars), page 2 on
// the continuous removal of liquids for flowing wells, and the quadrants one at a time into a
// batch sheet. Twips, y growing upward: moving down the page makes y smaller.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/graphs/CBaseWellboreDgm.h"
#include "app/graphs/CGraphPrintSource.h"
#include "app/graphs/CWellboreData.h"
#include "app/session/CSession_Mgr.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnitsCategory.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/graphs/CCasingPressureGraph.h"
#include "modules/acoustic/graphs/CCollarCountGraph.h"
#include "modules/acoustic/graphs/CDeLiqGraph.h"
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"
#include "modules/acoustic/graphs/CDividerAnalGraph.h"
#include "modules/acoustic/graphs/CLiqLevZoomGraph.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// In twips, like the other distances on these pages, so 45 is 1/32 inch.
constexpr int kMargin = 45;
constexpr const char* kMissing = "- * -";

// Rejects infinities and NaN as well as the missing value, so such a number never reaches the page
// as a figure.
bool Has(double x)
{
    return x != kMissingValue && std::isfinite(x);
}

// A row of a data object: the parts asked for (1 caption, 2 value, 4 unit); an object the
// analysis or the catalogue lacks prints as missing.
void Obj(CDC* dc, int x, int& y, const CDataObject* object, int which, int cell = 0)
{
    // A missing object still prints a row, which moves y on and keeps the rows below it in their
    // places. The mark appears only if the value was asked for, so a caption-only call leaves a
    // blank line.
    if (object)
        CTestAnalysis::PrintDataObject(dc, x, y, object, cell, which);
    else
        CTestAnalysis::PrintRow(dc, x, y, "", (which & 2) ? kMissing : "", "", TA_LEFT, 0);
}

void Row(CDC* dc, int x, int& y, const std::string& caption, const std::string& value = {}, const std::string& unit = {})
{
    CTestAnalysis::PrintRow(dc, x, y, caption, value, unit, TA_LEFT, 0);
}

// Text for rows that are laid out by hand. A null object, an object without a store and an empty
// cell all give the missing mark, so callers need not test what FindDataObject returned.
std::string ValueText(const CDataObject* object, int cell = 0)
{
    if (!object)
        return kMissing;
    const CDataInfoCommon* store = object->GetDataInfo();
    return store && store->HasValue(cell, 0) ? object->GetText(cell, CDataObject::kTextValue) : kMissing;
}

// Each link from object to unit to category may be null, and any gap gives an empty unit rather
// than a failure.
std::string UnitText(const CDataObject* object)
{
    const CUnitInfo* info = object ? object->GetUnitInfo() : nullptr;
    const CUnitsCategory* category = info ? info->GetCategory() : nullptr;
    return category ? category->GetUnitName() : std::string();
}

const CWellDataDO_Mgr* Catalogue()
{
    return CWellDataDO_Mgr::GetWellDataDO_Mgr();
}

// A macro because the argument is a member name. It gives null when there is no catalogue, which
// Obj, ValueText and UnitText accept.
#define WELL(member) (Catalogue() ? Catalogue()->member : nullptr)

// The heading, then the well's current oil, water and gas rates with their captions, and a
// blank line.
void PrintCurrentProduction(CDC* dc, int x, int& y, const std::string& heading)
{
    CTestAnalysis::SetColumns(720, 864);
    Row(dc, x, y, heading);
    Row(dc, x, y, "", "Current");
    // Captions and values are printed in two passes over the same three lines. yr keeps the height
    // of the first line while y moves down past the captions, so both passes must hold the same
    // number of rows.
    int yr = y;
    Row(dc, x, y, "Oil");
    Row(dc, x, y, "Water");
    Row(dc, x, y, "Gas");
    Obj(dc, x, yr, WELL(m_pdoBOPD), 2);
    Obj(dc, x, yr, WELL(m_pdoBWPD), 2);
    Obj(dc, x, yr, WELL(m_pdoMCF), 2);
    CTestAnalysis::AdvanceLine(y);
}

// The source refers to the graph only for the length of this call, so callers can pass a local
// graph and let it go afterwards.
void Graph(CDC* dc, CBaseGraph& graph, const CRect& rect)
{
    CGraphPrintSource source(graph);
    CTestAnalysis::DrawGraph(dc, &source, rect);
}

// A null well counts as not flowing. The two helpers below treat null the same way, so the print
// methods can ask without a check of their own.
bool IsFlowingKind(const CWellData* well)
{
    return well && (well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift());
}

bool IsDeviated(const CWellData* well)
{
    return well && well->GetDeviatedWellbore().IsDeviated();
}

bool IsPumpIntake(const CWellData* well)
{
    return well && (well->IsESP() || well->IsRodPump());
}

} // namespace

// The second page is for flowing, gas lift and plunger lift wells whose gas has one path: no
// tubing, no casing, or a shot down the tubing. A flowing well with both pipes and an annular shot
// gets one page. The session's well comes before the test's own.
int CQFTestAnalysis::GetReportPageCount() const
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CWellData* well = session && session->GetWellData() ? session->GetWellData() : GetWellData();
    if (!IsFlowingKind(well))
        return 1;
    const bool noTubing = !Has(well->m_pdoTbgOD) || !(well->m_pdoTbgOD > 0.0);
    const bool noCasing = !Has(well->m_pdoCsgOD) || !(well->m_pdoCsgOD > 0.0);
    return noTubing || noCasing || IsTubingShot() ? 2 : 1;
}

int CQFTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    if (info)
        info->SetMaxPage(static_cast<UINT>(GetReportPageCount()));
    return 1;
}

// Results are built on first need and recalculated for each page, so the figures match the current
// analysis. Page numbers other than 1 and 2 print nothing.
void CQFTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    ResetColumns();
    if (!m_pGroup)
        BuildResults();
    (void)Calculate(0);
    if (info->m_nCurPage == 1) {
        PrintPageHeader(dc, info);
        // SetLayout picks the position on the sheet that GetPrintRect then returns, so it has to
        // come before each quadrant is printed.
        SetLayout(0);
        PrintDepthQuadrant(dc);
        SetLayout(1);
        PrintCasingPressureQuadrant(dc);
        SetLayout(2);
        PrintProductionQuadrant(dc);
        SetLayout(3);
        PrintCollarsQuadrant(dc);
    } else if (info->m_nCurPage == 2) {
        PrintPageHeader(dc, info);
        SetLayout(0);
        PrintDeLiqPage(dc);
    }
}

// Prints the depth quadrant into the caller's rectangle, without a frame. The column offsets are
// shared by all printing, so they are reset before the quadrant and again after it, or the next
// caller would inherit them.
void CQFTestAnalysis::PrintDepthPage(CDC* dc, const CRect& area)
{
    if (!dc)
        return;
    ResetColumns();
    if (!m_pGroup)
        BuildResults();
    (void)Calculate(0);
    PrintDepthQuadrant(dc, &area);
    ResetColumns();
}

// Prints at most one quadrant per call and returns FALSE while options remain, so the caller
// repeats it. With options 0 and 2 set, the first call prints the depth and returns FALSE, and the
// second prints production and returns TRUE. A missing device context also returns TRUE, which
// ends such a loop.
int CQFTestAnalysis::PrintBatchReport(CDC* dc, CPrintInfo* /*info*/)
{
    if (!dc)
        return TRUE;
    m_bBatchPrinting = 1;
    if (!m_pGroup)
        BuildResults();
    (void)Calculate(0);
    if (m_Collars.segmentCount < 1) // no collars: nothing to place, no position asked
        m_PrintOptions[3] = 0;
    for (int option = 0; option < 4; ++option) {
        if (!m_PrintOptions[static_cast<size_t>(option)])
            continue;
        // Asked for only once an option is known to need printing, so options that are off use up
        // no place on the sheet.
        const int position = NextPrintPosition();
        if (position < 0)
            return FALSE; // the sheet is full: the option waits for the next one
        ResetColumns();
        SetLayout(position);
        switch (option) {
        case 0: PrintDepthQuadrant(dc); break;
        case 1: PrintCasingPressureQuadrant(dc); break;
        case 2: PrintProductionQuadrant(dc); break;
        default: PrintCollarsQuadrant(dc); break;
        }
        // Cleared only after printing. An option that met a full sheet stays set and is taken up
        // on the next call.
        m_PrintOptions[static_cast<size_t>(option)] = 0;
        break;
    }
    for (int option = 0; option < 4; ++option)
        if (m_PrintOptions[static_cast<size_t>(option)])
            return FALSE;
    return TRUE;
}

// The trace fills the upper part, and the lower third holds what the chosen method has to show,
// with the zoomed liquid level at its right. The heading text is collected along the way and
// printed last.
void CQFTestAnalysis::PrintDepthQuadrant(CDC* dc, const CRect* area)
{
    const CRect box = area ? *area : GetPrintRect();
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, m = kMargin;
    const int h = GetNormalLineStep();
    if (!area)
        DrawPrintFrame(dc);
    SetColumns(1872, 2015);
    int y = T - m;
    PrintTitle(dc, y);
    std::string heading = "Analysis Method:   ";

    {
        CDetermineDepthGraph trace(this);
        // B - T is negative because y grows upward, so adding a share of it moves down the page.
        // With T = 0, B = -7000 and h = -200, the top is -290 and the bottom is -290 - 2720 =
        // -3010.
        const int top = T - 2 * m + h;
        Graph(dc, trace, CRect{L + m, top, R - m, top + static_cast<int>(0.4 * (B - T - h))});
        y = top + static_cast<int>(0.4 * (B - T - h)) + m;
    }
    AdvanceLine(y);
    const int y0 = y;
    const int x0 = L + 2 * m;
    // Subtracting the negative height moves up: with T = 0 and B = -7000 this is -6640 + 2310 =
    // -4330. Both lower graphs share this top and end at B + 360.
    const int lowerTop = B + 360 - static_cast<int>((B - T) * 0.33);
    const int method = m_Depth.method;
    if (method == kAutomatic || method == kManual) {
        CDividerAnalGraph divider(this);
        const CRect rect{L + m, lowerTop, L + m + (R - L) / 2, B + 360};
        Graph(dc, divider, rect);
        int yy = y0;
        static const char* const kFilters[] = {"Raw Data", "High Pass", "Band Pass"};
        const int type = m_Depth.filterType;
        // An index outside the three names prints a blank instead of reading past the table.
        Row(dc, x0, yy, "Filter Type", type >= 0 && type <= 2 ? kFilters[type] : "");
        Obj(dc, x0, yy, FindDataObject("m_pdoMethDivAcousticVel"), 7);
        // Back to the first line, so that the second pair of columns stands beside the first.
        yy = y0;
        SetColumns(2015, 2160);
        Row(dc, x0 + 2592, yy, "Automatic Collar Count", m_Depth.applyCollarCount == 1 ? "Yes" : "No");
        Obj(dc, x0 + 2592, yy, FindDataObject("m_pdoMethDivJointPerSec"), 7);
        // Text alignment belongs to the device context, so the old setting is kept and put back,
        // or the rows printed later would be centred too.
        const UINT align = dc->SetTextAlign(TA_CENTER);
        dc->TextOut((rect.left + rect.right) / 2, lowerTop - h + 45, m_Depth.windowText);
        dc->SetTextAlign(align);
        heading += method == kAutomatic ? "Automatic" : "Manual";
    } else if (method == kAcousticVelocity) {
        int yy = B - static_cast<int>((B - T) * 0.33);
        Row(dc, x0 + 1440, yy, "Liquid level calculated with");
        Row(dc, x0 + 1440, yy, "user supplied Acoustic Velocity");
        AdvanceLine(yy);
        AdvanceLine(yy);
        Obj(dc, x0 + 1440, yy, FindDataObject("m_pdoMethAVAcousticVel"), 7);
        heading += "Acoustic Velocity";
    } else if (method == kDownHoleMarker) {
        int yy = B - static_cast<int>((B - T) * 0.33);
        Row(dc, x0 + 1440, yy, "Liquid Level Extrapolated from ");
        Row(dc, x0 + 1440, yy, "Marker Selection of a Downhole Marker.");
        heading += "Down Hole Marker";
    }
    {
        CLiqLevZoomGraph zoom(this);
        Graph(dc, zoom, CRect{L + static_cast<int>((R - L) * 0.7), lowerTop, R - m, B + 360});
    }
    const int xr = L + static_cast<int>((R - L) * 0.75);
    SetColumns(1007, 1152);
    int yy = y0;
    // Values come first and captions in a second pass, because time and joints take fixed captions
    // and units here. The depth prints its own unit, so its caption row below leaves the unit
    // empty.
    Obj(dc, xr, yy, FindDataObject("m_pdoMainTimeToLiqLev"), 2);
    Obj(dc, xr, yy, FindDataObject("m_pdoMainJointsToLiqLev"), 2);
    Obj(dc, xr, yy, FindDataObject("m_pdoMainDepthToLiqLev"), 6);
    yy = y0;
    Row(dc, xr, yy, "Time", "", "sec");
    Row(dc, xr, yy, "Joints", "", "Jts");
    Row(dc, xr, yy, "Depth");
    const UINT align = dc->SetTextAlign(TA_CENTER);
    dc->TextOut(x0 + 2015, B + m - h, heading);
    dc->SetTextAlign(align);
}

// Below the graph the pressure change stands over the elapsed time as a fraction, with the
// sensor's serial number and range to the right if the shot has a sensor.
void CQFTestAnalysis::PrintCasingPressureQuadrant(CDC* dc)
{
    const CRect box = GetPrintRect();
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, m = kMargin;
    const int h = GetNormalLineStep();
    DrawPrintFrame(dc);
    int y = T - m;
    PrintTitle(dc, y);
    const int top = T - 2 * m + h;
    // The graph stops short of the frame to leave room for the rows beneath. With T = 0, B = -7000
    // and h = -200, top is -290 and bottom is -6325, which leaves 675 twips.
    const int bottom = top + (B - T) + m + 720 - h;
    {
        CCasingPressureGraph graph(this);
        Graph(dc, graph, CRect{L + m, top, L + m + (R - L - 2 * m), bottom});
    }
    const int x = L + 1007;
    y = bottom - m;
    const int y1 = y;
    SetColumns(2160, 2304);
    const CDataObject* deltaP = FindDataObject("m_pdoDeltaP");
    Obj(dc, x, y, deltaP, 7);
    AdvanceLine(y);
    dc->MoveTo(x + 360, y - h / 2); // the fraction bar on the blank line above
    dc->LineTo(x + 2000, y - h / 2);
    Obj(dc, x, y, FindDataObject("m_pdoDeltaT"), 7);
    const CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr;
    if (const CSensor* sensor = set ? set->GetSensor() : nullptr) {
        int ys = y1;
        Row(dc, L + 4320, ys, sensor->GetSerialNumber());
        // Stays as it is when the sensor has no series number; a series of 1500 prints as 0 -
        // 1500. The unit is borrowed from the pressure change.
        char range[32] = "0 - ?";
        if (sensor->GetSeries() != kMissingInt)
            std::snprintf(range, sizeof range, "0 - %d", sensor->GetSeries());
        Row(dc, L + 4320, ys, "Range", range, UnitText(deltaP));
    }
}

// Draws the wellbore, then four text columns that each start again from y0. Rows in neighbouring
// columns line up only because each column uses up the same number of lines, so adding or removing
// a row in one means checking the others.
void CQFTestAnalysis::PrintProductionQuadrant(CDC* dc)
{
    const CRect box = GetPrintRect();
    const int L = box.left, T = box.top, B = box.bottom, m = kMargin;
    const int c0 = L + 180, c1 = L + 1296, c2 = L + 3024, c3 = L + 5760;
    const CWellData* well = GetWellData();
    DrawPrintFrame(dc);
    int y = T - m;
    PrintTitle(dc, y);
    const int y0 = y;
    const bool tubing = IsTubingShot();
    const bool deviated = IsDeviated(well);

    // 1. the wellbore
    {
        CBaseWellboreDgm diagram;
        // Brings the datum depth to the wellhead reference that the liquid level uses. A datum of
        // 5412 with a bushing of 12 gives 5400, and a missing bushing counts as 0.
        const double formation = well && Has(well->m_pdoDatumDepth) ? well->m_pdoDatumDepth - (Has(well->m_pdoKellyBushing) ? well->m_pdoKellyBushing : 0.0) : kMissingValue;
        diagram.SetGeometry(m_Depth.md, m_Pressures.waterDepthProducing, formation, m_Pressures.pumpBelowKB,
                            well ? well->m_pdoCsgID : kMissingValue, well ? well->m_pdoTbgOD : kMissingValue,
                            Has(m_Pressures.gasFlow) && m_Pressures.gasFlow > 0.05, m_Pressures.calcOilFraction);
        // The flow path, fluids and layout have to be set on the diagram's data before Draw. The
        // layout ends at T - 360 + (B - T + 720), which is B + 360.
        CWellboreData* data = diagram.GetData();
        data->SetFlowPathCase(GetFlowPathCase());
        data->SetShowWater(well && Has(well->m_pdoBWPD) && well->m_pdoBWPD > 0.01);
        data->SetShowOil(HasOilProduction());
        data->Layout(L + 4896, T - 360, L + 4896 + 720, T - 360 + (B - T + 720));
        diagram.Draw(dc);
    }
    // 2. column 0
    int yy = y0;
    PrintCurrentProduction(dc, c0, yy, "Production");
    SetColumns(2160, 2304);
    Row(dc, c0, yy, "IPR Method", m_Inflow.iprMethod);
    Obj(dc, c0, yy, FindDataObject("m_pdoPBHP_SBHP"), 3);
    Obj(dc, c0, yy, FindDataObject("m_pdoProdRateEfficiency"), 7);
    AdvanceLine(yy);
    SetColumns(720, 864);
    int yr = yy;
    Row(dc, c0, yy, "Oil");
    Row(dc, c0, yy, "Water");
    Row(dc, c0, yy, "Gas");
    Obj(dc, c0, yr, WELL(m_pdoOilAPI), 6);
    Obj(dc, c0, yr, WELL(m_pdoSG_Water), 6);
    Obj(dc, c0, yr, FindDataObject("m_pdoSGGas"), 6);
    AdvanceLine(yy);
    SetColumns(2160, 2304);
    Obj(dc, c0, yy, FindDataObject("m_pdoAcousticVelocity"), 7);
    for (int i = 0; i < 4; ++i)
        AdvanceLine(yy);
    if (IsProducing()) {
        SetColumns(3456, 3600);
        Row(dc, c0, yy, "Formation Submergence");
        Obj(dc, c0, yy, FindDataObject("m_pdoHeightGaseousLiqCol"), 7);
        Obj(dc, c0, yy, FindDataObject("m_pdoHeightGasFreeLiqCol"), 7);
    } else {
        // Takes the same three lines as the producing branch, so the comment below starts at the
        // same height in both states.
        for (int i = 0; i < 3; ++i)
            AdvanceLine(yy);
    }
    AdvanceLine(yy);
    if (const CDataObject* comment = FindDataObject("m_pdoComment")) {
        // The text wraps between the current line and the bottom margin, so rows added above leave
        // it less room.
        CRect rect{c0, yy, L + 3600, B + m};
        dc->DrawText(comment->GetText(0, CDataObject::kTextValue), rect, DT_LEFT | DT_WORDBREAK);
    }
    // 3. column 1: the potentials beside oil, water and gas
    yy = y0;
    SetColumns(720, 864);
    // Skips the heading line, so Potential stands beside Current and the three potentials beside
    // the oil, water and gas rates.
    AdvanceLine(yy);
    Row(dc, c1, yy, "", "Potential");
    Obj(dc, c1, yy, FindDataObject("m_pdoOilProdPotential"), 6);
    Obj(dc, c1, yy, FindDataObject("m_pdoWaterProdPotential"), 6);
    Obj(dc, c1, yy, FindDataObject("m_pdoGasProdPotential"), 6);
    // 4. column 2: pressures and depths
    yy = y0;
    SetColumns(864, 1007);
    AdvanceLine(yy);
    // Only the caption follows the shot path; the same object is printed below it for both.
    Row(dc, c2, yy, tubing ? "Tubing Pressure" : "Casing Pressure");
    Obj(dc, c2, yy, FindDataObject("m_pdoCsgPressure"), 6);
    Row(dc, c2, yy, tubing ? "Tubing Pressure Buildup" : "Casing Pressure Buildup");
    Obj(dc, c2, yy, WELL(m_pdoDeltaPressure), 6);
    Obj(dc, c2, yy, WELL(m_pdoDeltaTime), 6);
    // Caption and value are separate calls, which puts the value on the next line where the column
    // is too narrow for both.
    Obj(dc, c2, yy, FindDataObject("m_pdoInterfacePres"), 1);
    Obj(dc, c2, yy, FindDataObject("m_pdoInterfacePres"), 6);
    AdvanceLine(yy);
    Row(dc, c2, yy, "Liquid Level Depth");
    Obj(dc, c2, yy, FindDataObject("m_pdoMainDepthToLiqLev"), 6);
    if (deviated) {
        Obj(dc, c2, yy, FindDataObject("m_pdoMainDepthToLiqLevTVD"), 1);
        Obj(dc, c2, yy, FindDataObject("m_pdoMainDepthToLiqLevTVD"), 6);
    } else {
        AdvanceLine(yy);
    }
    Row(dc, c2, yy, IsPumpIntake(well) ? "Pump Intake Depth" : "Tubing Intake Depth");
    Obj(dc, c2, yy, WELL(m_pdoPumpDepth), 6);
    Row(dc, c2, yy, "Formation Depth");
    Obj(dc, c2, yy, WELL(m_pdoDatumDepth), 6);
    if (deviated) {
        Obj(dc, c2, yy, WELL(m_pdoDatumDepthTVD), 1);
        Obj(dc, c2, yy, WELL(m_pdoDatumDepthTVD), 6);
    } else {
        AdvanceLine(yy);
    }
    // 5. column 3: the well state
    yy = y0;
    AdvanceLine(yy);
    SetColumns(720, 864);
    if (IsProducing()) {
        Row(dc, c3, yy, "Producing");
        AdvanceLine(yy);
        AdvanceLine(yy);
        Row(dc, c3, yy, tubing ? "Tubing" : "Annular");
        // Gas flow is left out for a tubing shot in a well with both pipes, which is case 1. Wells
        // with tubing alone are case 3 and still print it.
        if (GetFlowPathCase() != 1) {
            Obj(dc, c3, yy, FindDataObject("m_pdoGasFlow"), 1);
            Obj(dc, c3, yy, FindDataObject("m_pdoGasFlow"), 6);
        }
        Row(dc, c3, yy, "% Liquid");
        Obj(dc, c3, yy, FindDataObject("m_pdoPercentLiquid"), 6);
        AdvanceLine(yy);
        if (HasIntervalBelowPump()) {
            Row(dc, c3, yy, "Liquid Stream");
            Row(dc, c3, yy, "Below Tubing");
            Obj(dc, c3, yy, FindDataObject("m_pdoFractionOilStreamBelowPump"), 7);
            Obj(dc, c3, yy, FindDataObject("m_pdoFractionWaterStreamBelowPump"), 7);
            AdvanceLine(yy);
            Row(dc, c3, yy, "Liquid Below Tubing");
            Obj(dc, c3, yy, FindDataObject("m_pdoCalcLiqFractionBelowPump"), 6);
            AdvanceLine(yy);
        } else {
            // Eight lines match the block above: six printed rows and two blank ones. The intake
            // pressure therefore stays in place whether or not there is an interval below the
            // pump.
            for (int i = 0; i < 8; ++i)
                AdvanceLine(yy);
        }
        Row(dc, c3, yy, IsPumpIntake(well) ? "Pump Intake" : "Tubing Intake");
        Obj(dc, c3, yy, FindDataObject("m_pdoPumpIntakePres"), 6);
        // Read from the well record, where CalcBHPAndStore puts the pressure, while the intake
        // pressure above comes from the analysis.
        Obj(dc, c3, yy, WELL(m_pdoProducingBHP), 1);
        Obj(dc, c3, yy, WELL(m_pdoProducingBHP), 6);
    } else {
        Row(dc, c3, yy, "Static");
        AdvanceLine(yy);
        AdvanceLine(yy);
        Row(dc, c3, yy, "Oil Column Height");
        Obj(dc, c3, yy, FindDataObject("m_pdoOilColumnMD"), 7);
        if (deviated)
            Obj(dc, c3, yy, FindDataObject("m_pdoOilColumnTVD"), 7);
        else
            AdvanceLine(yy);
        AdvanceLine(yy);
        AdvanceLine(yy);
        Row(dc, c3, yy, "Water Column Height");
        Obj(dc, c3, yy, FindDataObject("m_pdoWaterColumnMD"), 7);
        if (deviated)
            Obj(dc, c3, yy, FindDataObject("m_pdoWaterColumnTVD"), 7);
        else
            AdvanceLine(yy);
        AdvanceLine(yy);
        for (int i = 0; i < 4; ++i)
            AdvanceLine(yy);
    }
    // Outside the branch, so the static pressure is printed for producing wells as well.
    Obj(dc, c3, yy, WELL(m_pdoStaticBHP), 1);
    Obj(dc, c3, yy, WELL(m_pdoStaticBHP), 6);
}

void CQFTestAnalysis::PrintCollarsQuadrant(CDC* dc)
{
    const CRect box = GetPrintRect();
    const int L = box.left, T = box.top, R = box.right, B = box.bottom, m = kMargin;
    const int h = GetNormalLineStep();
    int n = m_Collars.segmentCount;
    // The method is tested before the count, so the panel names the reason even when collar
    // segments are present. Each panel replaces the whole quadrant.
    if (m_Depth.method == kDownHoleMarker) {
        PrintMessagePanel(dc, "Used Marker Analysis for Liquid Level depth determination", -1);
        return;
    }
    if (m_Depth.method == kAcousticVelocity) {
        PrintMessagePanel(dc, "Entered Acoustic Velocity for Liquid Level depth determination", -1);
        return;
    }
    if (n < 1) {
        PrintMessagePanel(dc, "No Collar Count Data Available", -1);
        return;
    }
    n = std::min(n, 15);
    DrawPrintFrame(dc);
    int y = T - m;
    PrintTitle(dc, y);
    const int gl = L + m, gt = T - 2 * m + h, gb = B + m + 1200;
    // Strips share the height with a gap of m between them. With gt = -290, gb = -5755 and n = 5,
    // g is (-5465 + 180) / 5 = -1057. The last strip starts at -290 - 4 * 1102 = -4698 and ends at
    // -5755, exactly gb.
    int g = ((gb - gt) + (n - 1) * m) / n;
    // A single segment would stretch over the full height, so its strip is cut to half.
    if (n == 1)
        g /= 2;
    // Leaves room at the right for the rates: the strips end at R - 735 and the text starts at R -
    // 600.
    const int width = (R - 2 * m - 600) - gl - 2 * m;
    std::vector<std::unique_ptr<CCollarCountGraph>> graphs;
    for (int i = 0; i < n; ++i) {
        graphs.push_back(std::make_unique<CCollarCountGraph>(this));
        graphs.back()->SetSegment(i);
    }
    for (int i = 0; i < n; ++i) {
        const int top = gt + i * (g - m);
        Graph(dc, *graphs[static_cast<size_t>(i)], CRect{gl + m, top, gl + m + width, top + g});
        // The list of rates may be shorter than the number of segments. Those without an entry get
        // 0, which prints no text.
        const double rate = i < static_cast<int>(m_Collars.segmentRates.size()) ? m_Collars.segmentRates[static_cast<size_t>(i)] : 0.0;
        if (Has(rate) && rate > 0.0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", rate);
            dc->TextOut(R - 600, top + (g - h) / 2, text);
        }
    }
    graphs.clear();
    const int y1 = B + 1000 - m;
    int yy = y1;
    SetColumns(2160, 2304);
    Obj(dc, L + 600, yy, FindDataObject("m_pdoAcousticVel"), 7);
    Obj(dc, L + 600, yy, FindDataObject("m_pdoJointsPerSec"), 7);
    yy = y1;
    // Skips the velocity row so that the unit lands on the line of the joints per second.
    AdvanceLine(yy);
    Row(dc, L + 600, yy, "", "", "jts/sec");
    Obj(dc, L + 600, yy, FindDataObject("m_pdoDepthToLiquid"), 7);
    Row(dc, L + 600, yy, "Automatic Collar Count", m_Depth.applyCollarCount == 1 ? "Yes" : "No");
    yy = y1;
    SetColumns(2304, 2448);
    Obj(dc, L + 3600, yy, FindDataObject("m_pdoJointsCounted"), 7);
    Obj(dc, L + 3600, yy, FindDataObject("m_pdoJointsToLiquid"), 7);
    // Marks the line of the filter width. The second cell of the width and the time to the last
    // collar are printed from here, to the right of the first cell and the time to the first
    // collar.
    const int y2 = yy;
    Obj(dc, L + 3600, yy, FindDataObject("m_pdoFilterWidth"), 3);
    Obj(dc, L + 3600, yy, FindDataObject("m_pdoTimeToFirstCollar"), 3);
    yy = y2;
    Obj(dc, L + 4500, yy, FindDataObject("m_pdoFilterWidth"), 2, 1);
    Obj(dc, L + 4500, yy, FindDataObject("m_pdoTimeToLastCollar"), 2);
}

// Three parts share the page: current rates and critical velocity figures at the left, the
// potentials beside the rates, and the graph at the right. The table of tubing sizes closes the
// left part.
void CQFTestAnalysis::PrintDeLiqPage(CDC* dc)
{
    const CRect box = GetPrintRect();
    const int L = box.left, T = box.top, B = box.bottom, m = kMargin;
    const int c0 = L + 180, c1 = L + 1080, c2 = L + 2160;
    DrawPrintFrame(dc);
    int y = T - m;
    PrintTitle(dc, y);
    const int y0 = y;
    int yy = y0;
    PrintCurrentProduction(dc, c0, yy, " Production");
    SetColumns(2160, 2304);
    const CDataObject* sbhp = WELL(m_pdoStaticBHP);
    Row(dc, c0, yy, "Based on SBHP", ValueText(sbhp), UnitText(sbhp));
    AdvanceLine(yy);
    Row(dc, c0, yy, "IPR Method", m_Inflow.iprMethod);
    AdvanceLine(yy);
    Row(dc, c0, yy, "Calculation for Continous Removal of Liquids");
    Row(dc, c0, yy, "Method:");
    const CDataObject* crit = FindDataObject("m_pdoCritVelMethod");
    const std::string critText = crit ? crit->GetText(0, CDataObject::kTextValue) : std::string();
    // Any text other than Turner prints the Coleman line, including the empty text of a missing
    // object.
    Row(dc, c0 + 100, yy, critText == "Turner" ? "Turner Critical Velocity for Gas Wells"
                                                : "Coleman Critical Velocity for Gas Wells");
    // Captures yy by reference, so each call moves the page position on for the rows that follow.
    auto valueRow = [&](const char* caption, const char* name) {
        const CDataObject* object = FindDataObject(name);
        Row(dc, c0, yy, caption, ValueText(object), UnitText(object));
    };
    valueRow("For Tubing ID:", "m_pdoDeLiqTbgID");
    valueRow("For Water:", "m_pdoRateWater");
    valueRow("For Condensate:", "m_pdoRateCond");
    AdvanceLine(yy);
    Row(dc, c0, yy, "Back Pressure on Formation");
    valueRow("Due To Liquid Loading:", "m_pdoLiqLoading");
    AdvanceLine(yy);
    // the tubing table: three left-aligned columns
    const CDataObject* ids = FindDataObject("m_pdoTbgID_Tbl");
    const CDataObject* rates = FindDataObject("m_pdoRate_Tbl");
    const CDataObject* status = FindDataObject("m_pdoStatus_Tbl");
    const UINT align = dc->SetTextAlign(TA_LEFT);
    // Writes straight to the device context, since the three columns do not fit the caption, value
    // and unit layout of Row. It has to move yy itself.
    auto tableRow = [&](const std::string& a, const std::string& b, const std::string& c) {
        dc->TextOut(c0, yy, a);
        dc->TextOut(c1, yy, b);
        dc->TextOut(c2, yy, c);
        AdvanceLine(yy);
    };
    tableRow("Tubing ID", "Gas Rate", "Predicted Status");
    tableRow(UnitText(ids), UnitText(rates), "");
    // Each tubing size is one cell, and k picks the same size in all three objects. A missing
    // status prints blank, while a missing diameter or rate prints the missing mark.
    for (int k = 0; k < kTubingSizes; ++k)
        tableRow(ValueText(ids, k), ValueText(rates, k), status ? status->GetText(k, CDataObject::kTextValue) : "");
    dc->SetTextAlign(align);
    // Returns to the top for the potentials, one line down as in the production quadrant, so they
    // stand beside the current rates.
    yy = y0;
    SetColumns(720, 864);
    AdvanceLine(yy);
    Row(dc, c1, yy, "", "Potential");
    Obj(dc, c1, yy, FindDataObject("m_pdoOilProdPotential"), 6);
    Obj(dc, c1, yy, FindDataObject("m_pdoWaterProdPotential"), 6);
    Obj(dc, c1, yy, FindDataObject("m_pdoGasProdPotential"), 6);
    CDeLiqGraph graph(this);
    Graph(dc, graph, CRect{L + 3240, T - 360, L + 3240 + 3960, T - 360 + (B - T) + 400});
}
