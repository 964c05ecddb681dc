/*
 * Keeps a well's rod tapers in parallel arrays and works out their weight, stiffness and stress
 * from the material of each grade. The material getters first test IsTaperValid, then turn an old
 * grade letter into its catalogue name, then ask the catalogue. The weights along the survey are a
 * cached result: CalcDeviationLoads fills them, Serialize does not store them, and SetTaper does
 * not refresh them, so it must run again after a load or an edit before GetTaperDeviationLoad is
 * read.
 */
#include "model/well/CRodString.h"

#include "model/well/CDeviatedWellbore.h"
#include "model/well/CRodDataBase.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CRodString, CObject, 1)

namespace {

constexpr uint32_t kVersion = 3;
constexpr double kMinEntry = 0.001;  // a shorter length or diameter counts as not entered

// A NaN fails the comparison and so also counts as not entered.
bool IsEntered(double v) { return v != kMissingValue && v >= kMinEntry; }

// Grade letters of older rod strings and their catalogue names. Files convert them when they
// load; a string filled from elsewhere (a DOS well file, an edit) may still hold one.
constexpr struct {
    const char* from;
    const char* to;
} kRenamedGrades[] = {{"S", "D"}, {"E", "EL"}, {"F", "FG"}};

// Gives null for a grade that needs no renaming. None of the new names is itself an old letter, so
// applying the renaming twice changes nothing.
const char* RenamedGrade(const std::string& grade)
{
    for (const auto& r : kRenamedGrades)
        if (text::EqualsNoCase(grade, r.from))
            return r.to;
    return nullptr;
}

// The name under which the catalogue holds a grade.
std::string CatalogueName(const std::string& grade)
{
    const char* renamed = RenamedGrade(grade);
    return renamed ? std::string(renamed) : grade;
}

// Reads and drops n bytes in pieces of at most 256; 600 bytes go as 256, 256 and 88.
void SkipBytes(CArchive& ar, uint64_t n)
{
    uint8_t scratch[256];
    while (n > 0) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch));
        ar.Read(scratch, chunk);
        n -= chunk;
    }
}

}  // namespace

// Takes whatever catalogue exists at this moment. A string made before CreateRodDataBase holds
// null, and its weight, density, modulus and strength then read as missing.
CRodString::CRodString() : CRodString(CRodDataBase::GetRodDataBase()) {}

// The catalogue is borrowed, not owned, and must outlive the string.
CRodString::CRodString(const CRodDataBase* catalogue) : m_catalogue(catalogue)
{
    // Size the array first: Reset only blanks the elements that are already there.
    m_grades.SetSize(kMaxTapers);
    Reset();
}

void CRodString::Reset()
{
    for (int i = 0; i < m_grades.GetSize(); ++i)
        m_grades.SetAt(i, std::string());
    m_lengths.fill(kMissingValue);
    m_diameters.fill(kMissingValue);
    // Weights start at 0, not at the missing mark, as CalcDeviationLoads also gives 0 for tapers
    // that are not entered.
    m_rodWeights.fill(0.0);
    m_dampUp = kDefaultDamping;
    m_dampDown = kDefaultDamping;
}

