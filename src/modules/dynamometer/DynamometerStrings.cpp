/*
 * Supplies the analyses' message texts by id through the program-wide string table. The first Load
 * adds the module's entries and every Load then reads from the table, so callers should come
 * through here rather than ask StringTable directly, which may not hold the entries yet.
 */
#include "modules/dynamometer/DynamometerStrings.h"

#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace dynastrings {

std::string Load(UINT id)
{
    static std::once_flag added;
    // Concurrent first callers wait here until the entries are in. If adding them throws, the flag
    // stays unset and the next call tries again.
    std::call_once(added, [] {
        StringTable::AddMissing({
            {kUnableToAnalyseTorque, "\r\n==> Unable to perform Torque Analysis!\r\n\r\n"},
            {kUnableToAnalyseCard, "\r\n==> Unable to perform Dyna Card Analysis!\r\n\r\n"},
            {kUnableToAnalyseCardAndRods, "\r\n==> Unable to perform Dyna Card and Rod Analysis!\r\n\r\n"},
            {kSomeMotorResultsUnavailable, "\r\n==> Some Motor Analysis Results will be unavailable!\r\n\r\n"},
            {kNoTravellingValveLeakage, "\r\n==>Unable to calculate leakage for Traveling Valve Test!\r\n\r\n"},
            {kNoValvePip, "\r\n==>Uable to calculate PIP for Valve Test!\r\n\r\n"},
            {kBuoyantRodWeightFailed, "\r\n==>Buoyant Rod Calculations failed due to missing data!\r\n\r\n"},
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
