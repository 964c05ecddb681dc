// The analyses' print frame, tested by what it draws where on a recording context.
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "model/print/CPrintSettingsSource.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintPageSource.h"
#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The member is public so that a test can change a header line or a name after SetUp has installed
// the source. GetSettings returns a copy of whatever the member holds at the time of the call.
class FixedSettings : public CPrintSettingsSource {
public:
    Settings GetSettings() const override { return settings; }
    Settings settings;
};

// CTestAnalysis keeps its print state in statics, shared by the whole test program. SetUp
// therefore begins printing for each test and TearDown ends it; a begun state left behind would
// make the next BeginPrinting do nothing, as the first test shows.
class PrintFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDataManager::CreateRoot();
        CPrintSettingsSource::Install(&source);
        CTestAnalysis::BeginPrinting(&dc, &info);
        // BeginPrinting may have recorded output of its own. Clearing here lets the tests count
        // and index only what they draw, while the map mode and the selected font stay as they
        // were set.
        dc.Clear();
    }
    void TearDown() override
    {
        CTestAnalysis::EndPrinting();
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture object is destroyed.
        CPrintSettingsSource::Withdraw(&source);
        CDataManager::DeleteDataManager();
    }
    FixedSettings source;
    CRecordingDC dc;
    CPrintInfo info;
};

} // namespace

// In MM_TWIPS a point is 20 units and y grows upwards, so the steps down the page are negative and
// a larger font has the smaller number. The bound of -150 is the height of a 7.5 point font.
TEST_F(PrintFrameTest, BeginPrintingMakesTheFontsOnceInTwips)
{
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
    EXPECT_EQ(CTestAnalysis::IsPrintingBegun(), 1);
    const int normal = CTestAnalysis::GetNormalLineStep();
    const int bold = CTestAnalysis::GetBoldLineStep();
    EXPECT_LT(normal, -150);
    EXPECT_LT(bold, normal);  // the bold font is larger
    // The bold font stays selected: Times New Roman, 10 point, weight 700.
    EXPECT_EQ(dc.GetSelectedFont().lfFaceName, "Times New Roman");
    // 10 points times 20 twips give 200; the minus sign asks for a character height instead of a
    // cell height.
    EXPECT_EQ(dc.GetSelectedFont().lfHeight, -200);
    EXPECT_EQ(dc.GetSelectedFont().lfWeight, 700);
    CRecordingDC other;
    CTestAnalysis::BeginPrinting(&other, &info);  // already begun: nothing changes
    // MM_TEXT is the mode a device context starts in, so the second call left the other context
    // alone.
    EXPECT_EQ(other.GetMapMode(), MM_TEXT);
    CTestAnalysis::EndPrinting();
    EXPECT_EQ(CTestAnalysis::IsPrintingBegun(), 0);
}

TEST_F(PrintFrameTest, QuadrantsAre45TwipsClearOfTheMiddleLines)
{
    struct Case {
        int quadrant;
        CRect rect;
    };
    // The horizontal middle is 7343: 7343 - 45 = 7298 and 7343 + 45 = 7388. The vertical middle of
    // -720 and -11232 is -5976, which gives -5931 and -6021. The order of the rows matters,
    // because the two unknown quadrants expect the rectangle that quadrant 3 left behind.
    const Case cases[] = {
        {0, {0, -720, 7298, -5931}},
        {1, {7388, -720, 14687, -5931}},
        {2, {0, -6021, 7298, -11232}},
        {3, {7388, -6021, 14687, -11232}},
        {4, {7388, -6021, 14687, -11232}},  // unknown: the rectangle stays
        {-1, {7388, -6021, 14687, -11232}},
    };
    for (const Case& c : cases) {
        CTestAnalysis::SetLayout(c.quadrant);
        const CRect r = CTestAnalysis::GetPrintRect();
        EXPECT_EQ(r.left, c.rect.left) << c.quadrant;
        EXPECT_EQ(r.top, c.rect.top) << c.quadrant;
        EXPECT_EQ(r.right, c.rect.right) << c.quadrant;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.quadrant;
    }
    // The loop ended with the rectangle of quadrant 3, yet the draw rectangle gets the right and
    // bottom edges of quadrant 0.
    CTestAnalysis::GetPageRect(&info);
    EXPECT_EQ(info.m_rectDraw.right, 7298);
    EXPECT_EQ(info.m_rectDraw.bottom, -5931);
}

