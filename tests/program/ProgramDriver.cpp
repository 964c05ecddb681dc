/*
 * Starts a CkovApp for a fresh user and drives it with Qt events until its main window closes.
 * Lookups by control id or caption yield widgets, and clicks on widgets, rows and tabs end in
 * ClickAt, which sends the press to the top-level window and then settles the work it posted.
 * m_script answers modal dialogs, so an answer has to be queued before the event that opens its
 * dialog. CloseWindow shuts the program down and empties m_app, after which Start can run again on
 * the same home.
 */
#include "ProgramDriver.h"

#include "app/shell/CMainFrame.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/windows/CWnd.h"
#include "program/CkovApp.h"
#include "support/UiTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace programtest {

namespace {

// A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks are
// removed: "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save &
// Close".
QString WithoutMarks(QString caption)
{
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

} // namespace

ProgramDriver::ProgramDriver(const std::string& name, QDate day, std::vector<Setting> settings)
    : m_user(name), m_day(day), m_script(std::make_unique<UiScript>())
{
    // The path is asked for only here, after m_user has pointed the XDG variables at the new
    // folders; asked for earlier, it would not follow them.
    CProfileFile profile(CProfileFile::DefaultPath());
    for (const Setting& s : settings)
        profile.WriteProfileString(s.section, s.key, s.value);
}

ProgramDriver::~ProgramDriver()
{
    // m_app is empty after a failed Start or a completed CloseWindow, so the shut-down is not run
    // a second time for those.
    if (m_app)
        m_app->ExitInstance();
    m_app.reset();
}

bool ProgramDriver::Start(const std::vector<std::string>& args)
{
    // The opening notice comes on the first start of a day.
    NewScript();
    // Queued before InitInstance, because the notice opens inside that call and nothing after it
    // could answer.
    AnswerNotice(*m_script, IDOK);
    CkovApp::Options options;
    options.showWindow = true;
    // The day is copied into the function, so the program's date does not depend on this driver
    // object or on the real clock.
    options.today = [day = m_day] { return day; };
    options.programPath = "/opt/brindlemark/bin/brindlemark";
    m_app = std::make_unique<CkovApp>(options);
    // A start that leaves no main frame counts as failed too. The program is still shut down, and
    // emptying m_app makes Running() false.
    if (!m_app->InitInstance(args) || !m_app->GetMainFrame()) {
        m_app->ExitInstance();
        m_app.reset();
        return false;
    }
    // What the operator does from here is recorded afresh; a notice that did not come (not
    // the first start of the day) leaves no answer behind for the next dialog.
    NewScript();
    uitest::ShowActive(Window());
    Settle();
    return true;
}

bool ProgramDriver::CloseWindow()
{
    QWidget* window = Window();
    // close() returns false when the window refuses the close event; m_app is then left alone, so
    // the test can go on with the same program.
    if (!window || !window->close())
        return false;
    // The loop the program runs after start-up: the accepted close must end it.
    if (RunLoopToItsEnd() != 0)
        return false;
    m_app->ExitInstance();
    m_app.reset();
    return true;
}

int ProgramDriver::RunLoopToItsEnd()
{
    // The timer can fire only while the loop below runs. If nothing ends the loop in 10000 ms,
    // exit(99) does, and exec() returns that 99, which CloseWindow treats as a failure.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    const int code = QApplication::exec();
    stuck.stop();
    return code;
}

void ProgramDriver::NewScript()
{
    // Scripts nest: the old one goes before the new one becomes the active one.
    m_script.reset();
    m_script = std::make_unique<UiScript>();
}

CMainFrame* ProgramDriver::Frame() const
{
    return m_app ? m_app->GetMainFrame() : nullptr;
}

QWidget* ProgramDriver::Window() const
{
    CMainFrame* frame = Frame();
    return frame ? frame->GetWidget() : nullptr;
}

void ProgramDriver::Settle()
{
    // Handling a Qt event may post a message and the reverse, so one round is not enough. The
    // number of rounds is fixed: work that needs time to pass belongs in WaitFor.
    for (int i = 0; i < 3; ++i) {
        PumpPostedMessages();
        QApplication::processEvents();
    }
}

bool ProgramDriver::WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return uitest::WaitFor(condition, timeoutMs);
}

