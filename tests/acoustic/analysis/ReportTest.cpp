// The acoustic printed report drawn into a recording context: page count by well kind, the
// depth quadrant of each method, missing values, the collar graphs, the de-liquification
// title, batch placement by the positions the test hands out; and the report as a PDF.
#include "../ShotFixture.h"

#include "model/print/CPrintSettingsSource.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"
#include "support/PrintFit.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QPainter>

#include <deque>

using namespace acoustictest;
using Kind = CRecordingDC::ShapeKind;

namespace {

struct ReportFixture : ShotFixture {
    CRecordingDC dc;
    CPrintInfo info;

    void SetUp() override
    {
        ShotFixture::SetUp();
        dc.SetMapMode(MM_TWIPS);
        CTestAnalysis::BeginPrinting(&dc, &info);
    }
    void TearDown() override
    {
        CTestAnalysis::EndPrinting();
        CQFTestAnalysis::SetPrintPositionSource({});
        ShotFixture::TearDown();
    }
    CQFTestAnalysis& Analysed()
    {
        CQFTestAnalysis& a = Make();
        EXPECT_EQ(a.Calculate(1), 1) << a.GetMessages();
        return a;
    }
    void Print(int page)
    {
        dc.Clear();
        info.m_nCurPage = static_cast<UINT>(page);
        analysis->PrintPage(&dc, &info);
    }
    bool Has(const std::string& text) const { return dc.FindText(text) != nullptr; }
    size_t Graphs() const { return dc.ShapesOf(Kind::MetaFile).size(); }
};

} // namespace

TEST_F(ReportFixture, PageCountByWellKind)
{
    struct Case {
        const char* lift;
        double tubingOD, casingOD;
        int tubingShot;
        int pages;
    } cases[] = {
        {"Rod Pump", 2.875, 5.5, 0, 1}, {"Rod Pump", kMissingValue, kMissingValue, 1, 1},
        {"ESP", 0.0, 5.5, 1, 1},        {"Flowing Well (Gas)", kMissingValue, 5.5, 0, 2},
        {"Flowing Well (Gas)", 2.875, 5.5, 0, 1},  {"Flowing Well (Gas)", 2.875, 5.5, 1, 2},
        {"Gas Lift", 2.875, 0.0, 0, 2}, {"Plunger Lift", 2.875, 5.5, 0, 1},
    };
    for (const Case& c : cases) {
        well.m_strArtLiftType = c.lift;
        well.m_pdoTbgOD = c.tubingOD;
        well.m_pdoCsgOD = c.casingOD;
        CQFTestAnalysis& a = Make();
        a.m_bTubingShot = c.tubingShot;
        CPrintInfo pi;
        EXPECT_EQ(a.PreparePrinting(&pi), 1);
        EXPECT_EQ(pi.GetMaxPage(), static_cast<UINT>(c.pages)) << c.lift << " " << c.tubingOD << " " << c.casingOD;
    }
}