TEST_F(PrintFrameTest, PageHeaderAndFooter)
{
    source.settings.headerLineA = "Permian field office";
    source.settings.headerLineB = "Well tests 2024";
    source.settings.dateTimeFormat = "";  // keeps the footer text fixed
    info.m_nCurPage = 2;
    CTestAnalysis analysis;
    EXPECT_EQ(analysis.PrintPageHeader(&dc, &info), 1);
    const auto* a = dc.FindText("Permian field office");
    const auto* b = dc.FindText("Well tests 2024");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    // The first line stands at y = 0, so the second one stands at exactly one bold step.
    EXPECT_EQ(b->y, CTestAnalysis::GetBoldLineStep());
    EXPECT_EQ(a->font.lfWeight, 700);
    EXPECT_EQ(a->bkMode, OPAQUE);
    const auto* banner = dc.FindText("BRINDLEMARK   by OSTRIVANE Company          ");
    ASSERT_NE(banner, nullptr);
    // The footer lies 45 twips under the lower quadrants: -11232 - 45 = -11277.
    EXPECT_EQ(banner->y, -11277);
    const auto* page = dc.FindText("Page 2");
    ASSERT_NE(page, nullptr);
    // The page number starts 1080 twips, three quarters of an inch, left of the right edge: 14687
    // - 1080 = 13607.
    EXPECT_EQ(page->x, 13607);
    EXPECT_EQ(page->y, -11277);
}

TEST_F(PrintFrameTest, RowsColumnsAndMissingValues)
{
    double values[2] = {CDataInfo::kMissingDouble, 4250.0};
    CDataObject* depth = CDataManager::CreateDataObject(nullptr, "m_pdoPumpDepth", "Pump Depth");
    ASSERT_EQ(depth->Bind(CDataInfo::kTypeDouble, values, 2, 1), 1);
    int y = -1000;
    // The last argument is a bit mask: the calls below show bit 1 giving the caption and bit 2 the
    // value. The argument before it picks the element, here the missing one. The row is drawn at
    // y, and y then moves on by a normal step.
    CTestAnalysis::PrintDataObject(&dc, 288, y, depth, 0, 7);
    EXPECT_EQ(y, -1000 + CTestAnalysis::GetNormalLineStep());
    const auto* missing = dc.FindText("- * -");
    ASSERT_NE(missing, nullptr);
    // Values are right-aligned, so this x is the right edge of their column, 1800 twips from the
    // start of the row.
    EXPECT_EQ(missing->x, 288 + 1800);
    EXPECT_EQ(missing->align, TA_RIGHT);
    const auto* caption = dc.FindText("Pump Depth");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->font.lfHeight, -150);
    EXPECT_EQ(caption->font.lfWeight, 400);
    dc.Clear();
    CTestAnalysis::PrintDataObject(&dc, 0, y, depth, 1, 1);  // caption only: value column empty
    // A row records three texts even when a part is masked out, so index 1 is the value in each
    // case.
    ASSERT_EQ(dc.Texts().size(), 3u);
    EXPECT_EQ(dc.Texts()[1].text, "");
    dc.Clear();
    CTestAnalysis::PrintDataObject(&dc, 0, y, depth, 1, 2);
    EXPECT_EQ(dc.Texts()[1].text, depth->GetText(1));
    EXPECT_NE(dc.Texts()[1].text, "- * -");

    dc.Clear();
    y = -2000;
    CTestAnalysis::PrintRow(&dc, 100, y, "Rate", "12", "BPD", TA_LEFT, 1);
    ASSERT_EQ(dc.Texts().size(), 3u);
    EXPECT_EQ(dc.Texts()[0].font.lfWeight, 700);
    // The third column starts 72 twips after the right edge of the values: 1800 + 72 = 1872.
    EXPECT_EQ(dc.Texts()[2].x, 100 + 1872);
    EXPECT_EQ(dc.Texts()[2].align, TA_LEFT);
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT);  // restored
}

