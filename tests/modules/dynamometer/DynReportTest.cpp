// The printed report of a dynamometer test and the pages of the valve check and the
// counterbalance effect, on tests recorded from the generators: the page count, what each
// quarter holds and where its rows stand in twips, the card layout switch, the rod-loading
// headers, the analysis-plots legend, and batch sections placed one a call. Every page goes to a
// PDF and a PNG under test-output/dyno_print/.
#include "AnalSheetFixture.h"
#include "ReportOutput.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "framework/data/CDataObject.h"
#include "model/print/PrintFrame.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"


#include <algorithm>
#include <array>

namespace {

using analsheet::Record;

// A rectangle's edges, for comparing (left, top, right, bottom).
std::array<int, 4> Edges(const CRect& r)
{
    // An array compares all four edges in one EXPECT_EQ, and a failure prints both sets.
    return {r.left, r.top, r.right, r.bottom};
}

// Each test opens a recorded test through Open, draws one page into dc with Print, and then asks
// dc what landed in which quarter. Print clears dc first, so the queries speak for the last page
// printed. The batch tests drive BeginPrinting, PrintBatchReport and EndPrinting themselves,
// because there several calls have to add up on one dc.
class DynReport : public analsheet::Fixture {
protected:
    // The position source and the begun state are static in CTestAnalysis and would outlive the
    // test. The sources set here capture locals of the test body by reference, so they must be
    // dropped before anything can call them again. Printing is still begun when an exception or an
    // early return leaves a test between BeginPrinting and EndPrinting, hence the check.
    void TearDown() override
    {
        CTestAnalysis::SetPrintPositionSource({});
        if (CTestAnalysis::IsPrintingBegun())
            CTestAnalysis::EndPrinting();
        Fixture::TearDown();
    }
    // Saves a generated record, recalls it by name and opens the sheet on it. The taper is set
    // after the recall, on the well that is then current, and before the sheet opens. The grade
    // decides the rod-loading column headers. The checks are EXPECT because ASSERT needs a void
    // function.
    CDynTestAnalysis& Open(bool power = false, const char* grade = "D")
    {
        Record r;
        r.power = power;
        const std::string name = SaveTest(r);
        Recall(name);
        Well()->m_RodString.SetTaper(0, 5000, 1.0, grade);
        OpenSheet();
        CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
        EXPECT_NE(a, nullptr);
        EXPECT_GT(a->GetStrokeCount(), 0);
        return *a;
    }
    // Asks for the page count as the print job would: PreparePrinting fills a new CPrintInfo, and
    // its maximum page is the count. Call it again after changing an option, since nothing is kept
    // between calls.
    int Pages(CTestAnalysis& a)
    {
        CPrintInfo pages;
        EXPECT_EQ(a.PreparePrinting(&pages), 1);
        return static_cast<int>(pages.GetMaxPage());
    }
    // Page n drawn on the recording context alone.
    void Print(CTestAnalysis& a, int page)
    {
        dc.Clear();
        dc.SetMapMode(MM_TWIPS);
        CTestAnalysis::BeginPrinting(&dc, &info);
        info.m_nCurPage = static_cast<UINT>(page);
        a.PrintPage(&dc, &info);
        // The steps are negated to give positive heights, so a row n lines further down stands at
        // y - n * line. Both members stay 0 until the first Print, so a test must print before it
        // works out a position from them.
        line = -CTestAnalysis::GetNormalLineStep();
        bold = -CTestAnalysis::GetBoldLineStep();
        CTestAnalysis::EndPrinting();
    }
    // Quarters count from 0 by rows: 0 upper left, 1 upper right, 2 lower left, 3 lower right. The
    // rectangle is in twips with y growing upwards, so top is greater than bottom and a height is
    // top - bottom.
    static CRect Quarter(int q)
    {
        CRect box;
        printframe::PageGeometry{}.Quadrant(q, box);
        return box;
    }
    static bool Inside(const CRect& outer, const CRect& inner)
    {
        // With y growing upwards, the inner top must not be above the outer one, so it is compared
        // with <=, and the bottom with >=. Shared edges count as inside.
        return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
               inner.bottom >= outer.bottom;
    }
    // Tests a text's anchor point only, not its extent. For a right-aligned text the anchor is its
    // right end, for a centred one its middle.
    static bool Inside(const CRect& outer, int x, int y)
    {
        return x >= outer.left && x <= outer.right && y <= outer.top && y >= outer.bottom;
    }
    // The graphs drawn inside quarter q.
    size_t GraphsIn(int q) const
    {
        size_t n = 0;
        // Each bool adds 0 or 1. A graph that crosses a quarter's border lies inside none and is
        // not counted, so a misplaced graph shows up as a count too low.
        for (const auto& s : dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile))
            n += Inside(Quarter(q), s.rect);
        return n;
    }
    size_t TextsIn(int q) const
    {
        return static_cast<size_t>(std::count_if(dc.Texts().begin(), dc.Texts().end(),
                                                 [&](const auto& t) { return Inside(Quarter(q), t.x, t.y); }));
    }
    size_t Count(const std::string& text) const
    {
        return static_cast<size_t>(
            std::count_if(dc.Texts().begin(), dc.Texts().end(), [&](const auto& t) { return t.text == text; }));
    }
    // Texts ending so (a title line ends with its own text).
    size_t CountEnding(const std::string& end) const
    {
        // The size comparison has to come first: for a text shorter than the ending, the unsigned
        // subtraction would wrap and compare would throw out_of_range.
        return static_cast<size_t>(std::count_if(dc.Texts().begin(), dc.Texts().end(), [&](const auto& t) {
            return t.text.size() >= end.size() && t.text.compare(t.text.size() - end.size(), end.size(), end) == 0;
        }));
    }
    const CRecordingDC::Text* Find(const std::string& text) const { return dc.FindText(text); }
    // The stroke index counts from 0 and the printed line from 1: index 0 of 5 strokes gives
    // "Showing stroke 1 of 5".
    std::string Showing(CDynTestAnalysis& a) const
    {
        return "Showing stroke " + std::to_string(a.GetCurrentStrokeIndex() + 1) + " of " +
               std::to_string(a.GetStrokeCount());
    }

