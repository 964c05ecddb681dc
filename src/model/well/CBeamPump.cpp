/*
 * Holds the dimensions, ratings and crank holes of a pumping unit and turns them into tables of
 * crank angle, stroke position and torque factor. The data comes from a library unit, a
 * bar-separated unit line or an archive, and each of these loads ends by matching the measured
 * stroke to a crank hole. CalcKinematics repeats that match, checks the geometry and fills the
 * tables, which GetKinematics then copies out. Changing the data does not rebuild the tables, so
 * CalcKinematics has to run again afterwards. A sentinel marks missing numbers, and several
 * getters turn it into 0 or a default.
 */
#include "model/well/CBeamPump.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/NumericArrays.h"
#include "library/CUnit.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

IMPLEMENT_SERIAL(CBeamPump, CObject, 1)

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

const double kPi = 4.0 * std::atan(1.0);

// The comparison is exact, so only an untouched sentinel counts as missing. Test a value before
// doing arithmetic on it; a NaN passes as present.
bool Present(double v)
{
    return v != kMissing;
}

// A missing value goes into the unit line as 0, which the reader takes as none.
double LineValue(double v)
{
    return Present(v) ? v : 0.0;
}

}  // namespace

CBeamPump::CBeamPump()
{
    m_dMeasuredStroke = kMissing;
    Reset();
}

void CBeamPump::Reset()
{
    // A row count of 0 is what marks the tables as empty; the arrays themselves keep their old
    // contents.
    m_nKinCount = 0;
    m_dCounterweightWeight = kMissing;
    m_dCBM = kMissing;
    m_nTorqueCalcOpt = 0;
    m_strManufacturer.clear();
    m_strAPI.clear();
    m_strComment.clear();
    ResetRotation();
    SetGeometryKind(kConventional);
    m_dCBE = kMissing;
    m_dReserved3 = kMissing;
    m_nCBEMethod = 1;
    m_dHalfStroke = kMissing;
    m_dReserved4 = 5.9;
    // The measured stroke is the user's entry; only construction clears it.
    ResetUnit();
}

// Clears what describes the unit itself but keeps manufacturer, API, comment, rotation and the
// counterbalance entries. LoadFromLibraryUnit relies on this to swap the unit without losing them.
void CBeamPump::ResetUnit()
{
    m_dMaxStroke = kMissing;
    m_dAnalysisStroke = kMissing;
    m_dReserved1 = kMissing;
    m_dReserved2 = kMissing;
    m_dEfficiency = 1.0;
    ResetGeometry();
}

void CBeamPump::ResetGeometry()
{
    SetGeometryKind(kConventional);
    m_dA = m_dC = m_dP = m_dI = m_dK = kMissing;
    // The offset starts at a real 0 rather than missing, so a unit without one still has a usable
    // angle.
    m_dCrankOffset = 0.0;
    m_dHoles.fill(kMissing);
    m_nHoleCount = kMissingInt;
    m_nSelectedHole = kMissingInt;
    m_dSU = kMissing;
    m_dGearboxRating = kMissing;
    m_dStructureRating = kMissing;
}

// ---- kind and type -----------------------------------------------------------------------

void CBeamPump::SetGeometryKind(int32_t kind)
{
    // Kind and class name are set together because only the kind is archived and stored to a
    // library unit; the name is rebuilt from it here.
    m_nKind = kind;
    m_strClass = GetGeometryName(kind);
}

std::string CBeamPump::GetGeometryName(int32_t kind)
{
    switch (kind) {
    case kConventional: return CUnit::kClassConventional;
    case kMarkII: return CUnit::kClassMarkII;
    case kReverseMark: return CUnit::kClassReverseMark;
    case kRotaFlex: return CUnit::kClassRotaFlex;
    case kBeamBalance: return CUnit::kClassBeamBalance;
    case kAirBalance: return CUnit::kClassAirBalance;
    case kLowProfile: return CUnit::kClassLowProfile;
    default: return CUnit::kClassUnknown;
    }
}

