// The well-data print state and page header, and a sample page rendered to PDF and PNG.
#include "model/print/CPrintSettingsSource.h"
#include "platform/core/datetime/CTime.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"
#include "welldata/WellDataPrintState.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Drives the well-data page header into a recording device context and compares the texts and
// positions it drew. Fonts, pen, line steps and the current box live in one shared print state,
// which CreatePrintFonts fills and DeletePrintFonts empties, so drawing has to happen between the
// two. The header takes its switches and lines from the installed settings source, which the tests
// alter between calls. The last test sends the same drawing through a PDF job and onto an image
// whose pixels are then examined.
const char* const kBanner = "BRINDLEMARK   by OSTRIVANE Company          ";

// Hands out a copy of the public member on each call, so a test can change the settings between
// two headers without installing the source again.
class FixedSettings : public CPrintSettingsSource {
public:
    Settings GetSettings() const override { return settings; }
    Settings settings;
};

class PageHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPrintSettingsSource::Install(&source);
        // In this mode a unit is 1/1440 inch and y grows upward, so positions down the page are
        // negative. It is set before the fonts are made because their sizes and steps are in these
        // units.
        dc.SetMapMode(MM_TWIPS);
        CreatePrintFonts(&dc, &info);
        // Drops whatever the setup recorded, so the tests see just the output of their own calls.
        dc.Clear();
    }
    void TearDown() override
    {
        // Also runs after a test that has already deleted the set, so a repeated call must do no
        // harm. After the sample page test it releases the set made for the image.
        DeletePrintFonts(&dc, &info);
        // The source is a member of the fixture and must not stay installed once the fixture is
        // destroyed.
        CPrintSettingsSource::Withdraw(&source);
    }
    FixedSettings source;
    CRecordingDC dc;
    CPrintInfo info;
};

// A page as the base-well-file printout frames it: four boxes with a heading and a row each.
void DrawSamplePage(CDC* dc, CPrintInfo* info)
{
    // A reference, so s.box below is the box that SelectPrintBox has just chosen.
    WellDataPrintState& s = GetWellDataPrintState();
    PrintWellDataPageHeader(dc, info);
    const char* const headings[] = {"General", "Surface Unit", "Tubulars", "Conditions"};
    for (int q = 0; q < 4; ++q) {
        SelectPrintBox(q);
        dc->SelectObject(s.thinPen.get());
        dc->Rectangle(s.box);
        // The text is inset by 288 twips, a fifth of an inch; subtracting from the top moves down
        // the page.
        int x = s.box.left + 288;
        int y = s.box.top - 288;
        dc->SelectObject(s.boldFont.get());
        dc->TextOut(x, y, headings[q]);
        // The steps are negative, so adding one goes down a line.
        y += s.boldStep;
        dc->SelectObject(s.normalFont.get());
        dc->TextOut(x, y, "Pump Intake Depth");
        // Right alignment makes the number end at x + 2880, two inches in. It must be set back to
        // left, or the unit and the next box's heading would also end at their x.
        dc->SetTextAlign(TA_RIGHT);
        dc->TextOut(x + 2880, y, "4250.0");
        dc->SetTextAlign(TA_LEFT);
        dc->TextOut(x + 3024, y, "ft");
    }
}

} // namespace

TEST_F(PageHeaderTest, FontsAreMadeOnceAndDeleted)
{
    WellDataPrintState& s = GetWellDataPrintState();
    // The fixture's SetUp has already made the first set.
    EXPECT_EQ(s.begun, 1);
    ASSERT_TRUE(s.normalFont && s.boldFont && s.thinPen);
    CFont* first = s.normalFont.get();
    CreatePrintFonts(&dc, &info);
    EXPECT_EQ(s.normalFont.get(), first);  // a second call keeps the first set
    EXPECT_EQ(s.thinPen->GetWidth(), 3);
    // Both steps are negative, so the smaller value is the longer move: a bold line takes more
    // room than a normal one.
    EXPECT_LT(s.boldStep, s.normalStep);
    EXPECT_LT(s.normalStep, -150);
    EXPECT_EQ(s.page.vmiddle, -5976);
    EXPECT_EQ(s.page.hmiddle, 7343);
    SelectPrintBox(3);
    // Box 3 starts 45 twips beyond the page middle in both directions: 7343 + 45 = 7388 and -5976
    // - 45 = -6021.
    EXPECT_EQ(s.box.left, 7388);
    EXPECT_EQ(s.box.top, -6021);
    // An index beyond the four boxes leaves the left edge at the value box 3 gave it.
    SelectPrintBox(7);
    EXPECT_EQ(s.box.left, 7388);
    DeletePrintFonts(&dc, &info);
    EXPECT_EQ(s.begun, 0);
    EXPECT_FALSE(s.normalFont || s.boldFont || s.thinPen);
}

