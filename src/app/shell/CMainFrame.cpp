/*
 * Runs the main window: two mode bars, the menu, the accelerator keys, the central view and the
 * closing of the program. What may be done at a moment is computed from the mode, the
 * disabled-step bits and the session state read through FrameServices. Commands arrive in
 * OnCommand, which checks IsCommandEnabled and then posts a step number to the view, opens a
 * dialog or runs a registered command; UpdateControls greys buttons and menu items by the same
 * function. Requests from elsewhere arrive as messages in WindowProc. Create must have run before
 * the bars, menu and view can be used.
 */
#include "app/shell/CMainFrame.h"

#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/CConfirmCloseWhileAcquiring.h"
#include "app/dialogs/CDataUnitsDlg.h"
#include "app/dialogs/CDatabaseDlg.h"
#include "app/dialogs/CDlgDisplay.h"
#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/dialogs/CTextAttrib_Dlg.h"
#include "app/dialogs/CWorkSpace_Dlg.h"
#include "app/graphs/GraphTextSettings.h"
#include "app/session/CProfileMgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "app/session/CMode_Mgr.h"
#include "app/shell/CToolsHost.h"
#include "app/shell/CkovView.h"
#include "app/shell/CommandRegistry.h"
#include "framework/controls/CControlManager.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/desktop/HtmlHelp.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <QAbstractButton>
#include <QEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>

// Points to the frame constructed last. A frame's destructor clears it only when it still points
// to that frame, so the end of an older frame leaves a newer one reachable.
CMainFrame* g_pMainFrame = nullptr;

namespace {

// The button bitmaps: our own simple drawings, a coloured plate with a short tag.
struct BitmapDef {
    // Key of the drawing in m_bitmaps; the bitmap column of the step tables and the numbers in
    // UpdateAcquireButton refer to it.
    UINT id;
    const char* tag;
    QRgb colour;
};
// A number used by the step tables or by UpdateAcquireButton needs a row here. Without one Bitmap
// returns a null pixmap and SetButtonBitmap leaves the button's old icon in place.
constexpr BitmapDef kBitmaps[] = {
    {103, "SET", qRgb(70, 110, 170)},  {236, "BWF", qRgb(60, 140, 90)},
    {238, "TEST", qRgb(150, 110, 40)}, {240, "ACU", qRgb(160, 60, 60)},
    {262, "PRT", qRgb(160, 60, 60)},   {263, "HT", qRgb(160, 60, 60)},
    {265, "PWR", qRgb(160, 60, 60)},   {267, "GDA", qRgb(160, 60, 60)},
    {271, "DYN", qRgb(160, 60, 60)},   {287, "PTA", qRgb(160, 60, 60)},
    {303, "LLT", qRgb(160, 60, 60)},   {383, "PL", qRgb(160, 60, 60)},
    {241, "ANL", qRgb(110, 70, 150)},  {242, "DATA", qRgb(60, 140, 90)},
    {244, "TEST", qRgb(150, 110, 40)}, {246, "ANL", qRgb(110, 70, 150)},
};

// Keeps the main window's outer frame inside the desktop's work area. The window is sized to
// the work area before it is shown, but a window manager adds its title bar and borders
// around that afterwards, which would push the status bar below the screen's edge: once the
// decoration is known (the frame outgrows the window) the window gives it back.
class WorkAreaFit : public QObject {
public:
    // The window is also the QObject parent, so the filter is deleted with it and m_window can't
    // outlive its target. That is why Create may drop the pointer it gets from new.
    explicit WorkAreaFit(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    // Tries Fit again on each show, move or resize until m_done is set, because the window manager
    // may report its decoration only some events after the first show. The events are passed on,
    // not swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && !m_done &&
            (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize))
            Fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // Example: a work area of 1920 x 1040 at 0,0, a window of the same size and an outer frame of
    // 1936 x 1079 at -8,0. The decoration is 16 x 39, so the window shrinks to 1904 x 1001 and the
    // frame moves to 0,0, where it fills the work area exactly.
    void Fit()
    {
        QScreen* screen = m_window->screen();
        // A maximized or full-screen window gets its place from the window manager. Returning
        // before m_done is set means that the fit is still made when the window later goes back to
        // its normal size.
        if (!screen || !m_window->isVisible() || m_window->isMaximized() || m_window->isFullScreen())
            return;
        const QRect work = screen->availableGeometry();
        const QRect outer = m_window->frameGeometry();
        const QRect inner = m_window->geometry();
        const QSize decoration = outer.size() - inner.size();
        if (decoration.width() <= 0 && decoration.height() <= 0)
            return; // no decoration yet (or none at all)
        // Set before the resize and move below, because these raise Resize and Move events that
        // come back to eventFilter and would enter Fit again. From here on the operator may move
        // the window freely, even partly off the screen.
        m_done = true;
        if (work.contains(outer))
            return;
        // QWidget::resize takes the size without the frame, so the decoration comes off the work
        // area first. The window is never enlarged, and the floor of 1 keeps the size valid when
        // the decoration is larger than the work area.
        const QSize room(std::max(1, std::min(inner.width(), work.width() - decoration.width())),
                         std::max(1, std::min(inner.height(), work.height() - decoration.height())));
        m_window->resize(room);
        // QWidget::move places the frame's corner, hence the outer coordinates. QRect::right is
        // the last pixel inside, so + 1 gives the edge. The inner min pulls the frame back from
        // the right and bottom edges; the outer max is applied last, so the top left corner wins
        // if both can't be kept.
        m_window->move(std::max(work.left(), std::min(outer.left(), work.right() + 1 - room.width() - decoration.width())),
                       std::max(work.top(), std::min(outer.top(), work.bottom() + 1 - room.height() - decoration.height())));
    }

    QWidget* m_window;
    bool m_done = false;
};

QPixmap DrawBitmap(const BitmapDef& def)
{
    QPixmap pixmap(40, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(def.colour).darker(150));
    p.setBrush(QColor(def.colour));
    // The half-pixel offset puts the one-pixel outline on whole pixels, so it stays sharp under
    // antialiasing and isn't cut off at the pixmap's border.
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 27), 4, 4);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, def.tag);
    return pixmap;
}

QPixmap DrawMarker()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    // A triangle pointing right, towards the step button, since BarTemplate puts the markers to
    // the left of the buttons.
    const QPointF arrow[] = {{1, 1}, {11, 6}, {1, 11}};
    p.drawPolygon(arrow, 3);
    return pixmap;
}