// Tries the kinds from kConventional to kLowProfile, so a new kind must lie inside that range and
// have its own case in GetGeometryName. The match is exact, including case, and an unknown name
// becomes conventional.
int32_t CBeamPump::GeometryKindFromName(const std::string& name)
{
    for (int32_t kind = kConventional; kind <= kLowProfile; ++kind)
        if (name == GetGeometryName(kind))
            return kind;
    return kConventional;
}

// Only conventional and Mark II units are tested; other kinds pass whatever their dimensions. The
// structural unbalance may be zero or negative, it just has to be present.
bool CBeamPump::CheckGeometry() const
{
    if (m_nKind != kConventional && m_nKind != kMarkII)
        return true;
    for (double v : {m_dA, m_dC, m_dP, m_dI, m_dK, m_dGearboxRating})
        if (!Present(v) || v <= 0.001)
            return false;
    return Present(m_dSU) && Present(m_dStructureRating) && m_nHoleCount != kMissingInt &&
           m_nSelectedHole != kMissingInt;
}

// ---- stroke and holes --------------------------------------------------------------------

void CBeamPump::SetStrokeLength(double stroke)
{
    m_dMeasuredStroke = stroke;
    SelectCrankHole();
}

double CBeamPump::GetHalfStroke()
{
    // Recomputed on every call and kept in the member, which Serialize writes; the archived value
    // is therefore the one from the last call.
    m_dHalfStroke = Present(m_dMeasuredStroke) ? m_dMeasuredStroke / 2.0 : kMissing;
    return m_dHalfStroke;
}

double CBeamPump::GetCrankHole(int i) const
{
    // An index outside the holes gives 0, not the sentinel, while a slot inside the count can
    // still return the sentinel.
    if (i < 0 || i >= m_nHoleCount || i >= kMaxCrankHoles)
        return 0.0;
    return m_dHoles[static_cast<size_t>(i)];
}

double CBeamPump::GetHoleStroke(int i) const
{
    if (i < 0 || i >= m_nHoleCount || i >= kMaxCrankHoles)
        return 0.0;
    const double outer = m_dHoles[0];
    const double hole = m_dHoles[static_cast<size_t>(i)];
    // Without the outer hole or the stroke there is no scale: such a hole has no stroke.
    if (!Present(m_dMaxStroke) || !Present(outer) || !Present(hole) || outer == 0.0)
        return 0.0;
    // Stroke is proportional to the hole's distance from the crank centre, with hole 0 giving the
    // maximum. With a maximum of 100 and holes 40 and 30, hole 1 gives 100 * 30 / 40 = 75.
    return m_dMaxStroke * hole / outer;
}

// Finds the hole whose stroke is closest to the measured one, assuming the holes run from the
// longest stroke to the shortest. Maximum stroke, holes, hole count and kind must be set
// beforehand. Without holes the index stays 0, which HasKinematicsGeometry then rejects.
void CBeamPump::SelectCrankHole()
{
    m_nSelectedHole = 0;
    if (IsRotaFlex())
        return;
    for (int i = 0; i < m_nHoleCount && i < kMaxCrankHoles; ++i) {
        const double a = GetHoleStroke(i);
        const double b = GetHoleStroke(i + 1);
        // The midpoint between neighbouring strokes is the border. For strokes 100, 80 and 60 and
        // a measured 85, hole 0 fails (90 is not below 85) and hole 1 is taken (70 is). Past the
        // last hole the stroke is 0, which ends the search there.
        if ((a + b) / 2.0 < m_dMeasuredStroke || b <= 0.0) {
            m_nSelectedHole = i;
            break;
        }
    }
}

// ---- geometry and counterbalance ---------------------------------------------------------

void CBeamPump::GetGeometry(double& A, double& C, double& P, double& I, double& K) const
{
    A = m_dA;
    C = m_dC;
    P = m_dP;
    I = m_dI;
    K = m_dK;
}

