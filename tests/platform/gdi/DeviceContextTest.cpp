// The drawing layer: twips mapping, fonts and measures, the recording context, metafiles
// and the print loop to PDF.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QPainter>

#include <vector>

#include <gtest/gtest.h>

namespace {

// Dark pixels in a part of an image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

CFont* MakeFont(CFont& font, int height, int weight, const char* face = "Times New Roman")
{
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_ROMAN, face);
    return &font;
}

} // namespace

TEST(DeviceContext, TwipsMapYGrowsUpwardsFromThePainterOrigin)
{
    CDC dc(nullptr, 144.0, 144.0);  // one device unit = 10 twips
    EXPECT_EQ(dc.SetMapMode(MM_TWIPS), MM_TEXT);
    EXPECT_EQ(dc.LPtoDP(1440, -720), QPointF(144, 72));
    const QRectF box = dc.LPtoDP(CRect{0, -720, 7298, -5931});
    EXPECT_DOUBLE_EQ(box.top(), 72.0);
    EXPECT_DOUBLE_EQ(box.bottom(), 593.1);
    EXPECT_EQ(dc.DPtoLP(QPointF(100, 50)).y, -500);
    EXPECT_EQ(dc.SetMapMode(99), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
}

TEST(DeviceContext, FontMeasuresFollowTheHeightAsked)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont small, big;
    dc.SelectObject(MakeFont(small, -150, FW_NORMAL));
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // A 7.5 point serif face: a cell a little taller than the character height.
    EXPECT_GT(tm.tmHeight, 150);
    EXPECT_LT(tm.tmHeight, 200);
    const CSize a = dc.GetTextExtent("Static BHP");
    dc.SelectObject(MakeFont(big, -300, FW_NORMAL));
    const CSize b = dc.GetTextExtent("Static BHP");
    EXPECT_NEAR(b.cx, 2 * a.cx, 4);
    EXPECT_GT(a.cx, 0);
    // Bold is wider; a missing face falls back to an installed look-alike.
    CFont bold;
    dc.SelectObject(MakeFont(bold, -300, FW_BOLD));
    EXPECT_GT(dc.GetTextExtent("Static BHP").cx, b.cx);
    EXPECT_FALSE(CFont::ResolveFace("Times New Roman", FF_ROMAN).isEmpty());
    EXPECT_NE(CFont::ResolveFace("No Such Face", FF_MODERN), QString());
}

TEST(DeviceContext, SelectReturnsThePreviousObjectAndDeletedFontsStayDrawable)
{
    CRecordingDC dc;
    auto font = std::make_unique<CFont>();
    CFont* original = dc.SelectObject(MakeFont(*font, -200, FW_BOLD));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(dc.SelectObject(original), font.get());
    dc.SelectObject(font.get());
    font.reset();  // deleted while selected
    dc.TextOut(0, 0, "still");
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0].font.lfHeight, -200);
    EXPECT_EQ(dc.Texts()[0].font.lfFaceName, "Times New Roman");
}

TEST(DeviceContext, RecordsTextsShapesAndRestoresState)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    const int saved = dc.SaveDC();
    dc.SetTextAlign(TA_RIGHT);
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 22, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.TextOut(1800, -900, "12.5");
    dc.Rectangle(0, -720, 7298, -5931);
    dc.MoveTo(10, -10);
    dc.LineTo(100, -10);
    CBrush black(RGB(0, 0, 0));
    dc.FillRect(CRect{0, -100, 10080, -200}, &black);
    CRect area{0, -6000, 7000, -11000};
    dc.DrawText("wrapped words", area, DT_CENTER | DT_WORDBREAK);
    ASSERT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    const auto* t = dc.FindText("12.5");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 1800);
    EXPECT_EQ(t->y, -900);
    EXPECT_EQ(t->align, TA_RIGHT);
    EXPECT_EQ(t->bkMode, TRANSPARENT);
    const auto* w = dc.FindText("wrapped words");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inRect);
    EXPECT_EQ(w->rect.bottom, -11000);
    const auto rects = dc.ShapesOf(CRecordingDC::ShapeKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].penWidth, 22);
    EXPECT_EQ(rects[0].rect.bottom, -5931);
    const auto lines = dc.ShapesOf(CRecordingDC::ShapeKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect.left, 10);
    EXPECT_EQ(lines[0].rect.right, 100);
    ASSERT_EQ(dc.ShapesOf(CRecordingDC::ShapeKind::Fill).size(), 1u);
    EXPECT_FALSE(dc.RestoreDC(saved));  // already restored
}

TEST(DeviceContext, TextLandsWhereTheAlignmentPutsIt)
{
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter, 144.0, 144.0);
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    dc.SelectObject(MakeFont(font, -200, FW_BOLD, "Arial"));
    dc.TextOut(0, 0, "LEFT");
    dc.SetTextAlign(TA_RIGHT);
    dc.TextOut(6000, -1000, "RIGHT");
    painter.end();
    EXPECT_GT(DarkPixels(image, QRect(0, 0, 60, 25)), 20);
    EXPECT_GT(DarkPixels(image, QRect(530, 100, 70, 25)), 20);
    EXPECT_EQ(DarkPixels(image, QRect(300, 0, 300, 90)), 0);
    EXPECT_EQ(DarkPixels(image, QRect(0, 60, 300, 140)), 0);
}

