// The printed report of a dynamometer test: the strokes overlaid, the valve check, the cards
// with their values, the rod loading, the torque, the current and power and the pump-intake
// worksheet of the current stroke, each in a quarter of the page; or the analysis plots alone.
// Positions are twips with y growing upwards; a line is the normal print font's height.
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/print/PrintFrame.h"
#include "modules/dynamometer/analysis/BatchPrintPosition.h"
#include "modules/dynamometer/analysis/CReportGraphSource.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/stroke/CPermisableLoadGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CTorqueGraph.h"
#include "modules/dynamometer/graphs/stroke/CWSheetPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Lays out the printed dynamometer report. PreparePrinting sets the page count and PrintPage gives
// each section a quarter of the sheet; PrintBatchReport instead prints one chosen section per call
// until its switches are used up. A section recalculates what it shows on the current stroke,
// refreshes the bound report items, then draws its graphs and prints rows beside or below them.
// The page or batch code chooses the rectangle beforehand, and the section reads it through
// GetPrintRect. Rows share a running y that the print helpers move down, so code that needs
// several texts on one line works with copies of it.
constexpr int kGap = 45;
// Three inches at 1440 twips each. With the left gap a graph ends at 45 + 4320 = 4365, just short
// of the value rows that start at 4500.
constexpr int kGraphWidth = 4320;
// Id of the "Showing stroke" text. Its format must take two integers, the stroke number and the
// count.
constexpr UINT kShowingStroke = 1715;
constexpr int kBatchSections = 7;  // the batch switches this report prints

// The height of one line of the normal print font (its step runs down the page).
int Line()
{
    // The sign is turned so that Line() is positive: subtract it from a y to go down.
    return -CTestAnalysis::GetNormalLineStep();
}

// A rectangle from its top left, w wide and h high (y upwards).
CRect Box(int left, int top, int w, int h)
{
    // The bottom is smaller than the top here, so a height is top minus bottom throughout.
    return CRect{left, top, left + w, top - h};
}

// Takes y by reference, so consecutive calls print consecutive rows; pass a copy to stay on the
// line.
void Text(CDC* dc, int x, int& y, const std::string& caption, const std::string& value = {},
          const std::string& unit = {})
{
    CTestAnalysis::PrintRow(dc, x, y, caption, value, unit, TA_LEFT, 0);
}

// Caption, value and unit of a data object; a row of the missing mark when there is none.
void Item(CDC* dc, int x, int& y, const CDataObject* object, int which = 7)
{
    // The selector adds up 1 for the caption, 2 for the value and 4 for the unit: 7 prints all
    // three, 6 the value with its unit.
    if (object)
        CTestAnalysis::PrintDataObject(dc, x, y, object, 0, which);
    else
        Text(dc, x, y, "", "- * -");
}

std::string Number(const char* format, double value)
{
    // Tested before formatting, since the missing marker is an ordinary double and would otherwise
    // be printed as a number. The format must take exactly one double.
    if (value == kMissingValue)
        return "-*-";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const CWellDataDO_Mgr* Catalogue()
{
    return CWellDataDO_Mgr::GetWellDataDO_Mgr();
}

// Section height of one of the two graphs stacked in a quarter.
int HalfHeight(const CRect& box)
{
    // Takes off the title line and three gaps: under the title, between the graphs and below them.
    // A quarter 7000 high with a 240 line gives (7000 - 240 - 135) / 2 = 3312.
    return (box.top - box.bottom - Line() - 3 * kGap) / 2;
}

bool SameLetter(const std::string& grade, char letter)
{
    // The letter must be given in upper case: "f" and "F" match 'F', while an empty grade or one
    // of two characters does not. The cast is needed because toupper is undefined for negative
    // char values.
    return grade.size() == 1 && std::toupper(static_cast<unsigned char>(grade[0])) == letter;
}

} // namespace

// ---- pages ------------------------------------------------------------------------------

int CDynTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    if (!info)
        return 0;
    StringTable::AddMissing({{kShowingStroke, "Showing stroke %d of %d"}});
    UINT pages = 1;
    // Analysis plots and a test without strokes both take a single page.
    if (!m_bPrintPlots && GetStrokeCount() > 0) {
        const CPwrTestAnalysis* power = GetCurrentPowerAnalysis();
        // Power sections fill page 2 and push the worksheet to a third page; without power samples
        // the worksheet fits on page 2. PrintPage divides the sections by the same conditions, so
        // change both together.
        pages = GetWorksheetOption(2) && power && power->HasPowerSamples() ? 3 : 2;
    }
    info->SetMinPage(1);
    info->SetMaxPage(pages);
    return 1;
}

void CDynTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    StringTable::AddMissing({{kShowingStroke, "Showing stroke %d of %d"}});
    // Tested before the plots option, so a test without strokes gets the message page in either
    // mode.
    if (GetStrokeCount() == 0) {
        PrintPageHeader(dc, info);
        SetPageLayout();
        PrintNoStrokesPage(dc, info);
        return;
    }
    if (m_bPrintPlots) {
        PrintAnalysisPlotsPage(dc, info);
        return;
    }
    CPwrTestAnalysis* power = GetCurrentPowerAnalysis();
    // A power analysis without samples counts as none, which keeps the page division in step with
    // the count from PreparePrinting.
    if (power && !power->HasPowerSamples())
        power = nullptr;
    const bool valve = FindValveTestAnalysis() != nullptr;
    const bool worksheet = GetWorksheetOption(2) != 0;
    ResetPageLayout();
    ResetColumns();
    const UINT page = info->m_nCurPage;
    // A page beyond the report's end returns before the header, so nothing is drawn on it.
    if (page > 3 || (page == 3 && !(power && worksheet)))
        return;
    PrintPageHeader(dc, info);
    // Sections set their own columns, so these are reset before each one; the layout must be
    // chosen before the section runs, because the section asks for its rectangle.
    auto quarter = [&](int q, auto section) {
        ResetColumns();
        SetLayout(q);
        section();
    };
    // Sections keep fixed places: without a valve test the second quarter stays empty and the
    // cards do not move up.
    if (page == 1) {
        quarter(0, [&] { PrintOverlaySection(dc, info); });
        if (valve)
            quarter(1, [&] { FindValveTestAnalysis()->PrintValveSection(dc, info); });
        quarter(2, [&] { PrintCardSection(dc, info); });
        quarter(3, [&] { PrintRodLoadingSection(dc, info); });
    } else if (page == 2 && power) {
        quarter(0, [&] { power->PrintEconomicsSection(dc, info); });
        quarter(1, [&] { PrintTorqueSection(dc, info); });
        quarter(2, [&] { power->PrintTorqueSection(dc, info); });
        quarter(3, [&] { PrintCurrentSection(dc, info); });
    } else if (page == 2) {
        quarter(0, [&] { PrintTorqueSection(dc, info); });
        if (worksheet)
            quarter(1, [&] { PrintFoSection(dc, info); });
        quarter(2, [&] { PrintCurrentSection(dc, info); });
    } else {
        // Page 3 passes the check above only with power samples and the worksheet option on.
        quarter(0, [&] { PrintFoSection(dc, info); });
    }
}

void CDynTestAnalysis::PrintNoStrokesPage(CDC* dc, CPrintInfo* /*info*/)
{
    DrawPrintFrame(dc);
    PrintMessagePanel(dc, "No Strokes located in data, analysis not available.", -1);
}

// ---- sections ---------------------------------------------------------------------------

namespace {

// "Showing stroke %d of %d" at the line y.
void ShowingStroke(CDC* dc, int x, int y, CDynTestAnalysis& a)
{
    Text(dc, x, y, a.FormatShowingStroke());
}

// The frame of the section and its title line ending "Sensor: " and the load sensor's serial.
void SensorTitle(CDC* dc, CDynTestAnalysis& a)
{
    CTestAnalysis::DrawPrintFrame(dc);
    // Without a test or a "DYNA" set the title still prints, with nothing after "Sensor: ".
    const CAcqSet* set = a.GetTest() ? a.GetTest()->FindAcqSet("DYNA") : nullptr;
    int y = CTestAnalysis::GetPrintRect().top - kGap;
    a.PrintTitle(dc, y, "Sensor: " + (set ? set->GetSensorSerial() : std::string()));
}

} // namespace

