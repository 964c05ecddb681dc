// The plunger-lift report on the generated cycle: the summary's conditions, figures and units,
// what each print mode prints, and where page 1, page 2 and the two graph pages put their
// graphs and texts (recording context), with the pages as PDF and PNG under test-output/plift/.
#include "../CycleFixture.h"

#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "model/print/CAnalysisPrintJob.h"
#include "modules/plungerlift/analysis/CPLiftSummary.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "platform/chart/QCObject.h"
#include <QImage>
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <cstdlib>

using plifttest::Cycle;

namespace {

std::string Box(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class Report : public Cycle {
protected:
    void SetUp() override
    {
        InitDataFramework();
        Cycle::SetUp();
        FillWell();
        a->BuildResults();
    }
    void TearDown() override
    {
        CTestAnalysis::EndPrinting();
        Cycle::TearDown();
        ShutdownDataFramework();
    }
    // Prints one page into the recording context.
    void PrintPage(int mode, UINT page)
    {
        dc.Clear();
        dc.SetMapMode(MM_TWIPS);
        dc.SetPrinting(TRUE);
        CTestAnalysis::BeginPrinting(&dc, &info);
        a->SetPrintMode(mode);
        info.m_nCurPage = page;
        a->PrintPage(&dc, &info);
        CTestAnalysis::EndPrinting();
    }
    const CRecordingDC::Text* Find(const std::string& text) const { return dc.FindText(text); }
    // The value texts right-aligned at x.
    int RightAlignedAt(int x) const
    {
        int n = 0;
        for (const auto& t : dc.Texts())
            if ((t.align & TA_RIGHT) == TA_RIGHT && t.x == x && !t.text.empty())
                ++n;
        return n;
    }
    CRecordingDC dc;
    CPrintInfo info;
};

// The analysis' report job, counting the pages it prints.
struct CountedReport : CAnalysisPrintJob {
    using CAnalysisPrintJob::CAnalysisPrintJob;
    void OnPrint(CDC* d, CPrintInfo* i) override
    {
        CAnalysisPrintJob::OnPrint(d, i);
        ++printed;
    }
    int printed = 0;
};

int ToPng(const std::string& pdf, const std::string& prefix)
{
    const std::string command = "pdftoppm -r 100 -png '" + pdf + "' '" + prefix + "'";
    return std::system(command.c_str());
}

} // namespace

TEST_F(Report, ConditionsNameWhatIsMissingMarkersFirst)
{
    EXPECT_TRUE(CPLiftSummary::CanReport(*a));
    EXPECT_TRUE(CPLiftSummary::GetReportConditions(*a).empty());
    while (a->GetCollarCount() > 1) {
        a->SelectCollar(a->GetCollarCount() - 1);
        a->DeleteCollar();
    }
    EXPECT_FALSE(CPLiftSummary::CanReport(*a));
    EXPECT_EQ(CPLiftSummary::GetReportConditions(*a), std::vector<std::string>{CPLiftSummary::kCollarsText});
    a->ClearCollarList();
    a->ClearSecondaryMarkers();
    EXPECT_EQ(CPLiftSummary::GetReportConditions(*a),
              (std::vector<std::string>{"All markers ( [A], [1], [2], [B], [3], [4], and [C] ) must be set.",
                                        "At least two collars must be selected."}));
    CPLiftSummary empty;
    empty.Calculate(*a);
    EXPECT_TRUE(empty.m_strTimeUnit.empty());
    EXPECT_EQ(empty.GetCycleGraph(), nullptr);
}

TEST_F(Report, SummaryFiguresAreEachMarkersOwnInTheOperatorsUnits)
{
    EXPECT_EQ(CPLiftSummary::FormatMinutes(a->IndexToTimeSpan(12345)), "6.850");  // 411 s
    EXPECT_EQ(CPLiftSummary::FormatMinutes(a->IndexToTimeSpan(0)), "0.000");
    EXPECT_EQ(CPLiftSummary::FormatPhaseMinutes(CTimeSpan(413)), "6.9");
    EXPECT_EQ(CPLiftSummary::FormatPercent(100.0 * 0.4567), "45.67%");
    EXPECT_EQ(CPLiftSummary::FormatPercent(kMissingValue), "- * -");

    CPLiftSummary s;
    s.Calculate(*a);
    EXPECT_EQ(s.m_strEvent[0], "[A] Valve Opens (Unloading Begins)");
    EXPECT_EQ(s.m_strEvent[1], "[1] Liquid Arrives");
    EXPECT_EQ(s.m_strEvent[5], "[4] Plunger On Bottom");
    EXPECT_EQ(s.m_strTimeUnit, "Minutes");
    EXPECT_EQ(s.m_strTime[0], "0.500");   // 900 samples
    EXPECT_EQ(s.m_strTime[6], "15.000");  // 27000
    // Tubing 100 psi to [B], then 2 psi a minute; casing 300 less 1 psi a minute.
    const char* tubing[] = {"100.0", "100.0", "100.0", "100.0", "106.0", "108.0", "120.0"};
    const char* casing[] = {"299.5", "299.0", "298.5", "295.0", "292.0", "291.0", "285.0"};
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(s.m_strTubing[k], tubing[k]) << k;
        EXPECT_EQ(s.m_strCasing[k], casing[k]) << k;
        EXPECT_EQ(s.m_strAcoustic[k], "0.00000") << k;
    }
    EXPECT_EQ(s.m_strTubingUnit, "psi (g)");
    EXPECT_EQ(s.m_strShutIn, "10.0");      // [B] to [C]
    EXPECT_EQ(s.m_strValveOpen, "4.5");    // [A] to [B]
    EXPECT_EQ(s.m_strUnloading, "1.0");    // [A] to [2]
    EXPECT_EQ(s.m_strOpeningFactorCaption, "[A] Load Factor");
    EXPECT_EQ(s.m_strBottomFactorCaption, "[4] Load Factor");
    // At [C]: (285 - 120) / (285 - 100).
    EXPECT_EQ(s.m_strOpeningFactor, "89.19%");
    ASSERT_NE(s.GetCycleGraph(), nullptr);

    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* pressure = units->FindCategory("PRESSURE_G_A");
    ASSERT_NE(pressure, nullptr);
    pressure->SetUnit(units->FindUnit("KPAG"));
    CPLiftSummary kpa;
    kpa.Calculate(*a);
    pressure->SetUnit(units->FindUnit("PSIG"));
    EXPECT_EQ(kpa.m_strTubingUnit, "kPa (g)");
    EXPECT_NEAR(std::atof(kpa.m_strTubing[6].c_str()), units->ConvertByKey(120.0, "PSIG", "KPAG"), 0.06);

    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    a->NameMarkersByPattern();
    CPLiftSummary other;
    other.Calculate(*a);
    EXPECT_EQ(other.m_strOpeningFactorCaption, "[B] Load Factor");
    EXPECT_EQ(other.m_strBottomFactorCaption, "[2] Load Factor");
}

