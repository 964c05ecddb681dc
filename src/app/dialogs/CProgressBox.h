#pragma once
// The box that stands over a window while a long piece of work runs on the user-interface
// thread: a line saying what is being done, a bar, and Cancel. Each Step moves the bar and lets
// the program handle what has arrived meanwhile (paints, moves, a click on Cancel), so the
// window never freezes; the owner takes no input while the box is up (it is window-modal; a
// box without an owner is modal to the whole program).
// The work asks Step whether to go on and, once it answers no, puts back what it changed.
#include "platform/ui/controls/CProgressCtrl.h"
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CProgressBox : public CDialog {
public:
    enum : int { IDD = 3995, IDC_TEXT = 3996, IDC_BAR = 3997 };

    CProgressBox(const std::string& caption, const std::string& text, CWnd* parent = nullptr);
    ~CProgressBox() override;

    static DialogTemplate MakeTemplate(const std::string& caption, const std::string& text);

    // Shows the box over its owner with the bar at 0 of total parts.
    BOOL Open(int total);
    // One more part done: the bar moves and the events waiting are handled. False once the
    // operator has cancelled.
    [[nodiscard]] bool Step();
    // The bar at done parts (work that counts its own way), otherwise as Step.
    [[nodiscard]] bool StepTo(int done);
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }
    int Done() const { return m_done; }
    // Takes the box down (also on destruction).
    void Close();

protected:
    BOOL OnInitDialog() override;
    // Cancel, Escape and the close box: the work stops at its next step; the box stays up
    // until the work has put things back and closes it.
    void OnCancel() override;
    void OnOK() override {}

private:
    CWnd* m_owner = nullptr;
    CProgressCtrl m_Bar;
    int m_total = 0;
    int m_done = 0;
    bool m_cancelled = false;
    bool m_open = false;
};
