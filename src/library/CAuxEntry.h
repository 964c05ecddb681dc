#pragma once
// An auxiliary counterweight: it mounts on a master weight and moves with it along the crank.
#include "platform/core/CObject.h"

#include <string>

class CAuxEntry : public CObject {
    DECLARE_SERIAL(CAuxEntry)
public:
    CAuxEntry() = default;
    CAuxEntry(const std::string& name, double weight, double endArm, double value3, double value4,
              double armOffset);
    CAuxEntry(const CAuxEntry&) = default;
    CAuxEntry& operator=(const CAuxEntry&) = default;

    // Name and numbers of the source; a null source makes an empty position ("NONE", zeros).
    void CopyFrom(const CAuxEntry* source);
    // Moment with the master weight standing at distance from the end of the crank.
    double GetMoment(double distance) const;

    void Serialize(CArchive& ar) override;

    // A plain record: the dialogs and the table import set the fields directly.
    std::string m_strName;
    double m_dWeight = 0.0;     // lb
    double m_dEndArm = 0.0;     // in, with the master weight at the end of the crank
    double m_dValue3 = 0.0;     // carried for the maker's tables; no calculation reads it
    double m_dValue4 = 0.0;
    double m_dArmOffset = 0.0;  // in, added to the end arm
};

// The name an empty position of a well's counterweight configuration carries.
inline constexpr const char* kCounterweightNone = "NONE";

// True for a position that holds no weight ("NONE" or no name at all).
inline bool IsEmptyCounterweightName(const std::string& name)
{
    return name.empty() || name == kCounterweightNone;
}
