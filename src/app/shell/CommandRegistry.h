#pragma once
// The main window's commands whose dialog, sheet or manager comes from a layer above the shell
// (exports, imports, report preferences, batch printing): the layer adds the command's action
// and enabling rule at start-up. A command nobody added is greyed and does nothing.
#include "platform/ui/windows/WinDefs.h"

#include <functional>

class CMainFrame;

class CommandRegistry {
public:
    struct Entry {
        std::function<void(CMainFrame& frame)> run;
        // Empty: always enabled (the frame's own rule for the command still applies).
        std::function<bool()> enabled;
        // Set for a command that is a switch: its menu item shows a check mark while on.
        std::function<bool()> checked;
    };

    enum class Check { None, Off, On };

    // Adds or replaces the command's entry.
    static void Add(UINT command, Entry entry);
    static void Remove(UINT command);
    static bool Contains(UINT command);
    // False when the command has no entry or its rule says no.
    static bool IsEnabled(UINT command);
    // Check::None for a command that is no switch (or has no entry).
    [[nodiscard]] static Check CheckOf(UINT command);
    // Runs the command; false when it has no entry.
    static bool Run(UINT command, CMainFrame& frame);
};
