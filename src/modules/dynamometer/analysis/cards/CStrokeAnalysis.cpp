/*
 * Builds the surface side of one pumping stroke: position and velocity come either from a located
 * stroke or from double integration of the acceleration, and both paths end in FinishPosition,
 * which sets the zero, the length and the strokes per minute. Place, sample rate and raw samples
 * have to be set first, since these steps read them. The sample arrays share one index, so a
 * rotation to the lowest position moves them together. Peak loads, motor current statistics, text
 * exports and named results are then read from the same arrays, with power results passed on to
 * the optional power analysis. Only the user's choices and that power analysis are serialized.
 */
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "framework/NumericArrays.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CStrokeAnalysis, CTestAnalysis, 4)

namespace {

// The order is tied to GetResultValue: the name at index i belongs to id i + 2, so "PPRL" is id 2
// and "Beam Loading" id 6.
constexpr const char* kResultNames[CStrokeAnalysis::kResultCount] = {"PPRL", "MPRL", "PPUMPL", "MPUMPL", "Beam Loading"};

} // namespace

CStrokeAnalysis::CStrokeAnalysis()
{
    Init();
    ClearResults();
    // Many result fields have no initializer in the class, so this call gives them their first
    // value.
    ClearCalculatedValues();
    SetDefaults();
}

CStrokeAnalysis::~CStrokeAnalysis()
{
    m_pPower.reset();
    ClearResults();
    ClearCalculatedValues();
}

// A null pointer or a count of zero or less empties the target, so callers can pass absent
// channels straight through.
void CStrokeAnalysis::Assign(std::vector<double>& to, const double* values, int n)
{
    if (values && n > 0)
        to.assign(values, values + n);
    else
        to.clear();
}

void CStrokeAnalysis::Init()
{
    m_nIntegrationKind = 0;
    m_dSpm = m_dStrokeLength = kMissingValue;
    m_nFirst = m_nLast = m_nCount = 0;
    m_Accel.clear();
    m_Position.clear();
    m_Velocity.clear();
    m_Load.clear();
    m_Current.clear();
    m_dSampleRate = 0.0;
    m_bPositionReady = 0;
    m_dPumpFillage = kMissingValue;
    // With the multiplier of 5, one move of the fillage line is 5 × 0.005 = 0.025.
    m_dFillageStep = 0.005;
    m_nFillageStepMult = 5;
    m_nCardFlag = 0;
    m_strFoUpMethod.clear();
    m_strFoDownMethod.clear();
    m_dUserFoUp = m_dUserFoDown = kMissingValue;
    m_dFoUpMax = m_dFoDownMin = kMissingValue;
    m_dGasGravity = kMissingValue;
    m_dUnaccountedFriction = kMissingValue;
    m_nFoUpStepPending = m_nFoDownStepPending = 0;
    m_nPowerDisplay = 0;
    m_pPower.reset();
    m_bHasPower = 0;
}

// Acceleration, load, current and the sample count are kept, because IntegrateAcceleration calls
// this first and then works from them.
void CStrokeAnalysis::ClearResults()
{
    m_bPositionReady = 0;
    m_Velocity.clear();
    m_Position.clear();
    m_Index.clear();
    if (m_pPower) {
        m_pPower->ClearResults();
        m_pPower->ClearCalculatedValues();
    }
}

// Resets what is computed from the stroke. The pump fillage and the user's Fo levels stay, as they
// are choices and not results.
void CStrokeAnalysis::ClearCalculatedValues()
{
    m_dPolishedRodHP = m_dPumpHP = kMissingValue;
    m_dGrossPumpStroke = m_dPIP = m_dPDP = m_dPumpDisplacement = kMissingValue;
    m_dPREfficiency = m_dPumpEfficiency = m_dEffPlungerStroke = m_dProduction = m_dRunTime = kMissingValue;
    m_dFillagePosition = m_dLoadAtFillage = kMissingValue;
    m_DownholeLoad.clear();
    m_DownholePosition.clear();
    m_DownholeVelocity.clear();
    m_dPPRL = m_dMPRL = m_dHighPos = m_dLowPos = kMissingValue;
    m_dPPUMPL = m_dMPUMPL = m_dHighDownholePos = m_dLowDownholePos = kMissingValue;
    m_dFoUp = m_dFoDown = m_dFo = m_dFoUpStep = m_dFoDownStep = kMissingValue;
    FreeTorque();
    m_dRmsPercent = m_dMeanMinPercent = m_dRmsCurrent = kMissingValue;
    ClearRodLoading();
}

void CStrokeAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag goes ahead of the power block so that the reader knows whether one follows. The
        // order written here must match the reads below.
        const int32_t hasPower = m_pPower ? 1 : 0;
        ar << kVersion << m_dPumpFillage << static_cast<int32_t>(m_nPowerDisplay) << hasPower;
        if (hasPower)
            m_pPower->Serialize(ar);
        ar << m_dUserFoUp << m_dUserFoDown;
        return;
    }
    SetDefaults();
    // Read into temporaries: a damaged record changes nothing.
    uint32_t version = 0;
    double fillage = kMissingValue, userUp = kMissingValue, userDown = kMissingValue;
    int32_t display = 0, hasPower = 0;
    std::unique_ptr<CPwrTestAnalysis> power;
    ar >> version >> fillage;
    // Each version appended fields: 1 holds only the fillage, 2 adds the power display, 3 the
    // optional power analysis and 4 the user's Fo levels. A version 2 record therefore stops after
    // the display, and the rest keep the defaults of the temporaries.
    if (version > 1)
        ar >> display;
    if (version > 2) {
        ar >> hasPower;
        if (hasPower) {
            power = std::make_unique<CPwrTestAnalysis>();
            power->Serialize(ar);
        }
    }
    if (version > 3)
        ar >> userUp >> userDown;
    m_dPumpFillage = fillage;
    m_nPowerDisplay = display;
    // Replaces any analysis held before, so a record without power also removes an existing one.
    m_pPower = std::move(power);
    m_bHasPower = m_pPower ? 1 : 0;
    if (m_pPower)
        m_pPower->SetMode(1);
    m_dUserFoUp = userUp;
    m_dUserFoDown = userDown;
}

void CStrokeAnalysis::SetPlace(int first, int last, int count)
{
    m_nFirst = first;
    m_nLast = last;
    m_nCount = count;
}

// Expects m_nCount to match the filled part of m_Position, with at least one sample there.
void CStrokeAnalysis::FinishPosition()
{
    const int n = m_nCount;
    // n samples span n - 1 intervals: 301 samples at 30 Hz last 10 s, which gives 6 strokes per
    // minute. Without a rate or a second sample the speed is missing.
    m_dSpm = n > 1 && m_dSampleRate > 0.0 ? 60.0 / ((n - 1) * (1.0 / m_dSampleRate)) : kMissingValue;
    m_Index.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_Index[static_cast<size_t>(i)] = i;
    // The lowest position is 0; the stroke is as long as the highest.
    SubtractValue(m_Position.data(), n, MinOf(m_Position.data(), n));
    m_dStrokeLength = MaxOf(m_Position.data(), n);
    m_bPositionReady = 1;
}

int CStrokeAnalysis::SetPosition(const CStrokeInfo& info)
{
    // Clearing comes before the checks, so a rejected stroke leaves no old position behind and the
    // ready flag at 0.
    ClearResults();
    const int n = info.GetCount();
    if (n < 2 || static_cast<int>(info.GetPositions().size()) < n)
        return 0;
    SetPlace(info.GetFirst(), info.GetLast(), n);
    m_Position.assign(static_cast<size_t>(n) + 5, 0.0);
    m_Velocity.assign(static_cast<size_t>(n) + 5, 0.0);
    std::copy(info.GetPositions().begin(), info.GetPositions().begin() + n, m_Position.begin());
    // Inches a sample; the last closes the stroke on its first position.
    for (int i = 0; i + 1 < n; ++i)
        m_Velocity[static_cast<size_t>(i)] = m_Position[static_cast<size_t>(i) + 1] - m_Position[static_cast<size_t>(i)];
    m_Velocity[static_cast<size_t>(n) - 1] = m_Position[static_cast<size_t>(n) - 1] - m_Position[0];
    m_Position.resize(static_cast<size_t>(n));
    m_Velocity.resize(static_cast<size_t>(n));
    FinishPosition();
    return 1;
}