// One step of a mode bar. BarTemplate, CreateBar and UpdateControls walk these rows, so a new row
// is laid out, drawn and enabled by them; Markers, the step menu, IsCommandEnabled and the cases
// in OnCommand have to be extended by hand.
struct StepButton {
    UINT command;
    const char* label;
    UINT bitmap;
    int marker;
};
// The row number is the step number: Setup is step 0 and Analyze Data step 4. The marker column
// must keep the same order as the acquire list in Markers, which ShowStepMarker indexes by step.
constexpr StepButton kAcquireButtons[] = {
    {CMainFrame::ID_ACQ_SETUP, "F2 - Setup", 103, 2569},
    {CMainFrame::ID_ACQ_WELLFILE, "F3 - Base Wellfile", 236, 2570},
    {CMainFrame::ID_ACQ_SELTEST, "F4 - Select Test", 238, 2571},
    {CMainFrame::ID_ACQ_ACQUIRE, "F5 - Acquire Data", 240, 2566},
    {CMainFrame::ID_ACQ_ANALYZE, "F6 - Analyze Data", 241, 2568},
};
// The marker ids repeat those of the acquire bar. This works because a marker is looked up through
// one bar's own GetDlgItem, never across both bars. The doubled ampersand shows as a single one;
// alone it would make a mnemonic.
constexpr StepButton kRecallButtons[] = {
    {CMainFrame::ID_RCL_DATAFILE, "F2 - Well && Data File", 242, 2569},
    {CMainFrame::ID_RCL_SELTEST, "F3 - Select Test", 244, 2570},
    {CMainFrame::ID_RCL_ANALYZE, "F4 - Analyze Data", 246, 2571},
};
constexpr int kSeparatorFirst = 2600; // the two separator lines of a bar

// The array length is deduced from the table, so the five acquire rows and the three recall rows
// come out as the same type without a count to maintain.
template <size_t N>
std::vector<StepButton> Buttons(const StepButton (&buttons)[N])
{
    return {buttons, buttons + N};
}

// An id other than the acquire template gets the recall rows; there is no error for an unknown id.
std::vector<StepButton> ButtonsOf(int templateId)
{
    return templateId == CMainFrame::kAcquireBarTemplate ? Buttons(kAcquireButtons) : Buttons(kRecallButtons);
}

// Marker ids in step order. A mode other than recall gets the acquire list, in line with Mode,
// which falls back to acquire.
const std::vector<int>& Markers(int mode)
{
    static const std::vector<int> acquire{2569, 2570, 2571, 2566, 2568};
    static const std::vector<int> recall{2569, 2570, 2571};
    return mode == CMode_Mgr::kRecallMode ? recall : acquire;
}

// Null when the bar has no such item or its widget isn't a button, so callers test the result
// before using it.
QAbstractButton* ButtonWidget(CDialogBar& bar, int id)
{
    CWnd* item = bar.GetDlgItem(id);
    return item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
}

} // namespace

// Prepares what needs no window; the widgets follow in Create. BarTemplate uses no member of the
// frame, so it may be called here while the members are still being initialised.
CMainFrame::CMainFrame(const FrameServices& services)
    : m_wndAcquireBar(BarTemplate(kAcquireBarTemplate)),
      m_wndRecallBar(BarTemplate(kRecallBarTemplate)),
      m_services(services)
{
    g_pMainFrame = this;
    // A QPixmap can only be made once the QGuiApplication exists, so the frame must be constructed
    // after it.
    for (const BitmapDef& def : kBitmaps)
        m_bitmaps[def.id] = DrawBitmap(def);
    m_bitmaps[kMarkerBitmap] = DrawMarker();
    StringTable::Add(kInvalidModeString, "OnMsgSelectMode: invalid mode");
    // A table already present under this id is kept as it is. The built-in keys are registered
    // only when the first Load finds nothing, and the second Load then fetches the handle for
    // either case.
    if (!AcceleratorTable::Load(kAcceleratorTable))
        RegisterAccelerators();
    m_hAccel = AcceleratorTable::Load(kAcceleratorTable);
    // The number is handed out at run time, so it can't be a case label; WindowProc compares it
    // after its switch.
    m_analysisCloseMessage = RegisterWindowMessage("KOVAnalysisClose");
}

