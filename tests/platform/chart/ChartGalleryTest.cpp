// One chart per feature of the kit, drawn to PNGs under test-output/chart/ for a person to
// look at, and the print mode: black pens and the report font, straight into a printer's page
// and through the metafile stand-in.
#include "platform/chart/ChartColor.h"
#include "platform/chart/QCDynData.h"
#include "platform/chart/QCGraphWnd.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/datetime/CTime.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include "support/PictureCheck.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fill x and y before calling Make, because it hands over their pointers as they are at that
// moment. The count comes from x alone, so y must be at least as long.
struct Series {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> data;
    void Make() { data = std::make_unique<QCStaticData>(x.data(), y.data(), static_cast<int32_t>(x.size())); }
};

// The graph's picture, which must show more than its background and frame, and the plots of the
// kit colours named (each drawn somewhere in the picture).
void Save(const QCGraphWnd& graph, const std::string& dir, const char* name, std::initializer_list<int> plotted = {},
          int w = 800, int h = 500)
{
    // A blank chart would still render and save, so the picture must hold at least four colours
    // before it counts as drawn.
    const QImage image = graph.RenderImage(w, h);
    EXPECT_GE(uitest::ColoursIn(image, image.rect()), 4) << name;
    // With an empty list this loop checks nothing, which suits charts whose curve shares colour 0
    // with the axes and could not be told from them.
    for (int colour : plotted)
        EXPECT_TRUE(uitest::HasColour(image, ChartColor(colour))) << name << ": no plot of colour " << colour;
    // A failed ASSERT leaves this helper but not the calling test, so the remaining charts are
    // still drawn.
    ASSERT_TRUE(image.save(QString::fromStdString(dir + "/" + name + ".png"))) << name;
}

// Common start for most gallery charts. Attributes act on what is added after them: the text
// attributes have to come before the title, and the line attributes at the end are the pen the
// caller's axes start with.
void Frame(QCGraphWnd& g, const std::string& title)
{
    g.SetPlotArea(0.11, 0.1, 0.9, 0.85, 16119285);
    g.SetTextAttributes(0, "Arial", 9, 0);
    g.GraphTitle(title);
    g.SetLineAttributes(0, 1, 0);
}

// A build-up: pressure change and its derivative over four decades of time.
void LogLog(QCGraphWnd& g, Series& dp, Series& der)
{
    Frame(g, "Log-log diagnostic");
    for (int i = 0; i <= 60; ++i) {
        // Fifteen points to a decade: i = 0 gives 0.01, i = 15 gives 0.1 and i = 60 gives 100. The
        // divisor must stay a double, since integer division would put fifteen points on the same
        // time.
        const double t = 0.01 * std::pow(10.0, i / 15.0);
        dp.x.push_back(t);
        der.x.push_back(t);
        // Runs from about 4 at t = 0.01 to about 170 at t = 100, which keeps the curve inside the
        // 1 to 1000 log scale.
        dp.y.push_back(120.0 * t / (t + 0.3) + 25.0 * std::log10(1.0 + t));
        // The first term is t times the slope of 120t / (t + 0.3). It peaks at t = 0.3 with 36 *
        // 0.3 / 0.36 = 30, so the hump tops out at 41. The 11 stands close to the late slope of
        // the log term, 25 / ln 10 = 10.9.
        der.y.push_back(std::max(1.5, 120.0 * 0.3 * t / ((t + 0.3) * (t + 0.3)) + 11.0));
    }
    dp.Make();
    der.Make();
    // Both lower bounds have to be above zero on log scales. The bounds give four decades across
    // and three up.
    g.ScalePlotArea(0.01, 1.0, 100.0, 1000.0, QCScaleType::Log, QCScaleType::Log);
    g.SetAxesIntercepts(0.01, 1.0);
    QCAxis* x = g.LogAxis(1, 0);
    QCAxis* y = g.LogAxis(1, 1);
    // The grid takes the pen set just before it. The pen is put back after the two grids so that
    // later items don't inherit the grid's look.
    g.SetLineAttributes(2, 0, 23);
    g.Grid(x, 0);
    g.Grid(y, 0);
    g.SetLineAttributes(0, 1, 0);
    g.AxisLabels(x, 0, 0, -1, 0, nullptr);
    g.AxisLabels(y, 1, 0, -1, 0, nullptr);
    g.AxisTitle(x, 0, "Elapsed time (hr)");
    g.AxisTitle(y, 1, "Pressure change and derivative (psi)");
    // The graph gets raw pointers, and the caller owns both Series, so the points are still there
    // when the picture is rendered after this function returns. Colours 1 and 4 are the ones the
    // caller asks Save to find.
    g.PlotMarkers(dp.data.get(), 1, 6, 1, 1, 0);
    g.PlotMarkers(der.data.get(), 4, 7, 4, 4, 0);
}

} // namespace