int CStrokeAnalysis::IntegrateAcceleration()
{
    ClearResults();
    const int n = std::min(m_nCount, static_cast<int>(m_Accel.size()));
    if (n < 2 || !(m_dSampleRate > 0.0))
        return 0;
    // The count shrinks to the acceleration actually held, so FinishPosition cannot index past the
    // arrays.
    m_nCount = n;
    const double dt = 1.0 / m_dSampleRate;
    // Kinds other than 0 and 1 leave the array as it is, without integrating.
    auto integrate = [&](std::vector<double>& x) {
        if (m_nIntegrationKind == 0)
            IntegrateInPlace(x.data(), n, dt);
        else if (m_nIntegrationKind == 1)
            IntegrateCircular(x.data(), n, dt);
    };
    m_Velocity.assign(m_Accel.begin(), m_Accel.begin() + n);
    // A constant offset would integrate into a drift: 0.1 in/s² left in over 10 s adds 1 in/s to
    // the velocity and 5 in to the position.
    RemoveMean(m_Velocity.data(), n);
    integrate(m_Velocity);
    m_Position = m_Velocity;
    // The mean is taken from the copy, so m_Velocity keeps the values the first integration gave.
    RemoveMean(m_Position.data(), n);
    integrate(m_Position);
    FinishPosition();
    return 1;
}

int CStrokeAnalysis::CreatePowerAnalysis()
{
    if (!m_pPower)
        m_pPower = std::make_unique<CPwrTestAnalysis>();
    // Mode and rate are set even when the analysis already existed, so a changed sample rate
    // reaches it. No samples are loaded here.
    m_pPower->SetMode(1);
    m_pPower->SetSampleRate(m_dSampleRate);
    m_bHasPower = 1;
    return 1;
}

int CStrokeAnalysis::DeletePowerAnalysis()
{
    m_pPower.reset();
    m_bHasPower = 0;
    return 1;
}

// An analysis object alone is not enough; it must also hold samples. Callers rely on this before
// they use m_pPower.
bool CStrokeAnalysis::HasPowerData() const
{
    return m_pPower && m_pPower->HasPowerSamples();
}

// Rotates left, so element k becomes the first: 1 2 3 4 with k = 1 becomes 2 3 4 1. A negative k
// is wrapped, so -1 of 4 becomes 3 and the last element moves to the front.
void CStrokeAnalysis::RotateArray(double* values, int k, int n)
{
    if (!values || n <= 0)
        return;
    k %= n;
    if (k < 0)
        k += n;
    std::rotate(values, values + k, values + n);
}

// One offset, found from the position, is applied to the stroke's sample arrays so that equal
// indexes still mean the same instant. The downhole card and torque arrays are not turned, so this
// step belongs before they are computed.
int CStrokeAnalysis::StartAtLowestPosition()
{
    const int n = static_cast<int>(m_Position.size());
    if (n == 0)
        return 1;
    const int k = IndexOfMin(m_Position.data(), n);
    // An array shorter than the position is left alone, since rotating it would reach past its
    // end.
    auto rotate = [k](std::vector<double>& v, int count) {
        if (static_cast<int>(v.size()) >= count)
            RotateArray(v.data(), k, count);
    };
    rotate(m_Position, n);
    rotate(m_Accel, n);
    rotate(m_Velocity, n);
    rotate(m_Load, n);
    if (!m_Current.empty())
        rotate(m_Current, n);
    if (HasPowerData()) {
        // Limits the rotation to the power samples held for the stroke.
        const int np = std::min(n, m_pPower->GetStrokeSampleCount());
        RotateArray(m_pPower->GetPowerSamples(), k, np);
        if (m_pPower->HasCurrentData())
            RotateArray(m_pPower->GetCurrentSamples(), k, np);
    }
    return 1;
}