void CRodString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The grades come before the version number, so a reader has to load them before it knows
        // which layout follows.
        m_grades.Serialize(ar);
        ar << kVersion << m_dampUp << m_dampDown << static_cast<int32_t>(kMaxTapers);
        ar.WriteNumbers(m_lengths.data(), m_lengths.size());
        ar.WriteNumbers(m_diameters.data(), m_diameters.size());
        return;
    }

    // Read into a copy so that a damaged stream leaves the string as it was.
    CStringArray grades;
    grades.Serialize(ar);
    uint32_t version = 0;
    int32_t count = 0;
    double up = 0.0, down = 0.0;
    ar >> version >> up >> down >> count;
    // The count is checked before any block is read, because the fixed arrays below have room for
    // ten values.
    if (count < 0 || count > kMaxTapers)
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    // These two versions carry one more integer after the count; it must be read to keep the
    // stream in step.
    if (version == 1 || version == 2) {
        int32_t unused = 0;
        ar >> unused;
    }
    std::array<double, kMaxTapers> lengths;
    std::array<double, kMaxTapers> diameters;
    // Tapers beyond the stored count stay missing.
    lengths.fill(kMissingValue);
    diameters.fill(kMissingValue);
    if (version == 1) {
        // Six blocks of doubles and two of 4-byte integers, of which two are kept.
        ar.CheckCount(static_cast<uint64_t>(count), 6 * sizeof(double) + 2 * sizeof(int32_t));
        const uint64_t doubles = static_cast<uint64_t>(count) * sizeof(double);
        // The six blocks of doubles run: one dropped, the diameters, two dropped, the lengths, one
        // dropped. With 3 tapers a block is 24 bytes, and the two integer blocks at the end take
        // another 24.
        SkipBytes(ar, doubles);
        ar.ReadNumbers(diameters.data(), static_cast<size_t>(count));
        SkipBytes(ar, 2 * doubles);
        ar.ReadNumbers(lengths.data(), static_cast<size_t>(count));
        SkipBytes(ar, doubles);
        SkipBytes(ar, 2 * static_cast<uint64_t>(count) * sizeof(int32_t));
    } else {
        // Any version other than 1 is read in this layout, lengths before diameters.
        ar.CheckCount(static_cast<uint64_t>(count), 2 * sizeof(double));
        ar.ReadNumbers(lengths.data(), static_cast<size_t>(count));
        ar.ReadNumbers(diameters.data(), static_cast<size_t>(count));
    }
    // Edits bind to the first tapers of the grade array, so it never holds fewer than ten.
    if (grades.GetSize() < kMaxTapers)
        grades.SetSize(kMaxTapers);
    // Members change only from here on, after the last read that could throw.
    m_grades = grades;
    m_dampUp = up;
    m_dampDown = down;
    m_lengths = lengths;
    m_diameters = diameters;
    ConvertOldGrades();
}

void CRodString::ConvertOldGrades()
{
    // Covers the whole array, which may hold more than ten grades after a load.
    for (int i = 0; i < m_grades.GetSize(); ++i)
        if (const char* renamed = RenamedGrade(m_grades.GetAt(i)))
            m_grades.SetAt(i, renamed);
}

void CRodString::SetDamping(double up, double down)
{
    m_dampUp = up;
    m_dampDown = down;
}

// The default is substituted on reading; the member keeps its missing mark, and that mark is what
// gets stored.
double CRodString::GetDampUp() const { return m_dampUp == kMissingValue ? kDefaultDamping : m_dampUp; }

double CRodString::GetDampDown() const { return m_dampDown == kMissingValue ? kDefaultDamping : m_dampDown; }

void CRodString::SetTaper(int index, double length, double diameter, const std::string& grade)
{
    if (!InRange(index))
        return;
    m_lengths[static_cast<size_t>(index)] = length;
    m_diameters[static_cast<size_t>(index)] = diameter;
    // Trimmed because the catalogue compares names exactly. An old letter is kept as typed and
    // translated at each look-up.
    m_grades.SetAtGrow(index, text::Trim(grade));
}

void CRodString::GetTaper(int index, double& length, double& effectiveDiameter, std::string& grade) const
{
    // The length is returned as stored even for an incomplete taper, while the diameter is then
    // missing.
    length = GetTaperLength(index);
    effectiveDiameter = GetTaperDiameter(index);
    grade = GetTaperGrade(index);
}

double CRodString::GetTaperLength(int index) const
{
    return InRange(index) ? m_lengths[static_cast<size_t>(index)] : kMissingValue;
}

double CRodString::GetTaperNominalDiameter(int index) const
{
    return InRange(index) ? m_diameters[static_cast<size_t>(index)] : kMissingValue;
}

std::string CRodString::GetTaperGrade(int index) const
{
    return InRange(index) ? m_grades.GetAt(index) : std::string();
}