TEST(ChartGallery, OneChartPerFeature)
{
    const std::string dir = testsupport::SharedDir("chart");

    {
        QCGraphWnd g;
        Series dp, der;
        LogLog(g, dp, der);
        Save(g, dir, "loglog_derivative", {1, 4});
    }
    {
        // Semilog (Horner-like): pressure against log time with a fitted straight line.
        QCGraphWnd g;
        Frame(g, "Semilog with fitted line");
        Series s;
        for (int i = 0; i < 40; ++i) {
            // Times fall from 10,000 at i = 0 to about 1.26 at i = 39, ten points to a decade, so
            // the points run from left to right on the reversed axis.
            const double t = std::pow(10.0, 4.0 - i / 10.0);
            s.x.push_back(t);
            // A straight line in log10(t) with the first eight points pulled down: by 30 at i = 0,
            // by 15 at i = 4 and by nothing from i = 8 on.
            s.y.push_back(1850.0 - 62.0 * std::log10(t) + (i < 8 ? -30.0 * (8 - i) / 8.0 : 0.0));
        }
        s.Make();
        g.ScalePlotArea(1e4, 1500.0, 1.0, 1900.0, QCScaleType::Log, QCScaleType::Linear); // time runs to the left
        // With the time axis reversed, 1e4 is the left edge, so the value axis still stands on the
        // left.
        g.SetAxesIntercepts(1e4, 1500.0);
        QCAxis* x = g.LogAxis(1, 0);
        QCAxis* y = g.LinearAxis(0.0, 1, 1);
        g.SetLineAttributes(2, 0, 23);
        g.Grid(y, 0);
        g.SetLineAttributes(0, 1, 0);
        g.SetLogLabels(g.AxisLabels(x, 0, 0, -1, 0, nullptr), QCLogLabels::OneTwoFive);
        g.AxisLabels(y, 1, 0, -1, 0, nullptr);
        g.AxisTitle(x, 0, "Horner time ratio");
        g.AxisTitle(y, 1, "Pressure (psia)");
        g.PlotMarkers(s.data.get(), 2, 6, 2, 2, 0);
        g.SetLineAttributes(0, 2, 4);
        // The end points come from the formula of the data, 1602 at t = 1e4 and 1850 at t = 1, so
        // the points from i = 8 on lie on this line and the earlier ones drop below it.
        g.AddLine(x, y, 1e4, 1850.0 - 62.0 * 4, 1.0, 1850.0);
        g.SetTextAttributes(4, "Arial", 9, 1);
        g.AddText(x, y, "m = 62.0 psi/cycle", 3.0, 1820.0, 2, 0);
        Save(g, dir, "semilog_fit", {2});
    }
    {
        // Two value scales: tubing pressure on the left, the acoustic signal on the right.
        QCGraphWnd g;
        Frame(g, "Two value scales");
        Series p, a;
        for (int i = 0; i < 2000; ++i) {
            p.x.push_back(i * 0.05);
            // Swings between 230 and 410, inside the 0 to 500 scale on the left.
            p.y.push_back(320.0 + 90.0 * std::sin(i * 0.004));
            a.x.push_back(i * 0.05);
            // A burst centred on sample 900, which is 45 seconds. Its envelope falls to 1/e after
            // 200 samples, or 10 seconds, and its height of 0.6 fits the -1 to 1 scale on the
            // right.
            a.y.push_back(0.6 * std::sin(i * 0.3) * std::exp(-((i - 900) * (i - 900)) / 40000.0));
        }
        p.Make();
        a.Make();
        g.ScalePlotArea(0.0, 0.0, 100.0, 500.0);
        g.SetAxesIntercepts(0.0, 0.0);
        QCAxis* x = g.LinearAxis(10.0, 1, 0);
        QCAxis* left = g.LinearAxis(0.0, 1, 1);
        g.AxisLabels(x, 0, 0, 0, 0, nullptr);
        g.AxisLabels(left, 1, 0, 0, 0, nullptr);
        g.AxisTitle(x, 0, "Time (sec)");
        g.AxisTitle(left, 1, "Tubing (psi)");
        g.PlotLine(p.data.get(), 2, 1);
        // The second scale must come after the left axis and the tubing curve have been added,
        // because those belong to 0 to 500. What follows is read against -1 to 1 over the same
        // time span.
        g.ScalePlotArea(0.0, -1.0, 100.0, 1.0);
        // Crossing at x = 100, the end of the time scale, puts the second value axis on the right
        // edge.
        g.SetAxesIntercepts(100.0, -1.0);
        QCAxis* right = g.LinearAxis(0.5, 1, 1);
        g.AxisLabels(right, 2, 0, 1, 0, nullptr);
        g.AxisTitle(right, 2, "Acoustic (V)");
        g.PlotLine(a.data.get(), 0, 1);
        // Only the tubing curve's colour is looked for. The acoustic curve uses colour 0 like the
        // axes, so finding that colour would prove nothing about it.
        Save(g, dir, "two_y_scales", {2});
    }
    {
        // A shot trace with the collar-window and zoom bands, time labels, collar ticks below
        // the trace and the vertical amplitude label.
        QCGraphWnd g;
        // The plot ends at 0.80 of the height, which leaves room under the trace for the collar
        // ticks and their numbers.
        g.SetPlotArea(0.06, 0.08, 0.99, 0.80, 15);
        g.SetTextAttributes(0, "Arial", 8, 0);
        Series t;
        // Samples per second. The x values are sample numbers, so 6000 of them make 12 seconds.
        const double rate = 500.0;
        for (int i = 0; i < 6000; ++i) {
            double v = 0.002 * std::sin(i * 0.9) * std::exp(-i / 4000.0);
            if (i > 500 && i < 560)
                v += 0.01 * std::sin((i - 500) * 0.4);
            if (i > 4200 && i < 4300)
                v += 0.006 * std::sin((i - 4200) * 0.3);
            // Small bumps every 180 samples, from 720 to 3420, the same spacing as the collar
            // ticks drawn below.
            if (i % 180 == 0 && i > 600 && i < 3600)
                v += 0.003;
            t.x.push_back(i);
            t.y.push_back(v);
        }
        t.Make();
        // The range of 0.024 is what the fixed text "24.0 mV" states. Change the text too if these
        // limits change.
        const double max = 0.012, min = -0.012, range = max - min;
        g.ScalePlotArea(0.0, min, 6000.0, max);
        // Zero is the middle of the value scale, so the time axis runs through the centre of the
        // trace.
        g.SetAxesIntercepts(0.0, 0.0);
        QCAxis* x = g.LinearAxis(6000.0, 1, 0);
        QCAxis* y = g.LinearAxis(range, 1, 1);
        g.SetAxisOption(x, 0);
        g.SetAxisOption(y, 0);
        // Bands are given by two opposite corners in data units: this one covers samples 900 to
        // 2700, or 1.8 to 5.4 seconds, over the full height.
        g.AddBand(x, y, 900.0, max, 2700.0, min, 16);
        g.AddBand(x, y, 4000.0, max, 4500.0, min, 17);
        g.SetLineAttributes(2, 0, 16);
        // One line per second: k * rate turns seconds into sample numbers. The last is k = 11 at
        // 5500, since 12 would fall on the end of the scale.
        for (int k = 0; k * rate < 6000.0; ++k) {
            g.AddLine(x, y, k * rate, min, k * rate, max);
            g.AddText(x, y, std::to_string(k), k * rate, max, 14, 0);
        }
        g.AddText(x, y, "Sec", 0.0, max, 8, 0);
        g.AddText(x, y, "Explosion", 0.0, min, 8, 0);
        // The rotation is in tenths of a degree, so 900 makes the text read upwards.
        g.AddText(x, y, "24.0 mV", 0.0, 0.0, 14, 900);
        g.SetLineAttributes(0, 0, 0);
        g.PlotLine(t.data.get(), 0, 1);
        g.SetLineAttributes(1, 0, 0);
        g.AddLine(x, y, 4210.0, min, 4210.0, max);
        g.AddText(x, y, "-LL", 4210.0, max, 0, 0);
        g.SetLineAttributes(0, 1, 0);
        for (int k = 0; k < 10; ++k) {
            const double cx = 1000.0 + k * 180.0;
            // The tick starts at the bottom of the scale and goes down to -0.0144, outside the
            // plot area. The ten ticks stand at 1000 to 2620, all within the first band.
            g.AddLine(x, y, cx, min, cx, min - range / 10);
            g.AddText(x, y, " " + std::to_string(k + 1), cx, min - range / 10, 8, 0);
        }
        g.AddText(x, y, "Collars", 1000.0, min - range / 10, 10, 0);
        Save(g, dir, "shot_trace_bands", {}, 900, 420);
    }
    {
        // The dial meter of the battery check.
        QCGraphWnd g;
        g.SetPlotArea(0.0, 0.0, 1.0, 1.0, 15);
        g.SetTextAttributes(0, "Arial", 10, 0);
        // A ring with room for 16 values. The five equal readings of 12.6 lie within the meter's
        // 10.0 to 15.5, and the text below repeats that reading as a fixed string.
        QCDynData needle(16);
        const double v[] = {12.6, 12.6, 12.6, 12.6, 12.6};
        needle.Append(v, 5);
        g.DialMeter(&needle, 10.0, 15.5, 1.0, 1, 0.5, 0.5, 0.7, 200, 450, 4, 0.15);
        // Page texts are placed by fractions of the window, not by data coordinates: here half way
        // across and 0.8 of the way down.
        g.AddPageText("12.60 V", 0.5, 0.8, 6, 0);
        Save(g, dir, "dial_meter", {}, 360, 360);
    }
    {
        // A strip chart over two hours with clock-time labels.
        QCGraphWnd g;
        Frame(g, "Casing pressure");
        Series s;
        // The end is included: 721 points 10 seconds apart reach exactly 7200 seconds, the right
        // edge of the scale.
        for (int i = 0; i <= 720; ++i) {
            s.x.push_back(i * 10.0);
            // Rises from 140 to about 347 at i = 720, with a ripple of 3 either way, so it stays
            // below the upper limit of 400.
            s.y.push_back(140.0 + 0.004 * i * i / 10.0 + 3.0 * std::sin(i * 0.2));
        }
        s.Make();
        g.ScalePlotArea(0.0, 100.0, 7200.0, 400.0);
        g.SetAxesIntercepts(0.0, 100.0);
        QCAxis* x = g.LinearAxis(0.0, 0, 0);
        QCAxis* y = g.LinearAxis(0.0, 0, 1);
        g.SetMinorTicks(x, 2);
        // The x values are seconds since the start, and the last argument is the clock time at x =
        // 0. The two hours therefore read from 13:45 to 15:45.
        g.SetLabelFormat(g.AxisLabels(x, 0, 0, -1, 0, nullptr), QCLabelFormat::Clock,
                         static_cast<double>(CTime(2026, 5, 6, 13, 45, 0).GetTime()));
        g.AxisLabels(y, 1, 0, -1, 0, nullptr);
        g.AxisTitle(x, 0, "Time of day");
        g.AxisTitle(y, 1, "Pressure (psig)");
        g.SetLineAttributes(0, 2, 1);
        g.PlotLine(s.data.get(), 1, 2);
        Save(g, dir, "clock_strip", {1});
    }
    // Looks at the files themselves once more, since a failed save inside Save does not stop the
    // test.
    for (const char* name :
         {"loglog_derivative", "semilog_fit", "two_y_scales", "shot_trace_bands", "dial_meter", "clock_strip"})
        EXPECT_GT(std::filesystem::file_size(dir + "/" + name + ".png"), 3000u) << name;
}