void CDynTestAnalysis::PrintOverlaySection(CDC* dc, CPrintInfo* /*info*/)
{
    SensorTitle(dc, *this);
    const CRect box = GetPrintRect();
    const int w = box.right - box.left, h = box.top - box.bottom;
    // The graph takes 85% of the width and 75% of the height, and half of the rest goes to each
    // side. A quarter of 6000 by 7000 gives a graph of 5100 by 5250, with margins of 450 and 875.
    const int gw = static_cast<int>(0.85 * w), gh = static_cast<int>(0.75 * h);
    COverlayGraph graph(this);
    CReportGraphSource::Draw(dc, graph, Box(box.left + (w - gw) / 2, box.top - (h - gh) / 2, gw, gh));
}

namespace {

// The frame and title of the card and worksheet sections, and the current stroke with what
// they show worked out again; null without a stroke.
CStrokeAnalysis* BeginCardSection(CDC* dc, CDynTestAnalysis& a)
{
    // Drawn before the stroke is looked up, so the quarter has its frame and title even when the
    // caller then returns on null.
    SensorTitle(dc, a);
    CStrokeAnalysis* stroke = a.GetCurrentStroke();
    if (!stroke)
        return nullptr;
    stroke->CalcHorsepower();
    stroke->CalcPolishedRodEfficiency();
    stroke->CalcCard(0);
    stroke->CalcPumpEfficiency();
    a.CalcPumpCardExtremes();
    // Comes after the calculations so that the rows print this stroke's fresh values.
    a.UpdateReportValues();
    return stroke;
}

} // namespace

void CDynTestAnalysis::PrintCardSection(CDC* dc, CPrintInfo* /*info*/)
{
    CStrokeAnalysis* stroke = BeginCardSection(dc, *this);
    if (!stroke)
        return;
    const CRect box = GetPrintRect();

    const int h = HalfHeight(box);
    // The graphs start one gap under the title line; the rows on the right start a little lower.
    const int graphTop = box.top - Line() - kGap;
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // The profile chooses between one combined graph of double height and two stacked ones;
    // without a profile the two are drawn.
    if (profile && profile->GetOneGraph()) {
        CCombinedDynaCardGraph graph(this);
        CReportGraphSource::Draw(dc, graph, Box(box.left + kGap, graphTop, kGraphWidth, 2 * h));
    } else {
        {
            CSurfaceCardGraph surface(this);
            CReportGraphSource::Draw(dc, surface, Box(box.left + kGap, graphTop, kGraphWidth, h));
        }
        // Starts one gap below the surface card, whose bottom is at graphTop - h.
        CPumpCardGraph pump(this);
        CReportGraphSource::Draw(dc, pump, Box(box.left + kGap, graphTop - h - kGap, kGraphWidth, h));
    }

    const int x = box.left + 4500;
    int y = box.top - Line() - 180;
    SetColumns(2015, 2160);
    // Prints a group of items followed by a blank line. A name that is not registered gives a row
    // with the missing mark, so the rows below keep their places.
    auto rows = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            Item(dc, x, y, FindDataObject(name));
        AdvanceLine(y);
    };
    rows({"m_pdoPPRL", "m_pdoMPRL", "m_pdoPPMPL", "m_pdoMPMPL"});
    rows({"m_pdoCalcFluidLoad", "m_pdoPoslishedRodHP", "m_pdoPolRodMotorEff", "m_pdoSPM"});
    rows({"m_pdoPumpCardHP", "m_pdoPumpMotorEff", "m_pdoPumpCapacity", "m_pdoPumpIntakePressure"});
    // Without the catalogue these three rows are left out altogether, and the rows after them move
    // up.
    if (const CWellDataDO_Mgr* c = Catalogue()) {
        Item(dc, x, y, c->m_pdoDampUp);
        Item(dc, x, y, c->m_pdoDampDown);
        Item(dc, x, y, c->m_pdoTbgPressure);
    }
    AdvanceLine(y);
    const double fillage = stroke->GetPumpFillage();
    // The fillage is a fraction, so 0.85 prints as 85.00. The missing test has to come before the
    // multiplication, because a scaled marker would no longer be recognised.
    Text(dc, x, y, "Effective Plunger Stroke", fillage == kMissingValue ? "- * -" : Number("%5.2f", fillage * 100.0),
         "%");
    AdvanceLine(y);
    Item(dc, x, y, FindDataObject("m_pdoEffPlungerStroke"));
    // Under the rows: the graph column reaches down to the bottom of the quarter.
    ShowingStroke(dc, x, box.bottom + 2 * Line(), *this);
}