bool CRodString::IsTaperValid(int index) const
{
    // Valid means that grade, length and diameter are entered; whether the catalogue knows the
    // grade is not tested here.
    if (!InRange(index) || m_grades.IsEmpty() || m_grades.GetAt(index).empty())
        return false;
    return IsEntered(m_lengths[static_cast<size_t>(index)]) && IsEntered(m_diameters[static_cast<size_t>(index)]);
}

int CRodString::GetTaperCount() const
{
    // Stops at the first gap: with tapers 0, 1 and 3 valid the count is 2.
    int n = 0;
    while (n < kMaxTapers && IsTaperValid(n))
        ++n;
    return n;
}

int CRodString::CheckComplete(std::string& message) const
{
    // The count is 0 exactly when taper 0 is incomplete, so the loop below can only report later
    // tapers.
    if (GetTaperCount() == 0) {
        message += "Rod String information not entered.\r\n";
        return 0;
    }
    // Only the first incomplete taper is reported, numbered from 1, and the result is still 1. A
    // grade without a length at index 1 gives "Missing: Length For Taper 2".
    for (int i = 0; i < kMaxTapers; ++i) {
        if (GetTaperGrade(i).empty())
            break;
        const bool noLength = !IsEntered(m_lengths[static_cast<size_t>(i)]);
        const bool noDiameter = !IsEntered(m_diameters[static_cast<size_t>(i)]);
        if (noLength)
            message += text::Format("Missing: Length For Taper %d\r\n", i + 1);
        if (noDiameter)
            message += text::Format("Missing: Diameter For Taper %d\r\n", i + 1);
        if (noLength || noDiameter)
            break;
    }
    return 1;
}

double CRodString::GetTaperDiameter(int index) const
{
    if (!IsTaperValid(index))
        return kMissingValue;
    const double d = m_diameters[static_cast<size_t>(index)];
    // Without a catalogue the nominal diameter stands in for the effective one.
    return m_catalogue ? m_catalogue->GetEffectiveDiameter(CatalogueName(GetTaperGrade(index)), d) : d;
}

double CRodString::GetTaperWeightPerFoot(int index) const
{
    if (!IsTaperValid(index) || !m_catalogue)
        return kMissingValue;
    // The catalogue expects the nominal size here, not the effective diameter that GetTaperArea
    // uses.
    return m_catalogue->GetWeightPerFoot(CatalogueName(GetTaperGrade(index)), m_diameters[static_cast<size_t>(index)]);
}

double CRodString::GetTaperDensity(int index) const
{
    if (!IsTaperValid(index) || !m_catalogue)
        return kMissingValue;
    return m_catalogue->GetDensity(CatalogueName(GetTaperGrade(index)));
}

double CRodString::GetTaperModulus(int index) const
{
    if (!IsTaperValid(index) || !m_catalogue)
        return kMissingValue;
    return m_catalogue->GetModulus(CatalogueName(GetTaperGrade(index)));
}

double CRodString::GetTaperStrength(int index) const
{
    if (!IsTaperValid(index) || !m_catalogue)
        return kMissingValue;
    return m_catalogue->GetStrength(CatalogueName(GetTaperGrade(index)));
}

double CRodString::GetTaperArea(int index) const
{
    if (!IsTaperValid(index))
        return 0.0;
    return CRodDataBase::GetRodArea(GetTaperDiameter(index));
}

bool CRodString::IsTaperSteel(int index) const
{
    if (!IsTaperValid(index))
        return true;
    // Without a catalogue a taper counts as steel.
    return !(m_catalogue && m_catalogue->IsFiberglass(CatalogueName(GetTaperGrade(index))));
}

bool CRodString::HasFiberglass() const
{
    // Taper 1 counts even when taper 0 is incomplete.
    return (IsTaperValid(0) && !IsTaperSteel(0)) || (IsTaperValid(1) && !IsTaperSteel(1));
}