    void Write(CTestAnalysis& a, const std::string& name) { dynoreport::WriteReport(a, name); }

    CRecordingDC dc;
    CPrintInfo info;
    int line = 0;  // the normal and bold fonts' line heights
    int bold = 0;
};

// Without power, page 2 has room for the worksheet in its upper right quarter, so the count stays
// 2. With power the torque section takes that quarter and the worksheet moves to a third page.
TEST_F(DynReport, PageCountFollowsThePlotsTheWorksheetAndThePower)
{
    CDynTestAnalysis& plain = Open();
    EXPECT_EQ(Pages(plain), 2);
    plain.SetWorksheetOption(2, 1);
    EXPECT_EQ(Pages(plain), 2) << "the worksheet alone goes on page 2";
    // The plots replace the whole report by their single page, even with the worksheet option
    // still on.
    plain.SetPrintPlots(1);
    EXPECT_EQ(Pages(plain), 1);
    plain.SetPrintPlots(0);
    CloseSheet();

    CDynTestAnalysis& powered = Open(true);
    ASSERT_NE(powered.GetCurrentPowerAnalysis(), nullptr);
    EXPECT_EQ(Pages(powered), 2);
    powered.SetWorksheetOption(2, 1);
    EXPECT_EQ(Pages(powered), 3);
    Print(powered, 3);
    EXPECT_EQ(GraphsIn(0), 1u) << "page 3 holds the worksheet alone";
    EXPECT_TRUE(Find("Fo = Fo Up - Fo Down"));
    EXPECT_EQ(TextsIn(1) + TextsIn(3), 0u);
    // A page past the last one draws nothing.
    Print(powered, 4);
    EXPECT_TRUE(dc.Texts().empty());
}