namespace {

// A device that draws nothing and records the pens and fonts it was handed.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QString text;
        QFont font;
        QColor colour;
    };
    std::vector<Text> texts;
    std::vector<QColor> pens;

    // Claiming all features makes QPainter hand its calls over as they are, rather than emulate
    // what an engine says it cannot do.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Qt flags just the parts of the state that changed, so the last pen and font are kept here
    // for the draw calls that follow.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen)
            m_pen = s.pen();
        if (s.state() & DirtyFont)
            m_font = s.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Text is drawn in the pen's colour, so the current pen is what tells the colour of the text.
    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        texts.push_back({item.text(), item.font(), m_pen.color()});
    }
    void drawLines(const QLineF*, int) override { Pen(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { Pen(); }
    void drawRects(const QRectF*, int) override { Pen(); }
    void drawEllipse(const QRectF&) override { Pen(); }
    void drawPath(const QPainterPath&) override { Pen(); }
    Type type() const override { return User; }

private:
    // Shapes without an outline are left out, so plain fills don't show up among the pens. One
    // entry is made per draw call, however many lines or rectangles it holds.
    void Pen()
    {
        if (m_pen.style() != Qt::NoPen)
            pens.push_back(m_pen.color());
    }
    QPen m_pen;
    QFont m_font;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingEngine engine;
    // Qt asks for a writable engine from a const method, hence the cast. The engine is a member of
    // the device, so its records can still be read after the painter has ended.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    // Describes a page of 16000 by 11000 units at 1440 to the inch, large enough for the 14400 by
    // 9000 chart. With this resolution one unit is one twip.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 16000;
        case PdmHeight: return 11000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 1000;
        }
    }
};

