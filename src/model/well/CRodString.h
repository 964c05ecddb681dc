#pragma once
// The sucker-rod string of a rod-pumped well: up to ten tapers, each a rod grade, a length
// (ft) and a nominal diameter (in), plus the up- and down-stroke damping factors. Material
// values come from the rod catalogue the string was made with, an old grade letter ("S", "E",
// "F", any case) under its catalogue name; a grade not in it gives missing values. Values without an entry hold kMissingValue.
//
// The well record embeds the string by value and calls Serialize directly (no class tag).
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include <array>
#include <cstdint>
#include <string>

class CDeviatedWellbore;
class CRodDataBase;

class CRodString : public CObject {
    DECLARE_SERIAL(CRodString)
public:
    static constexpr int kMaxTapers = 10;
    static constexpr double kDefaultDamping = 0.05;

    CRodString();  // with the program's catalogue
    explicit CRodString(const CRodDataBase* catalogue);

    void Reset();
    // The grade array, version 3, the damping factors, the taper count, the lengths and the
    // diameters. Versions 1 to 3 load. A taper count outside 0..10, or one the stream cannot
    // hold, raises CArchiveException and keeps the string as it was.
    void Serialize(CArchive& ar) override;
    void ConvertOldGrades();  // "S", "E", "F" (any case) become "D", "EL", "FG"

    void SetDamping(double up, double down);
    double GetDampUp() const;    // kDefaultDamping when missing
    double GetDampDown() const;

    // Index 0..9; others are ignored (setters) or read as missing / empty.
    void SetTaper(int index, double length, double diameter, const std::string& grade);
    void GetTaper(int index, double& length, double& effectiveDiameter, std::string& grade) const;
    double GetTaperLength(int index) const;
    std::string GetTaperGrade(int index) const;
    double GetTaperNominalDiameter(int index) const;

    bool IsTaperValid(int index) const;
    int GetTaperCount() const;  // valid tapers from taper 0 on
    // Appends what is missing (CRLF-ended lines); 0 when no taper is entered, else 1.
    int CheckComplete(std::string& message) const;

    // Through the catalogue; kMissingValue for an invalid taper or an unknown grade.
    double GetTaperDiameter(int index) const;  // effective
    double GetTaperWeightPerFoot(int index) const;
    double GetTaperDensity(int index) const;
    double GetTaperModulus(int index) const;
    double GetTaperStrength(int index) const;
    double GetTaperArea(int index) const;  // of the effective diameter; 0 for an invalid taper
    bool IsTaperSteel(int index) const;    // true for an invalid taper
    bool HasFiberglass() const;            // taper 0 or 1

    // lb/in; kMissingValue without tapers or when a modulus is unknown.
    double GetTaperSpringConstant(int index) const;
    double GetSpringConstant() const;

    // The weight of each taper along the survey (lb). A null survey is taken as a vertical
    // well.
    void CalcDeviationLoads(const CDeviatedWellbore* survey);
    double GetTaperDeviationLoad(int index) const;  // kMissingValue outside 0..9

    // Percent of the allowable stress range that the loads (thousands of pounds) put on a
    // rod of this diameter and grade; kMissingValue when it cannot be worked out (unknown
    // grade, no area, no allowable range, zero service factor).
    double CalcStressLoading(double minLoad, double maxLoad, double serviceFactor, double diameter,
                             const std::string& grade) const;

    const CStringArray& GetGrades() const { return m_grades; }

    // What the well-data catalogue binds under its key: the first of the taper lengths,
    // diameters or rod weights ("m_pdoRodLength", "m_pdoRodDia", "m_pdoRodWeight": doubles),
    // the grade array ("m_pdoRodType": the CStringArray), a damping factor ("m_pdoDampUp",
    // "m_pdoDampDown": a double); none for other keys.
    void* GetCatalogueField(const std::string& key);
    const CRodDataBase* GetCatalogue() const { return m_catalogue; }

private:
    static bool InRange(int index) { return index >= 0 && index < kMaxTapers; }

    CStringArray m_grades;
    std::array<double, kMaxTapers> m_lengths;
    std::array<double, kMaxTapers> m_diameters;
    double m_dampUp = kDefaultDamping;
    double m_dampDown = kDefaultDamping;
    std::array<double, kMaxTapers> m_rodWeights;
    const CRodDataBase* m_catalogue = nullptr;
};