CMainFrame::~CMainFrame()
{
    // The view was given the services and this frame, so it is destroyed first, while both are
    // still whole.
    m_pView.reset();
    m_bitmaps.clear();
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

DialogTemplate CMainFrame::BarTemplate(int templateId)
{
    // Laid out in dialog units like the resource editor did: the two radio buttons, a line,
    // the step buttons with their markers on the left, a line.
    DialogTemplate t;
    t.id = templateId;
    t.items.push_back({IDC_ACQUIRE_MODE, DialogItemKind::RadioButton, "&Acquire Mode", WS_GROUP, 8, 6, 76, 10});
    t.items.push_back({IDC_RECALL_MODE, DialogItemKind::RadioButton, "&Recall Mode", 0, 8, 18, 76, 10});
    t.items.push_back({kSeparatorFirst, DialogItemKind::Static, "", 0, 4, 32, 114, 1});
    const std::vector<StepButton> buttons = ButtonsOf(templateId);
    // Each step takes 36 units: a button of 30 and a gap of 6. Five acquire steps bring y from 38
    // to 218, which puts the lower line at 220 and the bar's height at 226; three recall steps end
    // at 146, giving 148 and 154.
    int y = 38;
    for (const StepButton& b : buttons) {
        // The command id is also the control id. That is how CreateBar and UpdateControls find the
        // button again with GetDlgItem.
        t.items.push_back({static_cast<int>(b.command), DialogItemKind::PushButton, b.label, 0, 14, y, 104, 30});
        DialogItem marker{b.marker, DialogItemKind::Static, "", 0, 3, y + 11, 9, 9};
        // Hidden until ShowStepMarker picks the one that belongs to the shown step.
        marker.hidden = true;
        t.items.push_back(marker);
        y += 36;
    }
    t.items.push_back({kSeparatorFirst + 1, DialogItemKind::Static, "", 0, 4, y + 2, 114, 1});
    t.cx = 122;
    t.cy = y + 8;
    return t;
}

// Returns a fresh copy of a menu's popups, or an empty list for an unknown id. Id 0 stands for a
// separator. The step popup must keep ID_ACQ_SETUP or ID_RCL_DATAFILE as its first item, because
// RebuildStepMenu recognises the popup by that alone.
std::vector<CMainFrame::MenuPopup> CMainFrame::LoadMenu(UINT menuId)
{
    // Text after a tab is only shown in the shortcut column. The keys themselves work through the
    // accelerator table, so a changed key has to be changed in both places.
    if (menuId == kRecallStepMenu)
        return {{"O&ption", {{ID_RCL_DATAFILE, "&Data File\tF2"}, {ID_RCL_SELTEST, "&Select Test\tF3"},
                             {ID_RCL_ANALYZE, "&Analyze Test\tF4"}}}};
    if (menuId != kMainMenu)
        return {};
    // The order of the popups counts: in acquire mode RebuildStepMenu takes the step items from
    // this list at the position where it found the step popup in m_menu, which is index 2.
    return {
        {"&File", {{ID_FILE_PRINT, "&Print...\tCtrl+P"}, {ID_FILE_PRINT_PREVIEW, "Print Preview..."},
                   {ID_FILE_PRINT_SETUP, "P&rint Setup..."}, {0, ""}, {32820, "&Batch Print..."}, {0, ""},
                   {ID_APP_EXIT, "E&xit"}}},
        {"&Mode", {{ID_ACQUIRE_MODE, "&Acquire Mode\tAlt-A"}, {ID_RECALL_MODE, "&Recall Mode\tAlt-R"}}},
        {"O&ption", {{ID_ACQ_SETUP, "Setup\tF2"}, {ID_ACQ_WELLFILE, "Base Wellfile\tF3"},
                     {ID_ACQ_SELTEST, "Select Test\tF4"}, {ID_ACQ_ACQUIRE, "Acquire Data\tF5"},
                     {ID_ACQ_ANALYZE, "Analyze Test\tF6"}}},
        {"&Tools", {{32828, "&Data Export..."}, {32832, "&Word Report..."}, {32865, "Batch File Export..."},
                    {0, ""}, {32810, "&Convert DOS Format..."}, {32823, "Batch Well File Conversion..."},
                    {0, ""}, {32815, "DYN Format..."}, {32814, "DOS Format (.wf) Well File..."},
                    {32825, "Dynamometer \t( .D01)"}, {32826, "Valve \t( .T01, .S01)"},
                    {32827, "Power\t( .PWR,  .P01)"}, {32831, "Well File..."}, {0, ""},
                    {32811, "&Work Area Paths..."}, {32812, "&Graph Parameters..."},
                    {32822, "&Report Preferences..."}, {32813, "&Library..."}, {32816, "Data Units..."},
                    {32808, "User Help Level..."}, {0, ""}, {ID_SIMULATED_INSTRUMENT, "&Simulated Instrument"}}},
        {"&Help", {{32862, "KOV Help Manual..."}, {0, ""}, {ID_APP_ABOUT, "&About KOV..."}}},
    };
}

// Called by the constructor only when no table is loaded under kAcceleratorTable yet.
void CMainFrame::RegisterAccelerators()
{
    std::vector<ACCEL> keys{
        {FVIRTKEY | FALT, 'A', ID_ACQUIRE_MODE},
        {FVIRTKEY | FALT, 'R', ID_RECALL_MODE},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'N', 57600},
        {FVIRTKEY | FCONTROL, 'O', 57601},
        {FVIRTKEY | FCONTROL, 'S', 57603},
        {FVIRTKEY | FCONTROL, 'C', 57634},
        {FVIRTKEY | FCONTROL, VK_INSERT, 57634},
        {FVIRTKEY | FCONTROL, 'X', 57635},
        {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
        {FVIRTKEY | FCONTROL, 'V', 57637},
        {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
        {FVIRTKEY | FCONTROL, 'Z', 57643},
        {FVIRTKEY | FALT, VK_BACK, 57643},
        {FVIRTKEY, VK_F1, ID_CONTEXT_HELP},
        {FVIRTKEY, VK_PRIOR, ID_PREV_PAGE},
        {FVIRTKEY, VK_NEXT, ID_NEXT_PAGE},
    };
    // The commands count up together with the keys: k = 0 makes F2 send ID_KEY_F2, and k = 4 makes
    // F6 send ID_KEY_F2 + 4, which OnCommand turns into step 4. The key commands carry no mode, so
    // the same key serves the steps of both modes.
    for (WORD k = 0; k < 7; ++k) // F2 to F8
        keys.push_back({FVIRTKEY, static_cast<WORD>(VK_F2 + k), static_cast<WORD>(ID_KEY_F2 + k)});
    AcceleratorTable::Add(kAcceleratorTable, std::move(keys));
}

// An unknown id gives a null pixmap, which callers can test with isNull. Returning by value is
// cheap, as QPixmap shares its data.
QPixmap CMainFrame::Bitmap(UINT id) const
{
    auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? QPixmap() : it->second;
}

// Without a mode manager the frame behaves as in acquire mode, and Disabled reports no bits, so
// the rules built on the two need no null test of their own.
int CMainFrame::Mode() const
{
    return m_services.modes ? m_services.modes->GetMode() : CMode_Mgr::kAcquireMode;
}

// A set of bits: kStepBit shifted left by the step number blocks that step, and further bits block
// the mode switch, the exports and the DOS import. 0 blocks nothing.
int CMainFrame::Disabled() const
{
    return m_services.modes ? m_services.modes->GetDisabledSteps() : 0;
}

BOOL CMainFrame::Create()
{
    // Before the window exists only the resolution is judged.
    CheckDisplay(1);
    auto* window = new QMainWindow;
    window->setObjectName("KOV_WndClass");
    // The desktop's work area when it is larger than 640 x 480, else the whole screen; a
    // system that tells neither gets 795 x 585.
    QSize size(795, 585);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // right and bottom name the last pixel inside, so + 1 turns them into a size counted from
        // 0,0, where the window is placed: a last pixel of 1919,1039 gives 1920 x 1040.
        if (work.right() > 0 && work.bottom() > 0)
            size = QSize(work.right() + 1, work.bottom() + 1);
        if (!(size.width() > 640 && size.height() > 480))
            size = screen->size();
    }
    window->move(0, 0);
    window->resize(size);
    new WorkAreaFit(window);
    // A change of the display settings reaches the frame as WM_DISPLAYCHANGE.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        auto changed = [this] { SendMessage(WM_DISPLAYCHANGE, 0, 0); };
        // With the window as context object Qt cuts both connections when the window is destroyed,
        // so the lambda isn't called after that. Only the screen that is primary at this moment is
        // watched.
        QObject::connect(screen, &QScreen::geometryChanged, window, changed);
        QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, window, changed);
    }
    window->setDockOptions(QMainWindow::AnimatedDocks);
    // From here on GetWidget returns the window. RenderMenu and UpdateFrameTitle do nothing
    // without it, and the bars take this frame as their parent, so it has to come before them.
    Own(window);
    // A bar that can't be created ends Create before the view, the menu and the timer exist.
    if (!CreateBar(m_wndAcquireBar, kAcquireBarTemplate) || !CreateBar(m_wndRecallBar, kRecallBarTemplate))
        return FALSE;

    m_pView = std::make_unique<CkovView>(m_services, this);
    m_pView->Create(window);
    window->setCentralWidget(m_pView->GetWidget());

    m_menu = LoadMenu(kMainMenu);
    RenderMenu();
    // The bar of the other mode is the shown one, so activating hides it.
    m_pCurrentBar = Mode() == CMode_Mgr::kRecallMode ? &m_wndAcquireBar : &m_wndRecallBar;
    ActivateModeBar();
    // LoadMenu delivered the acquire steps. When the program starts in recall mode this call puts
    // the recall steps in their place, and it renders the menu bar again.
    RebuildStepMenu();

    // The command-update pass of the idle loop: bar buttons follow their enabling rules.
    auto* idle = new QTimer(window);
    QObject::connect(idle, &QTimer::timeout, window, [this] { UpdateControls(); });
    idle->start(200);
    UpdateControls();
    UpdateFrameTitle();
    return TRUE;
}