TEST(DeviceContext, MetaFilePlaysScaledIntoARectangleWithOrWithoutBitmaps)
{
    CMetaFileDC mdc;
    ASSERT_TRUE(mdc.Create(3600, 1800));
    EXPECT_FALSE(mdc.Create(10, 10));
    QImage stripes(8, 8, QImage::Format_RGB32);
    stripes.fill(Qt::black);
    mdc.GetPainter()->drawImage(QRectF(0, 0, 1800, 1800), stripes);  // a bitmap background
    CPen pen(PS_SOLID, 60, RGB(0, 0, 0));
    mdc.SelectObject(&pen);
    mdc.MoveTo(1800, 900);
    mdc.LineTo(3600, 900);
    const CEnhMetaFile mf = mdc.Close();
    ASSERT_FALSE(mf.IsEmpty());
    EXPECT_TRUE(mdc.Close().IsEmpty());

    for (bool skip : {false, true}) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter, 100.0, 100.0);
        dc.SetMapMode(MM_TWIPS);
        // 1440 x 720 twips = 100 x 50 pixels at (100, 50).
        EXPECT_TRUE(dc.PlayMetaFile(mf, CRect{1440, -720, 2880, -1440}, skip));
        painter.end();
        EXPECT_GT(DarkPixels(image, QRect(160, 72, 30, 6)), 20) << skip;  // the line, right half
        EXPECT_EQ(DarkPixels(image, QRect(100, 50, 50, 50)) > 1000, !skip) << skip;
        EXPECT_EQ(DarkPixels(image, QRect(205, 0, 195, 200)), 0);  // clipped to the rectangle
    }
}

namespace {

class TwoPages : public CPrintJob::Client {
public:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(2);
        return 1;
    }
    void OnPrepareDC(CDC* dc, CPrintInfo*) override { dc->SetMapMode(MM_TWIPS); }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        pages.push_back(info->m_nCurPage);
        rect = info->m_rectDraw;
        dc->TextOut(0, -720, "Page text");
    }
    std::vector<UINT> pages;
    CRect rect;
};

} // namespace

TEST(PrintJob, PdfOfTwoLandscapePages)
{
    const std::string path = testsupport::FreshDir("gdi") + "/two_pages.pdf";
    TwoPages client;
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(client, path, true, &error), 1) << error;
    EXPECT_EQ(client.pages, (std::vector<UINT>{1, 2}));
    // Letter landscape less quarter-inch margins: 10.5 x 8 inches, y downwards negative.
    EXPECT_EQ(client.rect.left, 0);
    EXPECT_EQ(client.rect.top, 0);
    EXPECT_NEAR(client.rect.right, 15120, 2);
    EXPECT_NEAR(client.rect.bottom, -11520, 2);
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

TEST(PrintJob, CancelledJobLeavesNoFileAndAScriptedPrintDialogDoesNotOpen)
{
    struct Refuses : TwoPages {
        BOOL OnPreparePrinting(CPrintInfo*) override { return 0; }
    } refuses;
    const std::string path = testsupport::FreshDir("gdi_cancel") + "/none.pdf";
    EXPECT_EQ(CPrintJob::PrintToPdf(refuses, path, true), 0);
    EXPECT_FALSE(files::Exists(path));

    UiScript script;
    TwoPages client;
    EXPECT_EQ(CPrintJob::PrintToPrinter(client, nullptr, true), 0);
    EXPECT_TRUE(client.pages.empty());
    EXPECT_EQ(CPrintJob::PrintPreview(refuses, nullptr, true), 0) << "a job that refuses shows no preview";
    EXPECT_TRUE(script.Previews().empty());
}

TEST(PrintJob, AScriptedPreviewDrawsItsPagesForTheScriptAndCloses)
{
    UiScript script;
    TwoPages client;
    std::vector<QImage> seen;
    int counted = 0;
    script.QueuePreview([&](UiScript::ShownPreview& preview) {
        counted = preview.PageCount();
        for (int page = 1; page <= 3; ++page)
            seen.push_back(preview.PageImage(page));
    });
    EXPECT_EQ(CPrintJob::PrintPreview(client, nullptr, true), 1);
    EXPECT_EQ(script.Previews(), (std::vector<int>{2}));
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(client.pages, (std::vector<UINT>{1, 2}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].isNull()) << "there is no third page";
    for (int page = 0; page < 2; ++page) {
        // The page's text, a half inch down at the left, shows as dark pixels there (the
        // page's shadow lies along its right and bottom edges).
        const QImage& image = seen[page];
        EXPECT_GT(image.width(), 600);
        const QRect text(image.width() / 20, image.height() / 12, image.width() * 3 / 10, image.height() / 8);
        EXPECT_GT(DarkPixels(image, text), 20) << "page " << page + 1;
    }
    EXPECT_TRUE(seen[0].save(QString::fromStdString(testsupport::FreshDir("gdi_preview") + "/preview_page1.png")));

    // Without a handler the preview still opens, draws and closes.
    TwoPages again;
    EXPECT_EQ(CPrintJob::PrintPreview(again, nullptr, false), 1);
    EXPECT_EQ(again.pages, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(script.Previews(), (std::vector<int>{2, 2}));
}

TEST(DeviceContext, EllipseIsFilledInsideItsBoxAndRecorded)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CRecordingDC dc(&painter);
    CBrush blue(RGB(0, 0, 255));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    dc.SelectObject(&blue);
    dc.SelectObject(&pen);
    dc.Ellipse(20, 40, 120, 100);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(70, 70)), QColor(0, 0, 255)) << "the middle";
    EXPECT_EQ(QColor(image.pixel(24, 44)), QColor(Qt::white)) << "the box's corner lies outside";
    EXPECT_EQ(QColor(image.pixel(130, 70)), QColor(Qt::white));
    const auto ellipses = dc.ShapesOf(CRecordingDC::ShapeKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].rect.right, 120);
    EXPECT_EQ(ellipses[0].rect.bottom, 100);
    EXPECT_EQ(ellipses[0].penWidth, 2);
    EXPECT_EQ(ellipses[0].brushColor, RGB(0, 0, 255));
}