// Page 1: four frames, the method heading and rows of each depth method, missing values.
TEST_F(ReportFixture, DepthQuadrantOfEachMethod)
{
    CQFTestAnalysis& a = Analysed();
    Print(1);
    EXPECT_TRUE(Has("Analysis Method:   Automatic"));
    EXPECT_TRUE(Has("Filter Type"));
    EXPECT_TRUE(Has("Automatic Collar Count"));
    EXPECT_TRUE(Has("Casing Pressure Buildup")); // the production quadrant's row
    EXPECT_TRUE(Has("- * -"));                    // the well catalogue's values are missing here
    EXPECT_GE(Graphs(), 4u);                      // trace, divider, zoom, build-up, collars
    // No caption runs into its value ("Manual Acoustic Velocity" is the longest of them).
    EXPECT_EQ(printtest::OverlappingTexts(dc), std::vector<std::string>{});
    const size_t automatic = Graphs();

    struct Case {
        int method;
        const char* heading;
        const char* row;
        const char* collars;
    } cases[] = {
        {1, "Analysis Method:   Manual", "Filter Type", nullptr},
        {2, "Analysis Method:   Down Hole Marker", "Marker Selection of a Downhole Marker.",
         "Used Marker Analysis for Liquid Level depth determination"},
        {3, "Analysis Method:   Acoustic Velocity", "user supplied Acoustic Velocity",
         "Entered Acoustic Velocity for Liquid Level depth determination"},
    };
    for (const Case& c : cases) {
        a.m_Depth.method = c.method;
        Print(1);
        EXPECT_TRUE(Has(c.heading)) << c.method;
        EXPECT_TRUE(Has(c.row)) << c.method;
        EXPECT_EQ(printtest::OverlappingTexts(dc), std::vector<std::string>{}) << c.method;
        if (c.collars) {
            bool found = false;
            for (const auto& t : dc.Texts())
                found = found || (t.inRect && t.text == c.collars);
            EXPECT_TRUE(found) << c.method;
            EXPECT_FALSE(Has("Filter Type"));
            EXPECT_LT(Graphs(), automatic); // no divider graph, no collar graphs
        }
    }
    a.m_Depth.method = 0;
    a.m_Depth.filterType = 4; // outside the named three: the row stays, its value empty
    Print(1);
    const auto* filter = dc.FindText("Filter Type");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(dc.FindText("Raw Data"), nullptr);
    EXPECT_EQ(dc.FindText("High Pass"), nullptr);
}

// 15 collar graphs of 20 segments; one segment at half height; no rate text at 0.
TEST_F(ReportFixture, CollarGraphs)
{
    CQFTestAnalysis& a = Analysed();
    Print(1);
    const size_t others = Graphs() - static_cast<size_t>(std::min(a.m_Collars.segmentCount, 15));
    a.m_Collars.segmentCount = 20;
    a.m_Collars.segmentRates.assign(20, 0.0);
    a.m_Collars.segmentRates[0] = 18.157;
    Print(1);
    EXPECT_EQ(Graphs(), others + 15);
    CTestAnalysis::SetLayout(3);
    const CRect q = CTestAnalysis::GetPrintRect();
    std::vector<std::string> rates; // the texts right of the graphs
    for (const auto& t : dc.Texts())
        if (t.x == q.right - 600)
            rates.push_back(t.text);
    EXPECT_EQ(rates, std::vector<std::string>{"18.16"}); // none for a rate of 0

    const int h = CTestAnalysis::GetNormalLineStep();
    a.m_Collars.segmentCount = 1;
    Print(1);
    EXPECT_EQ(Graphs(), others + 1);
    const auto shapes = dc.ShapesOf(Kind::MetaFile);
    const CRect last = shapes.back().rect;
    const int gt = q.top - 2 * 45 + h, gb = q.bottom + 45 + 1200;
    EXPECT_EQ(last.bottom - last.top, (gb - gt) / 2);
}

TEST_F(ReportFixture, DeLiquificationPageTitle)
{
    well.m_strArtLiftType = "Flowing Well (Gas)";
    well.m_pdoTbgOD = kMissingValue;
    CQFTestAnalysis& a = Analysed();
    for (const char* method : {"Turner", "Coleman", ""}) {
        a.m_Inflow.critMethod = method;
        Print(2);
        const bool turner = std::string(method) == "Turner";
        EXPECT_EQ(Has("Turner Critical Velocity for Gas Wells"), turner) << method;
        EXPECT_EQ(Has("Coleman Critical Velocity for Gas Wells"), !turner) << method;
        EXPECT_TRUE(Has("Predicted Status"));
        EXPECT_EQ(Graphs(), 1u);
    }
    Print(3); // no such page
    EXPECT_TRUE(dc.Texts().empty());
}