TEST_F(Report, AZeroLoadFactorDenominatorPrintsTheMissingMark)
{
    // The casing at [C] equal to the tubing at liquid arrival.
    a->SetMarker1Index(1800);
    CPLiftSummary s;
    s.m_dOpeningFactor = kMissingValue;
    EXPECT_EQ(CPLiftSummary::FormatPercent(s.m_dOpeningFactor), "- * -");
    float* casing = const_cast<float*>(a->GetCasingData());
    casing[27000] = 100.0f;
    EXPECT_EQ(a->GetLoadFactorAtOpening(), kMissingValue);
    s.Calculate(*a);
    EXPECT_EQ(s.m_strOpeningFactor, "- * -");
}

TEST_F(Report, PrintModesDecideThePagesAndTheConditionsStopAReport)
{
    UiScript script;
    for (int mode : {1, 2}) {
        a->SetPrintMode(mode);
        EXPECT_EQ(a->PreparePrinting(&info), 1);
        EXPECT_EQ(info.GetMaxPage(), 1u);
    }
    a->SetPrintMode(0);
    EXPECT_EQ(a->PreparePrinting(&info), 1);
    EXPECT_EQ(info.GetMaxPage(), 2u);
    EXPECT_TRUE(script.Boxes().empty());

    a->ClearCollarList();
    EXPECT_EQ(a->PreparePrinting(&info), 0);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text,
              "To print a report, the following conditions must be met:\nAt least two collars must be selected.\n");
    // A graph page prints whatever the report lacks.
    a->SetPrintMode(1);
    EXPECT_EQ(a->PreparePrinting(&info), 1);

    // Page printing reached all the same prints the conditions, centred and bold.
    PrintPage(0, 1);
    const auto* condition = Find(CPLiftSummary::kCollarsText);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->x, 7343);
    EXPECT_EQ(condition->align & TA_CENTER, static_cast<UINT>(TA_CENTER));
    EXPECT_EQ(condition->font.lfWeight, FW_BOLD);
    EXPECT_EQ(condition->font.lfHeight, -180);
    EXPECT_EQ(Find(CPLiftSummary::kMarkersText), nullptr);
}