TEST_F(PrintFrameTest, TitleBoldLineBarAndPanel)
{
    source.settings.group = "MyWells";
    source.settings.dataSetDisplayName = "Smith 4";
    CTest test;
    test.SetTestTime(CTime(2024, 3, 5, 14, 7, 9));
    CTestAnalysis analysis(&test);
    CTestAnalysis::SetLayout(1);
    int y = -900;
    analysis.PrintTitle(&dc, y, "Fluid level");
    const std::string expected =
        "Group: MyWells     Well: Smith 4 (acquired on: 03/05/24 14:07:09 )      Fluid level";
    const auto* title = dc.FindText(expected);
    ASSERT_NE(title, nullptr);
    // The title is centred in quadrant 1: 7388 + 7299 / 2 = 11037 in integer arithmetic.
    EXPECT_EQ(title->x, 7388 + (14687 - 7388) / 2);
    EXPECT_EQ(title->align, TA_CENTER);
    EXPECT_EQ(y, -900 + CTestAnalysis::GetNormalLineStep());

    y = -3000;
    CTestAnalysis::PrintBoldLine(&dc, 50, y, "Results", TA_LEFT);
    EXPECT_EQ(y, -3000 + CTestAnalysis::GetBoldLineStep());

    dc.Clear();
    CTestAnalysis::SetPrintLine(-4000);
    CTestAnalysis::PrintBar(&dc, "Analysis", -200);
    const auto fills = dc.ShapesOf(CRecordingDC::ShapeKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    // The bar is 20 twips thick. Its bottom is the print line plus the offset passed in, -4000 -
    // 200, and its top is 20 above that.
    EXPECT_EQ(fills[0].rect.top, -4180);
    EXPECT_EQ(fills[0].rect.bottom, -4200);
    EXPECT_EQ(fills[0].rect.right, 10080);
    EXPECT_EQ(dc.FindText("Analysis")->bkMode, TRANSPARENT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(CTestAnalysis::NextLine(), -4000 + CTestAnalysis::GetNormalLineStep());

    dc.Clear();
    analysis.PrintMessagePanel(&dc, "No data acquired", 2);
    const auto frames = dc.ShapesOf(CRecordingDC::ShapeKind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].penWidth, 3);
    EXPECT_EQ(frames[0].rect.top, -6021);
    const auto* message = dc.FindText("No data acquired");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->inRect);
    // Half of the quadrant's height of -5211 truncates to -2605, so the message's rectangle begins
    // at -8626, halfway down the panel.
    EXPECT_EQ(message->rect.top, -6021 + (-11232 + 6021) / 2);
    EXPECT_EQ(message->format, DT_CENTER | DT_WORDBREAK);
    ASSERT_EQ(dc.Texts().size(), 2u);  // the title line first
    EXPECT_EQ(dc.Texts()[0].y, -6021 + CTestAnalysis::GetNormalLineStep());
}

namespace {

// Counts the calls, so the test can see that DrawGraph opens the page once and closes it once
// around the copy.
class ChartPage : public CPrintPageSource {
public:
    void OpenPrintPage() override { ++opened; }
    CEnhMetaFile CopyPrintPage() override
    {
        CMetaFileDC mdc;
        mdc.Create(1000, 500);
        mdc.MoveTo(0, 250);
        mdc.LineTo(1000, 250);
        return mdc.Close();
    }
    void ClosePrintPage() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

} // namespace

TEST_F(PrintFrameTest, DrawGraphFramesThePageCopyWithTheThickPen)
{
    ChartPage chart;
    const CRect where{288, -1000, 7000, -5000};
    EXPECT_EQ(CTestAnalysis::DrawGraph(&dc, &chart, where), 1);
    EXPECT_EQ(chart.opened, 1);
    EXPECT_EQ(chart.closed, 1);
    // One frame, one metafile and four edges, in the order of drawing.
    ASSERT_EQ(dc.Shapes().size(), 6u);
    EXPECT_EQ(dc.Shapes()[0].kind, CRecordingDC::ShapeKind::Rectangle);
    EXPECT_EQ(dc.Shapes()[0].penWidth, 22);
    EXPECT_EQ(dc.Shapes()[1].kind, CRecordingDC::ShapeKind::MetaFile);
    EXPECT_EQ(dc.Shapes()[1].rect.bottom, -5000);
    // The copy's white ground covers the frame's inner half: its four edges are drawn again
    // over the copy, with the thick pen.
    const std::array<CRect, 4> edges = {CRect{288, -1000, 7000, -1000}, CRect{7000, -1000, 7000, -5000},
                                        CRect{7000, -5000, 288, -5000}, CRect{288, -5000, 288, -1000}};
    // A recorded line keeps its start in left and top and its end in right and bottom, without
    // sorting them. The edges run top, right, bottom, left, so the bottom one goes from 7000 back
    // to 288.
    for (size_t i = 0; i < edges.size(); ++i) {
        const CRecordingDC::Shape& edge = dc.Shapes()[2 + i];
        EXPECT_EQ(edge.kind, CRecordingDC::ShapeKind::Line) << i;
        EXPECT_EQ(edge.penWidth, 22) << i;
        EXPECT_EQ(edge.rect.left, edges[i].left) << i;
        EXPECT_EQ(edge.rect.top, edges[i].top) << i;
        EXPECT_EQ(edge.rect.right, edges[i].right) << i;
        EXPECT_EQ(edge.rect.bottom, edges[i].bottom) << i;
    }
}