// Creates a bar and dresses the items that BarTemplate described: pictures on the buttons, arrows
// in the markers, sunken lines for the separators. Items that are missing or of another widget
// type are passed over.
BOOL CMainFrame::CreateBar(CDialogBar& bar, int templateId)
{
    if (!bar.Create(this, kBarId))
        return FALSE;
    for (const StepButton& b : ButtonsOf(templateId)) {
        SetButtonBitmap(bar, static_cast<int>(b.command), b.bitmap);
        if (CWnd* marker = bar.GetDlgItem(b.marker))
            if (auto* label = qobject_cast<QLabel*>(marker->GetWidget()))
                label->setPixmap(Bitmap(kMarkerBitmap));
    }
    for (int id : {kSeparatorFirst, kSeparatorFirst + 1})
        if (CWnd* line = bar.GetDlgItem(id))
            if (auto* frame = qobject_cast<QFrame*>(line->GetWidget()))
                frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Both bars start hidden; ActivateModeBar later shows the one for the mode.
    bar.ShowBar(false);
    return TRUE;
}

// Does nothing when the bar has no window yet, the item isn't a button or the bitmap is unknown,
// so it may be called before Create.
void CMainFrame::SetButtonBitmap(CDialogBar& bar, int id, UINT bitmap)
{
    QAbstractButton* button = bar.IsWindow() ? ButtonWidget(bar, id) : nullptr;
    const QPixmap pixmap = Bitmap(bitmap);
    if (!button || pixmap.isNull())
        return;
    button->setIcon(QIcon(pixmap));
    // Without this Qt would scale the 40 x 28 picture down to the style's usual icon size.
    button->setIconSize(pixmap.size());
}