void CBeamPump::SetGeometry(double A, double C, double P, double I, double K)
{
    m_dA = A;
    m_dC = C;
    m_dP = P;
    m_dI = I;
    m_dK = K;
}

void CBeamPump::SetCrankHoles(const double* holes, int32_t count)
{
    // The count is clamped before the copy so it cannot run past the array, and unused slots
    // become missing. The selected hole is not updated here.
    count = std::clamp<int32_t>(count, 0, kMaxCrankHoles);
    m_dHoles.fill(kMissing);
    for (int32_t i = 0; i < count; ++i)
        m_dHoles[static_cast<size_t>(i)] = holes[i];
    m_nHoleCount = count;
}

double CBeamPump::GetCrankOffsetAngle() const
{
    if (IsAirBalanced() || !Present(m_dCrankOffset))
        return 0.0;
    // Stored in degrees, returned in radians. Air-balanced units get 0 even when an offset is
    // stored.
    return m_dCrankOffset * kPi / 180.0;
}

double CBeamPump::GetStructuralUnbalance() const
{
    if (IsAirBalanced() || !Present(m_dSU))
        return 0.0;
    return m_dSU;
}

double CBeamPump::GetCounterbalanceEffect() const
{
    return Present(m_dCBE) ? m_dCBE : 0.0;
}

// Returns the entered weight, or picks a default from the gearbox rating and stores it. Once
// stored, the default counts as an entry, so a later change of rating does not alter it until
// Reset. A rating of 114000 gives 3000, and exactly 97000 also gives 3000 because the limits are
// exclusive.
double CBeamPump::GetCounterweightFactor()
{
    if (Present(m_dCounterweightWeight) && m_dCounterweightWeight >= 0.01)
        return m_dCounterweightWeight;
    const double rating = m_dGearboxRating;  // missing is far below every threshold
    if (rating < 97000.0)
        m_dCounterweightWeight = 2000.0;
    else if (rating < 137000.0)
        m_dCounterweightWeight = 3000.0;
    else if (rating < 194000.0)
        m_dCounterweightWeight = 4000.0;
    else
        m_dCounterweightWeight = 5000.0;
    return m_dCounterweightWeight;
}

// ---- kinematics --------------------------------------------------------------------------

bool CBeamPump::HasKinematicsGeometry() const
{
    // Tables built from missing dimensions would be meaningless, whatever the identity says.
    for (double v : {m_dA, m_dC, m_dP, m_dI, m_dK})
        if (!Present(v) || v <= 0.0)
            return false;
    // The index must come from a fresh SelectCrankHole; it is also checked against the count so
    // that the lookup below stays inside the array.
    if (m_nSelectedHole < 0 || m_nSelectedHole >= m_nHoleCount || m_nSelectedHole >= kMaxCrankHoles)
        return false;
    const double r = m_dHoles[static_cast<size_t>(m_nSelectedHole)];
    return Present(r) && r > 0.0;
}