TEST_F(DynReport, PageOneQuartersAndTheCardRowsInTwips)
{
    // The grade is given in lower case on purpose: the header is expected as "F" further down.
    CDynTestAnalysis& a = Open(false, "f");
    Print(a, 1);
    EXPECT_EQ(GraphsIn(0), 1u) << "overlay";
    EXPECT_EQ(TextsIn(1), 0u) << "no valve check in the data set";
    EXPECT_EQ(GraphsIn(2), 2u) << "surface and pump cards";
    EXPECT_EQ(GraphsIn(3), 0u) << "rod loading is rows only";
    EXPECT_EQ(Count(Showing(a)), 2u);
    EXPECT_EQ(CountEnding("Sensor: HT-1001"), 2u) << "the overlay's and the card's title lines";

    // Card quarter: the graphs 4320 wide from left + 45, the rows at left + 4500.
    const CRect card = Quarter(2);
    // The quarter's height less the title line and three gaps of 45 (above, between and below),
    // shared by two cards. With a height of 7000 and a line of 200 that is (7000 - 200 - 135) / 2
    // = 3332, the half twip being cut off.
    const int h = (card.top - card.bottom - line - 3 * 45) / 2;
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    // Shapes are kept in drawing order, so the first one inside the quarter is the surface card
    // and the next one is the pump card.
    const auto surface = std::find_if(graphs.begin(), graphs.end(), [&](const auto& s) { return Inside(card, s.rect); });
    ASSERT_NE(surface, graphs.end());
    EXPECT_EQ(Edges(surface->rect),
              Edges(CRect{card.left + 45, card.top - line - 45, card.left + 45 + 4320, card.top - line - 45 - h}));
    EXPECT_EQ(std::next(surface)->rect.top, surface->rect.bottom - 45) << "the pump card 45 below";
    const CRecordingDC::Text* pprl = Find(a.FindDataObject("m_pdoPPRL")->GetCaption());
    ASSERT_NE(pprl, nullptr);
    EXPECT_EQ(pprl->x, card.left + 4500);
    EXPECT_EQ(pprl->y, card.top - line - 180);
    const CRecordingDC::Text* mprl = Find(a.FindDataObject("m_pdoMPRL")->GetCaption());
    ASSERT_NE(mprl, nullptr);
    EXPECT_EQ(mprl->y, pprl->y - line);
    const CRecordingDC::Text* effective = Find("Effective Plunger Stroke");
    ASSERT_NE(effective, nullptr);
    EXPECT_EQ(effective->y, pprl->y - 19 * line) << "four groups of rows, each with its blank line";
    // The same line stands twice on this page, so it is looked up by text and quarter together.
    // Find takes the text alone and could return the other one.
    const auto showing = std::find_if(dc.Texts().begin(), dc.Texts().end(),
                                      [&](const auto& t) { return t.text == Showing(a) && Inside(card, t.x, t.y); });
    ASSERT_NE(showing, dc.Texts().end());
    EXPECT_EQ(showing->y, card.bottom + 2 * line);
    EXPECT_EQ(showing->x, pprl->x) << "in the text column, clear of the pump card";

    // Rod loading: a top taper of grade "f" heads the first grade column "F".
    const CRect rods = Quarter(3);
    const CRecordingDC::Text* first = Find("F");
    ASSERT_NE(first, nullptr);
    // The headers are right-aligned, so x is the column's right edge: 360 to the table's left,
    // then 2015 to the end of the first grade column.
    EXPECT_EQ(first->x, rods.left + 360 + 2015);
    EXPECT_EQ(first->align, static_cast<UINT>(TA_RIGHT));
    for (const char* header : {"D", "K", "H", "Top Taper", "Taper 6", "Rod Stress", "Max", "Min"})
        EXPECT_TRUE(Find(header)) << header;
    EXPECT_FALSE(Find("C"));
}