// Prints the worksheet that leads from the chosen load methods to Fo and the pump intake pressure.
// One half-height graph leaves the lower part of the quarter free for long rows.
void CDynTestAnalysis::PrintFoSection(CDC* dc, CPrintInfo* /*info*/)
{
    CStrokeAnalysis* stroke = BeginCardSection(dc, *this);
    if (!stroke)
        return;
    const CRect box = GetPrintRect();
    {
        CWSheetPumpCardGraph graph(this);
        CReportGraphSource::Draw(dc, graph, Box(box.left + kGap, box.top - Line() - kGap, kGraphWidth, HalfHeight(box)));
    }

    int x = box.left + 4500;
    int y = box.top - Line() - 180;
    SetColumns(1728, 1872);
    AdvanceLine(y);
    Text(dc, x, y, "Up Stroke Method:");
    // The method's words stand on the row below their heading, indented by 360 twips, a quarter of
    // an inch.
    Text(dc, x + 360, y, GetUpStrokeMethodText());
    AdvanceLine(y);
    Text(dc, x, y, "Fo Up", Number("%.0f", stroke->GetFoUp()), "lb");
    AdvanceLine(y);
    Text(dc, x, y, "Down Stroke Method:");
    Text(dc, x + 360, y, GetDownStrokeMethodText());
    AdvanceLine(y);
    Text(dc, x, y, "Fo Down", Number("%.0f", stroke->GetFoDown()), "lb");
    // The minimum-load method takes the friction kept by the analysis; the other methods take the
    // stroke's own.
    const double friction =
        m_strDownMethod == "DS_Minimum" ? m_dUnaccountedFriction : stroke->GetUnaccountedFriction();
    Text(dc, x, y, "Unaccounted Friction", Number("%.0f", friction), "lb");
    AdvanceLine(y);
    Text(dc, x, y, "Fo = Fo Up - Fo Down");
    AdvanceLine(y);
    Text(dc, x, y, "Fluid Load (Fo)", Number("%.0f", stroke->GetFo()), "lb");
    AdvanceLine(y);

    // From here the rows start at the left edge, under the graph, with wider columns for the long
    // captions.
    x = box.left + 180;
    SetColumns(3311, 3456);
    const double fromShot = CalcFoFromFluidLevel();
    // These two estimates get a row only when they are known, unlike the rows above, which show
    // the missing mark.
    if (fromShot != kMissingValue)
        Text(dc, x, y, "Fo Calculated From PIP of Fluid Level Analysis", Number("%.0f", fromShot), "lb");
    const double fromValve = GetFoFromValve();
    if (fromValve != kMissingValue)
        Text(dc, x, y, "Fo Calculated From Valve Check Analysis", Number("%.0f", fromValve), "lb");
    AdvanceLine(y);
    // Shown as text for the reader; the pressure printed below it comes from the bound item and is
    // not worked out here.
    Text(dc, x, y, "PIP = TbgPres + PumpDepth(TVD) * FldGradient - Fo/PlungerArea");
    AdvanceLine(y);
    SetColumns(2015, 2160);
    Item(dc, x, y, FindDataObject("m_pdoPumpIntakePressure"));
    ShowingStroke(dc, x, box.bottom + 2 * Line(), *this);
}

std::string CDynTestAnalysis::FormatShowingStroke()
{
    // A batch may print a section before any page of a report was prepared.
    StringTable::AddMissing({{kShowingStroke, "Showing stroke %d of %d"}});
    char text[64];
    // The index counts from 0, so the first of 12 strokes reads "Showing stroke 1 of 12".
    std::snprintf(text, sizeof text, StringTable::Load(kShowingStroke).c_str(), GetCurrentStrokeIndex() + 1,
                  GetStrokeCount());
    return text;
}