// Builds the menu bar anew from m_menu, which holds the menu as data. Change m_menu first and then
// call this; edits made directly to the widgets are lost at the next call.
void CMainFrame::RenderMenu()
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window)
        return;
    QMenuBar* bar = window->menuBar();
    bar->clear();
    // Clearing the bar only takes the popups' entries away; the popups themselves go too, so
    // no item of an earlier menu outlives it unseen and never updated. A popup may be the one
    // whose item is being handled (a mode switch rebuilds the menu): it goes once that is done.
    for (QMenu* old : m_menuWidgets) {
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_menuWidgets.clear();
    for (const MenuPopup& popup : m_menu) {
        QMenu* menu = bar->addMenu(QString::fromStdString(popup.text));
        for (const MenuItem& item : popup.items) {
            if (!item.id) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromStdString(item.text));
            // UpdateControls reads the id back from here to find the item's rule.
            action->setData(item.id);
            // Copied for the lambda, because item refers into m_menu, whose entries
            // RebuildStepMenu replaces.
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, window, [this, id] {
                SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
        // Refreshes the items just before they are seen; the timer alone could leave them up to
        // 200 ms old.
        QObject::connect(menu, &QMenu::aboutToShow, window, [this] { UpdateControls(); });
        m_menuWidgets.push_back(menu);
    }
}

// Shows the bar of the current mode and hides the one shown before. Each bar carries both mode
// buttons, so the checks on the newly shown bar are set to match the mode here. Call it after the
// mode has changed, as it reads Mode itself.
void CMainFrame::ActivateModeBar()
{
    const int mode = Mode();
    CDialogBar& bar = mode == CMode_Mgr::kRecallMode ? m_wndRecallBar : m_wndAcquireBar;
    const int own = mode == CMode_Mgr::kRecallMode ? IDC_RECALL_MODE : IDC_ACQUIRE_MODE;
    const int opposite = own == IDC_ACQUIRE_MODE ? IDC_RECALL_MODE : IDC_ACQUIRE_MODE;
    if (m_pCurrentBar)
        m_pCurrentBar->ShowBar(false);
    bar.ShowBar(true);
    QAbstractButton* ownButton = ButtonWidget(bar, own);
    QAbstractButton* oppositeButton = ButtonWidget(bar, opposite);
    if (oppositeButton && oppositeButton->isChecked())
        CButton::SetCheckOf(oppositeButton, 0);
    if (ownButton && !ownButton->isChecked())
        CButton::SetCheckOf(ownButton, 1);
    // With the mode switch blocked both buttons are greyed, the checked one included.
    const bool switchable = !(Disabled() & CMode_Mgr::kModeSwitchBit);
    for (QAbstractButton* b : {ownButton, oppositeButton}) {
        if (!b)
            continue;
        b->setEnabled(switchable);
        b->setDown(false);
    }
    // UpdateControls, ShowStepMarker and ShowModeButtons work on whichever bar this names, so it
    // must be the visible one.
    m_pCurrentBar = &bar;
}

// Replaces the items of the step popup after a mode change and leaves its title as it is. The
// search runs from the right and ends at the first popup that starts with a step command: Help and
// Tools are passed over, then Option at position 2 matches.
void CMainFrame::RebuildStepMenu()
{
    for (int pos = static_cast<int>(m_menu.size()) - 1; pos >= 0; --pos) {
        MenuPopup& popup = m_menu[static_cast<size_t>(pos)];
        if (popup.items.empty() || (popup.items.front().id != ID_ACQ_SETUP &&
                                    popup.items.front().id != ID_RCL_DATAFILE))
            continue;
        std::vector<MenuPopup> source;
        size_t from = 0;
        if (Mode() == CMode_Mgr::kRecallMode) {
            // The recall menu has a single popup, so from stays 0; the main menu has to be read at
            // the popup's own position.
            source = LoadMenu(kRecallStepMenu);
        } else {
            source = LoadMenu(kMainMenu);
            from = static_cast<size_t>(pos);
        }
        popup.items.clear();
        if (from < source.size())
            for (MenuItem item : source[from].items) {
                item.text = item.text.substr(0, 1024);
                popup.items.push_back(std::move(item));
            }
        RenderMenu();
        return;
    }
}

// Example: shown step 3 in acquire mode shows marker 2566 and hides the other four. A shown step
// outside the list hides them all.
void CMainFrame::ShowStepMarker()
{
    if (!m_pCurrentBar)
        return;
    const int mode = Mode();
    const int shown = m_services.modes ? m_services.modes->GetShownStep(mode) : CMode_Mgr::kNoStep;
    const std::vector<int>& markers = Markers(mode);
    for (size_t step = 0; step < markers.size(); ++step)
        if (CWnd* marker = m_pCurrentBar->GetDlgItem(markers[step]))
            marker->ShowWindow(static_cast<int>(step) == shown ? SW_SHOW : SW_HIDE);
}

// Chooses the picture of the Acquire Data button from the active module. The names must match
// Module letter for letter, and a name not listed keeps 267. The picture goes to the acquire bar
// even while the recall bar is shown.
void CMainFrame::UpdateAcquireButton()
{
    const std::string module = m_services.Module();
    UINT bitmap = 267;
    if (module == "DYNAMOMETER") {
        const int sensor = m_services.DynaSensor();
        const int complete = FrameServices::kSensorPresent | FrameServices::kSensorHasSerial |
                             FrameServices::kSensorHasCoefficients;
        // All three flags must be set together. With one missing the masked value differs from
        // complete, and the button gets 271 whatever the PRT flag says.
        if ((sensor & complete) == complete)
            bitmap = (sensor & FrameServices::kSensorIsPRT) ? 262 : 263;
        else
            bitmap = 271;
    } else if (module == "POWER") {
        bitmap = 265;
    } else if (module == "ACCOUSTIC") {
        bitmap = 240;
    } else if (module == "GEN_DATA_ACQ") {
        bitmap = 267;
    } else if (module == "DRAV") {
        bitmap = 287;
    } else if (module == "LIQLEVTRACK") {
        bitmap = 303;
    } else if (module == "PLUNGER_LIFT") {
        bitmap = 383;
    }
    SetButtonBitmap(m_wndAcquireBar, ID_ACQ_ACQUIRE, bitmap);
}

void CMainFrame::ShowCurrentModeBar(int show)
{
    if (m_pCurrentBar)
        m_pCurrentBar->ShowBar(show != 0);
}

// Analysis is open in two cases: a test is present and no capture runs, or enough seconds have
// been acquired. The seconds are tested on their own, so a long enough capture qualifies before
// HasTest is true. A blocked step 4 overrules both.
bool CMainFrame::CanAnalyzeWhileAcquiring() const
{
    const bool capturing = m_services.IsCapturing();
    return ((m_services.HasTest() && !capturing) || m_services.AcqSeconds() >= kMinAcqSecondsToAnalyze) &&
           !(Disabled() & (CMode_Mgr::kStepBit << 4));
}

// The common rule for greying a command and for refusing it in OnCommand. A command not listed is
// enabled, which includes the F2 to F8 key commands; OnGoToStep checks the steps behind those
// keys. The radio buttons of the mode bars have their own ids and are handled in OnCommand before
// this rule is asked.
bool CMainFrame::IsCommandEnabled(UINT command) const
{
    const int d = Disabled();
    const int mode = Mode();
    const bool capturing = m_services.IsCapturing();
    // Tests one step's bit: stepFree(3) looks at kStepBit << 3.
    auto stepFree = [d](int step) { return !(d & (CMode_Mgr::kStepBit << step)); };
    // True when the export batch bit is clear, so a true value permits the export commands below.
    const bool noExport = !(d & CMode_Mgr::kExportBatchBit);
    switch (command) {
    case ID_ACQUIRE_MODE: return mode == CMode_Mgr::kRecallMode && !(d & CMode_Mgr::kModeSwitchBit);
    case ID_RECALL_MODE:
        return mode == CMode_Mgr::kAcquireMode && !(d & CMode_Mgr::kModeSwitchBit) && !capturing;
    case ID_ACQ_SETUP: return !capturing && stepFree(0);
    case ID_ACQ_WELLFILE: return !capturing && stepFree(1);
    case ID_ACQ_SELTEST: return m_services.IsWellFileOpen() && !capturing && stepFree(2);
    // Unlike its neighbours this step isn't blocked by a running capture. It needs an open well
    // file and a module.
    case ID_ACQ_ACQUIRE: return m_services.IsWellFileOpen() && m_services.HasModule() && stepFree(3);
    case ID_ACQ_ANALYZE: return CanAnalyzeWhileAcquiring();
    // The step bits are shared by both modes: the bit for step 2 blocks Select Test in acquire
    // mode and Analyze Data in recall mode.
    case ID_RCL_DATAFILE: return stepFree(0);
    case ID_RCL_SELTEST: return m_services.IsDataSetOpen() && stepFree(1);
    case ID_RCL_ANALYZE: return m_services.HasTest() && stepFree(2);
    case ID_APP_EXIT:
    case ID_WORK_AREA_PATHS: case ID_GRAPH_PARAMETERS: case ID_LIBRARY: case ID_HELP_MANUAL:
    case ID_USER_HELP_LEVEL:
        return !capturing;
    case ID_DATA_EXPORT: case ID_WORD_REPORT: case ID_BATCH_FILE_EXPORT:
        return noExport && CommandRegistry::IsEnabled(command);
    case ID_BATCH_PRINT: return noExport && m_services.runReportSheet != nullptr;
    case ID_CONVERT_DOS: case ID_BATCH_WELL_CONVERSION:
        return !capturing && !(d & CMode_Mgr::kDosImportBit) && CommandRegistry::IsEnabled(command);
    case ID_EXPORT_BWH:
        return m_services.WellData() && !capturing && noExport && CommandRegistry::IsEnabled(command);
    case ID_EXPORT_WELL_FILE:
        return mode == CMode_Mgr::kRecallMode && m_services.IsDataSetOpen() && noExport &&
               CommandRegistry::IsEnabled(command);
    case ID_EXPORT_DYN: case ID_EXPORT_D01: case ID_EXPORT_VALVE: case ID_EXPORT_POWER: {
        // Only while the view shows an analysis; each export's own rule (module, test kind,
        // strokes) comes with its entry.
        const int shown = m_services.modes ? m_services.modes->GetShownStep(mode) : CMode_Mgr::kNoStep;
        // Analysis is the last row of each step table, step 2 in recall mode and step 4 in acquire
        // mode.
        const bool analysing = (mode == CMode_Mgr::kRecallMode && shown == 2) ||
                               (mode == CMode_Mgr::kAcquireMode && shown == 4);
        return analysing && !capturing && noExport && CommandRegistry::IsEnabled(command);
    }
    case ID_REPORT_PREFERENCES: return CommandRegistry::IsEnabled(command);
    case ID_SIMULATED_INSTRUMENT: return !capturing && CommandRegistry::IsEnabled(command);
    case ID_FILE_PRINT_SETUP: return !capturing && m_pView != nullptr;
    case ID_FILE_PRINT: case ID_FILE_PRINT_PREVIEW: return m_pView && m_pView->IsPrintEnabled();
    default: return true;
    }
}

// Applies the enabling rules to the shown bar and to the popups. It runs from the timer and
// whenever a popup is about to open, so it must stay quick and must not open a dialog.
void CMainFrame::UpdateControls()
{
    if (m_pCurrentBar) {
        // The template id tells which step table the bar was built from, so the rows match the bar
        // even if the mode has changed since.
        const int templateId = m_pCurrentBar->Template().id;
        for (const StepButton& b : ButtonsOf(templateId))
            if (QAbstractButton* button = ButtonWidget(*m_pCurrentBar, static_cast<int>(b.command)))
                button->setEnabled(IsCommandEnabled(b.command));
        // The Setup rule also governs the Recall Mode button of the shown bar.
        if (QAbstractButton* recall = ButtonWidget(*m_pCurrentBar, IDC_RECALL_MODE))
            recall->setEnabled(!m_services.IsCapturing());
    }
    for (QMenu* menu : m_menuWidgets)
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const UINT id = action->data().toUInt();
            action->setEnabled(IsCommandEnabled(id));
            // An item whose command has no check state becomes a plain one; the others show a tick
            // only while the registry says On.
            const CommandRegistry::Check check = CommandRegistry::CheckOf(id);
            action->setCheckable(check != CommandRegistry::Check::None);
            action->setChecked(check == CommandRegistry::Check::On);
        }
}