// The sections of pages 1 to 3 where they belong, in twips from their quarters' edges and the
// normal and bold lines: the overlay graph, the rod-loading tables, the torque section's three
// graphs and rows, the current section and the worksheet page.
TEST_F(DynReport, SectionsGraphsAndRowsStandInTwips)
{
    CDynTestAnalysis& a = Open(true);
    a.SetWorksheetOption(2, 1);
    // Power and the worksheet option are both needed to get the three pages that the rest of the
    // test walks through.
    ASSERT_EQ(Pages(a), 3);
    struct Placed {
        std::string text;
        int x, y;
        UINT align = TA_LEFT;
    };
    // Looks for the text at its exact position, as a caption may stand more than once on a page.
    // The alignment is compared separately, so a wrong one is reported as such and not as a
    // missing row.
    auto check = [&](const std::vector<Placed>& rows) {
        for (const Placed& r : rows) {
            const auto t = std::find_if(dc.Texts().begin(), dc.Texts().end(),
                                        [&](const auto& s) { return s.text == r.text && s.x == r.x && s.y == r.y; });
            EXPECT_NE(t, dc.Texts().end()) << r.text << " at " << r.x << ", " << r.y;
            if (t != dc.Texts().end())
                EXPECT_EQ(t->align, r.align) << r.text;
        }
    };
    // Accepts the rectangle wherever it comes in the drawing order. The edges are printed because
    // a failed any_of would say only "false".
    auto graphIn = [&](const CRect& expected) {
        const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
        EXPECT_TRUE(std::any_of(graphs.begin(), graphs.end(),
                                [&](const auto& g) { return Edges(g.rect) == Edges(expected); }))
            << expected.left << ", " << expected.top << ", " << expected.right << ", " << expected.bottom;
    };

    // Page 1: the overlay 85 % by 75 % of its quarter, centred; the rod loading's rows.
    Print(a, 1);
    const CRect overlay = Quarter(0);
    {
        const int w = overlay.right - overlay.left, h = overlay.top - overlay.bottom;
        // The sizes are cut to whole twips before the margins are halved, and the expected edges
        // must round the same way. For a width of 5001, 0.85 gives 4250 and a left margin of 751 /
        // 2 = 375.
        const int gw = static_cast<int>(0.85 * w), gh = static_cast<int>(0.75 * h);
        graphIn(CRect{overlay.left + (w - gw) / 2, overlay.top - (h - gh) / 2, overlay.left + (w - gw) / 2 + gw,
                      overlay.top - (h - gh) / 2 - gh});
    }
    const CRect rods = Quarter(3);
    // The table's first row stands one bold line below its centred title, which is 720 below the
    // quarter's top. The later rows go down in normal lines. Grade columns are 1440 apart, so "D"
    // in the second is at 1440 + 2015 and "H" in the fourth at 3 * 1440 + 2015.
    const int rx = rods.left + 360, t1 = rods.top - 720 - bold;
    const CDataObject* beam = a.FindDataObject("m_pdoBeamLoading");
    check({{beam->GetCaption(), rx, rods.top - 360},
           {beam->GetText(0, CDataObject::kTextValue), rx + 1440, rods.top - 360, TA_RIGHT},
           {"Top Rod Loading as % of Goodman for Given Grades", rods.left + (rods.right - rods.left) / 2,
            rods.top - 720, TA_CENTER},
           {"Service Factor", rx, t1}, {"1.0", rx, t1 - 2 * line}, {"0.60", rx, t1 - 4 * line},
           {"D", rx + 1440 + 2015, t1, TA_RIGHT}, {"H", rx + 3 * 1440 + 2015, t1, TA_RIGHT}});

    // Page 2: the torque section in the upper right quarter, the current section lower right.
    Print(a, 2);
    const CRect torque = Quarter(1);
    // Torque is laid out as two by two cells with gaps of 45. Two graphs stand side by side, the
    // third stands under the right one, and the rows take the lower left cell. A width of 5760
    // gives cells of (5760 - 135) / 2 = 2812.
    const int w = (torque.right - torque.left - 3 * 45) / 2;
    const int h = (torque.top - torque.bottom - line - 3 * 45) / 2;
    const CRect ga{torque.left + 45, torque.top - line - 45, torque.left + 45 + w, torque.top - line - 45 - h};
    const CRect gb{ga.right + 45, ga.top, ga.right + 45 + w, ga.bottom};
    graphIn(ga);
    graphIn(gb);
    graphIn(CRect{gb.left, gb.bottom - 45, gb.right, gb.bottom - 45 - h});
    // The rows start from the bottom of the upper left graph, so they move with the graph height
    // and with the line height.
    const int tx = torque.left + 45 + 90, ty = ga.bottom - 180;
    check({{"Gearbox Rating", tx, ty}, {"228000", tx + 2448, ty, TA_RIGHT},
           {a.FindDataObject("m_pdoGBXPeakExisting")->GetCaption(), tx, ty - 2 * line},
           {a.FindDataObject("m_pdoCBChangeForBalance")->GetCaption(), tx, ty - 4 * line},
           {a.GetCurrentStroke()->GetCounterbalanceChangeText(), tx, ty - 5 * line},
           {a.GetCurrentStroke()->GetCounterbalanceDirection(), tx, ty - 10 * line},
           {Showing(a), tx, ty - 12 * line}});
    const CRect current = Quarter(3);
    // The height h comes from the torque quarter and is used again here and on page 3, so these
    // expectations rely on the quarters being equally high.
    const CRect load{current.left + 45, current.top - line - 45, current.left + 45 + 4320,
                     current.top - line - 45 - h};
    graphIn(load);
    graphIn(CRect{load.left, load.bottom - 45, load.right, load.bottom - 45 - h});
    // These rows start a fixed 270 below the quarter's top. Unlike the card's rows, their start
    // does not depend on the line height; only the steps between them do.
    const int cx = current.left + 45 + 4500, cy = current.top - 270;
    check({{"Rated HP", cx, cy}, {"Rated Full Load AMPS", cx, cy - line},
           {a.FindDataObject("m_pdoSPM")->GetCaption(), cx, cy - 6 * line}});

    // Page 3: the worksheet's pump card and its rows.
    Print(a, 3);
    const CRect fo = Quarter(0);
    graphIn(CRect{fo.left + 45, fo.top - line - 45, fo.left + 45 + 4320, fo.top - line - 45 - h});
    // One line lower than the card quarter's first row. The equation for PIP and the stroke line
    // do not use this column but start at fo.left + 180.
    const int fx = fo.left + 4500, fy = fo.top - line - 180 - line;
    check({{"Up Stroke Method:", fx, fy}, {a.GetUpStrokeMethodText(), fx + 360, fy - line},
           {"Fo Up", fx, fy - 3 * line}, {"lb", fx + 1872, fy - 3 * line},
           {"Down Stroke Method:", fx, fy - 5 * line}, {"Fo Down", fx, fy - 8 * line},
           {"Unaccounted Friction", fx, fy - 9 * line}, {"Fo = Fo Up - Fo Down", fx, fy - 11 * line},
           {"Fluid Load (Fo)", fx, fy - 13 * line},
           {"PIP = TbgPres + PumpDepth(TVD) * FldGradient - Fo/PlungerArea", fo.left + 180, fy - 16 * line},
           {Showing(a), fo.left + 180, fo.bottom + 2 * line}});
}

