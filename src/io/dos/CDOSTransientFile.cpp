#include "io/dos/CDOSTransientFile.h"

#include "io/dos/CDOSTextLines.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

#include <charconv>
#include <cmath>

namespace {

// Lines 6 to 24 of the header, in the file's order.
constexpr double CWellData::*kHeaderFields[CDOSTransientFile::kHeaderNumberCount] = {
    &CWellData::m_pdoDatumDepth,     &CWellData::m_pdoPumpDepth,  &CWellData::m_pdoAvgJointLength,
    &CWellData::m_pdoBOPD,           &CWellData::m_pdoBWPD,       &CWellData::m_pdoMCF,
    &CWellData::m_pdoSurfaceTemp,    &CWellData::m_pdoBHTemp,     &CWellData::m_pdoOilBo,
    &CWellData::m_pdoOilVisc,        &CWellData::m_pdoOilAPI,     &CWellData::m_pdoWaterBw,
    &CWellData::m_pdoWaterVisc,      &CWellData::m_pdoSG_Water,   &CWellData::m_pdoGasBg,
    &CWellData::m_pdoGasVisc,        &CWellData::m_pdoSG_Gas,     &CWellData::m_pdoNetPay,
    &CWellData::m_pdoReservoirPorosity,
};
constexpr int kGasGravityIndex = 16;
constexpr int kPorosityIndex = 18;
constexpr double kDefaultPorosity = 8.72;

// Line numbers (1-based) of the header.
constexpr int kFirstNumberLine = 6;
constexpr int kCompressibilityLine = 26;
constexpr int kFlagsLine = 31;
constexpr int kStartLine = 62;     // after the flags and 28 skipped lines
constexpr int kFitCountLine = 65;  // after two more skipped lines
constexpr int kShotGapLines = 3;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Numbers as the DOS software scanned them ("%lg , %lg" with a separator, "%lg  %lg"
// without): finite values only.
class Scanner {
public:
    explicit Scanner(std::string_view s) : m_s(s) {}
    // On success the position moves past the number. On failure it stays in front of it, and out
    // may already hold an infinity or a NaN, so callers must test the result before they use out.
    bool Number(double& out)
    {
        SkipBlanks();
        const char* first = m_s.data() + m_pos;
        const char* last = m_s.data() + m_s.size();
        // from_chars takes a minus sign but no plus sign, so the plus is stepped over first.
        if (first != last && *first == '+')
            ++first;
        const auto [end, ec] = std::from_chars(first, last, out);
        // from_chars also reads "inf" and "nan" as numbers; the second test turns them down.
        if (ec != std::errc() || !std::isfinite(out))
            return false;
        m_pos = static_cast<size_t>(end - m_s.data());
        return true;
    }
    bool Literal(char c)
    {
        SkipBlanks();
        if (m_pos >= m_s.size() || m_s[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_s.size() && IsBlank(m_s[m_pos]))
            ++m_pos;
    }
    std::string_view m_s;
    size_t m_pos = 0;
};

// An OLE date on the 2-second grid of DOS date-times; 0 for a value no date can hold.
COleDateTime StartOnDOSGrid(double days)
{
    if (days == kMissingValue || !std::isfinite(days))
        return COleDateTime();
    const COleDateTime when(days);
    const int year = when.GetYear();
    if (year < 100)
        return COleDateTime();
    COleDateTime grid;
    if (grid.SetDateTime(year, when.GetMonth(), when.GetDay(), when.GetHour(), when.GetMinute(),
                         when.GetSecond() - when.GetSecond() % 2) != 0)
        return COleDateTime();
    return grid;
}

} // namespace

void CDOSTransientFile::Parse(std::string_view bytes)
{
    *this = CDOSTransientFile();
    const CDOSTextLines lines(bytes);
    const int count = static_cast<int>(lines.Count());
    int next = 2;  // the line after the first
    m_bFormatB = lines.Raw(1).starts_with(kFormatTag);
    if (m_bFormatB) {
        m_strWellName = lines.Text(3);
        m_strCompany = lines.Text(4);
        m_strEngineer = lines.Text(5);
        for (int i = 0; i < kHeaderNumberCount; ++i)
            m_numbers[static_cast<size_t>(i)] = lines.Number(kFirstNumberLine + i);
        const double compressibility = lines.Number(kCompressibilityLine);
        // The mark is tested before the division, so that an absent value still compares equal to
        // kMissingValue. A line holding 12.5 gives 0.0000125.
        m_dCompressibility = compressibility == kMissingValue ? kMissingValue : compressibility / 1000000.0;
        m_dDrainageArea = lines.Number(kCompressibilityLine + 1);
        m_dWellboreRadius = lines.Number(kCompressibilityLine + 2);
        m_dCasingOD = lines.Number(kCompressibilityLine + 3);
        m_dTubingOD = lines.Number(kCompressibilityLine + 4);
        m_a = lines.Integer(kFlagsLine);
        if (m_a == CDataInfo::kMissingInt)
            m_a = 0;
        m_b = lines.Integer(kFlagsLine + 1);
        m_c = lines.Integer(kFlagsLine + 2);
        m_start = StartOnDOSGrid(lines.Number(kStartLine));

        // The count may claim more points than the file holds lines for.
        const int32_t announced = lines.Integer(kFitCountLine);
        const int wanted = announced == CDataInfo::kMissingInt || announced < 0 ? 0 : announced;
        const int held = std::max(0, std::min(wanted, count - kFitCountLine));
        m_nMissingFitPoints = wanted - held;
        for (int i = 1; i <= held; ++i) {
            Scanner in(lines.Raw(kFitCountLine + i));
            FitPoint p;
            double hours = 0.0;
            // Blanks alone separate the pair: "0.5 1.2" becomes 30 minutes and 1.2, while "0.5,
            // 1.2" counts as a skipped line.
            if (in.Number(hours) && in.Number(p.jointsPerSec)) {
                p.minutes = hours * 60.0;
                m_fitPoints.push_back(p);
            } else {
                ++m_nSkippedLines;
            }
        }
        // held counts lines, not accepted points, so a fit line that was skipped does not move the
        // start of the shots.
        next = kFitCountLine + held + 1;
    }

    for (int n = next + kShotGapLines; n <= count; ++n) {
        const std::string& line = lines.Raw(n);
        if (line.empty())
            continue;
        Scanner in(line);
        Shot shot;
        bool complete = true;
        // The first value has no comma before it, the other six need one. A line of six values
        // fails at the last step and is dropped whole; text after the seventh value is not looked
        // at.
        for (size_t i = 0; i < shot.x.size() && complete; ++i)
            complete = (i == 0 || in.Literal(',')) && in.Number(shot.x[i]);
        if (complete)
            m_shots.push_back(shot);
        else
            ++m_nSkippedLines;
    }
}

void CDOSTransientFile::ApplyToWell(CWellData& well) const
{
    if (!m_bFormatB)
        return;
    well.m_strWellName = m_strWellName;
    well.m_strCompany = m_strCompany;
    well.m_strEngineer = m_strEngineer;
    for (int i = 0; i < kHeaderNumberCount; ++i)
        well.*kHeaderFields[i] = m_numbers[static_cast<size_t>(i)];
    if (m_numbers[kGasGravityIndex] != kMissingValue)
        well.m_pdoUserEnteredSG = 1;
    // Must come after the loop, which has just copied the missing mark into this field.
    if (m_numbers[kPorosityIndex] == kMissingValue)
        well.m_pdoReservoirPorosity = kDefaultPorosity;
    well.m_pdoTotalCompressibilty = m_dCompressibility;
    well.m_pdoDrainageArea = m_dDrainageArea;
    well.m_pdoWellBoreRadius = m_dWellboreRadius;
    well.m_pdoCsgOD = m_dCasingOD;
    well.m_pdoTbgOD = m_dTubingOD;
    well.m_pdoStaticBHPDate = m_start.Format();
}
