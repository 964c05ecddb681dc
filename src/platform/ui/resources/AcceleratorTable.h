#pragma once
// Accelerator tables: keys that become commands. A table is added by number at start-up and
// loaded by a window, which offers its key messages to it in PreTranslateMessage; a key found
// in the table is sent to the window as WM_COMMAND (command id, code 1) and goes no further.
#include "platform/ui/windows/WinDefs.h"

#include <vector>

struct ACCEL {
    uint8_t fVirt = FVIRTKEY; // FVIRTKEY plus FSHIFT, FCONTROL, FALT
    WORD key = 0;             // virtual key
    WORD cmd = 0;
};

class AcceleratorTable {
public:
    static void Add(UINT id, std::vector<ACCEL> entries);
    // Null when no table has that id.
    static const AcceleratorTable* Load(UINT id);

    // The command of the key with these modifiers (FSHIFT | FCONTROL | FALT), 0 when none.
    WORD Find(WORD virtualKey, uint8_t modifiers) const;

private:
    std::vector<ACCEL> m_entries;
};

using HACCEL = const AcceleratorTable*;

// Translates a WM_KEYDOWN, with the modifiers held now, into a command for the window.
// TRUE when the table held the key and the command was sent.
BOOL TranslateAccelerator(CWnd* window, HACCEL table, const MSG* msg);
