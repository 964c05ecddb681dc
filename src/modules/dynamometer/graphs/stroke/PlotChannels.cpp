/*
 * Turns a stroke's arrays into the values of a numbered plot channel or horizontal axis, copying
 * some directly and deriving others such as velocity, strokes per minute and motor speed. The
 * overloads taking an analysis gather the current stroke into a StrokeArrays through ArraysOf,
 * then call the overloads that work on plain arrays. PlotSampleCount sets how many values both
 * axes get, so the same count must be used for the two. With the crank angle as horizontal axis,
 * angles and channels are rotated by the same amount, which keeps each value beside its angle.
 */
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

#include <algorithm>
#include <cmath>

namespace plotchannels {

namespace {

// The position in this table is the channel id, and ChannelValues and the axis-sharing rules
// switch on the same numbers, so an entry cannot be moved or inserted without changing them too.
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

// Horizontal axes have their own numbering: the polished rod position is 1 here but 5 as a
// channel, and the crank angle is 4 here but 22 there.
constexpr const char* kHorizontalNames[kHorizontalCount] = {" ", "Polished Rod Position (In)", "Plunger Postion (In)",
                                                            "Elapsed Time (Sec)", "Crank Angle (Degree)"};

bool IsTorque(int id) { return id >= 10 && id <= 15; }

using Values = StrokeArrays::Values;

// The sample rate of the "LOAD" channel of the session's dynamometer test; 1 when not above 0.
double LoadRate(const CDynTestAnalysis* analysis)
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CTest* test = session ? session->GetTest("DYNAMOMETER") : nullptr;
    // The session's test comes first; the analysis' own test is the fallback when the session has
    // none.
    if (!test && analysis)
        test = analysis->GetTest();
    const CAcqSet* set = test ? test->FindAcqSet("DYNA") : nullptr;
    const CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    const double rate = load ? load->GetSampleRate() : 0.0;
    return rate > 0.0 ? rate : 1.0;
}

// Guards the divisions for arrays whose rate was never set; a rate of 1 makes elapsed time equal
// to the sample number.
double Rate(const StrokeArrays& s) { return s.rate > 0.0 ? s.rate : 1.0; }

// Up to n values of the array; false when the stroke has no such array.
bool Copy(double* to, Values from, int n)
{
    if (from.empty())
        return false;
    // A shorter array leaves the rest of the destination untouched: 199 values with n = 200 do not
    // write to[199]. The caller should therefore pass a zeroed buffer, and n must not be negative
    // because it is cast to an unsigned size.
    std::copy_n(from.begin(), std::min<size_t>(from.size(), static_cast<size_t>(n)), to);
    return true;
}

// The index of the stroke's least crank angle (the horizontal crank-angle axis starts there),
// the last angle counting as the one before it, as the axis shows it.
int LeastCrankAngle(Values a, int n)
{
    // Leaves out the last angle, which the axis replaces with its neighbour. For 350, 355, 2, 8,
    // 14 the search covers the first four and returns index 2. Equal angles keep the earliest
    // index, and an empty array gives 0, which means no rotation.
    const int m = std::min(n, static_cast<int>(a.size())) - (n >= 2 ? 1 : 0);
    int k = 0;
    for (int i = 1; i < m; ++i)
        if (a[static_cast<size_t>(i)] < a[static_cast<size_t>(k)])
            k = i;
    return k;
}

void RotateLeft(double* values, int k, int n)
{
    // An offset of 0 or one outside the n values changes nothing.
    if (n > 0 && k > 0 && k < n)
        std::rotate(values, values + k, values + n);
}

// Degrees the crank turned from one angle to the next, the short way across 360.
double CrankStep(double from, double to)
{
    double d = std::fabs(to - from);
    // From 358 to 3 the plain difference is 355, so the step is taken as 3 + (360 - 358) = 5. From
    // 3 to 358 it is also 5, since the result carries no direction.
    if (d > 100.0) // the angle wrapped past 360
        d = from < to ? from + (360.0 - to) : to + (360.0 - from);
    return d;
}

// Writes channel id into the buffer and returns false when the stroke lacks the data for it. Ids 0
// and 18 and unknown ids return true without writing, so what the buffer held before is what gets
// plotted.
bool ChannelValues(double* to, int id, const StrokeArrays& s, int n)
{
    const double r = Rate(s);
    switch (id) {
    case 0: return true;
    case 1: return Copy(to, s.load, n);
    case 2: return Copy(to, s.pumpLoad, n);
    case 3: return Copy(to, s.current, n);
    case 4: return Copy(to, s.power, n);
    case 5: return Copy(to, s.position, n);
    case 6: {
        const Values p = s.position;
        // Unlike the copied channels this one needs all n positions, because each value reads both
        // neighbours.
        if (static_cast<int>(p.size()) < n || n < 2)
            return false;
        // The index wraps round, treating the stroke as a closed cycle: sample 0 uses the last
        // sample as its predecessor, and the last uses sample 0 as its successor.
        const auto at = [&](int i) { return p[static_cast<size_t>((i + n) % n)]; };
        // Central difference over two sample intervals: at 30 samples a second, neighbours at 10.0
        // and 10.6 inches give 0.6 / (2 / 30) = 9 inches a second.
        for (int i = 0; i < n; ++i)
            to[i] = (at(i + 1) - at(i - 1)) / (2.0 / r);
        return true;
    }
    case 7: {
        // Zeros without the record's acceleration; past its end the values stay 0.
        Copy(to, s.accel, n);
        // Taking off the mean makes the curve swing about zero: 1, 2, 3 becomes -1, 0, 1.
        double mean = 0.0;
        for (int i = 0; i < n; ++i)
            mean += to[i];
        mean /= n;
        for (int i = 0; i < n; ++i)
            to[i] -= mean;
        return true;
    }
    case 8: {
        if (s.filtered.empty())
            return false;
        // The filtered array is indexed from the start of the record, not of the stroke, so a
        // stroke beginning at sample 500 reads filtered[500] into to[0]. The loop stops where the
        // array ends.
        const int first = std::max(s.first, 0);
        for (int i = 0; i < n && first + i < static_cast<int>(s.filtered.size()); ++i)
            to[i] = s.filtered[static_cast<size_t>(first + i)];
        return true;
    }
    case 9: return !s.pumpPosition.empty() && Copy(to, s.pumpVelocity, n);
    case 10: return Copy(to, s.balancedTorque, n);
    case 11: return Copy(to, s.existingTorque, n);
    case 12: return Copy(to, s.powerBalancedTorque, n);
    case 13: return Copy(to, s.powerExistingTorque, n);
    case 14: return Copy(to, s.rodTorque, n);
    case 15: return Copy(to, s.counterbalanceTorque, n);
    case 16: {
        const Values a = s.crankAngle;
        if (static_cast<int>(a.size()) < n || n < 2)
            return false;
        // Degrees per sample times the rate gives degrees a second, and dividing by 6 gives turns
        // a minute: 2 degrees at 30 samples a second is 60 degrees a second, or 10 strokes a
        // minute.
        for (int i = 0; i + 1 < n; ++i)
            to[i] = r * CrankStep(a[static_cast<size_t>(i)], a[static_cast<size_t>(i + 1)]) / 6.0;
        // The loop has one step fewer than there are samples, so the last value repeats the one
        // before it.
        to[n - 1] = to[n - 2];
        to[0] = r * CrankStep(a[static_cast<size_t>(n - 1)], a[0]) / 6.0;
        return true;
    }
    case 17: {
        // Motor speed falls in a straight line from the synchronous speed at no power to the rated
        // speed at rated power, with horsepower turned into kilowatts by 0.746. With 1200 and 1140
        // rpm and 20 hp, rated power is 14.92 kW, and a sample of 7.46 kW gives 1170 rpm. A
        // missing synchronous speed counts as 1200.
        const double S = s.synchronousRpm != kMissingValue ? s.synchronousRpm : 1200.0;
        const double F = s.ratedRpm, H = s.motorHp;
        // The rated speed and the horsepower have no default, and a horsepower of 0 would divide
        // by zero.
        if (s.power.empty() || F == kMissingValue || H == kMissingValue || H == 0.0)
            return false;
        const int m = std::min(n, static_cast<int>(s.power.size()));
        for (int i = 0; i < m; ++i)
            to[i] = S + (F - S) / (H * 0.746) * s.power[static_cast<size_t>(i)];
        return true;
    }
    case 18: return true; // no values: a flat line at zero
    case 19:
        if (!Copy(to, s.torqueFactor, n))
            return false;
        // The last torque factor is replaced by the one before it, as the crank-angle axis does
        // with its last angle.
        if (n >= 2)
            to[n - 1] = to[n - 2];
        return true;
    case 20: return Copy(to, s.pumpPosition, n);
    case 21:
        for (int i = 0; i < n; ++i)
            to[i] = i / r;
        return true;
    case 22: return Copy(to, s.crankAngle, n);
    case 23: {
        if (s.buoyantRodWeight == kMissingValue || !Copy(to, s.load, n))
            return false;
        // The weight comes off the copied loads alone; taking it off all n would turn an unfilled
        // tail into false negative loads.
        const int m = std::min(n, static_cast<int>(s.load.size()));
        for (int i = 0; i < m; ++i)
            to[i] -= s.buoyantRodWeight;
        return true;
    }
    default: return true;
    }
}

Values View(const std::vector<double>& v) { return Values(v.data(), v.size()); }
// A null pointer or a count of 0 becomes an empty view, which the channel code reads as the stroke
// not having that array.
Values View(const double* p, int count) { return p && count > 0 ? Values(p, static_cast<size_t>(count)) : Values(); }

// The current stroke's arrays; the acceleration only when it is asked for (it is read from the
// record into accel, which must outlive the view).
StrokeArrays ArraysOf(CDynTestAnalysis* analysis, const CStrokeAnalysis& s, bool withAccel, std::vector<double>& accel)
{
    StrokeArrays a;
    a.count = s.GetCount();
    a.rate = LoadRate(analysis);
    a.load = View(s.GetLoad());
    a.pumpLoad = View(s.GetDownholeLoad());
    a.position = View(s.GetPosition());
    a.pumpPosition = View(s.GetDownholePosition());
    a.pumpVelocity = View(s.GetDownholeVelocity());
    a.balancedTorque = View(s.GetBalancedTorque());
    a.existingTorque = View(s.GetExistingTorque());
    a.rodTorque = View(s.GetRodLoadTorque());
    a.counterbalanceTorque = View(s.GetCounterbalanceTorque());
    a.torqueFactor = View(s.GetTorqueFactor());
    a.crankAngle = View(s.GetCrankAngle());
    // Without power data the current, power and power torque views are not filled, so the channels
    // built on them report no data.
    if (CPwrTestAnalysis* power = s.HasPowerData() ? s.GetPowerAnalysis() : nullptr) {
        const int samples = power->GetSampleCount();
        a.current = View(power->GetCurrentSamples(), samples);
        a.power = View(power->GetPowerSamples(), samples);
        // The torque arrays get the smaller of the two counts, so their views never run past the
        // measured torque count.
        const int torques = std::min(samples, power->GetMeasuredTorqueCount());
        a.powerBalancedTorque = View(power->GetBalancedTorque(), torques);
        a.powerExistingTorque = View(power->GetMeasuredTorque(), torques);
    }
    a.filtered = View(analysis->GetFilteredAcceleration());
    a.first = s.GetFirst();
    a.buoyantRodWeight = analysis->GetBuoyantRodWeight();
    if (const CWellData* well = analysis->GetWellData()) {
        a.synchronousRpm = well->m_pdoSynchronousRPM;
        a.ratedRpm = well->m_pdoRatedRPM;
        a.motorHp = well->m_pdoMotorRating;
    }
    if (withAccel) {
        const CTest* test = analysis->GetTest();
        const CAcqSet* set = test ? test->FindAcqSet("DYNA") : nullptr;
        CChannel* channel = set ? set->FindChannel("ACCEL") : nullptr;
        const int first = std::max(s.GetFirst(), 0);
        // Limits the section to what the record holds: 1000 values with a stroke starting at 950
        // and counting 120 leave 50. A start beyond the end, or no channel, gives 0 and nothing is
        // read.
        const int available = channel ? std::clamp(channel->GetEngineeringCount() - first, 0, a.count) : 0;
        accel.assign(static_cast<size_t>(available), 0.0);
        if (available > 0)
            channel->GetEngineeringSection(accel.data(), first, available, false);
        // The view is taken after accel has its final size, since resizing the vector can move its
        // storage.
        a.accel = View(accel);
    }
    return a;
}

} // namespace

