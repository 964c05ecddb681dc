#pragma once
// A crank of a pumping unit and the master weights mounted on it, which it owns.
#include "library/CMasterEntry.h"

#include <cstdint>
#include <string>

class CCrankEntry : public CObject {
    DECLARE_SERIAL(CCrankEntry)
public:
    CCrankEntry() = default;
    CCrankEntry(const std::string& name, double crankWeight, double crankArm);
    // Copies are deep: the copy owns copies of the master weights.
    CCrankEntry(const CCrankEntry& other);
    CCrankEntry& operator=(const CCrankEntry& other);
    ~CCrankEntry() override;

    // Appends a master weight (numbers in field order) and returns it.
    CMasterEntry* AddMaster(const std::string& name, double weight, double endArm, double value3,
                            double value4, double value5);
    CMasterEntry* FindMaster(const std::string& name) const;  // first with the name, or null
    bool GetMasterNames(CStringArray& names) const;          // as CMasterEntry::GetAuxNames
    int GetMasterCount() const { return m_masters.GetSize(); }
    CMasterEntry* GetMasterAt(int i) const { return m_masters.GetAt(i); }
    void DeleteMasters();
    // The master weight at m, a "NONE" one with zeros made when it is missing.
    CMasterEntry* EnsureMasterAt(int m);

    // Name, weight, arm and spare only; the master weights stay. Null makes "NONE" with zeros.
    void CopyFrom(const CCrankEntry* source);
    // The crank's own moment.
    double GetMoment() const { return m_dCrankWeight * m_dCrankArm; }

    void Serialize(CArchive& ar) override;

    // A plain record: the dialogs and the table import set the fields directly.
    std::string m_strName;       // the crank number as the maker writes it
    double m_dCrankWeight = 0.0;  // lb
    double m_dCrankArm = 0.0;     // in
    int32_t m_nSpare = 0;         // stored and copied; no calculation reads it

private:
    void CopyNumbers(const CCrankEntry& other);
    COwnedArray<CMasterEntry> m_masters;  // CMasterEntry, owned
};