// A coloured chart in print mode: a red line, a blue marker plot, a coloured text, a grey grid.
struct PrintChart {
    QCGraphWnd g;
    Series s;
    PrintChart()
    {
        g.SetPlotArea(0.1, 0.1, 0.95, 0.85, 16119285);
        // Font, size and colour all differ from what the print check expects, so the check can
        // pass only if print mode replaces them.
        g.SetTextAttributes(4, "Courier", 8, 2);
        g.GraphTitle("Print copy");
        for (int i = 0; i < 50; ++i) {
            s.x.push_back(i);
            s.y.push_back(std::sin(i * 0.2));
        }
        s.Make();
        g.ScalePlotArea(0.0, -1.0, 50.0, 1.0);
        g.SetAxesIntercepts(0.0, -1.0);
        g.SetLineAttributes(0, 1, 9);
        QCAxis* x = g.LinearAxis(10.0, 1, 0);
        QCAxis* y = g.LinearAxis(0.5, 1, 1);
        g.SetLineAttributes(0, 0, 13158600); // a light grey grid stays grey
        g.Grid(y, 0);
        g.AxisLabels(x, 0, 0, 0, 0, nullptr);
        g.AxisLabels(y, 1, 0, 1, 0, nullptr);
        g.SetLineAttributes(0, 2, 4);
        g.PlotLine(s.data.get(), 12, 2);
        g.PlotMarkers(s.data.get(), 1, 5, 9, 9, 0);
        g.AddText(x, y, "kick", 25.0, 0.5, 0, 0);
        // Print mode is switched on after everything has been added, so it has to take hold when
        // the chart is drawn and not when its parts are created.
        g.SetOutputMode(kChartOutputPrint);
        g.SetPrintTextSize(10);
    }
};

