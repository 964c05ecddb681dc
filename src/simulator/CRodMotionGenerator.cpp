/*
 * Turns pumping speed, stroke length and start phase into the rod's position, velocity and
 * acceleration at any time. Each evaluation converts time to a crank angle through Angle, then
 * uses one of two motion models: a cosine with harmonics, or a Fourier series that UseKinematics
 * fits once. A non-empty m_TableCos is what selects the series. In both models velocity and
 * acceleration are exact derivatives of position, so the three must be changed together. Speed,
 * rate and stroke enter only at evaluation, so they can be set before or after the fit.
 */
#include "simulator/CRodMotionGenerator.h"

#include "model/well/CBeamPump.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

void CRodMotionGenerator::AddHarmonic(int order, double amplitude, double phase)
{
    m_Harmonics.push_back({order, amplitude, phase});
}

void CRodMotionGenerator::SetNoise(double sigma, uint32_t seed)
{
    m_dNoise = sigma;
    m_nSeed = seed;
}

// A table too short to use is rejected before any member is written, so a false return leaves the
// current motion as it was.
bool CRodMotionGenerator::UseKinematics(const CBeamPump& unit)
{
    std::vector<double> angle(CBeamPump::kMaxKinematics), position(CBeamPump::kMaxKinematics),
        factor(CBeamPump::kMaxKinematics);
    const int n = unit.GetKinematics(angle.data(), position.data(), factor.data());
    if (n < 3)
        return false;
    // Re-origin the table at its bottom so that angle 0 is the bottom of the stroke.
    const int bottom = static_cast<int>(std::min_element(position.begin(), position.begin() + n) - position.begin());
    m_dBottomAngle = angle[static_cast<size_t>(bottom)];
    const double twoPi = 2.0 * std::numbers::pi;
    std::vector<double> tableAngle, tablePosition;
    for (int k = 0; k < n - 1; ++k) {  // the last point repeats the first
        // Wrapping at n - 1 visits each distinct point once, starting from the bottom: with n = 5
        // and bottom = 3 the order is 3, 0, 1, 2.
        const int i = (bottom + k) % (n - 1);
        double a = angle[static_cast<size_t>(i)] - angle[static_cast<size_t>(bottom)];
        // Points past the wrap have smaller angles than the bottom. With the bottom at 5.5, a
        // point at 0.5 gives -5.0 and becomes about 1.283, which keeps the angles ascending for
        // the search below.
        if (a < 0.0)
            a += twoPi;
        tableAngle.push_back(a);
        tablePosition.push_back(position[static_cast<size_t>(i)]);
    }
    tableAngle.push_back(twoPi);
    tablePosition.push_back(tablePosition.front());
    // The table joins its points with straight lines, whose slope jumps at every point: its
    // second derivative would be a row of spikes, not an accelerometer's signal. The motion is
    // the table's Fourier series to kTableHarmonics instead, smooth to its acceleration and
    // within a small part of an inch of the table.
    auto tableAt = [&](double a) {
        const auto it = std::upper_bound(tableAngle.begin(), tableAngle.end(), a);
        // The clamp keeps both i - 1 and i inside the table, so an angle on or beyond either end
        // uses the nearest segment.
        const size_t i = std::clamp<size_t>(static_cast<size_t>(it - tableAngle.begin()), 1, tableAngle.size() - 1);
        const double a0 = tableAngle[i - 1], a1 = tableAngle[i];
        const double w = a1 > a0 ? (a - a0) / (a1 - a0) : 0.0;
        return tablePosition[i - 1] + w * (tablePosition[i] - tablePosition[i - 1]);
    };
    constexpr int kPoints = 2048;
    std::vector<double> sampled(kPoints);
    for (int j = 0; j < kPoints; ++j)
        sampled[static_cast<size_t>(j)] = tableAt(twoPi * j / kPoints);
    m_TableCos.assign(kTableHarmonics + 1, 0.0);
    m_TableSin.assign(kTableHarmonics + 1, 0.0);
    for (int k = 0; k <= kTableHarmonics; ++k) {
        double c = 0.0, s = 0.0;
        for (int j = 0; j < kPoints; ++j) {
            const double a = twoPi * k * j / kPoints;
            c += sampled[static_cast<size_t>(j)] * std::cos(a);
            s += sampled[static_cast<size_t>(j)] * std::sin(a);
        }
        // Order 0 is the plain mean; higher orders need the factor 2 because a unit cosine sums to
        // only half the points: 2 * 1024 / 2048 = 1.
        m_TableCos[static_cast<size_t>(k)] = (k == 0 ? 1.0 : 2.0) * c / kPoints;
        m_TableSin[static_cast<size_t>(k)] = (k == 0 ? 0.0 : 2.0) * s / kPoints;
    }
    // Angle 0 stays the bottom of the stroke, at position 0.
    m_TableCos[0] -= TableSeries(0.0, 0);
    return true;
}

