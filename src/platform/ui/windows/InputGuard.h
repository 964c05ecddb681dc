#pragma once
// The commit-before-input rule: an application-wide filter that, before a mouse press outside
// the focused widget or a key that moves between pages, asks a hook whether the input may go
// on. The hook (the control manager's commit of the focused field) returns 0 to refuse; the
// event is then dropped, so the focus stays where it was and the press or key never arrives.
//
// Presses are checked where they enter a window, before Qt moves the focus to the widget
// under the mouse; presses sent straight to a widget are checked there.
#include <QKeySequence>
#include <QObject>

class QKeyEvent;

#include <functional>
#include <vector>

class InputGuard : public QObject {
public:
    using Hook = std::function<int()>;

    // Installs the filter on the application; one guard at a time.
    explicit InputGuard(Hook hook);
    ~InputGuard() override;

    // The keys that move between pages (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDown to
    // start with); the hook runs before any of them.
    void SetPageKeys(std::vector<QKeyCombination> keys) { m_pageKeys = std::move(keys); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Allowed();
    bool IsPageKey(const QKeyEvent* key) const;

    Hook m_hook;
    std::vector<QKeyCombination> m_pageKeys;
    bool m_inHook = false;
    // A page key already refused at its shortcut stage is dropped again as a key press.
    int m_refusedKey = 0;
};
