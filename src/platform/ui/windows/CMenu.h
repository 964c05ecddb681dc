#pragma once
// A popup menu of command ids shown at a point. The command chosen goes to the owner as
// WM_COMMAND, or is returned with TPM_RETURNCMD. While a UiScript is installed the menu is
// recorded and the script's queued choice is taken instead.
#include "platform/ui/windows/WinDefs.h"

#include <string>
#include <utility>
#include <vector>

class CWnd;

class CMenu {
public:
    BOOL CreatePopupMenu();
    // MF_STRING (optionally MF_GRAYED, MF_CHECKED) with an id and text, or MF_SEPARATOR.
    BOOL AppendMenu(UINT flags, UINT id = 0, const std::string& text = {});
    BOOL DestroyMenu();
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }

    // x, y in screen coordinates. Returns the command with TPM_RETURNCMD (0 when dismissed),
    // else TRUE when a command was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

private:
    struct Item {
        UINT flags;
        UINT id;
        std::string text;
    };
    std::vector<Item> m_items;
    bool m_created = false;
};
