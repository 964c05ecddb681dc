#pragma once
// A master counterweight: it mounts on a crank and carries its auxiliary weights, which it
// owns (destroying it deletes them).
#include "library/CAuxEntry.h"
#include "platform/core/collections/COwnedArray.h"

#include <string>

class CStringArray;

class CMasterEntry : public CObject {
    DECLARE_SERIAL(CMasterEntry)
public:
    CMasterEntry() = default;
    CMasterEntry(const std::string& name, double weight, double endArm, double value3, double value4,
                 double value5);
    // Copies are deep: the copy owns copies of the auxiliary weights.
    CMasterEntry(const CMasterEntry& other);
    CMasterEntry& operator=(const CMasterEntry& other);
    ~CMasterEntry() override;

    // Appends an auxiliary weight (numbers in field order) and returns it.
    CAuxEntry* AddAux(const std::string& name, double weight, double endArm, double value3,
                      double value4, double armOffset);
    CAuxEntry* FindAux(const std::string& name) const;  // first with the name, or null
    // Empties names; false when there are no auxiliary weights, else true with every name.
    bool GetAuxNames(CStringArray& names) const;
    int GetAuxCount() const { return m_aux.GetSize(); }
    CAuxEntry* GetAuxAt(int i) const { return m_aux.GetAt(i); }
    void DeleteAux();
    // The auxiliary weight at a, a "NONE" one with zeros made when it is missing.
    CAuxEntry* EnsureAuxAt(int a);

    // Name and numbers only; the auxiliary weights stay. Null makes "NONE" with zeros.
    void CopyFrom(const CMasterEntry* source);
    // Moment at distance from the end of the crank, the first two auxiliary weights included.
    double GetMoment(double distance) const;
    // Own weight plus the first two auxiliary weights.
    double GetWeight() const;

    void Serialize(CArchive& ar) override;

    // A plain record: the dialogs and the table import set the fields directly.
    std::string m_strName;
    double m_dWeight = 0.0;  // lb
    double m_dEndArm = 0.0;  // in, with the weight at the end of the crank
    double m_dValue3 = 0.0;  // carried for the maker's tables; no calculation reads them
    double m_dValue4 = 0.0;
    double m_dValue5 = 0.0;

private:
    void CopyNumbers(const CMasterEntry& other);
    COwnedArray<CAuxEntry> m_aux;  // CAuxEntry, owned
};
