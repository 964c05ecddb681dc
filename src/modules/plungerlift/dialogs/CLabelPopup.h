#pragma once
// A click target over a unit label: a click pops a menu of choices, and the one chosen goes
// to the member (which posts it to the label's owner). The target paints nothing, so the
// label's own text shows through.
#include "platform/ui/windows/CWnd.h"

#include <string>
#include <vector>

class CLabelPopup : public CWnd {
public:
    static constexpr int IDC_POPUP = 1221;

    // Covers the owner's label item (nothing when the owner has none); the menu's commands
    // are firstCommand onwards, one a choice.
    CLabelPopup(CWnd* owner, int labelId, std::vector<std::string> choices, UINT firstCommand);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnPaint(QPainter& painter) override;
    virtual void OnChosen(int choice) = 0;
    // The owner's label.
    CWnd* Label() const;

    CWnd* m_pOwner;  // not owned
    int m_nLabelId;

private:
    std::vector<std::string> m_choices;
    UINT m_nFirstCommand;
};
