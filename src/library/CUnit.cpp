/*
 * Fills a pumping unit's record from split text or an archive, writes it as text in two layouts,
 * and works out the stroke length at each crank hole. Unset numbers carry one marker value, which
 * the text output turns into 0 and the hole count skips. The nearest-hole search builds on the
 * stroke lengths, and these on the hole count, so a change in how an empty hole is marked reaches
 * them all.
 */
#include "library/CUnit.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <cmath>

IMPLEMENT_SERIAL(CUnit, CObject, 0)

namespace {
constexpr double kMissing = CDataInfo::kMissingDouble;
}

// A field count other than 19 or 22 leaves a cleared unit and reports nothing.
CUnit::CUnit(const std::vector<std::string>& fields)
{
    Clear();
    const size_t n = fields.size();
    if (n != 19 && n != 22)
        return;
    auto num = [&](size_t i) { return text::LeadingDouble(fields[i]); };
    if (n == 19) {
        m_strManufacturer = fields[0];
        m_strAPI = fields[1];
        m_dGearboxRating = num(2);
        m_dStructureRating = num(3);
        m_dStrokeLength = num(4);
        m_dA = num(5), m_dC = num(6), m_dP = num(7), m_dI = num(8), m_dK = num(9);
        // The short record has four holes; the fifth and sixth keep the marker set by Clear().
        for (size_t h = 0; h < 4; ++h)
            m_dR[h] = num(10 + h);
        m_dTau = num(14);
        m_dSU = num(15);
        // An exact "C" gives the conventional class; other codes, an empty one included, give Mark
        // II.
        m_strClass = fields[16] == "C" ? kClassConventional : kClassMarkII;
        m_nLibraryFlag = 0;
        return;
    }
    m_strManufacturer = text::Trim(fields[0]);
    m_strClass = ClassFromCode(text::Trim(fields[1]));
    m_strAPI = text::Trim(fields[2]);
    m_dGearboxRating = num(3);
    m_dStructureRating = num(4);
    m_dStrokeLength = num(5);
    m_dA = num(6), m_dC = num(7), m_dP = num(8), m_dI = num(9), m_dK = num(10);
    for (size_t h = 0; h < 6; ++h)
        m_dR[h] = num(11 + h);
    m_dTau = num(17);
    m_dSU = num(18);
    m_nLibraryFlag = text::LeadingInt(fields[19]);
    m_strComment = text::Trim(fields[20]);
}

const char* CUnit::ClassFromCode(const std::string& code)
{
    static constexpr std::pair<const char*, const char*> kCodes[] = {
        {"C", kClassConventional}, {"B", kClassBeamBalance}, {"M", kClassMarkII},
        {"A", kClassAirBalance},   {"T", kClassUnknown},     {"R", kClassRotaFlex},
        {"RM", kClassReverseMark}, {"LP", kClassLowProfile},
    };
    for (const auto& [c, name] : kCodes)
        if (code == c)
            return name;
    return kClassUnknown;
}

// %g keeps six significant digits: 123456.7 becomes "123457". A missing value becomes "0" and is
// read back as 0, not as missing.
std::string CUnit::FormatValue(double value)
{
    return value == kMissing ? std::string("0") : text::Format("%g", value);
}

std::string CUnit::FormatTextRecord(const std::string& separator) const
{
    std::string out;
    auto add = [&](const std::string& field) { out += field; out += separator; };
    add(m_strManufacturer);
    add(m_strClass);
    add(m_strAPI);
    for (double v : {m_dGearboxRating, m_dStructureRating, m_dStrokeLength, m_dA, m_dC, m_dP, m_dI, m_dK})
        add(FormatValue(v));
    for (double r : m_dR)
        add(FormatValue(r));
    add(FormatValue(m_dTau));
    add(FormatValue(m_dSU));
    add(text::Format("%d", m_nLibraryFlag));
    add(m_strComment);
    return out;
}

