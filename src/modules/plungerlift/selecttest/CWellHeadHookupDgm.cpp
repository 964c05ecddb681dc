/*
 * Draws the wellhead with the gas gun and the transducers' serial number plates, scaled to the
 * window. ComputeLayout turns the analysis's hookup and channel switches into pixel rectangles and
 * label texts, and Paint draws from that result: wellhead first, then gun, then plates with their
 * text. The shapes are drawn in fixed coordinates of their own, and DrawScaled fits each into its
 * rectangle. The layout is worked out anew on every paint, so a changed hookup appears at the next
 * repaint.
 */
#include "modules/plungerlift/selecttest/CWellHeadHookupDgm.h"

#include "model/test/CSensor.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

constexpr int kPlateWidth = 100, kPlateHeight = 21;

// The cast drops the fraction: 183 at a scale of 0.5 gives 91, not 92.
int Scaled(int v, double scale) { return static_cast<int>(v * scale); }

QRectF ToQ(const CRect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

// The drawings, in their own coordinates (each scaled into its rectangle).

// Wellhead, 504 × 368: the casing head, the tubing string up to the lubricator, the flow line
// to the right, the casing valve on the left, on a pale ground.
void DrawWellhead(QPainter& p)
{
    // Later shapes cover earlier ones, so the order matters: ground, pipes, then the valves on top
    // of their pipes.
    p.fillRect(QRectF(0, 0, 504, 368), QColor(236, 240, 244));
    p.fillRect(QRectF(0, 330, 504, 38), QColor(170, 150, 120));
    const QColor steel(120, 128, 140), dark(70, 76, 86);
    p.setPen(QPen(dark, 2));
    p.setBrush(steel);
    p.drawRect(QRectF(180, 250, 150, 80));    // casing head
    p.drawRect(QRectF(160, 240, 190, 14));    // flange
    p.drawRect(QRectF(230, 60, 50, 190));     // tubing string above the head
    p.drawRect(QRectF(215, 20, 80, 44));      // lubricator
    p.drawRect(QRectF(280, 110, 200, 22));    // flow line
    p.drawRect(QRectF(60, 275, 120, 20));     // casing outlet
    p.setBrush(QColor(200, 60, 50));
    // Centred on the pipe: 96 + 25 and 110 + 11 both give y = 121.
    p.drawEllipse(QRectF(370, 96, 50, 50));   // motor valve on the flow line
    p.drawEllipse(QRectF(90, 262, 44, 44));   // casing valve
    p.setPen(QPen(dark, 1));
    p.setFont(QFont("DejaVu Sans", 11));
    p.drawText(QRectF(300, 140, 200, 20), Qt::AlignLeft, "Flow line");
    p.drawText(QRectF(190, 300, 140, 20), Qt::AlignCenter, "Casing head");
    p.drawText(QRectF(300, 30, 150, 20), Qt::AlignLeft, "Lubricator");
}

// The acoustic gun: a body with its gauge and the connecting nipple on the right.
void DrawGun(QPainter& p, double w, double h, bool large)
{
    const QColor body(60, 90, 150), dark(30, 40, 70);
    p.setPen(QPen(dark, 2));
    p.setBrush(body);
    // All parts are fractions of w and h, so one routine serves both gun sizes. With w = 183 the
    // body ends near 146, overlapping the nipple that starts near 137 and reaches 181.
    p.drawRoundedRect(QRectF(w * 0.05, h * 0.25, w * 0.7, h * 0.5), 6, 6);
    p.setBrush(QColor(220, 220, 220));
    p.drawEllipse(QRectF(w * 0.12, h * 0.05, h * 0.35, h * 0.35));  // gauge
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(w * 0.75, h * 0.4, w * 0.24, h * 0.2));       // nipple
    if (large) {
        p.setBrush(QColor(200, 170, 60));
        p.drawRect(QRectF(w * 0.3, h * 0.75, w * 0.25, h * 0.22));  // gas chamber of the remote gun
    }
}

// A label plate: a dark bevelled plate the serial number is written on.
void DrawPlate(QPainter& p, double w, double h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(80, 80, 90));
    g.setColorAt(1, QColor(30, 30, 40));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(g);
    // The half-pixel inset keeps the 1-wide outline wholly inside the plate, since a pen is
    // centred on its path.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
}

void DrawScaled(QPainter& p, const CRect& r, double sourceW, double sourceH, const std::function<void(QPainter&)>& draw)
{
    // An empty rectangle would give a zero or negative scale, so nothing is drawn.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    p.save();
    p.translate(r.left, r.top);
    // Each axis has its own scale, so a picture is stretched when the window's proportions differ.
    // The save and restore around it keep the scaling from reaching the next drawing.
    p.scale(r.Width() / sourceW, r.Height() / sourceH);
    draw(p);
    p.restore();
}

