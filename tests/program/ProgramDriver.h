#pragma once
// The running program driven as an operator drives it: only through Qt's real events. Widgets
// are found by their control id or caption; they are clicked and typed into with QTest, the
// focus moves as keys move it, the main window is closed with QWidget::close() as its title
// bar's close button closes it, and the message loop runs until the close ends it. Modal
// dialogs and message boxes are answered through the platform's UiScript: a dialog's handler
// gets the dialog shown and active, and drives it with the same events.
#include "ProgramTestUtil.h"

#include <QAbstractButton>
#include <QDate>
#include <QPoint>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CkovApp;
class CMainFrame;
class CWnd;
class QWidget;

namespace programtest {

class ProgramDriver {
public:
    // A fresh user (an empty home and work area) whose profile holds the settings
    // ([section] key = value) before the first start.
    struct Setting {
        std::string section, key, value;
    };
    ProgramDriver(const std::string& name, QDate day, std::vector<Setting> settings = {});
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Starts the program (again) on this user's home with the arguments, its window shown and
    // active; an opening notice is accepted. False when the start-up ended the program.
    bool Start(const std::vector<std::string>& args = {});
    // The title-bar close: QWidget::close() on the main window. When the window accepted it,
    // the message loop runs as the program's does until the close has ended it, then the
    // program shuts down (saving its settings). False when the window stayed open or the
    // loop did not end; the program then keeps running.
    bool CloseWindow();
    bool Running() const { return m_app != nullptr; }

    CkovApp& App() const { return *m_app; }
    CMainFrame* Frame() const;
    QWidget* Window() const;
    UiScript& Script() { return *m_script; }
    const std::string& Home() const { return m_user.root; }

    // Handles what the last events posted (the view builds its sheet after a step command).
    static void Settle();
    // Runs the event loop until the condition holds; false after the time.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs);
    // Runs the message loop as the program's own does until something ends it; its exit code,
    // or 99 when it did not end within ten seconds (a program that cannot be closed).
    static int RunLoopToItsEnd();

    // The widget of the window's item with the control id (searched through everything
    // inside it), or null.
    static QWidget* Item(const CWnd& window, int controlId);
    static QWidget* Item(QWidget* within, int controlId);
    // The shown button inside the widget whose caption reads the text ("&" marks ignored).
    static QAbstractButton* Button(QWidget* within, const std::string& caption);

    // A left click in the middle of the widget (a button, a radio button, a tab).
    static void Click(QWidget* widget);
    // A click (or double click) at the point of the widget, delivered to its window there: what
    // lies on top at that place takes it, as it does a person's.
    static void ClickAt(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    static void Click(const CWnd& window, int controlId) { Click(Item(window, controlId)); }
    // The focus into the field (a click into it where it takes typing), everything in it
    // chosen, the text typed over it.
    static void TypeOver(QWidget* field, const std::string& text);
    // The keys typed where the focus is now.
    static void Type(const std::string& text);
    // The combo box's entry whose text is the text (else the first that starts with it),
    // reached with the arrow keys as an operator picks it from the keyboard; false when there
    // is none or the keys do not get there.
    static bool Choose(QWidget* field, const std::string& text);
    // A key where the focus is now (the main window when nothing in it has the focus).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { Key(Window(), key, modifiers); }
    static void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click (or double click) on the row of a list or tree, scrolled into view first.
    static void ClickRow(QTreeWidget* list, QTreeWidgetItem* row, bool twice = false);
    // A click on the tab of the sheet page with this caption.
    static bool ClickTab(QWidget* sheet, const std::string& caption);
    // The menu item with the command id chosen from the main window's menu bar; false when
    // there is none or it is disabled.
    bool Menu(unsigned commandId) { return Menu(Frame(), commandId); }
    static bool Menu(CMainFrame* frame, unsigned commandId);

    // The next modal dialog opens shown and active; the handler drives it with real events.
    void OnNextDialog(std::function<void(CDialog&)> handler) { OnNextDialog(*m_script, std::move(handler)); }
    static void OnNextDialog(UiScript& script, std::function<void(CDialog&)> handler);

private:
    void NewScript();

    FreshUser m_user;
    QDate m_day;
    std::unique_ptr<UiScript> m_script;
    std::unique_ptr<CkovApp> m_app;
};

} // namespace programtest
