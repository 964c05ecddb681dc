#pragma once
// A counterweight manufacturer with its cranks, or the counterweight configuration of one
// well: two cranks, each with two master weights at a distance from the end of the crank,
// each master weight with two auxiliary weights. It owns its cranks.
#include "library/CCrankEntry.h"

#include <array>
#include <string>

class CCWEntry : public CObject {
    DECLARE_SERIAL(CCWEntry)
public:
    CCWEntry() = default;  // no name, no cranks
    // Copies are deep: the copy owns copies of the cranks.
    CCWEntry(const CCWEntry& other);
    CCWEntry& operator=(const CCWEntry& other);
    ~CCWEntry() override;

    // Appends a crank with spare 0 and no master weights and returns it.
    CCrankEntry* AddCrank(const std::string& name, double crankWeight, double crankArm);
    CCrankEntry* FindCrank(const std::string& name) const;  // first with the name, or null
    bool GetCrankNames(CStringArray& names) const;         // as CMasterEntry::GetAuxNames
    int GetCrankCount() const { return m_cranks.GetSize(); }
    void DeleteCranks();

    // Positions of a well's configuration (c, m, a: 0 or 1). A configuration read from a
    // damaged file may lack a position: it reads as null and setting it does nothing.
    CCrankEntry* GetCrank(int c) const;
    CMasterEntry* GetMaster(int c, int m) const;
    CAuxEntry* GetAux(int c, int m, int a) const;
    void SetCrank(int c, const CCrankEntry* source);
    void SetMaster(int c, int m, const CMasterEntry* source);
    void SetAux(int c, int m, int a, const CAuxEntry* source);
    // Distance of master m on crank c from the end of the crank; an index other than 1 is 0.
    double GetDistance(int c, int m) const { return m_dDistance[Slot(c, m)]; }
    void SetDistance(int c, int m, double value) { m_dDistance[Slot(c, m)] = value; }

    // The empty configuration: "NONE", two cranks of two master weights of two auxiliary
    // weights, every one "NONE" with zeros, distances 0.
    void InitNone();
    // A well's configuration read from a file of another shape: every missing or null
    // position up to two cranks, two master weights and two auxiliary weights becomes a
    // "NONE" one with zeros; positions beyond stay as they are.
    void PadToConfiguration();
    // weight: the counterweights without the cranks (lb); moment: the existing
    // counterbalance moment, cranks included (in-lb). Returns true.
    bool CalcWeightAndMoment(double& weight, double& moment) const;

    // The entry's own body (version, name, distances, cranks); reading replaces the cranks.
    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }

    std::string m_strName;  // the manufacturer ("NONE" for an empty configuration)
    // Crank 1 master 1, crank 1 master 2, crank 2 master 1, crank 2 master 2 (in).
    std::array<double, 4> m_dDistance{};

private:
    static int Slot(int c, int m) { return (c == 1 ? 2 : 0) + (m == 1 ? 1 : 0); }
    COwnedArray<CCrankEntry> m_cranks;  // CCrankEntry, owned
};