std::string GetPlotChannelName(int id) { return id >= 0 && id < kChannelCount ? kNames[id] : std::string(); }

std::string GetPlotHorizontalAxisName(int id)
{
    return id >= 0 && id < kHorizontalCount ? kHorizontalNames[id] : std::string();
}

// Says whether a channel can be read on the left axis' scale because both show the same kind of
// quantity: the loads among themselves, the torques, the two positions, the two velocities and the
// two accelerations. A channel never shares with itself.
bool PlotChannelSharesLeftAxis(int channel, int left)
{
    const auto pair = [&](int a, int b) { return (channel == a && left == b) || (channel == b && left == a); };
    if ((channel == 1 || channel == 2 || channel == 23) && (left == 1 || left == 2 || left == 23))
        return channel != left;
    if (IsTorque(channel) && IsTorque(left))
        return channel != left;
    // The pairs work in both directions, but motor speed with power does not: channel 17 shares
    // when 4 is on the left, not the other way round.
    return pair(5, 20) || pair(6, 9) || pair(7, 8) || (channel == 17 && left == 4);
}

bool PlotChannelSharesLeftAxis(int channel, const CDynTestAnalysis* analysis)
{
    return analysis && PlotChannelSharesLeftAxis(channel, analysis->GetPlotAxes().firstVertical);
}