int CStrokeAnalysis::ScaleToStrokeLength(double length)
{
    // A stroke that did not move has no length to scale.
    if (m_dStrokeLength == kMissingValue || !(m_dStrokeLength > 0.0) || length == kMissingValue)
        return 0;
    // The lowest position is 0 after FinishPosition, so scaling keeps the bottom fixed: a 98 in
    // stroke set to 100 in moves a sample at 49 in to 50 in.
    MultiplyValues(m_Position.data(), static_cast<int>(m_Position.size()), length / m_dStrokeLength);
    m_dStrokeLength = length;
    return 1;
}

// An empty array leaves its pair of extremes untouched, so they stay missing after
// ClearCalculatedValues.
void CStrokeAnalysis::CalcSurfaceExtremes()
{
    const int np = static_cast<int>(m_Position.size()), nl = static_cast<int>(m_Load.size());
    if (np > 0) {
        m_dHighPos = MaxOf(m_Position.data(), np);
        m_dLowPos = MinOf(m_Position.data(), np);
    }
    if (nl > 0) {
        m_dPPRL = MaxOf(m_Load.data(), nl);
        m_dMPRL = MinOf(m_Load.data(), nl);
    }
}

int CStrokeAnalysis::CalcMotorCurrent()
{
    // CalcCurrentStats returns early without writing when an input is absent, so old figures must
    // be cleared here.
    m_dRmsPercent = m_dMeanMinPercent = m_dRmsCurrent = kMissingValue;
    return CalcCurrentStats();
}

int CStrokeAnalysis::CalcCurrentStats()
{
    if (m_Current.empty())
        return 0;
    const CWellData* well = GetWellData();
    const double fla = well ? well->m_pdoFullLoadAmps : kMissingValue;
    const int n = std::min(m_nCount, static_cast<int>(m_Current.size()));
    // The full-load current is a divisor below; a missing or practically zero rating ends the
    // calculation.
    if (fla == kMissingValue || fla < 0.0001 || n <= 0)
        return 0;
    double minimum = 1000000.0, sum = 0.0, squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double c = m_Current[static_cast<size_t>(i)];
        minimum = std::min(minimum, c);
        sum += c;
        squares += c * c;
    }
    const double mean = sum / n;
    m_dRmsCurrent = std::sqrt(squares / n);
    m_dRmsPercent = m_dRmsCurrent * 100.0 / fla;
    // Shows how far the mean lies above the minimum, as a share of the range up to full load.
    // Currents of 10, 20 and 30 A with a 50 A rating give (20 - 10) × 100 / (50 - 10) = 25 %,
    // while the RMS is about 21.6 A or 43.2 %. A minimum equal to the rating would divide by zero,
    // so the result is missing.
    m_dMeanMinPercent = fla != minimum ? (mean - minimum) * 100.0 / (fla - minimum) : kMissingValue;
    return 1;
}

std::string CStrokeAnalysis::FormatSurfaceCard() const
{
    std::string out;
    const size_t n = std::min(m_Position.size(), m_Load.size());
    // Inches become feet and klbf become lbf; rows stop at the shorter of the two arrays.
    for (size_t i = 0; i < n; ++i)
        out += text::Format("%.6f, ", m_Position[i] / 12.0) + text::Format("%.3f\n", m_Load[i] * 1000.0);
    return out;
}