void ExpectBlackWithReportFont(const RecordingEngine& e, const char* route)
{
    // Without these two checks an empty recording would pass, because the loops below would have
    // nothing to look at.
    ASSERT_FALSE(e.texts.empty()) << route;
    ASSERT_FALSE(e.pens.empty()) << route;
    for (const auto& t : e.texts) {
        EXPECT_EQ(t.font.family(), "Arial") << route << " " << t.text.toStdString();
        EXPECT_TRUE(t.font.bold()) << route;
        EXPECT_FALSE(t.font.italic()) << route;
        EXPECT_EQ(t.font.pixelSize(), 200) << route; // 10 points at 1440 units an inch
        EXPECT_EQ(t.colour, QColor(Qt::black)) << route;
    }
    // The one colour allowed besides black is the grid's: 13158600 is 200 in each of red, green
    // and blue.
    for (const QColor& c : e.pens)
        EXPECT_TRUE(c == QColor(Qt::black) || c == QColor(200, 200, 200)) << route << " " << c.name().toStdString();
}

} // namespace

TEST(ChartPrint, BlackPensAndTheReportFontOnEveryRoute)
{
    PrintChart chart;
    const CRect rect{0, 0, 14400, 9000}; // 10 x 6.25 inches

    // Straight into a printer's painter.
    {
        RecordingDevice device;
        QPainter painter(&device);
        CRecordingDC dc(&painter);
        ASSERT_TRUE(chart.g.RenderTo(&dc, rect));
        painter.end();
        ExpectBlackWithReportFont(device.engine, "painter");
    }
    // Into the metafile stand-in, then played back on a page.
    {
        CMetaFileDC recorder;
        ASSERT_TRUE(recorder.Create(rect.right, rect.bottom));
        // The order matters: Create sets the size, RenderTo records, and Close ends the recording
        // and gives the metafile to play.
        ASSERT_TRUE(chart.g.RenderTo(&recorder, rect));
        const CEnhMetaFile meta = recorder.Close();
        ASSERT_FALSE(meta.IsEmpty());
        RecordingDevice device;
        QPainter painter(&device);
        CRecordingDC page(&painter);
        // Played into a rectangle of the size it was recorded at, so nothing is scaled and the
        // font must again come out at 200 units.
        page.PlayMetaFile(meta, rect);
        painter.end();
        ExpectBlackWithReportFont(device.engine, "metafile");
        EXPECT_EQ(page.ShapesOf(CRecordingDC::ShapeKind::MetaFile).size(), 1u);
    }
    // A context without a painter cannot take the chart.
    CRecordingDC measuring;
    EXPECT_FALSE(chart.g.RenderTo(&measuring, rect));
}