int PlotSampleCount(int count, int firstVertical, int secondVertical)
{
    // With mechanical net torque (10 or 11) on either axis both axes drop one sample, so a count
    // of 200 gives 199. The other torque channels do not shorten the plot.
    const bool torque = firstVertical == 10 || firstVertical == 11 || secondVertical == 10 || secondVertical == 11;
    return std::max(count - (torque ? 1 : 0), 0);
}

// The destination must have room for n values. Returning true for an unlisted axis id does not
// mean that anything was written.
bool GetPlotHorizontalData(double* destination, int horizontal, const StrokeArrays& s, int n)
{
    if (!destination || n <= 0)
        return false;
    switch (horizontal) {
    case 1: return Copy(destination, s.position, n);
    case 2: return Copy(destination, s.pumpPosition, n);
    case 3: {
        const double r = Rate(s);
        for (int i = 0; i < n; ++i)
            destination[i] = i / r;
        return true;
    }
    case 4:
        if (!Copy(destination, s.crankAngle, n))
            return false;
        // The last angle is overwritten before the rotation, while it is still at index n - 1. For
        // 350, 355, 2, 8, 14 this gives 350, 355, 2, 8, 8, and rotating by 2 gives 2, 8, 8, 350,
        // 355.
        if (n >= 2)
            destination[n - 1] = destination[n - 2];
        RotateLeft(destination, LeastCrankAngle(s.crankAngle, n), n);
        return true;
    default: return true;
    }
}