// Page 1's marker times are the markers' whole seconds in minutes (1807 samples at 30 a second
// are 60.23 s: 1.000, where the screen shows 1.004; 12345 samples are 411 s: 6.850); the
// printed cycle graph keeps the labels of markers a few pixels apart ([A] [1] [2] over a
// quarter-hour cycle) apart.
TEST_F(Report, MarkerTimesInWholeSecondsAndTheGraphsLabelsStandApart)
{
    a->SetTimeUnit(CPLiftTestAnalysis::kMinutes);
    for (auto [index, printed] : {std::pair{12345, "6.850"}, std::pair{1807, "1.000"}}) {
        a->SetMarker1Index(index);
        CPLiftSummary s;
        s.Calculate(*a);
        EXPECT_EQ(s.m_strTime[1], printed) << index;
    }
    CPLiftSummary s;
    s.Calculate(*a);

    ASSERT_NE(s.GetCycleGraph(), nullptr);
    ASSERT_TRUE(s.GetCycleGraph()->OpenPrintPage());
    const CExQCGraph* chart = s.GetCycleGraph()->GetPrintPage()->GetChartGraph();
    ASSERT_NE(chart, nullptr);
    const QImage picture = chart->RenderImage(900, 450);
    EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::SharedDir("plift") + "/plunger_report_cycle_graph.png")));
    std::vector<const QCObject*> labels;
    for (const auto& o : chart->GetObjects())
        if (o->kind == QCObject::Kind::Text && o->text.size() == 3 && o->text.front() == '[')
            labels.push_back(o.get());
    ASSERT_EQ(labels.size(), 7u);
    for (size_t i = 0; i < labels.size(); ++i) {
        ASSERT_FALSE(labels[i]->drawn.isEmpty()) << labels[i]->text;
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->drawn.intersects(labels[j]->drawn)) << labels[i]->text << " runs into " << labels[j]->text;
    }
    s.GetCycleGraph()->ClosePrintPage();
}

TEST_F(Report, PageOneDrawsTheCycleGraphOverTheEventsTable)
{
    PrintPage(0, 1);
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(Box(graphs[0].rect), "500,-1020,14187,-7732");
    const int line1 = -7732 - 100;
    struct Cell {
        const char* text;
        int x;
        int line;
        UINT align;
        bool bold;
    };
    const int L = 500, R = 14187;
    // The report font's line step: "Elapsed" is on line 1, "Time" on line 2.
    ASSERT_NE(Find("Elapsed"), nullptr);
    ASSERT_NE(Find("Time"), nullptr);
    const int step = Find("Time")->y - Find("Elapsed")->y;
    EXPECT_LT(step, -180);
    for (const Cell c : {Cell{"Plunger Cycle Events", L + 1200, 3, TA_CENTER, true},
                         Cell{"[A] Valve Opens (Unloading Begins)", L, 4, TA_LEFT, false},
                         Cell{"[1] Liquid Arrives", L + 200, 5, TA_LEFT, false},
                         Cell{"[C] Valve Opens (Unloading Begins)", L, 10, TA_LEFT, false},
                         Cell{"Rules-of-Thumb", L + 1200, 12, TA_CENTER, true},
                         Cell{"[4] Load Factor", L, 14, TA_LEFT, false},
                         Cell{"Elapsed", L + 4000, 1, TA_CENTER, true},
                         Cell{"15.000", L + 4250, 10, TA_RIGHT, false},
                         Cell{"89.19%", L + 4250, 13, TA_RIGHT, false},
                         Cell{" OK < 50% @ Min Shut-in Time", L + 4250, 14, TA_LEFT, false},
                         Cell{"120.0", L + 5350, 10, TA_RIGHT, false},
                         Cell{"285.0", L + 6450, 10, TA_RIGHT, false},
                         Cell{"Acoustic", L + 7600, 3, TA_RIGHT, true},
                         Cell{"10.0", R - 500, 4, TA_RIGHT, false},
                         Cell{"General Cycle Information", R - 4000, 3, TA_LEFT, true},
                         Cell{"Average Rise Velocity", R - 3800, 11, TA_LEFT, false}}) {
        const auto* t = Find(c.text);
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->x, c.x) << c.text;
        EXPECT_EQ(t->y, line1 + (c.line - 1) * step) << c.text;
        EXPECT_EQ(t->align & (TA_CENTER | TA_RIGHT), c.align) << c.text;
        EXPECT_EQ(t->font.lfWeight == FW_BOLD, c.bold) << c.text;
        EXPECT_EQ(t->font.lfHeight, -180) << c.text;
    }
}

