#pragma once
// A bound check box: stores one text when checked and another when unchecked ("1" and "0"
// unless the caller sets others). It shows checked only while the cell holds exactly the
// checked text (case counts), so any other value shows unchecked.
#include "framework/controls/CExButton.h"

#include <string>

class CExCheckBox : public CExButton {
    DECLARE_DYNCREATE(CExCheckBox)
public:
    CExCheckBox();

    // The two texts as the ints in "%d" form; a check box never fills a missing value. 1.
    int SetCheckValues(int checked, int unchecked);
    int SetCheckStrings(const std::string& checked, const std::string& unchecked);
    const std::string& GetCheckedText() const { return m_strButtonValue; }
    const std::string& GetUncheckedText() const { return m_strUncheckedText; }

    // Stores the text of the box's current state; always 1.
    int Commit() override;

private:
    std::string m_strUncheckedText;
};
