#pragma once
// The built-in sucker-rod catalogue: 17 grades with their material properties, and the
// weight per foot and effective diameter of a rod of a grade and nominal diameter. It is
// never stored in a file; the program keeps one, made at start-up (CreateRodDataBase).
// Look-ups compare names exactly; the first match in table order wins.
#include "model/well/CRodEntry.h"
#include "platform/core/CObject.h"

#include <memory>
#include <string>
#include <vector>

class CStringArray;

class CRodDataBase : public CObject {
    DECLARE_SERIAL(CRodDataBase)
public:
    CRodDataBase();  // the 17 built-in grades
    ~CRodDataBase() override;
    CRodDataBase(const CRodDataBase&) = delete;
    CRodDataBase& operator=(const CRodDataBase&) = delete;

    // The program's catalogue; GetRodDataBase() is none before creation and after deletion.
    static CRodDataBase* CreateRodDataBase();
    static void DeleteRodDataBase();
    static CRodDataBase* GetRodDataBase();

    void AddEntry(CRodEntry* entry);  // takes ownership; null is ignored
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CRodEntry* GetEntry(int index) const;
    CRodEntry* FindEntry(const std::string& name) const;
    void GetRodNames(CStringArray& names) const;  // appends, in table order

    // The grade's value; kMissingValue for a name not in the catalogue.
    double GetDensity(const std::string& name) const;
    double GetStrength(const std::string& name) const;
    double GetModulus(const std::string& name) const;
    bool IsFiberglass(const std::string& name) const;  // "FIBERGLASS" or "FIBEROD"

    static double GetRodArea(double diameter);  // pi d^2 / 4; 0 for a missing diameter
    // lb/ft by the grade's material; kMissingValue for an unknown name or a missing diameter.
    double GetWeightPerFoot(const std::string& name, double diameter) const;
    // The true diameter of a fiberglass or Fiberod rod of this nominal size; else unchanged.
    double GetEffectiveDiameter(const std::string& name, double diameter) const;

    void Serialize(CArchive& ar) override;  // a version only

private:
    std::vector<std::unique_ptr<CRodEntry>> m_entries;
};