TEST_F(Report, PageTwoColumnsCaretAndDiagram)
{
    a->CalcCurrentValues(1);
    PrintPage(0, 2);
    const int x1 = 720, x2 = 4720;
    ASSERT_NE(Find("Production"), nullptr);
    EXPECT_EQ(Find("Production")->x, x1);
    EXPECT_EQ(Find("Surface Pressure")->x, x2);
    EXPECT_EQ(Find("Oil Production Potential") ? Find("Oil Production Potential")->x : -1, x1 + 200);
    EXPECT_EQ(Find("IPR Method")->x, x1);
    EXPECT_EQ(Find("Psi/min")->x, x2 + 200);
    // Every value of a column ends at its x + 2880, indented or not.
    EXPECT_GE(RightAlignedAt(x1 + 2880), 5);
    EXPECT_GE(RightAlignedAt(x2 + 2880), 5);
    const auto* bar = Find("|---Unloading---|---After-Flow---|-----Shut-In-----|");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x, x1 + 200);
    ASSERT_NE(Find("^"), nullptr);
    EXPECT_EQ(Find("^")->x, x1 + 200);  // step 0
    const int step = (Find("Oil Production Potential")->y - Find("Production")->y) / 2;
    EXPECT_EQ(Find("Time Analysis")->y, Find("^")->y + 2 * step);

    // [A] 30 s, [2] 90 s, [B] 300 s, [C] 900 s: step 1 is the second phase's start.
    const int x0 = x1 + 200;
    a->m_nCurrentStep = 1;
    EXPECT_EQ(a->GetCaretX(x0), x0 + 1075);
    a->m_nCurrentStep = 10;  // 630 s: halfway through the shut-in
    EXPECT_EQ(a->GetCaretX(x0), x0 + 2250 + (3520 - 2250) * 330 / 600);
    // A phase without length puts the caret at its start.
    a->SetMarkerCIndex(9000);
    a->m_nCurrentStep = 5;
    EXPECT_EQ(a->GetCaretX(x0), x0 + 2250);

    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    PrintPage(0, 2);
    EXPECT_NE(Find("|----Shut-In----|----Unloading---|----After-Flow---|"), nullptr);

    // The diagram's box is 15 % as wide as tall and follows the first column.
    const CRect box = CPLiftTestAnalysis::GetWellboreRect(8720, -1000, -9045);
    EXPECT_EQ(box.top, -1045);
    EXPECT_EQ(box.right - box.left, 1200);
    // Drawn on the page at x3 = 8720 from line 1 - 45 down to the comment row's line, the
    // last column beyond it.
    const int line1 = Find("Production")->y;
    const int bottom = Find("Comments")->y + step * 2;
    const CRect drawn = CPLiftTestAnalysis::GetWellboreRect(8720, line1, bottom);
    bool filled = false;
    for (const auto& f : dc.ShapesOf(CRecordingDC::ShapeKind::Fill))
        filled |= Box(f.rect) == Box(drawn);
    EXPECT_TRUE(filled) << Box(drawn);
    // The printer's pens: the thick outline 10 wide.
    bool printerPen = false;
    for (const auto& shape : dc.Shapes())
        printerPen |= shape.kind != CRecordingDC::ShapeKind::Fill && shape.penWidth == 10 && shape.rect.left >= drawn.left &&
                      shape.rect.right <= drawn.right;
    EXPECT_TRUE(printerPen);
    ASSERT_NE(Find("Operation Cycle"), nullptr);
    EXPECT_EQ(Find("Operation Cycle")->x, drawn.right + 720);
}

// The gas gravity row: the well's gravity, or, from a well without one, the gravity the
// analysis worked with (the screen's) in place of the missing mark.
TEST_F(Report, TheGasGravityRowPrintsTheGravityTheVolumesUsed)
{
    a->m_dGasGravity = 0.88;
    const auto gravityPrinted = [&] {
        PrintPage(0, 2);
        const auto* caption = Find("Gas Specific Gravity");
        std::string value = "(no row)";
        if (caption)
            for (const auto& t : dc.Texts())
                if (t.y == caption->y && (t.align & TA_RIGHT) == TA_RIGHT)
                    value = t.text;
        return value;
    };
    EXPECT_EQ(gravityPrinted(), "0.8800");  // no well catalogue at all
    CWellDataDO_Mgr::CreateWellDataDO_Mgr();
    CWellDataDO_Mgr::GetWellDataDO_Mgr()->BindWellData(&well);
    well.m_pdoSG_Gas = kMissingValue;
    EXPECT_EQ(gravityPrinted(), "0.8800");
    well.m_pdoSG_Gas = 0.65;
    EXPECT_EQ(gravityPrinted(), "0.65");  // in the well record's own format
    CWellDataDO_Mgr::GetWellDataDO_Mgr()->BindWellData(nullptr);
    CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
}

