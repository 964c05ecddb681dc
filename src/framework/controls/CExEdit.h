#pragma once
// A bound edit field: shows one cell of a data object in its category's display unit and,
// when the focus leaves the field with changed text, validates the text, stores it, marks the
// object modified and refreshes every control of that object (itself included, so the value
// comes back in its canonical format). A refused value keeps the focus in the field. Integer
// cells take only signs and digits from the keyboard.
#include "framework/controls/CBoundControl.h"
#include "platform/ui/controls/CEdit.h"

class CExEdit : public CEdit, public CBoundControl {
    DECLARE_DYNCREATE(CExEdit)
public:
    CExEdit() = default;
    // Leaves the registry; stops being the focus control.
    ~CExEdit() override;

    // Enter commits the field; Enter then goes on to the dialog unless passesOn is 0; Enter becomes Tab
    // (after an accepted commit, whatever passesOn says). Dialogs keep 0, 1, 0: leaving commits.
    void SetEnterOptions(int commits, int passesOn, int asTab);

    // Stores the trimmed text if it differs from the stored value. 1 when accepted, nothing
    // had to be stored, the window is disabled or another commit is running; 0 when the data
    // object's validation refused it (the focus is then back on the edit).
    int Commit(int showBox, int beep);
    // A changed value committed, then the callback when it was taken: however the value leaves
    // the field (the focus moving on, the commit a press elsewhere or a page change asks for
    // first, Enter), the dialog hears of it once. 1 when nothing was changed.
    int CommitChange(int showBox, int beep);
    // The shown text differs from the data object's value text.
    bool IsChanged() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnChildNotify(UINT code) override;

private:
    void Refresh();
    bool TakesOnlyIntegers() const;

    int m_bEnterCommits = 0;
    int m_bEnterPassesOn = 1;
    int m_bEnterAsTab = 0;
};
