/*
 * Holds the texts by id in one locked table. Add sets the text shown, while AddMissing also
 * remembers what a part registered, so that a replaced text and a clash between two parts can be
 * told apart.
 */
#include "platform/ui/resources/StringTable.h"

#include <map>
#include <mutex>
#include <optional>

namespace {

struct Entry {
    std::string text;                       // what Load gives
    std::optional<std::string> registered;  // the text a part's table gave the id
};

struct Table {
    std::mutex lock;
    std::map<UINT, Entry> texts;
    std::vector<StringTable::Collision> collisions;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

void StringTable::Add(UINT id, std::string text)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    // Leaves registered alone, so a replacement does not hide a later collision.
    t.texts[id].text = std::move(text);
}

void StringTable::Add(std::initializer_list<std::pair<UINT, const char*>> entries)
{
    // Takes the lock once per entry, so another thread may see the list half added.
    for (const auto& [id, text] : entries)
        Add(id, text);
}

void StringTable::AddMissing(std::initializer_list<std::pair<UINT, const char*>> entries)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    for (const auto& [id, text] : entries) {
        auto [it, added] = t.texts.try_emplace(id, Entry{text, std::string(text)});
        if (added)
            continue;
        Entry& held = it->second;
        // Compares with the registered text, not the shown one. If "Open" is registered for 5 and
        // then translated, registering "Open" again is no collision, but "Close" is one, with
        // "Open" as kept.
        if (!held.registered)
            held.registered = text;  // the text was a translation of this part's text
        else if (*held.registered != text)
            t.collisions.push_back({id, *held.registered, text});
    }
}

std::string StringTable::Load(UINT id)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.texts.find(id);
    return it == t.texts.end() ? std::string() : it->second.text;
}

bool StringTable::Contains(UINT id)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.texts.count(id) != 0;
}

std::vector<StringTable::Collision> StringTable::Collisions()
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.collisions;
}