TEST_F(DynReport, OneGraphPrintsOneCardOfDoubleHeight)
{
    // The preference is set before the sheet opens and put back at the end of the test.
    m_prefs->SetOneGraph(1);
    CDynTestAnalysis& a = Open();
    Print(a, 1);
    const CRect card = Quarter(2);
    ASSERT_EQ(GraphsIn(2), 1u);
    const int h = (card.top - card.bottom - line - 3 * 45) / 2;
    for (const auto& s : dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile))
        if (Inside(card, s.rect))
            EXPECT_EQ(s.rect.top - s.rect.bottom, 2 * h);
    m_prefs->SetOneGraph(0);
}

// The same page number holds different sections. Without power, torque is upper left and the
// worksheet upper right. With power, economics takes the upper left, torque moves to the upper
// right, and the lower quarters hold torque from power and the current section.
TEST_F(DynReport, PageTwoWithAndWithoutPower)
{
    CDynTestAnalysis& plain = Open();
    plain.SetWorksheetOption(2, 1);
    Print(plain, 2);
    EXPECT_EQ(GraphsIn(0), 3u) << "permissible load, balanced and existing torque";
    EXPECT_EQ(GraphsIn(1), 1u) << "the worksheet's pump card";
    EXPECT_TRUE(Find("Current Data not acquired.")) << "no current channel";
    EXPECT_EQ(TextsIn(3), 0u);
    EXPECT_TRUE(Find("Fo Up"));
    EXPECT_TRUE(Find(plain.GetCurrentStroke()->GetCounterbalanceChangeText()));
    Write(plain, "dyna_report");
    CloseSheet();

    CDynTestAnalysis& powered = Open(true);
    Print(powered, 2);
    EXPECT_TRUE(Find("Monthly Operation Costs (30 Days / Month)")) << "economics upper left";
    EXPECT_EQ(GraphsIn(0), 1u);
    EXPECT_EQ(GraphsIn(1), 3u) << "torque";
    EXPECT_EQ(GraphsIn(2), 1u) << "torque from power";
    EXPECT_EQ(GraphsIn(3), 2u) << "load and current";
    EXPECT_FALSE(Find("Current Data not acquired."));
    EXPECT_EQ(Count(Showing(powered)), 3u) << "economics, torque and torque from power";
    Write(powered, "dyna_report_power");

    // In a batch the power sections show the stroke of the test printing, whichever test and
    // module the session is at.
    m_session->SetModule("POWER");
    dc.Clear();
    // A source that returns 0 every time puts whatever is printed into the upper left quarter.
    CTestAnalysis::SetPrintPositionSource([] { return 0; });
    // Clearing all the switches first leaves the economics as the only pending section, so a
    // single call prints it and already returns 1.
    powered.SetAllPrintOptions(0);
    powered.SetPrintOption(3, 1);  // switch 4: the power economics
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    EXPECT_EQ(powered.PrintBatchReport(&dc, &info), 1);
    CTestAnalysis::EndPrinting();
    EXPECT_TRUE(Find("Monthly Operation Costs (30 Days / Month)"));
    EXPECT_EQ(Count(Showing(powered)), 1u);
}

