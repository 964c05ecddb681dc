/*
 * Supplies the numbers and axis names for a plot of freely chosen channels over the current
 * stroke. PlotSampleCount fixes the length, and the horizontal and the channel getters both fill
 * that many places, so their arrays pair up index by index. On the crank-angle axis both are
 * rotated by the same offset. The destination must hold that many doubles and be zeroed by the
 * caller, because some channels write only part of it or nothing.
 */
#include "modules/dynamometer/graphs/PlotChannels.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/power/CPwrTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/MissingValue.h"

#include <algorithm>
#include <cmath>

namespace plotchannels {

namespace {

// The position in this table is the channel id. ChannelValues, IsTorque and the shared-axis rules
// use the same numbers, so an entry cannot be moved alone.
constexpr const char* kNames[kChannelCount] = {
    " ",
    "Polished Rod Load (KLbs)",
    "Pump Load (KLbs)",
    "Current (Amp)",
    "Power (KW)",
    "Polished Rod Position (In)",
    "Polished Rod Velocity (In/sec)",
    "Polished Rod Acceleration (In/sec^2)",
    "Filtered Polished Rod Acceleration (In/sec^2)",
    "Plunger (Pump) Velocity (In/sec)",
    "Mechanical Net Gearbox Torque (Balanced) - (Kin-Lb)",
    "Mechanical Net Gearbox Torque (Existing) - (Kin-Lb)",
    "Power Net Gearbox Torque (Balanced) - (Kin-Lb)",
    "Power Net Gearbox Torque (Existing) - (Kin-Lb)",
    "Rod Torque (Existing) - (Kin-Lb)",
    "Counterbalance Torque (Existing) - (Kin-Lb)",
    "Instantaneous SPM",
    "Calculated Motor RPM",
    "Rod Stress @ Top of Each Rod Taper (Psi)",
    "Torque Factor (In)",
    "Plunger Postion (In)",
    "Elapsed Time (Sec)",
    "Crank Angle (Degree)",
    "Polished Rod Load - WRF (KLbs)",
};

// The horizontal choices have their own numbering: the crank angle is 4 here but channel 22 above.
constexpr const char* kHorizontalNames[kHorizontalCount] = {" ", "Polished Rod Position (In)", "Plunger Postion (In)",
                                                            "Elapsed Time (Sec)", "Crank Angle (Degree)"};

bool IsTorque(int id) { return id >= 10 && id <= 15; }

// The sample rate of the "LOAD" channel of the session's dynamometer test; 1 when not above 0.
double LoadRate(const CDynTestAnalysis* analysis)
{
    // The session's test is preferred, and the analysis' own test is used only when the session
    // has none. A missing test, set or channel ends as a rate of 1, so callers can divide by the
    // result.
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CTest* test = session ? session->GetTest("DYNAMOMETER") : nullptr;
    if (!test && analysis)
        test = analysis->GetTest();
    const CAcqSet* set = test ? test->FindAcqSet("DYNA") : nullptr;
    const CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    const double rate = load ? load->GetSampleRate() : 0.0;
    return rate > 0.0 ? rate : 1.0;
}

bool Copy(double* to, const std::vector<double>& from, int n)
{
    if (from.empty())
        return false;
    // Copies no more than the source holds; places beyond a shorter source keep what the caller
    // put there.
    std::copy_n(from.begin(), std::min<size_t>(from.size(), static_cast<size_t>(n)), to);
    return true;
}

bool CopyRaw(double* to, const double* from, int count, int n)
{
    if (!from || count <= 0)
        return false;
    std::copy_n(from, std::min(count, n), to);
    return true;
}

// The index of the stroke's least crank angle (the horizontal crank-angle axis starts there),
// the last angle counting as the one before it, as the axis shows it.
int LeastCrankAngle(const CStrokeAnalysis& stroke, int n)
{
    const std::vector<double>& a = stroke.GetCrankAngle();
    // The last angle is left out of the search, so with n = 5 only indexes 0 to 3 are compared. Of
    // equal angles the first wins, and an empty array gives 0.
    const int m = std::min(n, static_cast<int>(a.size())) - (n >= 2 ? 1 : 0);
    int k = 0;
    for (int i = 1; i < m; ++i)
        if (a[static_cast<size_t>(i)] < a[static_cast<size_t>(k)])
            k = i;
    return k;
}

void RotateLeft(double* values, int k, int n)
{
    // With k = 2 the values 350, 355, 2, 8 become 2, 8, 350, 355. An offset of 0 or one outside
    // the array changes nothing.
    if (n > 0 && k > 0 && k < n)
        std::rotate(values, values + k, values + n);
}

// Fills the destination with one channel by its id and returns false when the channel's data is
// not there. The caller has already checked that analysis is not null and n is above 0; the mean
// in case 7 divides by n.
bool ChannelValues(double* to, int id, CDynTestAnalysis* analysis, const CStrokeAnalysis& s, int n)
{
    const double r = LoadRate(analysis);
    // Without power data this is null, and the channels that need it (3, 4, 12, 13 and 17) return
    // false.
    CPwrTestAnalysis* power = s.HasPowerData() ? s.GetPowerAnalysis() : nullptr;
    switch (id) {
    case 0: return true;
    case 1: return Copy(to, s.GetLoad(), n);
    case 2: return Copy(to, s.GetDownholeLoad(), n);
    case 3: return power && CopyRaw(to, power->GetCurrentSamples(), power->GetSampleCount(), n);
    case 4: return power && CopyRaw(to, power->GetPowerSamples(), power->GetSampleCount(), n);
    case 5: return Copy(to, s.GetPosition(), n);
    case 6: {
        const std::vector<double>& p = s.GetPosition();
        if (static_cast<int>(p.size()) < n || n < 2)
            return false;
        // The index wraps around because the stroke is a closed cycle: with n = 100, sample 0 uses
        // samples 1 and 99. The velocity is the difference across two sample intervals divided by
        // their time, 2 / r seconds.
        const auto at = [&](int i) { return p[static_cast<size_t>((i + n) % n)]; };
        for (int i = 0; i < n; ++i)
            to[i] = (at(i + 1) - at(i - 1)) / (2.0 / r);
        return true;
    }
    case 7: {
        const CTest* test = analysis->GetTest();
        const CAcqSet* set = test ? test->FindAcqSet("DYNA") : nullptr;
        CChannel* accel = set ? set->FindChannel("ACCEL") : nullptr;
        if (!accel || accel->GetEngineeringCount() <= 0)
            return true; // zeros
        const int first = s.GetFirst();
        // Limits the read to what the channel holds after the stroke's start: 1000 samples, a
        // start at 950 and n = 100 leave 50.
        const int available = std::clamp(accel->GetEngineeringCount() - first, 0, n);
        if (available > 0)
            accel->GetEngineeringSection(to, first, available, false);
        // Taking off the mean centres the curve on zero, so a constant offset in the acceleration
        // does not show.
        double mean = 0.0;
        for (int i = 0; i < n; ++i)
            mean += to[i];
        mean /= n;
        for (int i = 0; i < n; ++i)
            to[i] -= mean;
        return true;
    }
    case 8: {
        const std::vector<double>& f = analysis->GetFilteredAcceleration();
        if (f.empty())
            return false;
        // A negative start counts as 0, and the loop stops at the end of the filtered array.
        const int first = std::max(s.GetFirst(), 0);
        for (int i = 0; i < n && first + i < static_cast<int>(f.size()); ++i)
            to[i] = f[static_cast<size_t>(first + i)];
        return true;
    }
    case 9: return !s.GetDownholePosition().empty() && Copy(to, s.GetDownholeVelocity(), n);
    case 10: return Copy(to, s.GetBalancedTorque(), n);
    case 11: return Copy(to, s.GetExistingTorque(), n);
    case 12: return power && CopyRaw(to, power->GetBalancedTorque(), power->GetSampleCount(), n);
    case 13: return power && CopyRaw(to, power->GetMeasuredTorque(), power->GetSampleCount(), n);
    case 14: return Copy(to, s.GetRodLoadTorque(), n);
    case 15: return Copy(to, s.GetCounterbalanceTorque(), n);
    case 16: {
        const std::vector<double>& a = s.GetCrankAngle();
        if (static_cast<int>(a.size()) < n || n < 2)
            return false;
        const auto step = [](double from, double to) {
            // A difference above 100 degrees is read as a pass through 360: from 358 to 3 differs
            // by 355, so the step becomes 3 + (360 - 358) = 5.
            double d = std::fabs(to - from);
            if (d > 100.0) // the angle wrapped past 360
                d = from < to ? from + (360.0 - to) : to + (360.0 - from);
            return d;
        };
        for (int i = 0; i + 1 < n; ++i)
            to[i] = r * step(a[static_cast<size_t>(i)], a[static_cast<size_t>(i + 1)]) / 6.0;
        // The last sample has no successor and repeats the one before it. This has to come before
        // the first sample is replaced by the step from the last angle to the first, since with n
        // = 2 it reads that first sample.
        to[n - 1] = to[n - 2];
        to[0] = r * step(a[static_cast<size_t>(n - 1)], a[0]) / 6.0;
        return true;
    }
    case 17: {
        const CWellData* well = analysis->GetWellData();
        if (!power || !power->GetPowerSamples() || !well)
            return false;
        const double S = well->m_pdoSynchronousRPM != kMissingValue ? well->m_pdoSynchronousRPM : 1200.0;
        const double F = well->m_pdoRatedRPM, H = well->m_pdoMotorRating;
        if (F == kMissingValue || H == kMissingValue || H == 0.0)
            return false;
        const double* P = power->GetPowerSamples();
        // Speed falls in a straight line from synchronous at no power to rated at rated power,
        // with 0.746 turning horsepower into kW. For 1200 and 1140 RPM and 50 hp, full load is
        // 37.3 kW and gives 1140; 18.65 kW gives 1170.
        for (int i = 0; i < std::min(n, power->GetSampleCount()); ++i)
            to[i] = S + (F - S) / (H * 0.746) * P[i];
        return true;
    }
    case 18: return true; // no values: a flat line at zero
    case 19:
        if (!Copy(to, s.GetTorqueFactor(), n))
            return false;
        // The final torque factor is replaced by its neighbour, as is done with the final crank
        // angle on the horizontal axis.
        if (n >= 2)
            to[n - 1] = to[n - 2];
        return true;
    case 20: return Copy(to, s.GetDownholePosition(), n);
    case 21:
        for (int i = 0; i < n; ++i)
            to[i] = i / r;
        return true;
    case 22: return Copy(to, s.GetCrankAngle(), n);
    case 23: {
        const double wrf = analysis->GetBuoyantRodWeight();
        if (wrf == kMissingValue || !Copy(to, s.GetLoad(), n))
            return false;
        for (int i = 0; i < n; ++i)
            to[i] -= wrf;
        return true;
    }
    default: return true;
    }
}

} // namespace

std::string GetPlotChannelName(int id) { return id >= 0 && id < kChannelCount ? kNames[id] : std::string(); }

std::string GetPlotHorizontalAxisName(int id)
{
    return id >= 0 && id < kHorizontalCount ? kHorizontalNames[id] : std::string();
}

bool PlotChannelSharesLeftAxis(int channel, int left)
{
    // Channels share the left axis when they measure the same kind of quantity: loads, torques,
    // positions, velocities or accelerations. A channel never shares with itself. The last rule
    // works one way only: motor RPM may use the axis of power, but power may not use that of RPM.
    const auto pair = [&](int a, int b) { return (channel == a && left == b) || (channel == b && left == a); };
    if ((channel == 1 || channel == 2 || channel == 23) && (left == 1 || left == 2 || left == 23))
        return channel != left;
    if (IsTorque(channel) && IsTorque(left))
        return channel != left;
    return pair(5, 20) || pair(6, 9) || pair(7, 8) || (channel == 17 && left == 4);
}

bool PlotChannelSharesLeftAxis(int channel, const CDynTestAnalysis* analysis)
{
    return analysis && PlotChannelSharesLeftAxis(channel, analysis->GetPlotAxes().firstVertical);
}

int PlotSampleCount(const CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* stroke = analysis ? analysis->GetCurrentStroke() : nullptr;
    if (!stroke)
        return 0;
    const CDynTestAnalysis::PlotAxes& axes = analysis->GetPlotAxes();
    // One sample is dropped when a vertical axis shows channel 10 or 11, so a stroke of 200 gives
    // 199. The break keeps it at one when both axes show such a channel.
    int n = stroke->GetCount();
    for (int id : {axes.firstVertical, axes.secondVertical})
        if (id == 10 || id == 11) {
            --n;
            break;
        }
    return std::max(n, 0);
}

bool GetPlotHorizontalData(double* destination, CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* s = analysis ? analysis->GetCurrentStroke() : nullptr;
    const int n = PlotSampleCount(analysis);
    if (!s || !destination || n <= 0)
        return false;
    switch (analysis->GetPlotAxes().horizontal) {
    case 1: return Copy(destination, s->GetPosition(), n);
    case 2: return Copy(destination, s->GetDownholePosition(), n);
    case 3: {
        const double r = LoadRate(analysis);
        for (int i = 0; i < n; ++i)
            destination[i] = i / r;
        return true;
    }
    case 4:
        if (!Copy(destination, s->GetCrankAngle(), n))
            return false;
        // The last angle is overwritten before the rotation, in step with LeastCrankAngle, which
        // skips it. The offset comes from the stroke's own angles and not from this buffer, so
        // GetPlotChannelData arrives at the same one.
        if (n >= 2)
            destination[n - 1] = destination[n - 2];
        RotateLeft(destination, LeastCrankAngle(*s, n), n);
        return true;
    // An unlisted choice writes nothing and still succeeds, leaving the caller's values.
    default: return true;
    }
}

bool GetPlotChannelData(double* destination, int channel, CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* s = analysis ? analysis->GetCurrentStroke() : nullptr;
    const int n = PlotSampleCount(analysis);
    if (!s || !destination || n <= 0)
        return false;
    // On failure the destination may already be partly written, so its content counts only when
    // true is returned.
    if (!ChannelValues(destination, channel, analysis, *s, n))
        return false;
    // On the crank-angle axis every channel stays paired with the rotated angles.
    if (analysis->GetPlotAxes().horizontal == 4)
        RotateLeft(destination, LeastCrankAngle(*s, n), n);
    return true;
}

} // namespace plotchannels
