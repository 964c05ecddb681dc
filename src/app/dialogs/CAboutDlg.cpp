#include "app/dialogs/CAboutDlg.h"

#include "platform/core/BuildStamp.h"
#include "platform/ui/desktop/ShellOpen.h"
#include "platform/ui/resources/StringTable.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kClipFrames = 16;

// A pumping unit rocking through one stroke.
void DrawAboutFrame(QPainter& p, const QRect& r, int frame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, QColor(235, 240, 245));
    const double w = r.width();
    const double h = r.height();
    const QPointF pivot(r.left() + w * 0.5, r.top() + h * 0.35);
    const double angle = 0.35 * std::sin(2 * M_PI * frame / kClipFrames);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.drawLine(QPointF(pivot.x(), r.bottom() - 4.0), pivot);           // samson post
    p.drawLine(QPointF(r.left() + 4.0, r.bottom() - 3.0), QPointF(r.right() - 4.0, r.bottom() - 3.0));
    const double half = w * 0.38;
    const QPointF head(pivot.x() - half * std::cos(angle), pivot.y() - half * std::sin(angle));
    const QPointF tail(pivot.x() + half * std::cos(angle), pivot.y() + half * std::sin(angle));
    p.setPen(QPen(QColor(170, 60, 40), 4));
    p.drawLine(head, tail);                                              // walking beam
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawLine(head, QPointF(head.x(), r.bottom() - 3.0));               // polished rod
    p.restore();
}

void RegisterClip()
{
    static const bool done = [] {
        CAnimateCtrl::AddClip(CAboutDlg::IDR_ABOUT_CLIP, {kClipFrames, 90, DrawAboutFrame});
        StringTable::AddMissing({
            {CAboutDlg::IDS_CONTACT, "Brindlemark field software -- support: support@brindlemark.example"},
            {CAboutDlg::IDS_WEB_ADDRESS, "https://brindlemark.example/"},
        });
        return true;
    }();
    (void)done;
}

} // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    RegisterClip();
}

CAboutDlg::~CAboutDlg()
{
    m_animate.Stop();
}

DialogTemplate CAboutDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "About KOV";
    t.cx = 260;
    t.cy = 120;
    t.items = {
        {IDC_PLACEHOLDER, K::Static, "", 0, 8, 8, 48, 40},
        {-1, K::Static, "KOV", 0, 64, 10, 180, 10},
        {IDC_BUILD, K::Edit, "", ES_READONLY, 64, 24, 188, 12},
        {IDC_CONTACT, K::Static, "", 0, 8, 56, 244, 20},
        {IDC_WEB_LINK, K::PushButton, "Visit our web site", 0, 8, 96, 90, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 202, 96, 50, 14},
    };
    return t;
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(IDC_PLACEHOLDER)) {
        const CRect client = placeholder->GetClientRect();
        const QPoint origin = placeholder->GetWidget()->mapTo(GetWidget(), QPoint(0, 0));
        const CRect rect{origin.x(), origin.y(), origin.x() + client.Width(), origin.y() + client.Height()};
        m_animate.Create(WS_CHILD | WS_VISIBLE, rect, this, IDC_ANIMATION);
        m_animate.GetWidget()->raise();
        if (m_animate.Open(IDR_ABOUT_CLIP))  // without its clip the box simply shows no animation
            m_animate.Play(0, ACS_LASTFRAME, ACS_REPEATFOREVER);
    }
    SetDlgItemText(IDC_BUILD, GetBuildText());
    SetDlgItemText(IDC_CONTACT, StringTable::Load(IDS_CONTACT));
    if (CWnd* link = GetDlgItem(IDC_WEB_LINK)) {
        QWidget* button = link->GetWidget();
        button->hide();
        QFont font = button->font();
        font.setUnderline(true);
        button->setFont(font);
        button->show();
    }
    return TRUE;
}

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WEB_LINK && HIWORD(wParam) == BN_CLICKED) {
        ShellOpenUrl(StringTable::Load(IDS_WEB_ADDRESS));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
