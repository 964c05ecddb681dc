#pragma once
// A pressure-transient session of the DOS field software ("FORMAT B", extension ".dae"), a
// text file: an optional header of well values, test settings, the test start and the
// velocity fit points, then one line of seven numbers per shot. Parse takes the bytes apart;
// the importer turns the result into a well record and a pressure-transient test.
//
// The fit-point count stored in the file is not trusted: no more points are read than the
// file has lines for, and the shortfall is reported.
#include "platform/core/datetime/COleDateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CWellData;

class CDOSTransientFile {
public:
    static constexpr const char* kFormatTag = "FORMAT B";
    // Header lines 6 to 24, into these well-record fields in this order.
    static constexpr int kHeaderNumberCount = 19;

    struct FitPoint {
        double minutes = 0.0;       // the file's hours × 60
        double jointsPerSec = 0.0;
    };
    struct Shot {
        std::array<double, 7> x{};  // x1 minutes .. x7 joints per second
    };

    void Parse(std::string_view bytes);

    bool HasHeader() const { return m_bFormatB; }
    const std::string& GetWellName() const { return m_strWellName; }
    const std::string& GetCompany() const { return m_strCompany; }
    const std::string& GetEngineer() const { return m_strEngineer; }
    // Lines 6 to 24 (missing mark for empty lines).
    const std::array<double, kHeaderNumberCount>& GetHeaderNumbers() const { return m_numbers; }
    // Line 26 divided by 10^6 (missing stays missing).
    double GetCompressibility() const { return m_dCompressibility; }
    double GetDrainageArea() const { return m_dDrainageArea; }
    double GetWellboreRadius() const { return m_dWellboreRadius; }
    double GetCasingOD() const { return m_dCasingOD; }
    double GetTubingOD() const { return m_dTubingOD; }
    // Lines 31 to 33: gaseous-liquid correction on when a is 0 (a missing a counts as 0),
    // fall-off when b is not 0, dry wellbore when c is 1.
    bool UsesGasCorrection() const { return m_a == 0; }
    bool IsFallOff() const { return m_b != 0; }
    bool IsDryWellbore() const { return m_c == 1; }
    // The test start on the 2-second grid of DOS date-times; 0 (30 December 1899) without a
    // header.
    const COleDateTime& GetStart() const { return m_start; }
    const std::vector<FitPoint>& GetFitPoints() const { return m_fitPoints; }
    const std::vector<Shot>& GetShots() const { return m_shots; }
    // Fit points the file announced but did not hold; lines that were no shot.
    int GetMissingFitPoints() const { return m_nMissingFitPoints; }
    int GetSkippedLines() const { return m_nSkippedLines; }

    // The header's values into the well record, the start's text as the static-pressure date
    // (nothing without a header).
    void ApplyToWell(CWellData& well) const;

private:
    bool m_bFormatB = false;
    std::string m_strWellName, m_strCompany, m_strEngineer;
    std::array<double, kHeaderNumberCount> m_numbers{};
    double m_dCompressibility = 0.0;
    double m_dDrainageArea = 0.0, m_dWellboreRadius = 0.0, m_dCasingOD = 0.0, m_dTubingOD = 0.0;
    int32_t m_a = 0, m_b = 0, m_c = 0;
    COleDateTime m_start;
    std::vector<FitPoint> m_fitPoints;
    std::vector<Shot> m_shots;
    int m_nMissingFitPoints = 0;
    int m_nSkippedLines = 0;
};
