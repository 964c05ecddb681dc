/*
 * Keeps one process-wide map from command number to its functions and looks the command up afresh
 * on each query or run. An entry without a run function counts as no command for Contains,
 * IsEnabled and Run, whereas CheckOf looks only at the checked function.
 */
#include "app/shell/CommandRegistry.h"

#include <map>

namespace {

// Filled at start-up and read on the user-interface thread only.
std::map<UINT, CommandRegistry::Entry>& Entries()
{
    // Built on the first call, so a registration made during another file's static initialization
    // still finds a live map.
    static std::map<UINT, CommandRegistry::Entry> entries;
    return entries;
}

} // namespace

void CommandRegistry::Add(UINT command, Entry entry)
{
    Entries()[command] = std::move(entry);
}

void CommandRegistry::Remove(UINT command)
{
    Entries().erase(command);
}

bool CommandRegistry::Contains(UINT command)
{
    auto it = Entries().find(command);
    return it != Entries().end() && it->second.run;
}

bool CommandRegistry::IsEnabled(UINT command)
{
    auto it = Entries().find(command);
    if (it == Entries().end() || !it->second.run)
        return false;
    return !it->second.enabled || it->second.enabled();
}

CommandRegistry::Check CommandRegistry::CheckOf(UINT command)
{
    auto it = Entries().find(command);
    if (it == Entries().end() || !it->second.checked)
        return Check::None;
    return it->second.checked() ? Check::On : Check::Off;
}

bool CommandRegistry::Run(UINT command, CMainFrame& frame)
{
    auto it = Entries().find(command);
    if (it == Entries().end() || !it->second.run)
        return false;
    // A copy: the action may replace its own entry.
    const auto run = it->second.run;
    run(frame);
    return true;
}
