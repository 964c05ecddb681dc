/*
 * Shows a timed note with a small animation drawn in code. The constructor registers the clip,
 * OnInitDialog lays the animation over a placeholder and starts the close timer, and the timer
 * message ends the dialog through OnCancel. OnOK and OnCancel both stop the animation and the
 * timer before the base class closes the dialog.
 */
#include "app/dialogs/CFileSaveProgressDlg.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// Must stay at 2 or more, because DrawSaveFrame divides by kClipFrames - 1.
constexpr int kClipFrames = 16;

// A sheet of paper travels along an arc into an open folder.
void DrawSaveFrame(QPainter& p, const QRect& area, int frame)
{
    // The picture is laid out on a 32 by 32 grid, scaled to the shorter side and centred: an area
    // of 64 by 48 gives s = 1.5 and a picture of 48 by 48.
    const qreal s = std::min(area.width(), area.height()) / 32.0;
    p.save();
    p.translate(area.center().x() - 16 * s, area.center().y() - 16 * s);
    p.scale(s, s);
    const QColor folderBack(0xD8, 0xA8, 0x40), folderFront(0xF0, 0xC8, 0x60);
    // Folder, back part with its tab.
    QPainterPath back;
    back.moveTo(18, 14);
    back.lineTo(22, 14);
    back.lineTo(24, 16);
    back.lineTo(31, 16);
    back.lineTo(31, 30);
    back.lineTo(18, 30);
    back.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x60, 0x20), 0.6));
    p.setBrush(folderBack);
    p.drawPath(back);
    // The sheet: from the left, up and over, down into the folder.
    const qreal t = frame / qreal(kClipFrames - 1);
    // t runs from 0 to 1 over the frames. The sheet starts at (1, 14) and ends at (21, 22); t =
    // 0.5 gives (11, 4), because the parabola lifts it by 14 while the linear term has lowered it
    // by 4.
    const qreal x = 1 + t * 20;
    const qreal y = 14 - 14 * (1 - (2 * t - 1) * (2 * t - 1)) + t * 8;
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.6));
    p.drawRect(QRectF(x, y, 8, 10));
    p.setPen(QPen(QColor(0x60, 0x80, 0xC0), 0.6));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(x + 1.5, y + 3 + 2 * line), QPointF(x + 6.5, y + 3 + 2 * line));
    // Folder front, over the sheet once it has gone in.
    p.setPen(QPen(QColor(0x80, 0x60, 0x20), 0.6));
    p.setBrush(folderFront);
    p.drawPolygon(QPolygonF({QPointF(17, 20), QPointF(30, 20), QPointF(31, 30), QPointF(18, 30)}));
    p.restore();
}

void RegisterClip()
{
    // The initialiser of a local static runs once, so further dialogs do not add the clip again.
    static const bool done = [] {
        CAnimateCtrl::AddClip(CFileSaveProgressDlg::IDR_SAVE_CLIP, {kClipFrames, 60, DrawSaveFrame});
        return true;
    }();
    (void)done;
}

} // namespace

DialogTemplate CFileSaveProgressDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Saving file(s)...";
    t.cx = 180;
    t.cy = 48;
    t.items = {
        {IDC_PLACEHOLDER, DialogItemKind::Static, "", 0, 10, 8, 32, 32},
        {-1, DialogItemKind::Static, "Saving data file(s)...", 0, 52, 20, 120, 10},
    };
    return t;
}

CFileSaveProgressDlg::CFileSaveProgressDlg(CWnd* parent)
    : CDialog(MakeTemplate(), parent)
{
    // Has to happen before OnInitDialog opens the clip by its ID.
    RegisterClip();
}

BOOL CFileSaveProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(IDC_PLACEHOLDER)) {
        const CRect client = placeholder->GetClientRect();
        // The animation is created as a child of the dialog, so the placeholder's corner is mapped
        // to dialog coordinates. A corner at (15, 12) with a 48 by 48 client area gives the
        // rectangle 15, 12, 63, 60.
        const QPoint origin = placeholder->GetWidget()->mapTo(GetWidget(), QPoint(0, 0));
        m_animateRect = {origin.x(), origin.y(), origin.x() + client.Width(),
                         origin.y() + client.Height()};
        m_animate.Create(m_animateStyle, m_animateRect, this, IDC_ANIMATION);
        // Both controls cover the same area, so the animation is raised above the placeholder.
        m_animate.GetWidget()->raise();
        (void)m_animate.Open(IDR_SAVE_CLIP);  // without its clip the note still shows
        m_animate.Play(0, ACS_LASTFRAME, ACS_REPEATFOREVER);
    }
    m_timer = SetTimer(kCloseTimer, m_displayMs);
    return TRUE;
}

LRESULT CFileSaveProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kCloseTimer) {
        m_animate.Stop();
        // A timer repeats until it is killed; OnCancel kills it, so the note is closed by one
        // tick.
        OnCancel();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CFileSaveProgressDlg::OnOK()
{
    m_animate.Stop();
    // Without this, a tick after an early close could cancel a dialog that has already ended.
    KillTimer(kCloseTimer);
    m_timer = 0;
    CDialog::OnOK();
}

void CFileSaveProgressDlg::OnCancel()
{
    m_animate.Stop();
    KillTimer(kCloseTimer);
    m_timer = 0;
    CDialog::OnCancel();
}