// Returns 0 on every path; success shows in the row count, which GetKinematics returns. An
// identified unit skips CheckGeometry, but the dimension and hole check further down applies to
// all units.
int CBeamPump::CalcKinematics()
{
    m_nKinCount = 0;
    if (!IsIdentified() && !CheckGeometry())
        return 0;
    // The measured stroke can be written straight into the record (the well-data pages bind
    // it): the tables are those of the hole that stroke is on.
    SelectCrankHole();
    if (!HasKinematicsGeometry())
        return 0;

    const double delta = kPi / 180.0;
    // The sign for the direction of rotation. Mark II units override it with -1, so their tables
    // do not depend on the rotation setting.
    double c = IsClockwise() ? 1.0 : -1.0;
    const int m = IsMarkII() ? 2 : 1;
    if (m == 2)
        c = -1.0;
    const double R = GetCrankHole(m_nSelectedHole);
    const double A = m_dA, C = m_dC, P = m_dP, I = m_dI, K = m_dK;

    const double phi = ArcCosClamped(I / K);
    // At the stroke ends R and P lie in one line, so the linkage becomes a triangle with sides K,
    // C and P + R or P - R, and the law of cosines gives its angles.
    const double thetaB = ArcCosClamped(((P + R) * (P + R) + K * K - C * C) / (2.0 * K * (P + R)));
    const double thetaT = ArcCosClamped(((P - R) * (P - R) + K * K - C * C) / (2.0 * K * (P - R)));
    double D, B, T;
    if (m == 1) {
        D = std::asin(I / K);
        B = kPi / 2.0 - phi - thetaB;
        T = 3.0 * kPi / 2.0 - phi - thetaT;
    } else {
        // For Mark II the two ends trade places: the bottom comes from P - R and the top from P +
        // R, the reverse of the other branch.
        D = kPi - c * std::asin(I / K);
        B = 5.0 * kPi / 2.0 - phi - thetaT;
        T = 3.0 * kPi / 2.0 - phi - thetaB;
    }
    // The angle between C and K at the two stroke ends. The loop scales its own angle between
    // these limits to get a position from 0 to 1.
    const double betaLow = ArcCosClamped((C * C + K * K - (P + R) * (P + R)) / (2.0 * C * K));
    const double betaHigh = ArcCosClamped((C * C + K * K - (P - R) * (P - R)) / (2.0 * C * K));

    // One row for each degree from 0 to 360 makes 361, plus one for each of the two stroke ends.
    constexpr int kCount = 360 + 3;
    m_nKinCount = kCount;
    double a = 0.0;
    // Starting one step back puts the first grid row at angle 0.
    double prevAngle = -delta;
    double prevTorque = 0.0;
    for (int i = 0; i < kCount; ++i) {
        double position;
        double torque;
        if (i > 0 && B > a && B < a + delta) {
            // The stroke ends fall between grid points: insert them exactly.
            a = B;
            position = 0.0;
            torque = 0.0;
        } else if (T > a && T < a + delta) {
            a = T;
            position = 1.0;
            torque = 0.0;
        } else {
            // prevAngle holds the last grid row, not an inserted end, so the grid stays on whole
            // degrees. With a stroke end at 5.4 degrees the rows run 5, 5.4, 6.
            a = prevAngle + delta;
            const double theta = a - D;
            const double beta = ArcCosClamped(
                (2.0 * K * R * std::cos(theta) + C * C + P * P - K * K - R * R) / (2.0 * C * P));
            // L is the diagonal that splits the linkage into a K-R triangle and a C-P triangle.
            // The angles at its end are combined into psi2, the quantity the position is scaled
            // from.
            const double L = std::sqrt(C * C + P * P - 2.0 * C * P * std::cos(beta));
            const double chi = ArcSinClamped(R * std::sin(theta) / L);
            double alpha;
            if (m == 1) {
                const double psi2 = ArcCosClamped((C * C + L * L - P * P) / (2.0 * C * L)) - chi;
                position = (betaLow - psi2) / (betaLow - betaHigh);
                alpha = beta + psi2 - theta;
            } else {
                const double psi2 = ArcSinClamped(P * std::sin(beta) / L) + (c == 1.0 ? chi : -chi);
                position = (betaHigh - psi2) / (betaHigh - betaLow);
                alpha = theta + c * (beta + psi2);
            }
            const double sinBeta = std::sin(beta);
            // The factor divides by sin(beta), so where that is nearly zero the previous grid
            // row's value is repeated instead.
            torque = sinBeta < 1e-10 ? prevTorque : A * R * std::sin(alpha) / (C * sinBeta);
            // Saved before the sign change below, so that a repeated value is not flipped twice.
            prevTorque = torque;
            if (m == 1 && c == -1.0)
                torque = -torque;
            prevAngle = a;
        }
        m_dCrankAngle[static_cast<size_t>(i)] = a;
        m_dPosition[static_cast<size_t>(i)] = position;
        m_dTorqueFactor[static_cast<size_t>(i)] = torque;
    }
    // Adding the step hundreds of times gathers rounding error; the last angle is set so the table
    // closes on a full turn.
    m_dCrankAngle[kCount - 1] = 2.0 * kPi;
    return 0;
}