bool CDynTestAnalysis::IsTorquePrintable() const
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // A PRT sensor needs the profile's permission, so without a profile only other sensors pass.
    // The torque must also be possible for this test.
    const bool allowed = (profile && profile->GetAllowPRTTorque()) || !IsPrtSensor();
    return allowed && m_bTorquePossible;
}

void CDynTestAnalysis::PrintTorqueSection(CDC* dc, CPrintInfo* /*info*/)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // Decided before the frame or any calculation, so the message panel takes the place of the
    // whole section.
    if (!IsTorquePrintable() || !stroke) {
        PrintMessagePanel(dc, "Torque Not Available With PRT Sensor.", -1);
        return;
    }
    DrawPrintFrame(dc);
    // The torque must be worked out before the items are refreshed, as the peaks and balance
    // changes printed below are its results.
    stroke->CalcTorque();
    UpdateReportValues();
    const CRect box = GetPrintRect();
    int y = box.top - kGap;
    PrintTitle(dc, y);

    // Two graphs side by side with a gap left, between and right: a width of 6000 gives (6000 -
    // 135) / 2 = 2932 each.
    const int w = (box.right - box.left - 3 * kGap) / 2, h = HalfHeight(box);
    const CRect a = Box(box.left + kGap, box.top - Line() - kGap, w, h);
    const CRect b = Box(a.right + kGap, a.top, w, h);
    // The third graph goes under the right one, which leaves the space under the left one for the
    // rows.
    const CRect c = Box(b.left, b.bottom - kGap, w, h);
    {
        CPermisableLoadGraph graph(this);
        CReportGraphSource::Draw(dc, graph, a);
    }
    {
        CTorqueGraph graph(this, CTorqueGraph::kBalanced);
        CReportGraphSource::Draw(dc, graph, b);
    }
    {
        CTorqueGraph graph(this, CTorqueGraph::kExisting);
        CReportGraphSource::Draw(dc, graph, c);
    }

    const int x = box.left + kGap + 90;
    y = a.bottom - 180;
    SetColumns(2448, 2592);
    const CWellDataDO_Mgr* catalogue = Catalogue();
    // A missing catalogue is passed on as null, so the row prints the missing mark and the layout
    // stays the same.
    Item(dc, x, y, catalogue ? catalogue->m_pdoGearboxRating : nullptr);
    Item(dc, x, y, FindDataObject("m_pdoGBXPeakBalanced"));
    Item(dc, x, y, FindDataObject("m_pdoGBXPeakExisting"));
    AdvanceLine(y);
    // Prints the caption on one row, then the direction word and the value with its unit together
    // on the next. The value is drawn with a copy of y so that the word lands on the same line;
    // using y itself would push the word one row down.
    auto change = [&](const char* name, const std::string& word) {
        const CDataObject* object = FindDataObject(name);
        Item(dc, x, y, object, 1);
        if (object) {
            int valueLine = y;
            PrintDataObject(dc, x, valueLine, object, 0, 6);
        }
        Text(dc, x, y, word);
        AdvanceLine(y);
    };
    change("m_pdoCBChangeForBalance", stroke->GetCounterbalanceChangeText());
    // Taken from the catalogue because this report's own item of that name is not bound by
    // UpdateReportValues.
    Item(dc, x, y, catalogue ? catalogue->m_pdoWeightOfCounterBalance : nullptr);
    AdvanceLine(y);
    change("m_pdoDistChangeForBalance", stroke->GetCounterbalanceDirection());
    ShowingStroke(dc, x, y, *this);
}

