#pragma once
// A window of the program: owns or wraps one QWidget and handles its messages in WindowProc.
//
// Qt events of the widget arrive as messages: focus in/out as WM_SETFOCUS/WM_KILLFOCUS, key
// presses as WM_KEYDOWN then WM_CHAR, mouse presses as WM_LBUTTONDOWN/WM_RBUTTONDOWN, a change
// of the application's palette as WM_SYSCOLORCHANGE (to a top-level window that has an object,
// which passes it on to every window inside it). An input message whose handler does not reach
// DefWindowProc is swallowed, so a handler filters input by returning without calling its
// base. Control notifications (EN_KILLFOCUS, CBN_SELCHANGE, BN_CLICKED, ...) are offered to
// the control's own object first (OnChildNotify); when it does not consume them they go to the
// parent as WM_COMMAND (id in the low word, code in the high).
//
// A second object may take over ("subclass") a widget that already has one: it then receives
// the widget's messages and notifications until it is destroyed, when the previous object gets
// them back.
#include "platform/ui/windows/WinDefs.h"
#include "platform/ui/windows/WindowHandle.h"

#include <QPointer>
#include <QWidget>

#include <string>

class QPainter;
namespace uidetail { class WidgetBridge; }

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object that handles the widget's messages now, or null.
    static CWnd* FromWidget(const QWidget* widget);
    // The window holding the keyboard focus, or null when it has no object.
    static CWnd* GetFocus();

    // Takes ownership of a new widget (deleted with this object).
    void Own(QWidget* widget, int controlId = 0);
    // Wraps a widget owned elsewhere (its Qt parent, a dialog).
    void Attach(QWidget* widget, int controlId = 0);
    // Takes over the parent's item with this id; FALSE when there is none.
    BOOL SubclassDlgItem(int controlId, CWnd* parent);
    // Gives the widget back to the object that had it before; returns the widget.
    QWidget* Detach();

    QWidget* GetWidget() const { return m_widget; }
    // True while the widget exists.
    bool IsWindow() const { return m_widget != nullptr; }
    WindowHandle GetSafeHwnd() const { return m_handle; }
    // Sends WM_DESTROY to the window and every window inside it (see SendDestroyMessages),
    // then deletes the widget.
    void DestroyWindow();

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    // The descendant item with this id (its current object), or null.
    CWnd* GetDlgItem(int controlId) const;
    // The window's class name ("Edit", "ComboBox", "Button", "Static", ...).
    virtual std::string GetClassName() const { return "Window"; }

    // Delivers the message to WindowProc at once; user-interface thread only. 0 when the
    // window no longer exists.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Safe from any thread; see WindowHandle::PostMessage.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Takes up to maxCount of the oldest queued messages of this number for this window off
    // the queue; returns how many (a PeekMessage loop with PM_REMOVE).
    int RemovePostedMessages(UINT message, int maxCount) const
    {
        return m_handle.RemovePostedMessages(message, maxCount);
    }
    int RemovePostedMessagesIf(UINT message, int maxCount, const std::function<bool(const MSG&)>& test) const
    {
        return m_handle.RemovePostedMessagesIf(message, maxCount, test);
    }

    // A WM_TIMER with the id every elapse milliseconds until KillTimer; a second SetTimer of
    // the same id restarts it. Returns the id, 0 without a window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    // The text of the widget: an edit's or combo's text (a multi-line edit's lines end in CR LF), a button's or label's caption, a
    // group box's title, else the window title.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // Returns TRUE when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // Returns TRUE when the window was visible before.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // Returns the window that had the focus.
    CWnd* SetFocus();
    void Invalidate();
    // Paints the window now, before a long step that keeps the thread from painting.
    void UpdateWindow();
    CRect GetClientRect() const;
    // The window's rectangle in screen coordinates.
    CRect GetWindowRect() const;
    CPoint ClientToScreen(CPoint p) const;

    DWORD GetStyle() const;
    // Clears then sets style bits; the window applies those it understands.
    BOOL ModifyStyle(DWORD remove, DWORD add);

    int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = MB_OK);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Lets the widget do its own handling of the input message being dispatched.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called for key messages before WindowProc, first on the target, then on its parents;
    // TRUE swallows the message. Changing wParam from VK_RETURN to VK_TAB moves the focus on.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Sends the notification to this control's own object, then (unless consumed) to the
    // parent as WM_COMMAND.
    void NotifyParent(UINT code);

protected:
    // WM_COMMAND: the id (low word of wParam) and the code (high word). TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification of this window; TRUE consumes it so the parent never sees it.
    virtual BOOL OnChildNotify(UINT code);
    // Paints the window instead of the widget when it returns true.
    virtual bool OnPaint(QPainter& painter);
    // A style bit changed; controls map the bits they know onto their widget.
    virtual void OnStyleChanged() {}
    // WM_DESTROY to the window, then to each window inside it that has not had it yet, while
    // all of them still exist (a modal dialog sends it before letting go of its items).
    void SendDestroyMessages();

private:
    friend class uidetail::WidgetBridge;
    void Bind(QWidget* widget, int controlId, bool owns);

    QPointer<QWidget> m_widget;
    bool m_owns = false;
    WindowHandle m_handle;
    CWnd* m_previous = nullptr; // the object this one took the widget over from
};

// Runs every message posted so far to windows of the calling (user-interface) thread.
void PumpPostedMessages();
// Up to count times: handles what is waiting (input, paints, posted messages); never waits.
// Long loops call it to keep the windows responsive.
void PumpWaitingMessages(int count);

// A process-wide message number for the name, from 0xC000 up; the same name (without case)
// always gets the same number.
UINT RegisterWindowMessage(const std::string& name);