// Posted, so the view changes step after the calling handler has returned. SwitchMode sends its
// message instead, because there the sheet must be gone before the next line runs.
void CMainFrame::PostStepToView(int step)
{
    if (m_pView)
        m_pView->PostMessage(kViewStepMessage, 0, step);
}

// Handles a step asked for by a key or a message. Such a request hasn't met the per-step rules of
// IsCommandEnabled, so the conditions for the mode are tested here. A refused step is dropped
// without a message.
LRESULT CMainFrame::OnGoToStep(LPARAM lParam)
{
    const int step = static_cast<int>(lParam);
    const int d = Disabled();
    // The range is tested before the shift, since shifting by a negative count is undefined.
    if (step >= 0 && step <= 4 && (d & (CMode_Mgr::kStepBit << step)))
        return 0;
    if (Mode() == CMode_Mgr::kRecallMode) {
        // In recall mode step 1 needs an open data set and step 2 also a test. With a data set but
        // no test, F3 (step 1) passes and F4 (step 2) is dropped.
        if (step > 2 || (!m_services.IsDataSetOpen() && step > 0) || (!m_services.HasTest() && step > 1))
            return 0;
    } else if (m_services.IsCapturing()) {
        // While capturing, step 4 is the only one served, and it goes through OnAnalyzeTest, which
        // leaves the view's step alone. Other steps are ignored.
        if (step == 4)
            OnAnalyzeTest();
        return 0;
    } else if ((!m_services.IsWellFileOpen() && step > 1) || (!m_services.HasTest() && step > 3)) {
        return 0;
    }
    // Comes after the other checks, so a step that is refused anyway doesn't make the operator
    // finish the field first.
    if (!CommitFieldBeforeLeaving())
        return 0;
    PostStepToView(step);
    ShowStepMarker();
    m_services.UpdateTitle();
    return 0;
}

// Lets other windows ask for a mode by message. The request is dropped while switching is blocked,
// and a number that is neither mode brings up the message registered in the constructor.
LRESULT CMainFrame::OnSelectMode(LPARAM lParam)
{
    if (Disabled() & CMode_Mgr::kModeSwitchBit)
        return 0;
    if (lParam == CMode_Mgr::kAcquireMode)
        OnAcquireMode();
    else if (lParam == CMode_Mgr::kRecallMode)
        OnRecallMode();
    else
        AfxMessageBox(kInvalidModeString, MB_OK);
    return 0;
}

void CMainFrame::ShowModeButtons()
{
    // The mode bar's two buttons show the mode the frame is in (after a refused switch).
    if (!m_pCurrentBar || !m_services.modes)
        return;
    const bool acquireMode = m_services.modes->GetMode() == CMode_Mgr::kAcquireMode;
    QAbstractButton* acquire = ButtonWidget(*m_pCurrentBar, IDC_ACQUIRE_MODE);
    QAbstractButton* recall = ButtonWidget(*m_pCurrentBar, IDC_RECALL_MODE);
    if (recall) {
        CButton::SetCheckOf(recall, acquireMode ? 0 : 1);
        recall->setDown(false);
    }
    if (acquire) {
        CButton::SetCheckOf(acquire, acquireMode ? 1 : 0);
        acquire->setDown(false);
    }
}

void CMainFrame::OnAcquireMode()
{
    CMode_Mgr* modes = m_services.modes;
    if (!modes || modes->GetMode() == CMode_Mgr::kAcquireMode)
        return;
    // Leaving recall mode closes the data set; the way back in OnRecallMode uses CloseAll.
    SwitchMode(CMode_Mgr::kAcquireMode, [this] { return m_services.CloseDataSet(); });
}

void CMainFrame::OnRecallMode()
{
    CMode_Mgr* modes = m_services.modes;
    // The capture is tested here as well, because the radio button and kSelectModeMessage reach
    // this method without passing IsCommandEnabled.
    if (!modes || modes->GetMode() == CMode_Mgr::kRecallMode || m_services.IsCapturing())
        return;
    if (m_services.IsBkgndRunning()) {
        ShowModeButtons();  // refused: the buttons show acquire mode again
        return;
    }
    SwitchMode(CMode_Mgr::kRecallMode, [this] { return m_services.CloseAll(); });
}

// Changes the mode in a fixed order: commit the field, destroy the sheet, close the files, then
// set the mode. close returns false to keep the old mode. m_services.modes is used without a test,
// so the caller must have checked it, as both callers do.
void CMainFrame::SwitchMode(int mode, const std::function<bool()>& close)
{
    // Nothing has been torn down yet, so a refused field only needs the radio buttons set back to
    // the current mode.
    if (!CommitFieldBeforeLeaving()) {
        ShowModeButtons();
        return;
    }
    // The files close first: when their save fails the operator stays where the work is.
    if (m_pView)
        m_pView->SendMessage(kViewStepMessage, 0, CkovView::kDestroySheet);
    if (close()) {
        // ActivateModeBar and RebuildStepMenu read the mode from the manager, so SetMode must come
        // before them.
        m_services.modes->SetMode(mode);
        m_services.modes->ClearShownSteps();
        ActivateModeBar();
        RebuildStepMenu();
    } else {
        ShowModeButtons();
    }
    // Reached after a failed close too: the sheet was destroyed above in either case, so the view
    // is asked for step 0 of whichever mode now holds.
    if (m_pView)
        m_pView->SendMessage(kViewStepMessage, 0, 0);
    m_services.UpdateTitle();
}

// Without a capture this is an ordinary change to step 4. During one no step is posted; the sheet
// in the view gets its own message, provided enough seconds have been acquired.
void CMainFrame::OnAnalyzeTest()
{
    if (!m_services.IsCapturing()) {
        PostStepToView(4);
        return;
    }
    if (!CanAnalyzeWhileAcquiring() || !m_pView)
        return;
    if (CBasePropertySheet* sheet = m_pView->GetSheet())
        sheet->SendMessage(kAnalyzeWhileAcquiringMessage, 0, 0);
}