TEST_F(Report, GraphPagesNameTheTimeByTheUnit)
{
    a->SelectCollar(3);
    PrintPage(1, 1);
    ASSERT_EQ(dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).size(), 1u);
    EXPECT_EQ(Box(dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile)[0].rect), "500,-1020,14187,-7732");
    const auto* collar = Find("Collar # C3");
    ASSERT_NE(collar, nullptr);
    EXPECT_EQ(collar->x, 500);
    EXPECT_EQ(collar->y, -7732 - 720);
    EXPECT_EQ(collar->font.lfHeight, -150);  // the frame's own font
    bool elapsed = false;
    for (const auto& t : dc.Texts())
        elapsed |= t.text.rfind("Elapsed Time:  ", 0) == 0 && t.text.find("(mins)") != std::string::npos;
    EXPECT_TRUE(elapsed);
    a->SetTimeUnit(CPLiftTestAnalysis::kClock);
    PrintPage(1, 1);
    bool clock = false;
    for (const auto& t : dc.Texts())
        clock |= t.text.rfind("Time:  ", 0) == 0 && t.text.find("(clock)") != std::string::npos;
    EXPECT_TRUE(clock);
    // No collar chosen: the title, the frame and the graph only.
    a->SelectCollar(-1);
    PrintPage(1, 1);
    EXPECT_EQ(Find("Collar # C3"), nullptr);

    // The Plots page: the indicator placed before printing, a side without a plot has no row.
    a->SetTimeUnit(CPLiftTestAnalysis::kMinutes);
    a->m_nRightPlotType = 0;
    PrintPage(2, 1);
    EXPECT_NE(a->m_dPlotIndicator, kMissingValue);
    int rows = 0;
    for (const auto& t : dc.Texts())
        rows += t.text.find(" : ") != std::string::npos;
    EXPECT_EQ(rows, 3);  // delta time, the left value, the time
    bool time = false;
    for (const auto& t : dc.Texts())
        time |= t.text.rfind("Elapsed Time:  - mins : ", 0) == 0;
    EXPECT_TRUE(time);
    a->SetTimeUnit(CPLiftTestAnalysis::kClock);
    PrintPage(2, 1);
    time = false;
    for (const auto& t : dc.Texts())
        time |= t.text.rfind("Time:  - h:m:s : ", 0) == 0;
    EXPECT_TRUE(time);
}

TEST_F(Report, EveryPrintedPageAsPdfAndPng)
{
    const std::string dir = testsupport::SharedDir("plift");
    a->SelectCollar(4);
    const struct {
        int mode;
        const char* name;
        int pages;
    } prints[] = {{0, "plunger_report", 2}, {1, "plunger_viewdata_print", 1}, {2, "plunger_plots_print", 1}};
    for (const auto& p : prints) {
        a->SetPrintMode(p.mode);
        CountedReport job(*a);
        const std::string pdf = dir + "/" + p.name + ".pdf";
        std::string error;
        ASSERT_EQ(CPrintJob::PrintToPdf(job, pdf, true, &error), 1) << error;
        EXPECT_EQ(job.printed, p.pages) << p.name;
        EXPECT_GT(files::Size(pdf), 1000);
        ASSERT_EQ(ToPng(pdf, dir + "/" + p.name), 0) << p.name;
        // Every page drawn on the paper: text and graphs from the top half down into the
        // bottom half, not a blank sheet nor a page that stopped part-way.
        for (int page = 1; page <= p.pages; ++page) {
            const QImage image(QString::fromStdString(dir + "/" + p.name + "-" + std::to_string(page) + ".png"));
            ASSERT_FALSE(image.isNull()) << p.name << " page " << page;
            const int half = image.height() / 2;
            EXPECT_GE(uitest::ColoursIn(image, QRect(0, 0, image.width(), half), 3), 3) << p.name << " page " << page;
            EXPECT_GE(uitest::ColoursIn(image, QRect(0, half, image.width(), half), 3), 3) << p.name << " page " << page;
        }
    }
}