QWidget* ProgramDriver::Item(QWidget* within, int controlId)
{
    if (!within)
        return nullptr;
    // Two bars or pages may hold items of one id; the one shown is the one an operator sees.
    QWidget* hidden = nullptr;
    for (QWidget* child : within->findChildren<QWidget*>()) {
        // Plain Qt children have no CWnd behind them and are skipped.
        const CWnd* wnd = CWnd::FromWidget(child);
        if (!wnd || wnd->GetDlgCtrlID() != controlId)
            continue;
        if (child->isVisible())
            return child;
        // Only the first hidden match is kept, and it is returned only when the whole search finds
        // no visible one.
        if (!hidden)
            hidden = child;
    }
    return hidden;
}

QWidget* ProgramDriver::Item(const CWnd& window, int controlId)
{
    return Item(window.GetWidget(), controlId);
}

QAbstractButton* ProgramDriver::Button(QWidget* within, const std::string& caption)
{
    if (!within)
        return nullptr;
    const QString wanted = WithoutMarks(QString::fromStdString(caption));
    // Marks are dropped on both sides, so "OK" finds a button labelled "&OK". Unlike Item, this
    // does not fall back to a hidden match.
    for (QAbstractButton* button : within->findChildren<QAbstractButton*>())
        if (button->isVisible() && WithoutMarks(button->text()) == wanted)
            return button;
    return nullptr;
}

void ProgramDriver::Click(QWidget* widget)
{
    if (!widget)
        return;
    ClickAt(widget, uitest::ClickPoint(widget));
}

void ProgramDriver::ClickAt(QWidget* widget, QPoint at, Qt::MouseButton button, bool twice)
{
    if (!widget)
        return;
    QWidget* top = widget->window();
    // The press needs the native window of the top-level widget, which may not exist before the
    // first show. The failure is recorded without ending the test.
    QWindow* window = top->windowHandle();
    if (!window || !top->isVisible()) {
        ADD_FAILURE() << "a click into a window that is not shown: nobody could make it";
        return;
    }
    // The point is translated to the top-level window's coordinates: (5, 5) in a widget lying at
    // (100, 40) becomes (105, 45).
    const QPoint place = widget->mapTo(top, at);
    // A double click is two presses in quick succession; the window makes the second one the
    // double click.
    if (twice)
        QTest::mouseDClick(window, button, {}, place);
    else
        QTest::mouseClick(window, button, {}, place);
    Settle();
}

void ProgramDriver::TypeOver(QWidget* field, const std::string& text)
{
    if (!field)
        return;
    QWidget* window = field->window();
    if (QApplication::activeWindow() != window)
        uitest::ShowActive(window);
    // A person clicks into a field to type; a box that only offers choices opens its list when
    // clicked, so it takes the focus as Tab gives it.
    auto* combo = qobject_cast<QComboBox*>(field);
    if (qobject_cast<QLineEdit*>(field) || (combo && combo->isEditable()))
        Click(field);
    if (!field->hasFocus())
        uitest::Focus(field);
    // Selecting everything lets the first typed character replace the old text. With an empty text
    // nothing is typed, so the old content stays, selected.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(text));
}

void ProgramDriver::Type(const std::string& text)
{
    // Without a focus widget the keys are dropped silently. Posted work is not settled here, nor
    // in TypeOver.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClicks(focus, QString::fromStdString(text));
}