void CDynTestAnalysis::PrintRodLoadingSection(CDC* dc, CPrintInfo* /*info*/)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // Done before the refresh further down, so the loading and stress items show this stroke.
    if (stroke)
        stroke->CalcRodLoading();
    DrawPrintFrame(dc);
    const CRect box = GetPrintRect();
    int y = box.top - kGap;
    PrintTitle(dc, y);
    if (!stroke)
        return;
    UpdateReportValues();

    const int x = box.left + 360;
    const int centre = box.left + (box.right - box.left) / 2;
    y = box.top - 360;
    SetColumns(1440, 1584);
    Item(dc, x, y, FindDataObject("m_pdoBeamLoading"));

    SetColumns(2015, 2160);
    y = box.top - 720;
    PrintBoldLine(dc, centre, y, "Top Rod Loading as % of Goodman for Given Grades", TA_CENTER);
    // Both parts of the upper table, the factors and the columns, restart from this saved header
    // line.
    const int t1 = y;
    // Both arms of the choice yield a string by value, so the reference holds a copy that lives
    // until the end of the function.
    const std::string& topGrade = GetWellData() ? GetWellData()->m_RodString.GetTaperGrade(0) : std::string();
    // The service factors' rows, starting two lines below the header line at top.
    auto factors = [&](int top) {
        int row = top;
        AdvanceLine(row);
        AdvanceLine(row);
        for (const char* factor : {"1.0", "0.85", "0.60"})
            Text(dc, x, row, factor);
        return row;
    };
    // Three values of one data object under the header at top, the first two lines down.
    auto column = [&](int cx, int top, const CDataObject* object) {
        int row = top;
        AdvanceLine(row);
        AdvanceLine(row);
        // The cell is the index of the value within the item: 0, 1 and 2 match the factors 1.0,
        // 0.85 and 0.60. Only the value is printed, as the headings are written separately.
        for (int cell = 0; cell < 3; ++cell)
            if (object)
                PrintDataObject(dc, cx, row, object, cell, 2);
            else
                Text(dc, cx, row, "", "- * -");
    };
    int row = t1;
    Text(dc, x, row, "Service Factor");
    y = factors(t1);
    // The first heading follows the top taper: grade F shows "F", and others, an unknown grade
    // included, show "C". The values below come from the same item either way.
    const char* grades[4] = {SameLetter(topGrade, 'F') ? "F" : "C", "D", "K", "H"};
    // Columns stand one inch apart, and k = 0 reads m_pdoTopRodLoadCol1.
    for (int k = 0; k < 4; ++k) {
        row = t1;
        Text(dc, x + k * 1440, row, "", grades[k]);
        column(x + k * 1440, t1, FindDataObject("m_pdoTopRodLoadCol" + std::to_string(k + 1)));
    }

    AdvanceLine(y);
    PrintBoldLine(dc, centre, y, "Rod Loading at Tapers as % of Goodman", TA_CENTER);
    const int t2 = y;
    row = t2;
    AdvanceLine(row);
    Text(dc, x, row, "Service Factor");
    // This table has two header lines, the taper and its grade, so its values hang from a point
    // one line lower than t2. Factors and columns both use that point.
    int below = t2;
    AdvanceLine(below);
    y = factors(below);
    // Six columns at 936 twips put the last one 4680 to the right of the first.
    for (int k = 0; k < kTapers; ++k) {
        const int cx = x + k * 936;
        row = t2;
        Text(dc, cx, row, "", k == 0 ? std::string("Top Taper") : "Taper " + std::to_string(k + 1));
        Text(dc, cx, row, "", GetWellData() ? GetWellData()->m_RodString.GetTaperGrade(k) : std::string());
        column(cx, below, FindDataObject("m_pdoRodLoadTpr" + std::to_string(k + 1)));
    }

    AdvanceLine(y);
    SetColumns(864, 1007);
    {
        // The unit of the stresses as its data object prints it.
        int line = y;
        Text(dc, x, line, "Rod Stress");
        // The first taper's item supplies the unit for the whole stress table. It is printed with
        // its own copy of y, so it stands on the "Rod Stress" line.
        if (const CDataObject* first = FindDataObject("m_pdoStressMaxTpr1")) {
            int unitLine = y;
            PrintDataObject(dc, x, unitLine, first, 0, 4);
        }
        y = line;
    }
    SetColumns(2015, 2160);
    // Each taper restarts from this line, so its two values stand beside "Max" and "Min".
    const int maxLine = y;
    Text(dc, x, y, "Max");
    Text(dc, x, y, "Min");
    for (int k = 0; k < kTapers; ++k) {
        int r = maxLine;
        const std::string n = std::to_string(k + 1);
        Item(dc, x + k * 936, r, FindDataObject("m_pdoStressMaxTpr" + n), 2);
        Item(dc, x + k * 936, r, FindDataObject("m_pdoStressMinTpr" + n), 2);
    }
    AdvanceLine(y);
    AdvanceLine(y);
    ShowingStroke(dc, x, y, *this);
}

