/*
 * Builds and paints the opening notice and turns its buttons into an answer for DoModal. The
 * constructor registers the contact string and passes on the template, OnInitDialog fills the
 * empty text items, and OnPaint lays the shared picture beneath them. Full Text is handled here
 * and leaves the notice open; other commands go to CDialog.
 */
#include "program/CStartupDlg.h"

#include "platform/core/BuildStamp.h"
#include "platform/gdi/CMemDC.h"
#include "platform/ui/resources/StringTable.h"
#include "program/CFullTextDlg.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

QImage DrawBackground()
{
    // A new QImage holds undefined pixels, so the gradient has to fill all of it before anything
    // else is drawn.
    QImage image(560, 380, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 380);
    sky.setColorAt(0, QColor(40, 60, 110));
    sky.setColorAt(0.65, QColor(210, 140, 90));
    sky.setColorAt(1, QColor(120, 90, 60));
    p.fillRect(image.rect(), sky);
    // The ground and a pumping unit in silhouette on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 45, 35));
    p.drawRect(0, 320, 560, 60);
    p.setBrush(QColor(30, 25, 25));
    QPainterPath unit;
    unit.moveTo(440, 320);
    unit.lineTo(455, 230);
    unit.lineTo(470, 320);
    p.drawPath(unit);
    p.setPen(QPen(QColor(30, 25, 25), 8, Qt::SolidLine, Qt::RoundCap));
    // The beam passes over the tip of the post: at x = 455 it lies at about y = 231, and the post
    // ends at 230.
    p.drawLine(385, 240, 530, 222);
    p.setPen(QPen(QColor(30, 25, 25), 3));
    p.drawLine(388, 240, 388, 320);
    return image;
}

void RegisterStrings()
{
    StringTable::AddMissing({{CStartupDlg::IDS_CONTACT, "Brindlemark field software -- support@brindlemark.example"}});
}

} // namespace

CStartupDlg::CStartupDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    // Has to come before OnInitDialog, which loads the contact line from the string table.
    RegisterStrings();
}

const QImage& CStartupDlg::Background()
{
    // Drawn once, on the first call; every later call returns the same image, so references to it
    // stay good until the program ends.
    static const QImage image = DrawBackground();
    return image;
}

const char* CStartupDlg::ConditionsText()
{
    return "CONDITIONS OF USE\r\n\r\n"
           "This program records and analyses measurements taken on producing wells. Results depend "
           "on the well data you enter and on the instrument's calibration: check both before you act "
           "on a result.\r\n\r\n"
           "Follow your company's safety procedures for every connection to wellhead equipment.\r\n\r\n"
           "By choosing Accept you agree to the license and agreement (Full Text...).";
}

DialogTemplate CStartupDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "KOV";
    t.cx = 280;
    t.cy = 190;
    // Items keep a margin of 10 on both sides of the width of 280: the lines end at 10 + 260 = 270
    // and the last button at 200 + 70 = 270. The three texts start empty and are filled in
    // OnInitDialog.
    t.items = {
        {IDC_CONDITIONS, K::Edit, "", ES_MULTILINE | ES_READONLY, 10, 10, 180, 112},
        {IDC_BUILD, K::Static, "", SS_CENTER, 10, 130, 260, 10},
        {IDC_CONTACT, K::Static, "", SS_CENTER, 10, 144, 260, 10},
        {IDOK, K::PushButton, "&Accept", BS_DEFPUSHBUTTON, 10, 166, 70, 16},
        {IDCANCEL, K::PushButton, "&Do Not Accept", 0, 88, 166, 80, 16},
        {IDC_FULL_TEXT, K::PushButton, "&Full Text...", 0, 200, 166, 70, 16},
    };
    return t;
}

BOOL CStartupDlg::OnInitDialog()
{
    // The base class goes first, before the items are looked up by their ids.
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CONDITIONS, ConditionsText());
    SetDlgItemText(IDC_BUILD, GetBuildText());
    SetDlgItemText(IDC_CONTACT, StringTable::Load(IDS_CONTACT));
    // The texts lie on the picture.
    for (int id : {int(IDC_CONDITIONS), int(IDC_BUILD), int(IDC_CONTACT)})
        if (CWnd* item = GetDlgItem(id)) {
            QWidget* widget = item->GetWidget();
            // Both the attribute and the style sheet serve to let the parent's picture show
            // through; white keeps the text readable on it.
            widget->setAttribute(Qt::WA_TranslucentBackground);
            widget->setStyleSheet("background: transparent; color: white; border: none;");
        }
    if (QWidget* widget = GetWidget())
        widget->setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers the background
    return TRUE;
}

BOOL CStartupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_FULL_TEXT && HIWORD(wParam) == BN_CLICKED) {
        // Runs modally on top of the notice, and returning TRUE afterwards marks the click as
        // handled, so the user still has to accept or decline.
        CFullTextDlg dlg(this);
        dlg.DoModal();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CStartupDlg::OnPaint(QPainter& painter)
{
    const CRect client = GetClientRect();
    CDC target(&painter);
    {
        CMemDC dc(&target, client);
        QPainter* p = dc.GetPainter();
        if (!p)
            return false;
        // The widget is marked as painting all its pixels, so Qt does not clear it first; this
        // fill guarantees that no old content remains, whatever the picture covers.
        p->fillRect(QRect(client.left, client.top, client.Width(), client.Height()), Qt::gray);
        const QImage& picture = Background();
        // Expanding keeps the proportions and fills the whole area, letting one direction
        // overflow. A client area of 1120 by 700 gets a picture of 1120 by 760.
        const QImage scaled = picture.scaled(client.Width(), client.Height(), Qt::KeepAspectRatioByExpanding,
                                             Qt::SmoothTransformation);
        // Centres the picture, so the overflow is cut equally on both sides: in that example x is
        // 0 and y is (700 - 760) / 2 = -30.
        const int x = client.left + (client.Width() - scaled.width()) / 2;
        const int y = client.top + (client.Height() - scaled.height()) / 2;
        p->drawImage(QPoint(x, y), scaled);
    }
    return true;
}