// Each target array must have room for the full row count, 363 when the tables are built. With no
// tables nothing is written and 0 is returned.
int CBeamPump::GetKinematics(double* angles, double* positions, double* torqueFactors) const
{
    const auto n = static_cast<size_t>(m_nKinCount);
    std::copy_n(m_dCrankAngle.begin(), n, angles);
    std::copy_n(m_dPosition.begin(), n, positions);
    std::copy_n(m_dTorqueFactor.begin(), n, torqueFactors);
    return m_nKinCount;
}

// ---- library unit ------------------------------------------------------------------------

void CBeamPump::LoadFromLibraryUnit(const CUnit& unit)
{
    // Resetting first gives defaults to fields the library unit does not supply, such as the
    // efficiency. Manufacturer and API are not taken over from the unit.
    ResetUnit();
    m_dGearboxRating = unit.m_dGearboxRating;
    m_dStructureRating = unit.m_dStructureRating;
    m_dMaxStroke = unit.m_dStrokeLength;
    SetGeometry(unit.m_dA, unit.m_dC, unit.m_dP, unit.m_dI, unit.m_dK);
    int32_t count = 0;
    for (int i = 0; i < CUnit::kMaxCrankHoles; ++i) {
        m_dHoles[static_cast<size_t>(i)] = unit.m_dR[static_cast<size_t>(i)];
        // The result is used as an upper index, so the filled holes have to come first, without
        // gaps.
        if (Present(unit.m_dR[static_cast<size_t>(i)]))
            ++count;
    }
    m_nHoleCount = count;
    m_dCrankOffset = unit.m_dTau;
    m_dSU = unit.m_dSU;
    SetGeometryKind(GeometryKindFromName(unit.m_strClass));
    m_strComment = unit.m_strComment;
    // Has to come last: it needs the kind, maximum stroke, holes and count set above.
    SelectCrankHole();
}

void CBeamPump::StoreToLibraryUnit(CUnit& unit) const
{
    unit.m_strManufacturer = m_strManufacturer;
    unit.m_strAPI = m_strAPI;
    unit.m_dGearboxRating = m_dGearboxRating;
    unit.m_dStructureRating = m_dStructureRating;
    unit.m_dStrokeLength = m_dMaxStroke;
    unit.m_dA = m_dA;
    unit.m_dC = m_dC;
    unit.m_dP = m_dP;
    unit.m_dI = m_dI;
    unit.m_dK = m_dK;
    // Only the counted holes are written; further slots in the target keep what they held.
    for (int i = 0; i < m_nHoleCount && i < CUnit::kMaxCrankHoles; ++i)
        unit.m_dR[static_cast<size_t>(i)] = m_dHoles[static_cast<size_t>(i)];
    unit.m_dTau = m_dCrankOffset;
    unit.m_dSU = m_dSU;
    unit.m_strClass = GetGeometryName(m_nKind);
    unit.m_strComment = m_strComment;
}

// Ratings must be equal, while dimensions may differ by less than 0.75 and the structural
// unbalance by less than 50. K and the maximum stroke are not compared.
bool CBeamPump::MatchesLibraryUnit(const CUnit& unit) const
{
    auto near = [](double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; };
    return m_dGearboxRating == unit.m_dGearboxRating &&
           m_dStructureRating == unit.m_dStructureRating && near(m_dA, unit.m_dA, 0.75) &&
           near(m_dC, unit.m_dC, 0.75) && near(m_dP, unit.m_dP, 0.75) &&
           near(m_dI, unit.m_dI, 0.75) && near(m_dSU, unit.m_dSU, 50.0);
}