void CDynTestAnalysis::PrintCurrentSection(CDC* dc, CPrintInfo* /*info*/)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // Needs a recorded "CURRENT" channel as well as a stroke; otherwise the panel replaces the
    // section and nothing is calculated.
    if (!m_pAcqSet || !m_pAcqSet->FindChannel("CURRENT") || !stroke) {
        PrintMessagePanel(dc, "Current Data not acquired.", -1);
        return;
    }
    // The motor, load and card values are renewed before the refresh, since the graphs and rows
    // below show them.
    stroke->CalcHorsepower();
    stroke->CalcMotorCurrent();
    stroke->CalcCard(0);
    CalcPumpCardExtremes();
    UpdateReportValues();
    DrawPrintFrame(dc);
    const CRect box = GetPrintRect();
    int y = box.top - kGap;
    PrintTitle(dc, y);
    const int h = HalfHeight(box);
    const CRect load = Box(box.left + kGap, box.top - Line() - kGap, kGraphWidth, h);
    {
        CLoadTimeGraph graph(this);
        CReportGraphSource::Draw(dc, graph, load);
    }
    {
        CCurPwrGraph graph(this);
        CReportGraphSource::Draw(dc, graph, Box(load.left, load.bottom - kGap, kGraphWidth, h));
    }
    // Leaves 180 twips beside the graphs, which end 4365 from the left edge.
    const int x = box.left + kGap + 4500;
    y = box.top - 270;
    SetColumns(1872, 2015);
    const CWellDataDO_Mgr* c = Catalogue();
    // Catalogue rows become missing marks when there is no catalogue, so the item rows between
    // them keep their places.
    Item(dc, x, y, c ? c->m_pdoMotorRating : nullptr);
    Item(dc, x, y, c ? c->m_pdoFullLoadAmps : nullptr);
    for (const char* name : {"m_pdoThermalAmps", "m_pdoHeatLoad", "m_pdoMechLoad"})
        Item(dc, x, y, FindDataObject(name));
    Item(dc, x, y, c ? c->m_pdoRatedRPM : nullptr);
    Item(dc, x, y, FindDataObject("m_pdoSPM"));
}

CRect CDynTestAnalysis::GetPlotsPrintRect()
{
    const printframe::PageGeometry page;
    // Leaves an inch and a half at each side, an inch on top and two inches at the bottom, where
    // the axis legend is printed.
    return CRect{page.left + 2160, page.top - 1440, page.right - 2160, page.bottom + 2880};
}

void CDynTestAnalysis::PrintAnalysisPlotsPage(CDC* dc, CPrintInfo* /*info*/)
{
    ResetPageLayout();
    SetPageLayout();
    const CRect page = GetPrintRect();
    int y = page.top - kGap;
    PrintTitle(dc, y);
    const CRect plots = GetPlotsPrintRect();
    // The graph is given a null channel when the test has no acquisition set or no "LOAD" channel.
    CAnalysisPlotsGraph graph(this, m_pAcqSet ? m_pAcqSet->FindChannel("LOAD") : nullptr);
    CReportGraphSource::Draw(dc, graph, plots);

    const int x = plots.left;
    y = plots.bottom - 720;
    const bool timed = graph.GetHorizontalId() == 3;
    char text[160];
    // The cursor's value is shown only when the horizontal id is 3 and the value is known;
    // otherwise the line has just the name. The first format takes a double and then a string, the
    // second only the string.
    auto legend = [&](const char* withValue, const char* nameOnly, double value, const std::string& name) {
        if (timed && value != kMissingValue)
            std::snprintf(text, sizeof text, withValue, value, name.c_str());
        else
            std::snprintf(text, sizeof text, nameOnly, name.c_str());
        Text(dc, x, y, text);
    };
    legend("Left axis (solid) :     %5.2lf %s ", "Left axis (solid) :     %s ", graph.GetCursorFirst(),
           plotchannels::GetPlotChannelName(m_Axes.firstVertical));
    // The dashed axis gets a line only when a second curve is shown, so the bottom axis moves up
    // without it.
    if (graph.HasSecond())
        legend("Right axis (dash) :     %5.2lf %s ", "Right axis (dash) :     %s ", graph.GetCursorSecond(),
               plotchannels::GetPlotChannelName(m_Axes.secondVertical));
    legend("Bottom axis :       %5.2lf %s ", "Bottom axis :       %s ", graph.GetCursorX(),
           plotchannels::GetPlotHorizontalAxisName(m_Axes.horizontal));
}