double CRodString::GetTaperSpringConstant(int index) const
{
    if (!IsTaperValid(index))
        return kMissingValue;
    const double ae = GetTaperArea(index) * GetTaperModulus(index);
    // The negated comparison also turns away a zero area and a NaN.
    if (GetTaperModulus(index) == kMissingValue || !(ae > 0.0))
        return kMissingValue;
    // Stiffness is AE / 12L with L in feet. An area of 0.5 in2, a modulus of 30,000,000 psi and
    // 1000 ft give 1 / 0.0008 = 1250 lb/in.
    return 1.0 / (12.0 * m_lengths[static_cast<size_t>(index)] / ae);
}

double CRodString::GetSpringConstant() const
{
    const int n = GetTaperCount();
    if (n == 0)
        return kMissingValue;
    double stretch = 0.0;  // inches per pound, the tapers in series
    for (int i = 0; i < n; ++i) {
        const double modulus = GetTaperModulus(i);
        const double ae = GetTaperArea(i) * modulus;
        // One taper with an unknown modulus makes the whole string unknown, since its stretch
        // cannot be left out of the sum.
        if (modulus == kMissingValue || !(ae > 0.0))
            return kMissingValue;
        stretch += m_lengths[static_cast<size_t>(i)] / ae;
    }
    // The sum is in feet per pound until the factor 12 makes it inches. Two tapers of 1250 lb/in
    // each give 625 lb/in.
    return 1.0 / (12.0 * stretch);
}

// Multiplies each taper's weight per foot by the vertical depth it spans, found by linear
// interpolation between survey points. With points (MD 1000, TVD 1000) and (2000, 1800), a 2 lb/ft
// taper from 500 to 1500 ft gets 2 x 500 + 2 x 400 = 1800 lb.
void CRodString::CalcDeviationLoads(const CDeviatedWellbore* survey)
{
    const int points = survey ? survey->GetPointCount() : 0;
    bool valid = true;
    double top = 0.0;
    for (int i = 0; i < kMaxTapers; ++i) {
        double& weight = m_rodWeights[static_cast<size_t>(i)];
        // After the first invalid taper the depth of the lower ones is unknown, so all the rest
        // get 0.
        if (valid && !IsTaperValid(i))
            valid = false;
        if (!valid) {
            weight = 0.0;
            continue;
        }
        const double t = top;
        const double b = t + m_lengths[static_cast<size_t>(i)];
        // Moved on before the weight is looked up, so a taper of unknown weight still pushes the
        // next ones down to their right depth.
        top = b;
        const double w = GetTaperWeightPerFoot(i);
        if (w == kMissingValue) {
            weight = kMissingValue;
            continue;
        }

        // Each taper walks the survey afresh from an implied point at depth 0: above until a
        // segment reaches its top, inside until one reaches its bottom, then done.
        enum { above, inside, done } state = above;
        double sMD = 0.0, sTVD = 0.0, eMD = 0.0, eTVD = 0.0, k = 0.0;
        double sum = 0.0;
        for (int j = 0; j < points && state != done; ++j) {
            const double md = survey->GetMD(j);
            // Past the last point taken, so every segment has a length to divide by.
            if (!(md > 0.0 && md > eMD))
                continue;
            sMD = eMD;
            sTVD = eTVD;
            eMD = md;
            eTVD = survey->GetTVD(j);
            k = (eTVD - sTVD) / (eMD - sMD);
            if (state == above && t < eMD) {
                const double topTVD = sTVD + (t - sMD) * k;
                double endTVD = eTVD;
                state = inside;
                if (b <= eMD) {
                    endTVD = sTVD + (b - sMD) * k;
                    state = done;
                }
                // The absolute value keeps the weight positive where the well path rises.
                sum += w * std::fabs(endTVD - topTVD);
            } else if (state == inside) {
                double endTVD = eTVD;
                if (b <= eMD) {
                    endTVD = sTVD + (b - sMD) * k;
                    state = done;
                }
                sum += w * std::fabs(endTVD - sTVD);
            }
        }
        // The taper ends below the last survey point, so the last slope is carried on to its
        // bottom.
        if (state == inside) {
            sum += w * std::fabs((eTVD + (b - eMD) * k) - eTVD);
        } else if (state == above) {
            double topTVD = t, bottomTVD = b;
            // The whole taper lies below the survey, and the last slope applies; with no usable
            // point the well is taken as vertical.
            if (eMD != 0.0) {
                topTVD = eTVD + (t - eMD) * k;
                bottomTVD = eTVD + (b - eMD) * k;
            }
            sum += w * std::fabs(bottomTVD - topTVD);
        }
        weight = sum;
    }
}

