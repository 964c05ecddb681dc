#include "model/ModelStrings.h"

#include "platform/ui/resources/StringTable.h"

#include <mutex>
#include <utility>

namespace modelstrings {

void Add()
{
    StringTable::AddMissing({
        {kPrintTitle, "Group: %s     Well: %s (acquired on: %s )      %s"},
        {kMissing, "Missing: "},
        {kUndefined, "Undefined"},
    });
}

std::string Load(UINT id)
{
    static std::once_flag added;
    std::call_once(added, Add);
    return StringTable::Load(id);
}

} // namespace modelstrings