bool GetPlotChannelData(double* destination, int channel, int horizontal, const StrokeArrays& s, int n)
{
    if (!destination || n <= 0)
        return false;
    if (!ChannelValues(destination, channel, s, n))
        return false;
    // On the crank-angle axis every channel stays paired with the rotated angles.
    if (horizontal == 4)
        RotateLeft(destination, LeastCrankAngle(s.crankAngle, n), n);
    return true;
}

// Callers size their buffers by this count, since both analysis overloads below write up to that
// many values. Without a current stroke it is 0.
int PlotSampleCount(const CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* stroke = analysis ? analysis->GetCurrentStroke() : nullptr;
    if (!stroke)
        return 0;
    const CDynTestAnalysis::PlotAxes& axes = analysis->GetPlotAxes();
    return PlotSampleCount(stroke->GetCount(), axes.firstVertical, axes.secondVertical);
}

bool GetPlotHorizontalData(double* destination, CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* s = analysis ? analysis->GetCurrentStroke() : nullptr;
    if (!s)
        return false;
    // Stays empty, as no horizontal axis uses acceleration, but ArraysOf needs a vector to refer
    // to.
    std::vector<double> accel;
    return GetPlotHorizontalData(destination, analysis->GetPlotAxes().horizontal, ArraysOf(analysis, *s, false, accel),
                                 PlotSampleCount(analysis));
}

bool GetPlotChannelData(double* destination, int channel, CDynTestAnalysis* analysis)
{
    const CStrokeAnalysis* s = analysis ? analysis->GetCurrentStroke() : nullptr;
    if (!s)
        return false;
    // Declared here so that it outlives the call below, which reads channel 7 through a view into
    // it.
    std::vector<double> accel;
    return GetPlotChannelData(destination, channel, analysis->GetPlotAxes().horizontal,
                              ArraysOf(analysis, *s, channel == 7, accel), PlotSampleCount(analysis));
}

} // namespace plotchannels