double CRodString::GetTaperDeviationLoad(int index) const
{
    return InRange(index) ? m_rodWeights[static_cast<size_t>(index)] : kMissingValue;
}

// Works on the diameter and grade passed in, not on a stored taper; the diameter is used as given,
// without conversion to an effective one.
double CRodString::CalcStressLoading(double minLoad, double maxLoad, double serviceFactor, double diameter,
                                     const std::string& grade) const
{
    const CRodEntry* entry = m_catalogue ? m_catalogue->FindEntry(CatalogueName(grade)) : nullptr;
    if (!entry)
        return kMissingValue;
    const double area = CRodDataBase::GetRodArea(diameter);
    const std::string& method = entry->GetStressMethod();
    const double T = entry->GetStrength();
    const double sf = serviceFactor;

    // This rule uses neither the catalogue strength nor the service factor.
    if (method == "RL_FIBERGLASS") {
        if (area <= 0.0001)
            return 0.0;
        // Loads come in thousands of pounds, so the factor 1000 gives psi.
        const double sMin = 1000.0 * minLoad / area;
        const double sMax = 1000.0 * maxLoad / area;
        if (sMin <= 0.0)
            return 100.0;
        double sa;
        // The allowable maximum stress depends on the minimum stress in three ranges. For 4000 psi
        // it is 2.25 x 4000 + 13750 = 22750, so a maximum of 10000 psi gives 6000 / 18750 = 32
        // percent.
        if (sMin < 5000.0)
            sa = 2.25 * sMin + 13750.0;
        else if (sMin > 10000.0)
            sa = 0.24 * (sMin - 10000.0) + 29000.0;
        else
            sa = -0.0001112 * sMin * sMin + 2.48 * sMin + 15400.0;
        if (sa >= 35000.0)
            return 100.0;
        if (sa == sMin)
            return kMissingValue;
        return (sMax - sMin) / (sa - sMin) * 100.0;
    }

    if (!(area > 0.0))
        return kMissingValue;
    const double sMin = 1000.0 * minLoad / area;
    const double sMax = 1000.0 * maxLoad / area;
    // This rule ignores the minimum load: 40000 psi against a strength of 100000 and a service
    // factor of 0.8 gives 50 percent.
    if (method == "RL_HISTRENGTH") {
        if (T == 0.0 || sf == 0.0)
            return kMissingValue;
        return sMax / T * 100.0 / sf;
    }
    double sa;
    if (method == "RL_EL")
        sa = T + 0.2143 * sMin;
    else if (method == "RL_S-88")
        sa = T / 2.8 + 0.375 * sMin;
    else
        sa = 0.25 * T + 0.5625 * sMin;  // "RL_NORMAL" and any other rule
    // For the last rule, a strength of 115000 and a minimum of 10000 psi allow 34375 psi, a range
    // of 24375; a maximum of 25000 then gives 61.5 percent at a service factor of 1.
    const double range = (sa - sMin) * sf;
    if (range == 0.0)
        return kMissingValue;
    return (sMax - sMin) / range * 100.0;
}

// The pointers lead into this object and are valid only while it lives. Writing through them
// bypasses the trimming in SetTaper, and the damping factors are seen raw, possibly missing.
void* CRodString::GetCatalogueField(const std::string& key)
{
    if (key == "m_pdoRodLength") return m_lengths.data();
    if (key == "m_pdoRodDia") return m_diameters.data();
    if (key == "m_pdoRodWeight") return m_rodWeights.data();
    if (key == "m_pdoRodType") return &m_grades;
    if (key == "m_pdoDampUp") return &m_dampUp;
    if (key == "m_pdoDampDown") return &m_dampDown;
    return nullptr;
}