TEST(ChartPrint, PrintedPageToPdfAndPng)
{
    PrintChart chart;
    struct Page : CPrintJob::Client {
        const QCGraphWnd* graph = nullptr;
        // MM_TWIPS counts 1440 units to the inch with y growing upwards, which is why the
        // rectangle in OnPrint goes down the page in negative numbers. It starts half an inch from
        // the corner and is 9.5 by 5.5 inches.
        void OnPrepareDC(CDC* dc, CPrintInfo*) override { dc->SetMapMode(MM_TWIPS); }
        void OnPrint(CDC* dc, CPrintInfo*) override { graph->RenderTo(dc, CRect{720, -720, 14400, -8640}); }
    } page;
    page.graph = &chart.g;
    const std::string dir = testsupport::OutputDir() + "/chart";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(page, dir + "/print_page.pdf", true, &error), 1) << error;
    EXPECT_GT(std::filesystem::file_size(dir + "/print_page.pdf"), 1000u);

    // The same page on a 10.5 x 8 inch image at 100 dpi.
    QImage image(1050, 800, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and any left over would spoil the colour counts below.
    image.fill(Qt::white);
    // 3937 dots a metre are 100 to the inch. The chart's right edge at 14400 twips then falls on
    // pixel 1000 and its bottom at 8640 on pixel 600, both inside the image.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    QPainter painter(&image);
    CRecordingDC dc(&painter);
    // The mapping mode has to be set before the page is drawn. Neither method uses its CPrintInfo,
    // so null will do.
    page.OnPrepareDC(&dc, nullptr);
    page.OnPrint(&dc, nullptr);
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(dir + "/print_page.png")));
    // Ink only in black and grey: no red line, no blue markers, no coloured plot background.
    int dark = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Greys have a saturation of 0, and the limit of 40 out of 255 tolerates a faint tint.
            coloured += c.saturation() > 40;
            dark += c.value() < 80;
        }
    EXPECT_EQ(coloured, 0);
    // A blank page would also have no coloured pixels, so a minimum of dark ones is required.
    EXPECT_GT(dark, 2000);
}

