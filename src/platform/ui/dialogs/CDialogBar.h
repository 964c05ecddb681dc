#pragma once
// A bar built from a dialog template and docked on a side of its frame window. Its items are
// reached by id like a dialog's; every command of its buttons goes to the frame as WM_COMMAND.
#include "platform/ui/dialogs/CDialog.h"

class QDockWidget;

class CDialogBar : public CDialog {
public:
    explicit CDialogBar(DialogTemplate dialogTemplate) : CDialog(std::move(dialogTemplate)) {}
    ~CDialogBar() override;

    // Builds the bar inside a dock of the frame (a QMainWindow) on the left (or the right
    // with right = true); docking is allowed on both sides. FALSE when the frame has no window.
    BOOL Create(CWnd* frame, UINT barId, bool right = false);
    QDockWidget* Dock() const { return m_dock; }
    UINT GetBarId() const { return m_barId; }
    // Shows or hides the whole bar.
    void ShowBar(bool show);
    bool IsBarVisible() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The frame window decides what Enter and Escape do; a bar never ends.
    void OnOK() override {}
    void OnCancel() override {}

private:
    CWnd* m_frame = nullptr;
    QDockWidget* m_dock = nullptr;
    UINT m_barId = 0;
};