// Derivatives are taken term by term with respect to angle, so callers multiply by Omega once for
// velocity and twice for acceleration. Any derivative other than 0 or 1 yields the second.
double CRodMotionGenerator::TableSeries(double angle, int derivative) const
{
    double sum = derivative == 0 ? m_TableCos[0] : 0.0;
    for (size_t k = 1; k < m_TableCos.size(); ++k) {
        const double kk = static_cast<double>(k), c = std::cos(kk * angle), s = std::sin(kk * angle);
        const double a = m_TableCos[k], b = m_TableSin[k];
        switch (derivative) {
        case 0: sum += a * c + b * s; break;
        case 1: sum += kk * (b * c - a * s); break;
        default: sum -= kk * kk * (a * c + b * s); break;
        }
    }
    return sum;
}

double CRodMotionGenerator::Omega() const
{
    return 2.0 * std::numbers::pi / GetPeriod();
}

double CRodMotionGenerator::Angle(double t) const
{
    return Omega() * t + 2.0 * std::numbers::pi * m_dStartPhase;
}

double CRodMotionGenerator::CrankAngleAt(double t) const
{
    return std::fmod(Angle(t) + m_dBottomAngle, 2.0 * std::numbers::pi);
}

double CRodMotionGenerator::PositionAt(double t) const
{
    const double a = Angle(t);
    if (!m_TableCos.empty())
        return m_dStroke * TableSeries(a, 0);
    // 0 at angle 0, the bottom of the stroke while the harmonics are in phase.
    double p = 1.0 - std::cos(a);
    // Subtracting from cos(h.phase) makes each harmonic contribute nothing at angle 0, whatever
    // its phase.
    for (const Harmonic& h : m_Harmonics)
        p += h.amplitude * (std::cos(h.phase) - std::cos(h.order * a + h.phase));
    return m_dStroke / 2.0 * p;
}

double CRodMotionGenerator::VelocityAt(double t) const
{
    const double a = Angle(t), w = Omega();
    if (!m_TableCos.empty())
        return m_dStroke * TableSeries(a, 1) * w;
    double v = std::sin(a);
    for (const Harmonic& h : m_Harmonics)
        v += h.amplitude * h.order * std::sin(h.order * a + h.phase);
    return m_dStroke / 2.0 * w * v;
}

double CRodMotionGenerator::AccelerationAt(double t) const
{
    const double a = Angle(t), w = Omega();
    if (!m_TableCos.empty())
        return m_dStroke * TableSeries(a, 2) * w * w;
    double acc = std::cos(a);
    // Differentiating twice brings out the order squared: a second harmonic of amplitude 0.1
    // weighs 0.4 here against the fundamental's 1.
    for (const Harmonic& h : m_Harmonics)
        acc += h.amplitude * h.order * h.order * std::cos(h.order * a + h.phase);
    return m_dStroke / 2.0 * w * w * acc;
}

std::vector<double> CRodMotionGenerator::Positions(int count) const
{
    std::vector<double> out(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = PositionAt(static_cast<double>(i) / m_dRate);
    return out;
}

std::vector<double> CRodMotionGenerator::Velocities(int count) const
{
    std::vector<double> out(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = VelocityAt(static_cast<double>(i) / m_dRate);
    return out;
}

std::vector<double> CRodMotionGenerator::Accelerations(int count) const
{
    std::vector<double> out(static_cast<size_t>(std::max(count, 0)));
    // Seeding on each call makes the noise repeat from sample 0, so a longer run begins with the
    // same values as a shorter one.
    std::mt19937 random(m_nSeed);
    // The distribution requires a positive deviation; the 1.0 only satisfies that and is not drawn
    // from when noise is off.
    std::normal_distribution<double> noise(0.0, m_dNoise > 0.0 ? m_dNoise : 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = AccelerationAt(static_cast<double>(i) / m_dRate);
        if (m_dNoise > 0.0)
            out[i] += noise(random);
    }
    return out;
}

std::vector<double> CRodMotionGenerator::Bottoms(int count) const
{
    std::vector<double> out;
    // At 8 strokes a minute and 30 Hz a stroke is 225 samples, so a start phase of 0.25 puts the
    // bottoms at 168.75, 393.75 and so on.
    const double perStroke = GetSamplesPerStroke();
    // Bottoms lie where the angle is a whole number of turns.
    double s = (m_dStartPhase > 0.0 ? 1.0 - m_dStartPhase : 0.0) * perStroke;
    for (; s < count; s += perStroke)
        out.push_back(s);
    return out;
}
