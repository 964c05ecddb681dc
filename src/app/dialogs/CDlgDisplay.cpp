/*
 * Advises on a display that falls short and keeps its text current while it is open. OnInitDialog
 * raises a file-wide open flag, connects the primary screen's geometry signal and fills the text;
 * after that, the signal and the system's display and colour messages lead to Refresh. Refresh
 * leaves the verdict to the frame and shows either the optimal note or the present figures.
 */
#include "app/dialogs/CDlgDisplay.h"

#include "app/shell/CMainFrame.h"
#include "platform/ui/desktop/ShellOpen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

// Shared by all instances and read through IsOpen. It is raised in OnInitDialog, not in the
// constructor, so an object that was built but not yet shown does not count as open.
bool g_bDisplayDlgOpen = false;

// A monitor with a colour bar: the picture beside the advice.
QPixmap DrawMonitor()
{
    QPixmap pixmap(64, 52);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 60), 2));
    p.setBrush(QColor(30, 40, 70));
    p.drawRoundedRect(QRectF(2, 2, 60, 38), 3, 3);
    const QColor bars[] = {Qt::red, QColor(255, 160, 0), Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    // The seven bars are 7 wide and start at x = 8, so the last one covers 50 to 57 and stays
    // inside the screen outline, which ends at 62.
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRectF(8 + i * 7, 12, 7, 18), bars[i]);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(26, 41, 12, 5));
    p.drawRect(QRectF(16, 46, 32, 4));
    return pixmap;
}

} // namespace

CDlgDisplay::CDlgDisplay(CMainFrame* frame, CWnd* parent) : CDialog(MakeTemplate(), parent), m_frame(frame) {}

CDlgDisplay::~CDlgDisplay()
{
    // m_marked ties the flag to the object that raised it: destroying a dialog that never reached
    // OnInitDialog leaves the mark of an open one alone. The mark lasts until destruction, not
    // just until the dialog is closed.
    if (m_marked)
        g_bDisplayDlgOpen = false;
}

bool CDlgDisplay::IsOpen()
{
    return g_bDisplayDlgOpen;
}

DialogTemplate CDlgDisplay::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "KOV -- Recommended Display Settings";
    t.cx = 250;
    t.cy = 130;
    t.items = {
        {IDC_PICTURE, K::Static, "", 0, 8, 8, 40, 34},
        {IDC_MESSAGE, K::Static,
         "The display is smaller or shows fewer colors than KOV needs.", 0, 56, 8, 186, 20},
        {IDC_ADVICE_1, K::Static, "Recommended: 800 by 600 pixels or more.", 0, 56, 32, 186, 10},
        {IDC_ADVICE_2, K::Static, "Recommended: 256 colors (8 bit) or more.", 0, 56, 44, 186, 10},
        {IDC_CURRENT, K::Static, "", 0, 8, 64, 234, 10},
        {IDC_OPTIMAL, K::Static, "", 0, 8, 78, 234, 20},
        {IDC_DISPLAY_SETTINGS, K::PushButton, "&Display Settings...", 0, 8, 108, 90, 14},
        {IDOK, K::PushButton, "&Continue", BS_DEFPUSHBUTTON, 182, 108, 60, 14},
    };
    return t;
}

// The screen signal has the dialog's widget as its context object, so Qt drops the connection when
// that widget is destroyed and the captured this is not used afterwards.
BOOL CDlgDisplay::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_bDisplayDlgOpen = true;
    m_marked = true;
    if (CWnd* picture = GetDlgItem(IDC_PICTURE))
        if (auto* label = qobject_cast<QLabel*>(picture->GetWidget()))
            label->setPixmap(DrawMonitor());
    // While it is open a display change refreshes it (the frame shows no second one).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QObject::connect(screen, &QScreen::geometryChanged, GetWidget(), [this] { Refresh(); });
    Refresh();
    return TRUE;
}

void CDlgDisplay::Refresh()
{
    // A result of 1 is taken as a good display. Without a frame there is no verdict, and the
    // figures are shown instead.
    if (m_frame && m_frame->CheckDisplay(0) == 1) {
        for (int id : {int(IDC_MESSAGE), int(IDC_ADVICE_1), int(IDC_ADVICE_2), int(IDC_PICTURE)})
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_OPTIMAL, "Your settings are now optimal.\r\nPress Continue.");
        return;
    }
    const FrameServices::Display display = CMainFrame::CurrentDisplay(m_frame);
    // Starts empty, so an unknown width or height blanks the line. An unknown depth drops just the
    // colour part: 1024, 768 and 0 bits give "Current display settings: 1024 by 768 pixels."
    char text[160] = "";
    if (display.width > 0 && display.height > 0) {
        if (display.bits > 0)
            std::snprintf(text, sizeof text, "Current display settings: %d by %d pixels, and %d bit color.",
                          display.width, display.height, display.bits);
        else
            std::snprintf(text, sizeof text, "Current display settings: %d by %d pixels.", display.width,
                          display.height);
    }
    SetDlgItemText(IDC_CURRENT, text);
}

LRESULT CDlgDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message still goes on to the base class after the refresh.
    if (message == WM_SYSCOLORCHANGE || message == WM_DISPLAYCHANGE)
        Refresh();
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CDlgDisplay::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DISPLAY_SETTINGS && HIWORD(wParam) == BN_CLICKED) {
        OpenDisplaySettings();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