// Leaves out holes five and six, the library flag and the comment. Conventional and reverse mark
// share the code "C", so the two cannot be told apart afterwards.
std::string CUnit::FormatDosRecord(const std::string& separator) const
{
    std::string out;
    auto add = [&](const std::string& field) { out += field; out += separator; };
    add(m_strManufacturer);
    add(m_strAPI);
    for (double v : {m_dGearboxRating, m_dStructureRating, m_dStrokeLength, m_dA, m_dC, m_dP, m_dI, m_dK,
                     m_dR[0], m_dR[1], m_dR[2], m_dR[3], m_dTau, m_dSU})
        add(FormatValue(v));
    if (m_strClass == kClassConventional || m_strClass == kClassReverseMark)
        add("C");
    else if (m_strClass == kClassMarkII)
        add("M");
    else
        add("");
    // Closes an empty 18th field. With the empty rest behind it a split finds 19 fields, the count
    // the constructor takes.
    out += separator;
    return out;
}

void CUnit::Clear()
{
    m_strManufacturer.clear();
    m_strClass.clear();
    m_strAPI.clear();
    m_strComment.clear();
    m_dStrokeLength = m_dGearboxRating = m_dStructureRating = kMissing;
    m_dA = m_dC = m_dP = m_dI = m_dK = kMissing;
    m_dR.fill(kMissing);
    m_dTau = m_dSU = kMissing;
    m_nLibraryFlag = kLibraryFlagNotSet;
    m_bInLibrary = false;
}

// Counts filled holes wherever they stand, while GetStrokeLength and FindNearestCrankHole use the
// count as an index limit: holes must be filled from the first on, without gaps.
int CUnit::GetCrankHoleCount() const
{
    int count = 0;
    for (double r : m_dR)
        if (r != kMissing && r != 0.0)
            ++count;
    return count;
}

double CUnit::GetCrankHole(int i) const
{
    return i >= 0 && i < kMaxCrankHoles ? m_dR[static_cast<size_t>(i)] : kMissing;
}

double CUnit::GetStrokeLength(int i) const
{
    const int count = GetCrankHoleCount();
    // A hole 1 of 0 or less from a file cannot scale the others.
    if (count <= 0 || i < 0 || i >= count || m_dR[0] == kMissing || !(m_dR[0] > 0.0))
        return 0.0;
    // The stored stroke belongs to the first hole and the others scale with it: holes 40 and 34
    // with a stroke of 100 give 34 / 40 * 100 = 85 for i = 1.
    return m_dR[static_cast<size_t>(i)] / m_dR[0] * m_dStrokeLength;
}

int CUnit::FindNearestCrankHole(double length) const
{
    const int count = GetCrankHoleCount();
    int best = 0;
    // The strict comparison keeps the lower index on a tie. With strokes 100, 85 and 70, a length
    // of 90 gives 1; without holes the result is 0.
    for (int i = 1; i < count; ++i)
        if (std::fabs(GetStrokeLength(i) - length) < std::fabs(GetStrokeLength(best) - length))
            best = i;
    return best;
}

void CUnit::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t{1} << m_strManufacturer << m_strClass << m_strAPI;
        ar << m_dGearboxRating << m_dStructureRating << m_dStrokeLength << m_dA << m_dC << m_dP
           << m_dI << m_dK;
        ar.WriteNumbers(m_dR.data(), m_dR.size());
        ar << m_dTau << m_dSU << m_nLibraryFlag << m_strComment;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version == 1) {
        ar >> m_strManufacturer >> m_strClass >> m_strAPI;
        ar >> m_dGearboxRating >> m_dStructureRating >> m_dStrokeLength >> m_dA >> m_dC >> m_dP >>
            m_dI >> m_dK;
        ar.ReadNumbers(m_dR.data(), m_dR.size());
        ar >> m_dTau >> m_dSU >> m_nLibraryFlag >> m_strComment;
    } else {
        // A record we cannot read would leave the rest of the file out of step.
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    }
    // Not part of the stream, so a loaded unit counts as outside the library until SetInLibrary or
    // the like marks it.
    m_bInLibrary = false;
}