std::string CStrokeAnalysis::FormatStrokeData() const
{
    // The optional columns are decided once, so that both heading lines and the data rows agree on
    // them.
    const bool torque = !m_ExistingTorque.empty(), current = HasCurrentData(), power = HasPowerData();
    std::string out = "acceleration,velocity,position,load,position PC,load PC";
    out += std::string(torque ? ",torque" : "") + (current ? ",current" : "") + (power ? ",power" : "") + "\n";
    out += "(in/sec^2),(in/sec),(in),(lbs),(in),(lbs)";
    out += std::string(torque ? ",(Kin-lbs)" : "") + (current ? ",(Amps)" : "") + (power ? ",(KW)" : "") + "\n";
    out += text::Format("Sample Rate\t%.3f\n", m_dSampleRate);
    out += text::Format("%d\n", m_nCount);
    // Columns not computed yet (the downhole card before its step) are written as 0.
    auto at = [](const std::vector<double>& v, int i) { return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0; };
    const double* powerSamples = power ? m_pPower->GetPowerSamples() : nullptr;
    // Power samples come through a raw pointer, so this count guards the reads; rows beyond it
    // print 0.
    const int powerCount = power ? static_cast<int>(std::min(m_pPower->GetStrokeSampleCount(), m_nCount)) : 0;
    for (int i = 0; i < m_nCount; ++i) {
        out += text::Format("%.3f, ", at(m_Accel, i));
        out += text::Format("%.3f, ", at(m_Velocity, i));
        out += text::Format("%.3f, ", at(m_Position, i));
        out += text::Format("%.3f, ", at(m_Load, i) * 1000.0);
        out += text::Format("%.3f, ", at(m_DownholePosition, i));
        out += text::Format("%.3f", at(m_DownholeLoad, i) * 1000.0);
        if (torque)
            out += text::Format(", %.3f", at(m_ExistingTorque, i));
        if (current)
            out += text::Format(",  %.3f", at(m_Current, i));
        if (power)
            out += text::Format(",  %.3f", i < powerCount ? powerSamples[i] : 0.0);
        out += "\n";
    }
    return out;
}

void CStrokeAnalysis::WriteSurfaceCard(std::FILE* file) const
{
    if (file)
        std::fputs(FormatSurfaceCard().c_str(), file);
}

void CStrokeAnalysis::WriteStrokeData(std::FILE* file) const
{
    if (file)
        std::fputs(FormatStrokeData().c_str(), file);
}

// Replaces only the two card arrays; the downhole velocity and extremes keep their values until
// their own steps run.
void CStrokeAnalysis::SetDownholeCard(const double* position, const double* load, int n)
{
    Assign(m_DownholePosition, position, n);
    Assign(m_DownholeLoad, load, n);
}

void CStrokeAnalysis::GetResultItemNames(std::vector<std::string>& names) const
{
    for (const char* name : kResultNames)
        names.emplace_back(name);
    CPwrTestAnalysis::ListResultNames(names);
}

std::string CStrokeAnalysis::GetResultItemName(int index) const
{
    if (index >= 0 && index < kResultCount)
        return kResultNames[index];
    // Indexes continue into the power names after the five here: index 5 asks for power name 0.
    // Only a negative index reaches the text below.
    if (index >= kResultCount)
        return CPwrTestAnalysis::GetResultName(index - kResultCount);
    return "ITEM NOT FOUND";
}

double CStrokeAnalysis::GetResultValue(int id)
{
    switch (id) {
    case 2: return m_dPPRL;
    case 3: return m_dMPRL;
    case 4: return m_dPPUMPL;
    case 5: return m_dMPUMPL;
    case 6: return m_dBeamLoading;
    // Other ids go to the power analysis unchanged, and are missing when it has no samples.
    default: return HasPowerData() ? m_pPower->GetResultValue(id) : kMissingValue;
    }
}

std::string CStrokeAnalysis::GetResultText(const std::string& itemName)
{
    for (int i = 0; i < kResultCount; ++i) {
        // The offset of 2 turns the name's index into the id GetResultValue expects.
        if (itemName == kResultNames[i])
            return text::Format("%lg", GetResultValue(i + 2));
    }
    return HasPowerData() ? m_pPower->GetResultText(itemName) : std::string();
}
