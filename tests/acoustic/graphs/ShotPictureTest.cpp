// The synthetic shot drawn as the trace graph will show it: the trace, the shot start, the
// kick and every tenth counted collar, to PNGs a person looks at.
#include "../ShotFixture.h"

#include "support/PictureCheck.h"
#include "support/TestOutput.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace acoustictest;

namespace {

// Where the drawing put the markers a person looks for, in image columns.
struct Drawn {
    QImage image;
    int shotStartX = 0, kickX = 0;
};

// The checks at the end search the picture for these same colours, so drawing and test stay in
// step when one is changed.
const QColor kTrace(0, 0, 160), kShotStart(0, 140, 0), kKick(200, 0, 0), kCollar(160, 0, 160);

// Draws the stretch around the shot and the kick in layers: frame and zero line, second marks,
// trace, the two markers, then the collar ticks along the bottom. Later layers cover earlier ones.
// The image is returned with the columns of the shot start and the kick, so the caller can look
// for the markers where they were really drawn.
Drawn DrawShot(const CQFTestAnalysis& a, const std::string& title)
{
    // These margins leave a plot of 1400 - 70 - 20 = 1310 by 520 - 40 - 60 = 420 pixels. The
    // test's search rectangles hold the same numbers and have to change with them.
    const int w = 1400, h = 520, left = 70, right = 20, top = 40, bottom = 60;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    const auto& t = a.m_Trace;
    // Shows 500 samples before the shot and 1500 after the kick. The limits at 0 and n - 1 keep
    // the drawing loop inside the trace when either lies near an end.
    const int first = std::max(0, a.m_Kick.shotStart - 500);
    const int last = std::min(t.n - 1, a.m_Kick.kick + 1500);
    const double span = 0.02;  // volts each side: the echoes, with the pulse clipped
    // Maps sample first to column 70 and sample last to column 1380. The index is a double, so the
    // division is not cut to whole numbers, and last must be greater than first.
    auto X = [&](double i) { return left + (i - first) / (last - first) * (w - left - right); };
    // Image rows grow downwards, so +0.02 V lands on row 40, 0 on row 250 and -0.02 on row 460.
    // Larger values are clamped to the frame.
    auto Y = [&](double v) { return top + (0.5 - std::clamp(v, -span, span) / (2.0 * span)) * (h - top - bottom); };
    p.setPen(QColor(200, 200, 200));
    p.drawRect(left, top, w - left - right, h - top - bottom);
    p.drawLine(QPointF(left, Y(0.0)), QPointF(w - right, Y(0.0)));
    p.setPen(Qt::black);
    for (int s = 0; s * 1000 <= last - first; ++s) {
        const double x = X(a.m_Kick.shotStart + s * t.rate);
        // Seconds count from the shot start, which lies to the right of the first sample, so the
        // last marks of the loop can fall outside the frame.
        if (x < left || x > w - right)
            continue;
        p.drawLine(QPointF(x, h - bottom), QPointF(x, h - bottom + 6));
        p.drawText(QPointF(x - 8, h - bottom + 22), QString::number(s));
    }
    p.drawText(QPointF(w / 2 - 120, h - 12), "seconds after the shot");
    p.drawText(QPointF(left, 24), QString::fromStdString(title));
    p.drawText(QPointF(6, Y(span) + 5), QString::number(span, 'g', 2) + " V");
    p.drawText(QPointF(6, Y(-span) + 5), QString::number(-span, 'g', 2) + " V");
    // The samples are gathered into one path and stroked once, which joins them into a continuous
    // line.
    QPainterPath trace;
    for (int i = first; i <= last; ++i) {
        const QPointF pt(X(i), Y(t.x[static_cast<size_t>(i)]));
        if (i == first)
            trace.moveTo(pt);
        else
            trace.lineTo(pt);
    }
    p.setPen(QPen(kTrace, 1.0));
    p.drawPath(trace);
    // Draws with the X used for the trace, so a marker sits on its sample. The label stays in the
    // top rows, away from the rows the test searches.
    auto marker = [&](double i, QColor colour, const QString& label) {
        p.setPen(QPen(colour, 2.0, Qt::DashLine));
        p.drawLine(QPointF(X(i), top), QPointF(X(i), h - bottom));
        p.drawText(QPointF(X(i) + 4, top + 16), label);
    };
    marker(a.m_Kick.shotStart, kShotStart, "shot start");
    marker(a.m_Kick.kick, kKick, "kick");
    p.setPen(QPen(kCollar, 1.5));
    const auto& c = a.m_Collars;
    for (size_t k = 0; k < c.markerPos.size(); ++k) {
        // Collar positions count in steps of four samples, so they are multiplied by 4 to fit the
        // trace's index: position 100 is sample 400.
        const double x = X(4.0 * c.markerPos[k]);
        // A value above 0 marks every tenth collar. Those get a tick of 30 pixels instead of 10
        // and, except for the first, their number.
        const bool tenth = c.markerValue[k] > 0.0;
        p.drawLine(QPointF(x, h - bottom), QPointF(x, h - bottom - (tenth ? 30 : 10)));
        if (tenth && k > 0)
            p.drawText(QPointF(x - 10, h - bottom - 34), QString::number(static_cast<int>(k)));
    }
    // Ends painting before the image is copied into the result, so no painter is still active on
    // it.
    p.end();
    return {image, static_cast<int>(std::lround(X(a.m_Kick.shotStart))), static_cast<int>(std::lround(X(a.m_Kick.kick)))};
}

} // namespace

