#include "modules/dynamometer/DynamometerStrings.h"

#include "platform/ui/StringTable.h"

#include <mutex>

namespace dynastrings {

std::string Load(UINT id)
{
    static std::once_flag added;
    std::call_once(added, [] {
        StringTable::AddMissing({
            {kUnableToLocateStrokes, "\r\n==> Unable to locate strokes in data!\r\n\r\n"},
            {kOut, "OUT"},
            {kIn, "IN"},
            {kIncrease, "INCREASE"},
            {kDecrease, "DECREASE"},
            {kUnableToAnalysePower, "\r\n==> Unable to perform Power Analysis!\r\n\r\n"},
        });
    });
    return StringTable::Load(id);
}

} // namespace dynastrings