std::string Lower(std::string s)
{
    // Taking the character as unsigned char matters because tolower is undefined for negative
    // values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// The three pointers are kept as they are and read at each paint, so the objects must outlive this
// drawing; each of them may be null.
CWellHeadHookupDgm::CWellHeadHookupDgm(CPLiftTestAnalysis* analysis, CSensor* tubingSensor, CSensor* casingSensor)
    : m_pAnalysis(analysis), m_pTubingSensor(tubingSensor), m_pCasingSensor(casingSensor)
{
}

CWellHeadHookupDgm::Layout CWellHeadHookupDgm::ComputeLayout(int width, int height) const
{
    Layout out;
    out.client = {0, 0, width, height};
    // Without an analysis only the client rectangle is set, and Paint then draws just the
    // wellhead.
    if (!m_pAnalysis)
        return out;
    const double hs = width / static_cast<double>(kPictureWidth);
    const double vs = height / static_cast<double>(kPictureHeight);
    const int hookup = m_pAnalysis->m_nHookup;
    // The gun serial number decides the size in either case of letters: "WG12" gives the large
    // gun. Without a tubing sensor the small one is used.
    out.largeGun = m_pTubingSensor && Lower(m_pTubingSensor->GetGunSerialNo()).find("wg") != std::string::npos;
    // Any other hookup value leaves the gun rectangle unset, so no gun is drawn.
    if (hookup == CPLiftTestAnalysis::kGunOnTubing || hookup == CPLiftTestAnalysis::kGunOnCasing) {
        const int w = Scaled(out.largeGun ? 187 : 183, hs);
        const int h = Scaled(out.largeGun ? 127 : 77, vs);
        const bool tubing = hookup == CPLiftTestAnalysis::kGunOnTubing;
        const int right = Scaled(tubing ? 325 : 290, hs);
        const int top = Scaled(tubing ? (out.largeGun ? 11 : 36) : (out.largeGun ? 140 : 165), vs);
        // The gun is placed by its right edge, where the nipple is, so both sizes meet the
        // wellhead at the same x. At scale 1 the small gun on the tubing spans 142 to 325 across
        // and 36 to 113 down.
        out.gun = CRect{right - w, top, right, top + h};
    }
    const int plateW = Scaled(kPlateWidth, hs);
    const int plateH = Scaled(kPlateHeight, vs);
    auto plate = [&](int top, int fixedLeft, bool besideGun) {
        // A plate beside the gun ends 2 pixels left of it: with the gun at 142 and a width of 100
        // it starts at 40. This reads out.gun, so the gun must be placed first and besideGun
        // passed only when it is set.
        const int left = besideGun ? out.gun->left - 2 - plateW : Scaled(fixedLeft, hs);
        return CRect{left, Scaled(top, vs), left + plateW, Scaled(top, vs) + plateH};
    };
    if (m_pAnalysis->m_bTubingOn) {
        out.tubingPlate = plate(65, 227, out.gun && hookup == CPLiftTestAnalysis::kGunOnTubing);
        // The plate depends on the channel being switched on, not on a sensor being there; a
        // missing sensor shows as "Undefined".
        out.tubingLabel = m_pTubingSensor ? m_pTubingSensor->GetSerialNumber() : "Undefined";
    }
    if (m_pAnalysis->m_bCasingOn) {
        out.casingPlate = plate(194, 190, out.gun && hookup == CPLiftTestAnalysis::kGunOnCasing);
        out.casingLabel = m_pCasingSensor ? m_pCasingSensor->GetSerialNumber() : "Undefined";
    }
    return out;
}

void CWellHeadHookupDgm::Paint(QPainter& painter, int width, int height) const
{
    const Layout layout = ComputeLayout(width, height);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawScaled(painter, layout.client, kPictureWidth, kPictureHeight, DrawWellhead);
    if (layout.gun) {
        // These sizes must match the ones in ComputeLayout, or the gun would be drawn distorted in
        // its rectangle.
        const double w = layout.largeGun ? 187 : 183, h = layout.largeGun ? 127 : 77;
        DrawScaled(painter, *layout.gun, w, h, [&](QPainter& p) { DrawGun(p, w, h, layout.largeGun); });
    }
    for (const auto& [plate, text] : {std::pair{layout.tubingPlate, layout.tubingLabel},
                                      std::pair{layout.casingPlate, layout.casingLabel}}) {
        // A channel that is switched off has no plate, and its empty label is skipped with it.
        if (!plate)
            continue;
        DrawScaled(painter, *plate, kPlateWidth, kPlateHeight, [](QPainter& p) { DrawPlate(p, kPlateWidth, kPlateHeight); });
        DrawLabel(painter, text, *plate);
    }
}

void CWellHeadHookupDgm::DrawLabel(QPainter& painter, const std::string& text, const CRect& plate)
{
    // The font is slightly lower than the plate: a height of 21 gives 21 - 1 = 20 pixels. A pixel
    // size must be above zero, hence the check that follows.
    const int height = plate.Height() - static_cast<int>(plate.Height() * 0.05);
    if (height <= 0)
        return;
    QFont font("Times New Roman");
    font.setPixelSize(height);
    font.setWeight(QFont::Light);
    font.setItalic(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(220, 220, 220));
    // Shifting both edges by 17 starts the text 17 pixels in; this margin is not scaled with the
    // window.
    const QRectF area = ToQ(CRect{plate.left + 17, plate.top, plate.right + 17, plate.bottom});
    // The measured rectangle grows with the text, so a long serial number is not cut off at the
    // edge of the area.
    const QRectF measured = painter.boundingRect(area, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    painter.drawText(measured, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    painter.restore();
}

bool CWellHeadHookupDgm::OnPaint(QPainter& painter)
{
    const CRect r = GetClientRect();
    Paint(painter, r.Width(), r.Height());
    return true;
}