void ProgramDriver::Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The focus widget wins even when it lies in another window, such as an open dialog; the
    // window argument matters only when nothing has the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target && window) {
        uitest::ShowActive(window);
        window->setFocus(Qt::OtherFocusReason);
        target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    }
    if (target)
        QTest::keyClick(target, key, modifiers);
    Settle();
}

bool ProgramDriver::Choose(QWidget* field, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(field);
    if (!combo)
        return false;
    const QString wanted = QString::fromStdString(text);
    // Looked up again after each key, since a selection may change the entries; -1 means no entry
    // fits.
    auto target = [&] {
        const int exact = combo->findText(wanted, Qt::MatchExactly);
        return exact >= 0 ? exact : combo->findText(wanted, Qt::MatchStartsWith);
    };
    if (QApplication::activeWindow() != combo->window())
        uitest::ShowActive(combo->window());
    uitest::Focus(combo);
    // From index 1 to a target of 3 this presses Down twice. With nothing selected the index is
    // -1, so Down also reaches entry 0.
    for (int at = target(); at >= 0 && combo->currentIndex() != at; at = target()) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, at > before ? Qt::Key_Down : Qt::Key_Up);
        Settle();
        // A key that does not move the selection would otherwise repeat forever.
        if (combo->currentIndex() == before)
            return false;
    }
    return target() >= 0;
}

void ProgramDriver::ClickRow(QTreeWidget* list, QTreeWidgetItem* row, bool twice)
{
    if (!list || !row)
        return;
    // Scrolling comes first because the row's rectangle is relative to the viewport and changes
    // with the scroll position.
    list->scrollToItem(row);
    ClickAt(list->viewport(), list->visualItemRect(row).center(), Qt::LeftButton, twice);
}

bool ProgramDriver::ClickTab(QWidget* sheet, const std::string& caption)
{
    const QString wanted = WithoutMarks(QString::fromStdString(caption));
    for (QTabBar* bar : sheet ? sheet->findChildren<QTabBar*>() : QList<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            if (WithoutMarks(bar->tabText(i)) != wanted)
                continue;
            // A tab under the row's scroll arrows is brought out with them first, as a person
            // brings it out.
            for (int n = 0; n < bar->count(); ++n) {
                // childAt finds a scroll arrow only while one covers the tab's centre. In a bar
                // 300 wide, a centre at 290 lies right of 150, so the right arrow is pressed; the
                // outer count limits the tries.
                auto* arrow = qobject_cast<QToolButton*>(bar->childAt(bar->tabRect(i).center()));
                if (!arrow)
                    break;
                const Qt::ArrowType towards =
                    bar->tabRect(i).center().x() > bar->width() / 2 ? Qt::RightArrow : Qt::LeftArrow;
                for (QToolButton* button : bar->findChildren<QToolButton*>())
                    if (button->arrowType() == towards && button->isVisible())
                        ClickAt(button, button->rect().center());
            }
            ClickAt(bar, bar->tabRect(i).center());
            // The click alone proves nothing: the bar must really have changed to this tab.
            return bar->currentIndex() == i;
        }
    }
    return false;
}

bool ProgramDriver::Menu(CMainFrame* frame, unsigned commandId)
{
    QWidget* window = frame ? frame->GetWidget() : nullptr;
    if (!window)
        return false;
    frame->UpdateControls();  // as opening the menu does
    // The first action with the id decides, even if it is disabled. An action without data reads
    // as 0, so 0 is no usable command id.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->data().toUInt() != commandId)
            continue;
        if (!action->isEnabled())
            return false;
        action->trigger();
        Settle();
        return true;
    }
    return false;
}

void ProgramDriver::OnNextDialog(UiScript& script, std::function<void(CDialog&)> handler)
{
    // The handler runs later, when the dialog opens, so whatever it captures by reference must
    // live until then.
    script.QueueDialog([handler = std::move(handler)](CDialog& dialog) {
        uitest::ShowActive(dialog.GetWidget());
        handler(dialog);
    });
}

} // namespace programtest