// Batch quadrants in their order into the positions handed out; a full sheet leaves the rest.
TEST_F(ReportFixture, BatchPlacesQuadrantsInOrder)
{
    CQFTestAnalysis& a = Analysed();
    std::deque<int> positions{2, 3, -1};
    int asked = 0;
    CQFTestAnalysis::SetPrintPositionSource([&] {
        ++asked;
        const int p = positions.front();
        positions.pop_front();
        return p;
    });
    a.SetAllPrintOptions(0);
    a.SetPrintOptions({0, 1, 1, 1, 1});
    auto frameAt = [&](int quadrant) {
        CTestAnalysis::SetLayout(quadrant);
        const CRect q = CTestAnalysis::GetPrintRect();
        for (const auto& s : dc.ShapesOf(Kind::Rectangle))
            if (s.rect.left == q.left && s.rect.top == q.top && s.rect.right == q.right && s.rect.bottom == q.bottom)
                return true;
        return false;
    };
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE);
    EXPECT_TRUE(frameAt(2));
    EXPECT_TRUE(Has("Analysis Method:   Automatic"));
    dc.Clear();
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE);
    EXPECT_TRUE(frameAt(3));
    EXPECT_TRUE(Has("Range") || Has("Delta Pressure")); // the casing-pressure block
    dc.Clear();
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE); // the sheet is full
    EXPECT_TRUE(dc.Texts().empty());
    EXPECT_EQ(a.GetPrintOption(2), 1);
    EXPECT_EQ(a.GetPrintOption(3), 1);
    positions = {0, 1};
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), TRUE);
    EXPECT_EQ(asked, 5);

    // no collar segments: three quadrants, done without a fourth position
    a.m_Collars.segmentCount = 0;
    a.SetPrintOptions({0, 1, 1, 1, 1});
    positions = {0, 1, 2, 3};
    asked = 0;
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), FALSE);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), TRUE);
    EXPECT_EQ(asked, 3);
}

// The whole report as a PDF (two pages for a flowing well shot down the tubing), and page 1 as
// a picture.
TEST_F(ReportFixture, WritesThePdf)
{
    CTestAnalysis::EndPrinting();
    well.m_strArtLiftType = "Flowing Well (Gas)";
    CQFTestAnalysis& a = Analysed();
    a.m_bTubingShot = 1;
    struct Report : CPrintJob::Client {
        CQFTestAnalysis* a = nullptr;
        int printed = 0;
        BOOL OnPreparePrinting(CPrintInfo* info) override { return a->PreparePrinting(info); }
        void OnBeginPrinting(CDC* dc, CPrintInfo* info) override { CTestAnalysis::BeginPrinting(dc, info); }
        void OnPrepareDC(CDC* dc, CPrintInfo*) override { dc->SetMapMode(MM_TWIPS); }
        void OnPrint(CDC* dc, CPrintInfo* info) override
        {
            a->PrintPage(dc, info);
            ++printed;
        }
        void OnEndPrinting(CDC*, CPrintInfo*) override { CTestAnalysis::EndPrinting(); }
    } report;
    report.a = &a;
    const std::string pdf = testsupport::OutputDir() + "/acureport_flowing_tubing.pdf";
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(report, pdf, true, &error), 1) << error;
    EXPECT_EQ(report.printed, 2);
    EXPECT_GT(files::Size(pdf), 1000);

    well.m_strArtLiftType = "Rod Pump";
    a.m_bTubingShot = 0;
    report.printed = 0;
    const std::string pumped = testsupport::OutputDir() + "/acureport_rod_pump.pdf";
    ASSERT_EQ(CPrintJob::PrintToPdf(report, pumped, true, &error), 1) << error;
    EXPECT_EQ(report.printed, 1);

    QImage image(1575, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    {
        QPainter painter(&image);
        CRecordingDC screen(&painter);
        screen.SetMapMode(MM_TWIPS);
        CTestAnalysis::BeginPrinting(&screen, &info);
        info.m_nCurPage = 1;
        a.PrintPage(&screen, &info);
        CTestAnalysis::EndPrinting();
    }
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/acureport_page1.png")));
    CTestAnalysis::BeginPrinting(&dc, &info); // for the fixture's end
}