bool CBeamPump::MatchesCounterweights(const CUnit& unit) const
{
    // Written as "not less than" so that a NaN difference counts as a mismatch.
    if (!(std::fabs(m_dCrankOffset - unit.m_dTau) < 0.75))
        return false;
    for (int i = 0; i < m_nHoleCount && i < kMaxCrankHoles; ++i)
        if (!(std::fabs(m_dHoles[static_cast<size_t>(i)] - unit.GetCrankHole(i)) < 1.0))
            return false;
    return true;
}

// ---- unit line ---------------------------------------------------------------------------

int CBeamPump::FormatUnitRecord(std::string& text) const
{
    // The text is cleared first, so a refused unit leaves it empty along with the return value 0.
    // Manufacturer and API are required but do not appear in the line.
    text.clear();
    if (m_strManufacturer.empty() || m_strAPI.empty() || !Present(m_dGearboxRating) ||
        !Present(m_dStructureRating))
        return 0;
    const char* letter = "";
    switch (m_nKind) {
    case kMarkII: letter = "M"; break;
    case kConventional: letter = "C"; break;
    case kRotaFlex: letter = "R"; break;
    case kAirBalance: letter = "A"; break;
    default: break;  // the reader has no letter for the other kinds
    }
    const auto hole = [this](size_t i) { return LineValue(m_dHoles[i]); };
    // The field order is a contract with ParseUnitRecord, which reads by index: 0-1 ratings, 2
    // maximum stroke, 3-7 dimensions, 8-11 holes, 12 offset, 13 structural unbalance, 14 letter.
    // Only the first four holes have a place.
    text = text::Format("%.1f|%.1f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%s||",
                        m_dGearboxRating, m_dStructureRating, LineValue(m_dMaxStroke),
                        LineValue(m_dA), LineValue(m_dC), LineValue(m_dP), LineValue(m_dI),
                        LineValue(m_dK), hole(0), hole(1), hole(2), hole(3),
                        LineValue(m_dCrankOffset), LineValue(m_dSU), letter);
    return 1;
}

