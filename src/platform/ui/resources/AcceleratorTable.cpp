/*
 * Keeps accelerator tables in one map guarded by a mutex and turns a key press into a command. Add
 * fills the map, Load hands out a plain pointer into it, and TranslateAccelerator asks that
 * table's Find for a command and sends it to the window.
 */
#include "platform/ui/resources/AcceleratorTable.h"

#include "platform/ui/windows/CWnd.h"

#include <QGuiApplication>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Tables {
    std::mutex lock;
    // Tables are never removed, so a loaded handle stays valid for the program's life.
    std::map<UINT, std::unique_ptr<AcceleratorTable>> byId;
};

Tables& TheTables()
{
    static Tables tables;
    return tables;
}

// Leaves FVIRTKEY out of the comparison: an entry of FVIRTKEY | FCONTROL matches held modifiers of
// FCONTROL, but not FCONTROL | FSHIFT.
constexpr uint8_t kModifierMask = FSHIFT | FCONTROL | FALT;

} // namespace

void AcceleratorTable::Add(UINT id, std::vector<ACCEL> entries)
{
    auto table = std::make_unique<AcceleratorTable>();
    table->m_entries = std::move(entries);
    Tables& t = TheTables();
    std::lock_guard<std::mutex> guard(t.lock);
    auto& slot = t.byId[id];
    // A known id keeps its object and gets new entries, so pointers Load gave out earlier see the
    // replacement.
    if (slot)
        slot->m_entries = std::move(table->m_entries);
    else
        slot = std::move(table);
}

const AcceleratorTable* AcceleratorTable::Load(UINT id)
{
    Tables& t = TheTables();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.byId.find(id);
    return it == t.byId.end() ? nullptr : it->second.get();
}

WORD AcceleratorTable::Find(WORD virtualKey, uint8_t modifiers) const
{
    for (const ACCEL& a : m_entries) {
        if (a.key == virtualKey && (a.fVirt & kModifierMask) == (modifiers & kModifierMask))
            return a.cmd;
    }
    return 0;
}

BOOL TranslateAccelerator(CWnd* window, HACCEL table, const MSG* msg)
{
    if (!window || !table || !msg || msg->message != WM_KEYDOWN || !msg->wParam)
        return FALSE;
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    uint8_t modifiers = 0;
    if (held & Qt::ShiftModifier) modifiers |= FSHIFT;
    if (held & Qt::ControlModifier) modifiers |= FCONTROL;
    if (held & Qt::AltModifier) modifiers |= FALT;
    const WORD command = table->Find(static_cast<WORD>(msg->wParam), modifiers);
    // 0 means no match, so an entry whose cmd is 0 sends nothing.
    if (!command)
        return FALSE;
    window->SendMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return TRUE;
}