// ---- batch ------------------------------------------------------------------------------

int CDynTestAnalysis::PrintBatchReport(CDC* dc, CPrintInfo* info)
{
    // The result tells the batch whether to call again: 1 when this report has finished, 0 while a
    // section is still waiting.
    if (!dc)
        return 1;
    SetBatchDone();
    // A batch can reach this before the report items exist, and the sections look them up by name.
    if (!m_pGroup)
        BuildResults();
    const int calculated = Calculate(0);
    // When none of the analyses is possible, the message panel is the whole output and the report
    // counts as finished.
    if (!(m_bPageGate1 || m_bCardPossible || m_bTorquePossible || m_bRodPossible || m_bPowerPossible)) {
        PrintMessagePanel(dc, m_strText, -1);
        return 1;
    }
    if (GetStrokeCount() == 0)
        return 1;

    // Switch k of the batch is option k - 1: 1 overlay, 2 card, 3 rod loading, 4 power
    // economics, 5 current, 6 torque from power, 7 torque.
    CPwrTestAnalysis* power = GetCurrentPowerAnalysis();
    const bool current = calculated && m_pAcqSet && m_pAcqSet->FindChannel("CURRENT") && GetWellData() &&
                         GetWellData()->m_pdoMotorType == 0;
    // Builds on current, so power sections need both channels. It also requires a power analysis,
    // which is why cases 4 and 6 below can use the pointer without a test.
    const bool powered = current && m_pAcqSet->FindChannel("POWER") && m_bPowerPossible && power;
    // Switches off what cannot be printed and never switches anything on. A switch left on for an
    // impossible section would be taken by the loop below and print only a message panel or, for
    // power, use a null pointer.
    auto keep = [this](int sw, bool possible) {
        if (!possible)
            m_PrintOptions[static_cast<size_t>(sw - 1)] = 0;
    };
    keep(1, m_bPageGate1);
    keep(2, m_bCardPossible);
    keep(3, m_bRodPossible);
    keep(5, current);
    keep(4, powered);
    keep(6, powered);
    keep(7, calculated && IsTorquePrintable());

    // Prints the lowest switch still on and stops. With 1 and 3 set, the first call prints the
    // overlay and returns 0, and the second prints the rod loading and returns 1.
    for (int sw = 1; sw <= kBatchSections; ++sw) {
        if (!m_PrintOptions[static_cast<size_t>(sw - 1)])
            continue;
        // The quarter is claimed before the switch is cleared, so a section that finds the sheet
        // full is still on at the next call.
        if (!batchprint::TakeNextQuarter())
            return 0;  // the sheet is full: the section waits for the next one
        switch (sw) {
        case 1: PrintOverlaySection(dc, info); break;
        case 2: PrintCardSection(dc, info); break;
        case 3: PrintRodLoadingSection(dc, info); break;
        case 4:
            // The power analysis is a separate object and needs its own batch mark before it
            // prints.
            power->SetBatchDone();
            power->PrintEconomicsSection(dc, info);
            break;
        case 5: PrintCurrentSection(dc, info); break;
        case 6:
            power->SetBatchDone();
            power->PrintTorqueSection(dc, info);
            break;
        default: PrintTorqueSection(dc, info); break;
        }
        // Cleared once printed, so the section does not repeat and the check below sees only what
        // remains.
        m_PrintOptions[static_cast<size_t>(sw - 1)] = 0;
        break;
    }
    // Switches 8 and 9 are no sections of this report: a batch that sets them still ends.
    for (int sw = 1; sw <= kBatchSections; ++sw)
        if (m_PrintOptions[static_cast<size_t>(sw - 1)])
            return 0;
    return 1;
}