TEST(ChartGallery, ADenseLineShowsEachPixelColumnsLowestAndHighestValueAndNothingBeyond)
{
    // 300,000 points of noise under a slow envelope, with two lone spikes, drawn 2 px wide
    // across about 900 pixel columns: each column must reach its points' highest and lowest
    // values, and no ink may stray past what the column and its neighbours hold.
    constexpr int n = 300000;
    Series s;
    s.x.resize(n);
    s.y.resize(n);
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same noise on every
        // run.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits are scaled to 0 up to 1 and then stretched to -1 up to 1. The envelope
        // of 0.3 to 1.0 keeps the noise within 1, well short of the spikes at 3 and -3.
        const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        s.x[static_cast<size_t>(i)] = i;
        s.y[static_cast<size_t>(i)] = (0.3 + 0.7 * std::fabs(std::sin(i / 40000.0))) * noise;
    }
    s.y[123457] = 3.0;
    s.y[250001] = -3.0;
    s.Make();
    QCGraphWnd g;
    Frame(g, "A dense line");
    g.ScalePlotArea(0.0, -4.0, n - 1.0, 4.0);
    g.SetAxesIntercepts(0.0, -4.0);
    QCAxis* x = g.LinearAxis(50000.0, 1, 0);
    QCAxis* y = g.LinearAxis(1.0, 1, 1);
    g.AxisLabels(x, 0, 0, 0, 0, nullptr);
    g.AxisLabels(y, 1, 0, 0, 0, nullptr);
    g.PlotLine(s.data.get(), 4, 2);
    const QImage image = g.RenderImage(1000, 560);
    const std::string dir = testsupport::SharedDir("chart");
    ASSERT_TRUE(image.save(QString::fromStdString(dir + "/dense_line.png")));

    const QRectF plot = g.GetPlotRect();
    const QColor ink = ChartColor(4);
    // Adds up the differences of the three channels. A sum under 60 accepts slightly blended
    // pixels but not the pale fringe of the line.
    const auto isInk = [&](int px, int py) {
        const QColor c = image.pixelColor(px, py);
        return std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 60;
    };
    // The pixel rows of a column's highest and lowest point (rows grow downwards).
    const auto rowOf = [&](double v) { return plot.top() + (4.0 - v) / 8.0 * plot.height(); };
    const auto columnRows = [&](int px, double& top, double& bottom) {
        // The plot spans 0.11 to 0.9 of 1000 pixels, so about 380 points share each of its 790
        // columns.
        const double perPixel = (n - 1) / plot.width();
        // Rounding up for the first index and down for the last takes just the points inside the
        // column. The clamps keep both indices within the arrays at the plot's edges.
        const int first = std::max(0, static_cast<int>(std::ceil((px - plot.left()) * perPixel)));
        const int last = std::min(n - 1, static_cast<int>(std::floor((px + 1 - plot.left()) * perPixel)));
        const auto [lo, hi] = std::minmax_element(s.y.begin() + first, s.y.begin() + last + 1);
        top = rowOf(*hi);
        bottom = rowOf(*lo);
    };
    int checked = 0, spikesReached = 0;
    for (int px = static_cast<int>(plot.left()) + 3; px < static_cast<int>(plot.right()) - 3; ++px) {
        int drawnTop = -1, drawnBottom = -1;
        for (int py = static_cast<int>(plot.top()) - 3; py <= static_cast<int>(plot.bottom()) + 3; ++py)
            if (isInk(px, py)) {
                // The first inked row is kept while the bottom is overwritten each time, so the
                // two end as the extremes of the column.
                drawnTop = drawnTop < 0 ? py : drawnTop;
                drawnBottom = py;
            }
        ASSERT_GE(drawnTop, 0) << "column " << px;
        // The near values start at opposite extremes so that the first neighbour read replaces
        // them.
        double top = 0, bottom = 0, nearTop = 1e9, nearBottom = -1e9;
        columnRows(px, top, bottom);
        // The line is 2 pixels wide and joins points across column borders, so ink from the
        // columns on either side is legitimate here.
        for (int k = px - 1; k <= px + 1; ++k) {
            double t = 0, b = 0;
            columnRows(k, t, b);
            nearTop = std::min(nearTop, t);
            nearBottom = std::max(nearBottom, b);
        }
        EXPECT_LE(drawnTop, top + 1.5) << "column " << px << " misses its highest point";
        EXPECT_GE(drawnBottom, bottom - 1.5) << "column " << px << " misses its lowest point";
        EXPECT_GE(drawnTop, nearTop - 2.5) << "column " << px << " drawn above its neighbours' points";
        EXPECT_LE(drawnBottom, nearBottom + 2.5) << "column " << px << " drawn below its neighbours' points";
        // Only a spike can count: noise of at most 1 stays around row 213 or lower down, while a
        // value of 3 lies near row 108.
        spikesReached += drawnTop <= rowOf(3.0) + 1.5 || drawnBottom >= rowOf(-3.0) - 1.5;
        ++checked;
    }
    // Leaving out 3 pixels at each side of the plot, about 784 columns should be checked. The
    // lower bound catches a plot area that came out too small.
    EXPECT_GT(checked, 700);
    EXPECT_GE(spikesReached, 2);  // both lone spikes stand out
}