// Returns 0 and changes nothing when the text has no bar. Otherwise it overwrites the fields the
// line carries and leaves the rest, including manufacturer and API, alone.
int CBeamPump::ParseUnitRecord(const std::string& text)
{
    if (text.find('|') == std::string::npos)
        return 0;
    std::vector<std::string_view> fields;
    std::string_view rest(text);
    for (;;) {
        const size_t bar = rest.find('|');
        fields.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    // A short line gives empty fields, read as 0.
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    const auto number = [&field](size_t i) { return text::LeadingDouble(field(i)); };

    m_dGearboxRating = number(0);
    m_dStructureRating = number(1);
    m_dMaxStroke = number(2);
    SetGeometry(number(3), number(4), number(5), number(6), number(7));
    int32_t count = 0;
    for (size_t i = 0; i < 4; ++i) {
        const double hole = number(8 + i);
        m_dHoles[i] = hole;
        // Zero stands for no hole in the line, so 40|30|0|0 gives a count of 2. Slots from 4 up
        // keep old values but lie beyond any count set here.
        if (Present(hole) && hole != 0.0)
            ++count;
    }
    m_nHoleCount = count;
    m_dCrankOffset = number(12);
    m_dSU = number(13);
    const std::string letter = text::ToUpper(field(14));
    if (letter == "M")
        SetGeometryKind(kMarkII);
    else if (letter == "R")
        SetGeometryKind(kRotaFlex);
    else if (letter == "A")
        SetGeometryKind(kAirBalance);
    else
        SetGeometryKind(kConventional);
    SelectCrankHole();
    return 1;
}

// ---- stream ------------------------------------------------------------------------------

void CBeamPump::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This order is the file format. The load below must read the same sequence, and a new
        // field needs a higher version and a matching test there.
        ar << kVersion << m_strManufacturer << m_strAPI << m_strComment << m_nRotation << m_nKind;
        ar << m_dMaxStroke << m_dMeasuredStroke << m_dAnalysisStroke;
        ar << m_dA << m_dC << m_dP << m_dI << m_dK << m_dCrankOffset;
        ar.WriteNumbers(m_dHoles.data(), m_dHoles.size());
        ar << m_nHoleCount << m_nSelectedHole << m_dSU << m_dGearboxRating << m_dStructureRating
           << m_dEfficiency << m_dReserved1 << m_dReserved2 << m_dCBE << m_dReserved3
           << m_nCBEMethod << m_dHalfStroke;
        ar << m_dCounterweightWeight << m_dReserved4 << m_dCBM << m_nTorqueCalcOpt;
        return;
    }

    uint32_t version = 0;
    ar >> version >> m_strManufacturer >> m_strAPI;
    // Records before version 3 carry one more string here; it is read and discarded to keep the
    // stream in step.
    if (version < 3) {
        std::string dropped;
        ar >> dropped;
    }
    int32_t kind = 0;
    ar >> m_strComment >> m_nRotation >> kind;
    ar >> m_dMaxStroke >> m_dMeasuredStroke >> m_dAnalysisStroke;
    ar >> m_dA >> m_dC >> m_dP >> m_dI >> m_dK >> m_dCrankOffset;
    ar.ReadNumbers(m_dHoles.data(), m_dHoles.size());
    int32_t holeCount = 0;
    ar >> holeCount;
    // The holes index an array of ten; any other count (but "none") is a damaged record.
    if (holeCount != kMissingInt && (holeCount < 0 || holeCount > kMaxCrankHoles))
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    m_nHoleCount = holeCount;
    ar >> m_nSelectedHole >> m_dSU >> m_dGearboxRating >> m_dStructureRating >> m_dEfficiency >>
        m_dReserved1 >> m_dReserved2 >> m_dCBE >> m_dReserved3 >> m_nCBEMethod >> m_dHalfStroke;
    // Later fields are read only from versions that have them; for older records the members keep
    // their current values. A version 2 record, for example, ends after the counterweight weight.
    if (version > 1)
        ar >> m_dCounterweightWeight;
    if (version > 3)
        ar >> m_dReserved4;
    if (version > 4)
        ar >> m_dCBM >> m_nTorqueCalcOpt;

    SetGeometryKind(kind);
    // Replaces the hole index just read with one worked out from the loaded stroke and holes.
    SelectCrankHole();
    // Called for its side effect: a record without a usable counterweight weight gets the default
    // for its rating.
    GetCounterweightFactor();
}

// Returns a pointer straight into this object, or null for an unknown key. What it points to
// (double, string or integer) depends on the key, so the caller must cast accordingly. Writing
// through it bypasses the setters: a new stroke does not select a hole, and a new class name does
// not change the kind.
void* CBeamPump::GetCatalogueField(const std::string& key)
{
    if (key == "m_pdoWeightOfCounterBalance") return &m_dCounterweightWeight;
    if (key == "m_pdoGearboxRating") return &m_dGearboxRating;
    if (key == "m_pdoMFG") return &m_strManufacturer;
    if (key == "m_pdoClass") return &m_strClass;
    if (key == "m_pdoAPI") return &m_strAPI;
    if (key == "m_pdoMeasuredStrokeLength") return &m_dMeasuredStroke;
    if (key == "m_pdoRotation") return &m_nRotation;
    if (key == "m_pdoCounterBalAt90") return &m_dCBE;
    if (key == "m_pdoCBEMethod") return &m_nCBEMethod;
    if (key == "m_pdoNetTorqueCalcOpt") return &m_nTorqueCalcOpt;
    if (key == "CBM") return &m_dCBM;
    return nullptr;
}

// For this kind of unit m_dP carries the ratio, and 5.9 applies only when it is missing.
double CBeamPump::GetRotaFlexChainRatio() const
{
    return Present(m_dP) ? m_dP : 5.9;
}

// Here m_dA carries the distance, with 16.8 as the default when it is missing.
double CBeamPump::GetRotaFlexWeightDistance() const
{
    return Present(m_dA) ? m_dA : 16.8;
}
