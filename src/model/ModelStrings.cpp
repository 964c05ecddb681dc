#include "model/ModelStrings.h"

#include "platform/ui/StringTable.h"

#include <mutex>
#include <utility>

namespace modelstrings {

void Add()
{
    static constexpr std::pair<UINT, const char*> kEntries[] = {
        {kPrintTitle, "Group: %s     Well: %s (acquired on: %s )      %s"},
        {kMissing, "Missing: "},
        {kUndefined, "Undefined"},
    };
    for (const auto& [id, text] : kEntries) {
        if (!StringTable::Contains(id))
            StringTable::Add(id, text);
    }
}

std::string Load(UINT id)
{
    static std::once_flag added;
    std::call_once(added, Add);
    return StringTable::Load(id);
}

} // namespace modelstrings