// Builds its record here because Open has no parameter for the sensor. With sensor type "PRT" the
// torque is not printable, and its quarter carries a note with no graphs.
TEST_F(DynReport, TorqueOfAPolishedRodTransducerCarriesItsNote)
{
    Record r;
    r.sensorSerial = "PR-2201";
    r.sensorType = "PRT";
    Recall(SaveTest(r));
    OpenSheet();
    CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
    ASSERT_NE(a, nullptr);
    ASSERT_GT(a->GetStrokeCount(), 0);
    EXPECT_FALSE(a->IsTorquePrintable());
    Print(*a, 2);
    EXPECT_TRUE(Find("Torque Not Available With PRT Sensor."));
    EXPECT_EQ(GraphsIn(0), 0u);
}

TEST_F(DynReport, AnalysisPlotsPageAndItsLegend)
{
    CDynTestAnalysis& a = Open();
    a.SetPrintPlots(1);
    struct Case {
        int horizontal;
        bool values;
    };
    // Horizontal axis 3 gives a legend with values and no bottom axis line. Axis 1 gives the
    // channel names alone, with one bottom axis line. Both cases keep 5 and 20 for the other two
    // axes.
    for (const Case& c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.horizontal);
        a.SetPlotAxes({c.horizontal, 5, 20});
        Print(a, 1);
        const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
        ASSERT_EQ(graphs.size(), 1u);
        EXPECT_EQ(Edges(graphs[0].rect), Edges(CDynTestAnalysis::GetPlotsPrintRect()));
        const CRect plots = CDynTestAnalysis::GetPlotsPrintRect();
        const std::string left = "Left axis (solid) :     ";
        // rfind with position 0 is a prefix test. The spaces after the colon are part of the
        // printed text and must match exactly.
        const auto legend = std::find_if(dc.Texts().begin(), dc.Texts().end(),
                                         [&](const auto& t) { return t.text.rfind(left, 0) == 0; });
        ASSERT_NE(legend, dc.Texts().end());
        EXPECT_EQ(legend->x, plots.left);
        EXPECT_EQ(legend->y, plots.bottom - 720);
        const std::string name = plotchannels::GetPlotChannelName(5);
        if (c.values) {
            EXPECT_NE(legend->text, left + name + " ") << "a value with two decimals first";
            EXPECT_NE(legend->text.find('.'), std::string::npos);
        } else {
            EXPECT_EQ(legend->text, left + name + " ");
        }
        const bool right = std::any_of(dc.Texts().begin(), dc.Texts().end(), [](const auto& t) {
            return t.text.rfind("Right axis (dash) :     ", 0) == 0;
        });
        EXPECT_TRUE(right);
        EXPECT_EQ(Count("Bottom axis :       " + plotchannels::GetPlotHorizontalAxisName(c.horizontal) + " "),
                  c.values ? 0u : 1u);
    }
    // The loop ends on axis 1, so axis 3 is set again to get the legend with values into the
    // written report.
    a.SetPlotAxes({3, 5, 20});
    Write(a, "dyna_report_plots");
}