TEST_F(ShotFixture, SyntheticShotsDrawToPictures)
{
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "acoustic";
    // Succeeds without complaint if the folder is already there, so repeated runs write over the
    // same pictures.
    std::filesystem::create_directories(dir);
    for (bool implosion : {false, true}) {
        CQFTestAnalysis& a = Make(implosion);
        ASSERT_EQ(a.Calculate(1), 1);
        char title[200];
        std::snprintf(title, sizeof title,
                      "%s gun: L = 32.5 ft, v = 1180 ft/s, D = 3900 ft  ->  %d collars counted, %.2f joints/s, %.0f ft, %.0f ft/s",
                      implosion ? "Implosion" : "Explosion", a.m_Collars.count, a.m_Depth.jointsPerSecond,
                      a.m_Depth.md, a.m_Depth.velocity);
        const std::string path = (dir / (implosion ? "shot_implosion.png" : "shot_explosion.png")).string();
        // What the picture shows: the echo of the liquid where the shot put it, 120 joints
        // of 32.5 ft down, found by the collars counted at 1180 ft/s.
        EXPECT_NEAR(a.m_Kick.kick, CShotGenerator(shot).LiquidEchoIndex(), 5.0);
        // 120 × 32.5 = 3900. The tolerance of 25 ft is less than one joint, so a count that is off
        // by a whole joint does not pass.
        EXPECT_NEAR(a.m_Depth.md, 3900.0, 25.0);
        EXPECT_NEAR(a.m_Depth.velocity, 1180.0, 10.0);
        EXPECT_GT(a.m_Collars.count, 100);
        const Drawn drawn = DrawShot(a, title);
        EXPECT_TRUE(drawn.image.save(QString::fromStdString(path)));
        const QImage& image = drawn.image;
        EXPECT_TRUE(uitest::HasColour(image, kTrace, 24, QRect(70, 40, 1310, 420))) << "the trace";
        EXPECT_TRUE(uitest::HasColour(image, kCollar, 24, QRect(70, 420, 1310, 40))) << "the collar ticks";
        // Looks only at the marker's column and one to each side, over 300 rows. The line is
        // dashed, so the tall strip is needed to be sure of meeting a dash.
        EXPECT_TRUE(uitest::HasColour(image, kShotStart, 24, QRect(drawn.shotStartX - 1, 100, 3, 300))) << "the shot start";
        EXPECT_TRUE(uitest::HasColour(image, kKick, 24, QRect(drawn.kickX - 1, 100, 3, 300))) << "the kick";
        EXPECT_LT(drawn.shotStartX, drawn.kickX);
    }
}