LRESULT CMainFrame::OnSchedulerTick(LPARAM key)
{
    if (m_services.dispatchScheduler)
        m_services.dispatchScheduler(key);
    return 0;
}

LRESULT CMainFrame::OnSchedulerEvent(LPARAM key)
{
    // An event outranks the timer ticks queued behind it (their work is redone on the next
    // tick). Data and capture-end messages share the number but are never dropped: each
    // carries samples or the end of a capture that no later message repeats.
    RemovePostedMessagesIf(kSchedulerTickMessage, kTicksDroppedPerEvent,
                           [this](const MSG& msg) { return m_services.IsTimerKey(msg.lParam); });
    if (m_services.dispatchScheduler)
        m_services.dispatchScheduler(key);
    return 0;
}

// Only a program running as an analysis child obeys the message. It ends without OnClose, so no
// field is committed and no save prompt appears on this path.
LRESULT CMainFrame::OnAnalysisClose()
{
    if (!m_services.modes || !m_services.modes->IsAnalysisChild())
        return 0;
    QuitProgram();
    return 0;
}

// A quit handler supplied by the services replaces the default. The default queues the quit, so
// the message handler that called it can return before the event loop ends.
void CMainFrame::QuitProgram()
{
    if (m_services.quitApplication)
        m_services.quitApplication();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// The accelerator table sees a key before the focused control does, and a key it translates goes
// no further.
BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (m_hAccel && TranslateAccelerator(this, m_hAccel, msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The radio buttons are dealt with ahead of the enabling test. Only a click switches the mode;
    // their other notifications are swallowed by the return.
    if (id == static_cast<UINT>(IDC_ACQUIRE_MODE) || id == static_cast<UINT>(IDC_RECALL_MODE)) {
        if (HIWORD(wParam) == BN_CLICKED) {
            if (id == static_cast<UINT>(IDC_ACQUIRE_MODE))
                OnAcquireMode();
            else
                OnRecallMode();
        }
        return TRUE;
    }
    // A disabled command does nothing, whichever way it came (menu, button or key).
    if (!IsCommandEnabled(id))
        return TRUE;
    switch (id) {
    case ID_ACQUIRE_MODE: OnAcquireMode(); return TRUE;
    case ID_RECALL_MODE: OnRecallMode(); return TRUE;
    // The posted numbers are the row numbers of the step tables, counted from 0 in each mode.
    case ID_ACQ_SETUP: PostStepToView(0); return TRUE;
    case ID_ACQ_WELLFILE: PostStepToView(1); return TRUE;
    case ID_ACQ_SELTEST: PostStepToView(2); return TRUE;
    case ID_ACQ_ACQUIRE: PostStepToView(3); return TRUE;
    case ID_ACQ_ANALYZE: OnAnalyzeTest(); return TRUE;
    case ID_RCL_DATAFILE: PostStepToView(0); return TRUE;
    case ID_RCL_SELTEST: PostStepToView(1); return TRUE;
    case ID_RCL_ANALYZE: PostStepToView(2); return TRUE;
    case ID_PREV_PAGE:
    case ID_NEXT_PAGE:
        // Without a sheet there is no page to move to.
        if (CBasePropertySheet* sheet = m_pView ? m_pView->GetSheet() : nullptr)
            id == ID_PREV_PAGE ? sheet->PrevPage() : sheet->NextPage();
        return TRUE;
    case ID_APP_EXIT:
        if (QWidget* window = GetWidget())
            window->close();
        return TRUE;
    case ID_CONTEXT_HELP:
        if (CBasePropertySheet* sheet = m_pView ? m_pView->GetSheet() : nullptr)
            if (auto* page = dynamic_cast<CBase_Page*>(sheet->GetActivePage()))
                page->ShowHelp();
        return TRUE;
    case ID_FILE_PRINT:
        if (m_pView)
            m_pView->OnFilePrint();
        return TRUE;
    case ID_FILE_PRINT_PREVIEW:
        if (m_pView)
            m_pView->OnFilePrintPreview();
        return TRUE;
    case ID_BATCH_PRINT:
        if (m_pView)
            m_pView->OnBatchPrint();
        return TRUE;
    case ID_FILE_PRINT_SETUP:
        if (m_pView)
            m_pView->OnFilePrintSetup();
        return TRUE;
    default:
        break;
    }
    // Ids that OnToolsCommand doesn't list are offered to CommandRegistry there. The key commands
    // below are reached only when the registry declines them too.
    if (OnToolsCommand(id))
        return TRUE;
    if (id >= ID_KEY_F2 && id <= ID_KEY_F6) {
        // F2 gives 0 and F6 gives 4. OnGoToStep then decides what the number means in the current
        // mode, so the key needs no mode test here.
        PostMessage(kGoToStepMessage, 0, static_cast<LPARAM>(id - ID_KEY_F2));
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kGoToStepMessage: return OnGoToStep(lParam);
    case kSelectModeMessage: return OnSelectMode(lParam);
    case kStepMarkerMessage: ShowStepMarker(); return 0;
    case kPrintRequestMessage: return OnPrintRequest();
    case WM_CLOSE:
        // An accepted close lets the window close and, as the main window going does on the
        // desktop, ends the program: the shut-down saves the settings after the event loop.
        if (!OnClose())
            return 0;
        QuitProgram();
        // The result answers the close request: 1 lets the window go, the 0 above keeps it open.
        return 1;
    case WM_DISPLAYCHANGE:
        CheckDisplay(1);
        if (QWidget* window = GetWidget())
            window->showMaximized();
        return 0;
    case kSchedulerTickMessage: return OnSchedulerTick(lParam);
    case kSchedulerEventMessage: return OnSchedulerEvent(lParam);
    default: break;
    }
    if (message == m_analysisCloseMessage)
        return OnAnalysisClose();
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- display ----

FrameServices::Display CMainFrame::CurrentDisplay(const CMainFrame* frame)
{
    // A display function in the services replaces the real screen. In both branches bits becomes
    // -1 while the frame has no window, which makes CheckDisplay skip the colour depth; frame
    // itself may be null.
    if (frame && frame->m_services.display) {
        FrameServices::Display display = frame->m_services.display();
        if (!frame->GetWidget())
            display.bits = -1;
        return display;
    }
    FrameServices::Display display;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        display.width = screen->size().width();
        display.height = screen->size().height();
        display.bits = screen->depth();
    }
    if (!frame || !frame->GetWidget())
        display.bits = -1;
    return display;
}

// Compares the display with the minimum size and depth and, when advice is set, may open the
// advice dialog. The values seen are remembered for the next call.
int CMainFrame::CheckDisplay(int advice)
{
    const FrameServices::Display display = CurrentDisplay(this);
    // An unchanged display returns 1 at once, so the operator isn't advised twice about the same
    // settings. That 1 means no change and doesn't repeat the earlier verdict.
    if (display.width == m_nScreenWidth && display.height == m_nScreenHeight && display.bits == m_nScreenBits)
        return 1;
    int ok = display.width >= kMinDisplayWidth && display.height >= kMinDisplayHeight;
    // Applies only to a known depth; the -1 from before the window exists leaves the verdict to
    // width and height.
    if (display.bits > 0)
        ok = ok && display.bits >= kMinDisplayBits;
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // The dialog runs its own message loop, in which another WM_DISPLAYCHANGE may arrive; IsOpen
    // keeps that one from stacking a second dialog on the first.
    if (profile && profile->GetScreenSizeDlg() && advice && !ok && !CDlgDisplay::IsOpen()) {
        CDlgDisplay dlg(this, this);
        dlg.DoModal();
    }
    m_nScreenWidth = display.width;
    m_nScreenHeight = display.height;
    m_nScreenBits = display.bits;
    return ok;
}

// ---- closing ----

bool CMainFrame::OnClose()
{
    // The field is committed first, so the save prompts below already see its value. A false from
    // any test here keeps the window open.
    if (!CommitFieldBeforeLeaving())
        return false;
    if (Mode() == CMode_Mgr::kRecallMode)
        return m_services.PromptSaveDataSet();
    if (!CanCloseInAcquireMode())
        return false;
    return m_services.PromptSaveWellFile();
}

// Has the focused control hand over its edited value. False means that the value wasn't accepted,
// and the callers then stay where they are.
bool CMainFrame::CommitFieldBeforeLeaving()
{
    return CControlManager::CommitFocusControl(1, 1) != 0;
}

bool CMainFrame::CanCloseInAcquireMode()
{
    // A running capture leaves the decision to the operator; any answer but OK stops the close.
    if (m_services.IsCapturing()) {
        CConfirmCloseWhileAcquiring dlg(this);
        return dlg.DoModal() == IDOK;
    }
    constexpr int kPlungerLiftMode = 4;
    // A plunger lift acquisition in the background doesn't hold up the close: it is ended without
    // a question. Both functions are optional, so each is tested before it is called.
    if (m_services.BkgndMode() == kPlungerLiftMode && m_services.isPlungerLiftAcquiring &&
        m_services.isPlungerLiftAcquiring()) {
        if (m_services.endPlungerLiftForClose)
            m_services.endPlungerLiftForClose(this);
    }
    return true;
}

// ---- printing and title ----

LRESULT CMainFrame::OnPrintRequest()
{
    if (m_pView)
        m_pView->OnFilePrint();
    return 0;
}

void CMainFrame::SetStatusText(const std::string& text)
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window)
        return;
    // The label is made at the first text, and the status bar becomes its owner through
    // addPermanentWidget. Until then GetStatusText returns an empty string.
    if (!m_pStatusLabel) {
        m_pStatusLabel = new QLabel;
        window->statusBar()->addPermanentWidget(m_pStatusLabel);
    }
    m_pStatusLabel->setText(QString::fromStdString(text));
    // An empty text hides the label instead of leaving a blank field.
    m_pStatusLabel->setVisible(!text.empty());
}