TEST_F(DynReport, WithoutStrokesOnePageCarriesTheNote)
{
    CDynTestAnalysis& a = Open();
    // The strokes go after the sheet is open, so the two pages of the same test fall to one.
    a.DeleteStrokes();
    EXPECT_EQ(Pages(a), 1);
    Print(a, 1);
    EXPECT_TRUE(Find("No Strokes located in data, analysis not available."));
    EXPECT_TRUE(dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).empty());
}

TEST_F(DynReport, BatchPrintsOneSectionACallAndEnds)
{
    CDynTestAnalysis& a = Open();
    // One entry per request for a place: quarters 0 and 1, then -1 for a full sheet, then quarter
    // 2 on the next one. The third call therefore prints nothing and returns 0.
    std::vector<int> positions = {0, 1, -1, 2};
    size_t next = 0;
    // Past the end the source answers -1, a full sheet, so one request too many never reads
    // outside the vector. Capturing by reference lets the second half of the test refill positions
    // and reset next.
    CTestAnalysis::SetPrintPositionSource([&] { return next < positions.size() ? positions[next++] : -1; });
    for (int option : {0, 1, 6})  // switches 1, 2 and 7: overlay, card, torque
        a.SetPrintOption(option, 1);
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "overlay";
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "card";
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "the sheet is full: torque waits";
    // A section that found no place keeps its switch, and this is what makes the next call try it
    // again.
    EXPECT_EQ(a.GetPrintOption(6), 1);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 1) << "torque on the next sheet, and done";
    CTestAnalysis::EndPrinting();
    // dc is not cleared between the calls, so all three sections are on it: one graph for the
    // overlay, two for the card, three for the torque.
    EXPECT_EQ(GraphsIn(0), 1u);
    EXPECT_EQ(GraphsIn(1), 2u);
    EXPECT_EQ(GraphsIn(2), 3u);
    EXPECT_EQ(a.IsBatchDone(), 1);

    // Every switch set, the ones this report has not (8, 9) among them: the batch still ends,
    // and sections the test cannot print (current, power) are passed over.
    dc.Clear();
    next = 0;
    positions = {0, 1, 2, 3, 0, 1, 2, 3};
    a.SetAllPrintOptions(1);
    CTestAnalysis::BeginPrinting(&dc, &info);
    int calls = 0, done = 0;
    // The bound of 20 turns a batch that never reports its end into a failed expectation instead
    // of an endless loop.
    while (!done && calls < 20) {
        done = a.PrintBatchReport(&dc, &info);
        ++calls;
    }
    CTestAnalysis::EndPrinting();
    EXPECT_EQ(done, 1);
    // Four calls for four printed sections: those passed over use up no call of their own, and the
    // last printing call already returns 1.
    EXPECT_EQ(calls, 4) << "overlay, card, rod loading and torque";
}

