/*
 * Draws two schematic pumping-unit pictures into a metafile and paints a metafile in a picture
 * control. Load records one drawing on a fixed 400 by 280 canvas: it sets the background and the
 * letter font, then hands the DC to one of the two geometry routines. These share helpers for
 * ground, beam, crank and dimensions, all using hard-coded canvas coordinates with y growing
 * downward and the ground at y = 250. Helpers that select their own pen or font put the old one
 * back, so later steps can rely on the DC's state.
 */
#include "welleditor/pumplib/CUnitDiagram.h"

#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CFont.h"

#include <QPainter>

namespace {

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// A dimension: a thin line between two points with its letter beside the middle.
void Dimension(CDC& dc, int x1, int y1, int x2, int y2, const char* letter, int dx, int dy)
{
    CPen pen(PS_DASH, 1, RGB(0, 0, 160));
    CPen* old = dc.SelectObject(&pen);
    Line(dc, x1, y1, x2, y2);
    // The pen is a local, so it must leave the DC before it is destroyed at the end of the
    // function.
    dc.SelectObject(old);
    dc.SetTextColor(RGB(0, 0, 160));
    // dx and dy shift the letter from the midpoint. The conventional A line runs from (42, 32) to
    // (200, 32), so its letter goes to (121 - 4, 32 - 16) = (117, 16).
    dc.TextOut((x1 + x2) / 2 + dx, (y1 + y2) / 2 + dy, letter);
    dc.SetTextColor(RGB(0, 0, 0));
}

// The dimension letters in a font that reads at 100 %.
void LetterFont(CDC& dc, CFont& font)
{
    font.CreateFont(15, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    // The font stays selected on return, so the caller must keep it alive until drawing ends.
    dc.SelectObject(&font);
}

void Bearing(CDC& dc, int x, int y) { dc.Ellipse(x - 5, y - 5, x + 5, y + 5); }

void Ground(CDC& dc)
{
    CPen pen(PS_SOLID, 2, RGB(90, 90, 90));
    CPen* old = dc.SelectObject(&pen);
    Line(dc, 10, 250, 390, 250);
    // Hatch strokes start at x = 15, 30 and so on up to 375, each slanting down to the left.
    for (int x = 15; x < 390; x += 15)
        Line(dc, x, 250, x - 8, 258);
    dc.SelectObject(old);
}

// The beam with the horsehead at its front (left) end and the polished rod below it.
void BeamAndHead(CDC& dc, int frontX, int rearX, int y)
{
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.Rectangle(frontX, y - 5, rearX, y + 5);
    // The head is a closed outline whose front face lies 18 left of frontX; the rod hangs from
    // that face, so the two offsets must change together.
    dc.MoveTo(frontX, y - 25);
    dc.LineTo(frontX - 18, y - 10);
    dc.LineTo(frontX - 18, y + 25);
    dc.LineTo(frontX, y + 30);
    dc.LineTo(frontX, y - 25);
    // Restored here so that the rod and wellhead get the DC's thinner default pen.
    dc.SelectObject(old);
    Line(dc, frontX - 18, y + 25, frontX - 18, 250);  // bridle and polished rod
    dc.Rectangle(frontX - 28, 236, frontX - 8, 250);   // wellhead
}

void Crank(CDC& dc, int cx, int cy, int px, int py)
{
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.Rectangle(cx - 28, cy + 8, cx + 28, 250);  // gearbox
    Line(dc, cx, cy, px, py);                      // crank arm
    dc.Ellipse(px - 12, py - 12, px + 12, py + 12);  // counterweight end
    dc.SelectObject(old);
    Bearing(dc, cx, cy);
}

void Title(CDC& dc, const char* text)
{
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    CFont* old = dc.SelectObject(&font);
    // Placed below the ground hatching, which ends at y = 258.
    dc.TextOut(12, 261, text);
    dc.SelectObject(old);
}

void DrawConventional(CDC& dc)
{
    Title(dc, "Conventional geometry");
    Ground(dc);
    const int saddleX = 200, saddleY = 70;   // centre bearing on the samson post
    const int frontX = 60, rearX = 300;      // horsehead and equalizer ends
    const int crankX = 300, crankY = 195;    // crank shaft
    const int pinX = 322, pinY = 168;        // crank pin
    BeamAndHead(dc, frontX, rearX, saddleY);
    {
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        Line(dc, saddleX, saddleY, saddleX - 40, 250);  // samson post
        Line(dc, saddleX, saddleY, saddleX + 40, 250);
        Line(dc, rearX, saddleY, pinX, pinY);           // pitman
        dc.SelectObject(old);
    }
    Bearing(dc, saddleX, saddleY);
    Bearing(dc, rearX, saddleY);
    Crank(dc, crankX, crankY, pinX, pinY);
    // A starts at frontX - 18, the rod's line, not at the end of the beam.
    Dimension(dc, frontX - 18, saddleY - 38, saddleX, saddleY - 38, "A", -4, -16);
    Dimension(dc, saddleX, saddleY - 22, rearX, saddleY - 22, "C", -4, -16);
    // Shifted 8 to the right so that the dashed line runs beside the pitman instead of over it.
    Dimension(dc, rearX + 8, saddleY, pinX + 8, pinY, "P", 8, -6);
    // R lies exactly on the crank arm, so it has to be drawn after Crank to show.
    Dimension(dc, crankX, crankY, pinX, pinY, "R", 10, 2);
    Dimension(dc, saddleX, crankY + 30, crankX, crankY + 30, "I", -4, 2);
    Dimension(dc, saddleX, saddleY, crankX, crankY, "K", -22, 0);
}

void DrawMarkII(CDC& dc)
{
    Title(dc, "Mark II geometry");
    Ground(dc);
    const int fulcrumX = 330, fulcrumY = 70;  // the beam turns at its rear end
    const int frontX = 60;
    const int joinX = 200;                    // equalizer between head and fulcrum
    const int crankX = 175, crankY = 195;
    const int pinX = 150, pinY = 172;
    BeamAndHead(dc, frontX, fulcrumX, fulcrumY);
    {
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        Line(dc, fulcrumX, fulcrumY, fulcrumX - 30, 250);  // samson post at the rear
        Line(dc, fulcrumX, fulcrumY, fulcrumX + 30, 250);
        Line(dc, joinX, fulcrumY, pinX, pinY);             // pitman
        dc.SelectObject(old);
    }
    Bearing(dc, fulcrumX, fulcrumY);
    Bearing(dc, joinX, fulcrumY);
    Crank(dc, crankX, crankY, pinX, pinY);
    // A and C both end at the fulcrum here and overlap in x (42 to 330 and 200 to 330), so they
    // are kept apart by height, at y = 32 and 48.
    Dimension(dc, frontX - 18, fulcrumY - 38, fulcrumX, fulcrumY - 38, "A", -4, -16);
    Dimension(dc, joinX, fulcrumY - 22, fulcrumX, fulcrumY - 22, "C", -4, -16);
    Dimension(dc, joinX - 10, fulcrumY, pinX - 10, pinY, "P", -16, -6);
    Dimension(dc, crankX, crankY, pinX, pinY, "R", -16, 4);
    Dimension(dc, crankX, crankY + 30, fulcrumX, crankY + 30, "I", -4, 2);
    Dimension(dc, fulcrumX, fulcrumY, crankX, crankY, "K", 8, 4);
}

}  // namespace

CEnhMetaFile CUnitDiagram::Load(int resource)
{
    if (resource != kConventional && resource != kMarkII)
        return {};
    CMetaFileDC dc;
    if (!dc.Create(kWidth, kHeight))
        return {};
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(CRect{0, 0, kWidth, kHeight}, &white);
    CFont letters;
    LetterFont(dc, letters);
    // Keeps the text from painting a background box over lines already drawn.
    dc.SetBkMode(TRANSPARENT);
    if (resource == kMarkII)
        DrawMarkII(dc);
    else
        DrawConventional(dc);
    // The recording is closed while the letter font still exists, since locals are destroyed only
    // after the return value is made.
    return dc.Close();
}

void CMetaFilePicture::SetMetaFile(CEnhMetaFile metaFile)
{
    m_metaFile = std::move(metaFile);
    // Requests a repaint, as replacing the member alone would leave the old picture on screen.
    Invalidate();
}

bool CMetaFilePicture::OnPaint(QPainter& painter)
{
    const CRect r = GetClientRect();
    // Clears the whole client area first, so an empty metafile shows as a plain white box.
    painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
    if (!m_metaFile.IsEmpty())
        m_metaFile.Play(painter, QRectF(r.left, r.top, r.Width(), r.Height()), false);
    return true;
}
