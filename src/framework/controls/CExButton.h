#pragma once
// A bound option (radio) button: stands for one value of a data-object cell. It shows checked
// while the cell holds exactly its value; a click stores the value, marks the object modified
// and refreshes every control of the object, so the other buttons of the group bound to the
// same cell uncheck. A group is several of these on one cell, each with its own value.
//
// Clicks before the first refresh are ignored: a page sets the values after creating the
// buttons, and a click then would store a value the button does not stand for yet.
#include "framework/controls/CBoundControl.h"
#include "platform/ui/controls/CButton.h"

#include <string>
#include <utility>

class CExButton : public CButton, public CBoundControl {
    DECLARE_DYNCREATE(CExButton)
public:
    CExButton() = default;
    // Leaves the registry; stops being the focus control.
    ~CExButton() override;

    // The value this button stands for; with setWhenEmpty 1 a refresh that finds the cell
    // without a value stores it there (the default choice of the group). Return 1.
    int SetButtonValue(const std::string& text, int setWhenEmpty);
    int SetButtonValueInt(int value, int setWhenEmpty);
    const std::string& GetButtonValue() const { return m_strButtonValue; }
    int IsReady() const { return m_bReady; }

    // Stores the button value (trimmed) when it differs from the stored value. Always 1: a
    // button has nothing to refuse. Nothing is stored while disabled or during another commit.
    virtual int Commit();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    explicit CExButton(std::string buttonValue) : m_strButtonValue(std::move(buttonValue)) {}
    BOOL OnChildNotify(UINT code) override;
    // The commit every bound button shares: stores the text unless the window is disabled
    // or a commit is running; returns 1.
    int StoreText(const std::string& text);
    void Refresh();

    std::string m_strButtonValue;
    int m_bSetWhenEmpty = 0;
    int m_bReady = 0;
};