std::string CMainFrame::GetStatusText() const
{
    return m_pStatusLabel ? m_pStatusLabel->text().toStdString() : std::string();
}

void CMainFrame::UpdateFrameTitle()
{
    if (QWidget* window = GetWidget())
        if (m_services.getTitle)
            window->setWindowTitle(QString::fromStdString(m_services.getTitle()));
}

// Closes the open files, after asking, so that a command can work on them. True means that nothing
// was open or that the close succeeded; false means that the operator cancelled or the close
// failed, and the caller must not go on. The mode stays the same.
bool CMainFrame::HandOverSession(const std::string& question)
{
    const bool acquire = Mode() == CMode_Mgr::kAcquireMode;
    const bool open = acquire ? m_services.IsWellFileOpen() : m_services.IsDataSetOpen();
    if (!open)
        return true;
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    // Moves the view to the step where a file is chosen: Base Wellfile is 1 in acquire mode, the
    // data file is 0 in recall mode.
    if (m_pView)
        m_pView->SetStep(acquire ? 1 : 0);
    // Rebuilding the sheet comes before the result is looked at, so the view has its new sheet
    // after a failed close too.
    const bool closed = acquire ? m_services.CloseAll() : m_services.CloseDataSet();
    if (m_pView)
        m_pView->BuildSheet();
    if (!closed)
        return false;
    m_services.UpdateTitle();
    return true;
}

// ---- Tools and Help ----

bool CMainFrame::OnToolsCommand(UINT id)
{
    // May be null; the dialogs that need it are then left out, but their commands still count as
    // handled.
    CToolsHost* tools = m_services.tools;
    switch (id) {
    case ID_WORK_AREA_PATHS:
        if (tools) {
            CWorkSpace_Dlg dlg(*tools, this);
            dlg.DoModal();
        }
        return true;
    case ID_GRAPH_PARAMETERS: {
        // Without a profile manager (tests) the dialog edits a copy nobody keeps.
        CProfileMgr* profile = CProfileMgr::GetProfileMgr();
        GraphTextSettings unkept = CProfileMgr::CurrentGraphTextSettings();
        // Refers either to the profile's own settings or to the local copy, so the dialog call is
        // the same for both.
        GraphTextSettings& s = profile ? profile->GetGraphTextSettings() : unkept;
        CTextAttrib_Dlg dlg(s.axisTextColor, s.axisTextFont, s.axisTextSize, s.axisTextStyle, s.prnTextSize, this);
        dlg.DoModal();
        return true;
    }
    case ID_LIBRARY:
        if (tools) {
            CDatabaseDlg dlg(*tools, this);
            dlg.DoModal();
        }
        return true;
    case ID_DATA_UNITS: {
        CDataUnitsDlg dlg(this);
        dlg.DoModal();
        return true;
    }
    case ID_USER_HELP_LEVEL:
        if (tools) {
            CHelpLevel_Dlg dlg(*tools, this);
            dlg.DoModal();
        }
        // The options change what the sheets show: the current one is built again.
        if (m_pView)
            m_pView->PostMessage(kViewStepMessage, 0, -1);
        return true;
    case ID_HELP_MANUAL:
        ShowHelpPage(this, kHelpFile, HH_DISPLAY_TOPIC, 0);
        return true;
    case ID_APP_ABOUT: {
        CAboutDlg dlg(this);
        dlg.DoModal();
        return true;
    }
    case ID_DATA_EXPORT:
    case ID_WORD_REPORT:
    case ID_BATCH_FILE_EXPORT:
        // The export runs only after the session has been handed over. A refusal also returns
        // true, because the command has been dealt with and OnCommand must not pass it on.
        if (HandOverSession(kHandOverExportText))
            CommandRegistry::Run(id, *this);
        return true;
    default:
        // Other commands belong to whoever registered them. A false result lets OnCommand try the
        // step keys and then the base class.
        return CommandRegistry::Run(id, *this);
    }
}