TEST_F(PageHeaderTest, SwitchesAndSourcesOfTheHeaderLines)
{
    struct Case {
        const char* name;
        int printHeader, showDateTime, showPageNums, batch;
        std::vector<std::string> top;  // texts above the page top
        bool pageNumber;
    };
    // The batch switch decides which pair of lines is printed. The date is off in all three cases,
    // so the banner appears without one.
    const Case cases[] = {
        {"all off", 0, 0, 0, 0, {}, false},
        {"profile lines", 1, 0, 1, 0, {"Profile A", "Profile B"}, true},
        {"batch report lines", 1, 0, 0, 1, {"Report A", "Report B"}, false},
    };
    for (const Case& c : cases) {
        dc.Clear();
        source.settings = {};
        source.settings.printHeader = c.printHeader;
        source.settings.showDateTime = c.showDateTime;
        source.settings.showPageNums = c.showPageNums;
        source.settings.printingReport = c.batch;
        source.settings.headerLineA = "Profile A";
        source.settings.headerLineB = "Profile B";
        source.settings.reportHeaderLineA = "Report A";
        source.settings.reportHeaderLineB = "Report B";
        info.m_nCurPage = 2;
        EXPECT_EQ(PrintWellDataPageHeader(&dc, &info), 1);
        std::vector<std::string> top;
        // Keeps the texts within half an inch (720 twips) of the page top; the banner and page
        // number at -11277 fall outside.
        for (const auto& t : dc.Texts())
            if (t.y > -720)
                top.push_back(t.text);
        EXPECT_EQ(top, c.top) << c.name;
        const auto* banner = dc.FindText(kBanner);
        ASSERT_NE(banner, nullptr) << c.name;
        EXPECT_EQ(banner->x, 0);
        EXPECT_EQ(banner->y, -11277);
        const auto* page = dc.FindText("Page 2");
        EXPECT_EQ(page != nullptr, c.pageNumber) << c.name;
        if (page) {
            EXPECT_EQ(page->x, 13607);
            EXPECT_EQ(page->y, -11277);
        }
        if (c.top.size() == 2) {
            // The second header line sits one bold step below y = 0.
            EXPECT_EQ(dc.FindText(c.top[1])->y, GetWellDataPrintState().boldStep);
        }
    }
}

TEST_F(PageHeaderTest, EmptyHeaderLinesPrintNothingAndTheDateFollowsTheBanner)
{
    source.settings.printHeader = 1;
    // A format with just the year keeps the expected text stable between the two readings of the
    // clock. Date and page number are not switched on here, so the test relies on both being on by
    // default.
    source.settings.dateTimeFormat = "%Y";
    const std::string year = CTime::GetCurrentTime().Format("%Y");
    PrintWellDataPageHeader(&dc, &info);
    ASSERT_EQ(dc.Texts().size(), 2u);  // banner and page number
    // The date is joined directly to the banner, whose trailing blanks provide the gap.
    EXPECT_EQ(dc.Texts()[0].text, kBanner + year);
    EXPECT_EQ(dc.Texts()[1].text, "Page 1");
}

TEST_F(PageHeaderTest, SamplePageToPdfAndPng)
{
    source.settings.headerLineA = "Permian field office";
    source.settings.headerLineB = "Base well file";
    // CreatePrintFonts keeps an existing set, so the one made in SetUp must go first or the job
    // would draw with fonts made for another device context.
    DeletePrintFonts(&dc, &info);

    struct Page : CPrintJob::Client {
        void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
        {
            dc->SetMapMode(MM_TWIPS);
            CreatePrintFonts(dc, info);
        }
        void OnPrepareDC(CDC* dc, CPrintInfo*) override { dc->SetMapMode(MM_TWIPS); }
        void OnPrint(CDC* dc, CPrintInfo* info) override { DrawSamplePage(dc, info); }
        void OnEndPrinting(CDC* dc, CPrintInfo* info) override { DeletePrintFonts(dc, info); }
    } page;
    const std::string pdf = testsupport::OutputDir() + "/welldata_sample_page.pdf";
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(page, pdf, true, &error), 1) << error;
    EXPECT_GT(files::Size(pdf), 1000);

    // The same page on a 10.5 x 8 inch image at 100 dpi, recorded as it is drawn.
    QImage image(1050, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 100 dots per inch times 39.37 inches per metre gives 3937; 1050 by 800 pixels is then 10.5
    // by 8 inches.
    image.setDotsPerMeterX(3937);  // 100 dpi
    image.setDotsPerMeterY(3937);
    QPainter painter(&image);
    CRecordingDC screen(&painter);
    screen.SetMapMode(MM_TWIPS);
    // The print job deleted its set in OnEndPrinting, so this call makes a new one for the image.
    CreatePrintFonts(&screen, &info);
    DrawSamplePage(&screen, &info);
    // Painting must be finished before the image is saved and its pixels are read.
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/welldata_sample_page.png")));
    EXPECT_EQ(screen.ShapesOf(CRecordingDC::ShapeKind::Rectangle).size(), 4u);
    // The box frames are inked where the quadrants put them: the left edge of box 1 at
    // 7388 twips = 513 pixels, from 50 to 412 pixels down.
    int inked = 0;
    // The 340 rows scanned lie well inside the edge's extent, and more than 300 must be dark,
    // which leaves room for a few lighter pixels.
    for (int y = 60; y < 400; ++y)
        inked += qGray(image.pixel(513, y)) < 160;
    EXPECT_GT(inked, 300);
}
