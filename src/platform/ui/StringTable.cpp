#include "platform/ui/StringTable.h"

#include <map>
#include <mutex>

namespace {

struct Table {
    std::mutex lock;
    std::map<UINT, std::string> texts;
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
    t.texts[id] = std::move(text);
}

void StringTable::Add(std::initializer_list<std::pair<UINT, const char*>> entries)
{
    for (const auto& [id, text] : entries)
        Add(id, text);
}

void StringTable::AddMissing(std::initializer_list<std::pair<UINT, const char*>> entries)
{
    for (const auto& [id, text] : entries)
        if (!Contains(id))
            Add(id, text);
}

std::string StringTable::Load(UINT id)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.texts.find(id);
    return it == t.texts.end() ? std::string() : it->second;
}

bool StringTable::Contains(UINT id)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.texts.count(id) != 0;
}
