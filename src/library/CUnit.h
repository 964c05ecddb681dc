#pragma once
// One model of beam pumping unit as its maker publishes it, filed in the pumping-unit library
// under manufacturer, class and API designation.
#include "platform/core/CObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CUnit : public CObject {
    DECLARE_SERIAL(CUnit)
public:
    // Unit class names, shared by the library, its dialogs, the text import and the well's
    // pumping-unit record.
    static constexpr const char* kClassConventional = "Conventional";
    static constexpr const char* kClassMarkII = "Mark II";
    static constexpr const char* kClassReverseMark = "Reverse Mark";
    static constexpr const char* kClassRotaFlex = "RotaFlex";
    static constexpr const char* kClassLowProfile = "Low Profile";
    static constexpr const char* kClassBeamBalance = "Beam Balance";
    static constexpr const char* kClassAirBalance = "Air Balance";
    static constexpr const char* kClassUnknown = "Unknown";

    static constexpr int32_t kLibraryFlagNotSet = static_cast<int32_t>(0x80000001u);
    static constexpr int kMaxCrankHoles = 6;

    CUnit() { Clear(); }
    // A cleared unit filled from a split text record: the 19 fields of a DOS library line or
    // the 22 of a long record; any other count leaves it cleared.
    explicit CUnit(const std::vector<std::string>& fields);
    CUnit(const CUnit&) = default;  // every field, the in-library flag included
    CUnit& operator=(const CUnit&) = default;

    // Keys, comment empty; every number missing; library flag not set; not in a library.
    void Clear();

    bool IsSystemUnit() const { return m_nLibraryFlag == 1; }
    bool IsUserUnit() const { return m_nLibraryFlag == 0; }
    bool IsInLibrary() const { return m_bInLibrary; }
    void SetInLibrary(bool on) { m_bInLibrary = on; }

    // Holes are the R values that are neither missing nor 0.
    int GetCrankHoleCount() const;
    // Radius of hole i (0..5); missing outside.
    double GetCrankHole(int i) const;
    // Stroke at hole i, scaled from hole 1 whose stroke is the unit's stroke length; 0 when
    // there is no such hole or hole 1 is missing or not above 0.
    double GetStrokeLength(int i) const;
    // Index of the hole whose stroke lies nearest length (the lower on a tie); 0 without holes.
    int FindNearestCrankHole(double length) const;

    // The 21 fields of the text report, each followed by the separator.
    std::string FormatTextRecord(const std::string& separator) const;
    // The DOS library record: 16 fields, the class code ("C" or "M", none for other classes),
    // each followed by the separator, and one separator more.
    std::string FormatDosRecord(const std::string& separator) const;
    // "%g" of the value, or "0" when it is missing.
    static std::string FormatValue(double value);
    // The class name of a long record's class code ("Unknown" for a code it does not know).
    static const char* ClassFromCode(const std::string& code);

    // Version 1 record; reading leaves the in-library flag off.
    void Serialize(CArchive& ar) override;

    // A plain record: the library manager and the pumping-unit record copy the fields.
    std::string m_strManufacturer;
    std::string m_strClass;
    std::string m_strAPI;
    double m_dStrokeLength;     // in, at hole 1
    double m_dGearboxRating;    // in-lb
    double m_dStructureRating;  // lb
    double m_dA, m_dC, m_dP, m_dI, m_dK;  // in
    std::array<double, kMaxCrankHoles> m_dR;  // in, hole 1 first
    double m_dTau;  // degrees, crank offset angle
    double m_dSU;   // lb, structural unbalance
    int32_t m_nLibraryFlag;  // 1 system, 0 user
    std::string m_strComment;
    bool m_bInLibrary;  // only units that carry it are written to a library file; never stored
};