class LoadRecordReport : public DynReport {
protected:
    // The record's subtype decides which analysis the session creates, and the dynamic_cast checks
    // that it is the class the test expects. It is fetched from the session's test, as these
    // analyses are not stroke analyses.
    template <class Analysis>
    Analysis& OpenRecord(const char* subType)
    {
        Record r;
        r.subType = subType;
        Recall(SaveTest(r));
        OpenSheet();
        auto* a = dynamic_cast<Analysis*>(m_session->GetTest("DYNAMOMETER")->GetCurrentAnalysis());
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

TEST_F(LoadRecordReport, ValvePageGraphAndBothValveBlocks)
{
    auto& a = OpenRecord<CValveTestAnalysis>("VALVE");
    EXPECT_EQ(Pages(a), 1);
    Print(a, 1);
    const CRect box = Quarter(0);
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 1u);
    // The expected sizes are cut to whole twips like the overlay's, here 95 % of the quarter's
    // width and 60 % of its height.
    EXPECT_EQ(graphs[0].rect.right - graphs[0].rect.left, static_cast<int>(0.95 * (box.right - box.left)));
    EXPECT_EQ(graphs[0].rect.top - graphs[0].rect.bottom, static_cast<int>(0.6 * (box.top - box.bottom)));
    const CRecordingDC::Text* tv = Find("Traveling Valve Analysis");
    const CRecordingDC::Text* sv = Find("Standing Valve Analysis");
    ASSERT_TRUE(tv && sv);
    // The two blocks stand side by side: the same y, with the standing valve 4000 to the right.
    EXPECT_EQ(sv->x - tv->x, 4000);
    EXPECT_EQ(sv->y, tv->y);
    // Less means lower on the page, so the blocks stand beneath the graph.
    EXPECT_LT(tv->y, graphs[0].rect.bottom);
    for (const char* name : {"m_pdoMeasuredLoadTV", "m_pdoTVLeakage", "m_pdoMeasuredLoadSV", "m_pdoPumpIntakePressure"})
        EXPECT_TRUE(Find(a.FindDataObject(name)->GetCaption())) << name;
    EXPECT_EQ(CountEnding("Sensor: HT-1001"), 1u);
    Write(a, "valve_report");
}

TEST_F(LoadRecordReport, CounterbalancePageAndBatchPositions)
{
    auto& a = OpenRecord<CCBETestAnalysis>("CBE");
    EXPECT_EQ(Pages(a), 1);
    Print(a, 1);
    const CRect box = Quarter(0);
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 1u);
    const int w = box.right - box.left, h = box.top - box.bottom;
    // Centred across the quarter: the width is cut to whole twips first, then the rest is halved.
    // A width of 5001 gives 3750 and a margin of 1251 / 2 = 625.
    EXPECT_EQ(graphs[0].rect.left, box.left + (w - static_cast<int>(0.75 * w)) / 2);
    EXPECT_EQ(graphs[0].rect.top - graphs[0].rect.bottom, static_cast<int>(0.75 * h));
    Write(a, "cbe_report");

    // Batch: a full sheet leaves the page pending; a clear option 1 prints nothing.
    dc.Clear();
    // Captured by reference, so assigning position later changes what the source answers without
    // setting a new one.
    int position = -1;
    CTestAnalysis::SetPrintPositionSource([&] { return position; });
    a.SetAllPrintOptions(1);
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0);
    EXPECT_EQ(a.GetPrintOption(0), 1);
    EXPECT_TRUE(dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).empty());
    position = 3;
    // With a place to go, the same pending page prints in quarter 3, its option is cleared and the
    // batch reports its end.
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 1);
    EXPECT_EQ(a.GetPrintOption(0), 0);
    EXPECT_EQ(GraphsIn(3), 1u);
    // Calling again after the end is allowed: it returns 1 once more, and the graph count below
    // shows that nothing was drawn twice.
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 1) << "nothing left";
    EXPECT_EQ(GraphsIn(3), 1u);
    CTestAnalysis::EndPrinting();
}

} // namespace
