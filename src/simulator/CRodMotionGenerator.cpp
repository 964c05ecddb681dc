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

bool CRodMotionGenerator::UseKinematics(const CBeamPump& unit)
{
    std::vector<double> angle(CBeamPump::kMaxKinematics), position(CBeamPump::kMaxKinematics),
        factor(CBeamPump::kMaxKinematics);
    const int n = unit.GetKinematics(angle.data(), position.data(), factor.data());
    if (n < 3)
        return false;
    // Re-origin the table at its bottom so that angle 0 is the bottom of the stroke.
    const int bottom = static_cast<int>(std::min_element(position.begin(), position.begin() + n) - position.begin());
    const double twoPi = 2.0 * std::numbers::pi;
    m_TableAngle.clear();
    m_TablePosition.clear();
    for (int k = 0; k < n - 1; ++k) {  // the last point repeats the first
        const int i = (bottom + k) % (n - 1);
        double a = angle[static_cast<size_t>(i)] - angle[static_cast<size_t>(bottom)];
        if (a < 0.0)
            a += twoPi;
        m_TableAngle.push_back(a);
        m_TablePosition.push_back(position[static_cast<size_t>(i)]);
    }
    m_TableAngle.push_back(twoPi);
    m_TablePosition.push_back(m_TablePosition.front());
    return true;
}

double CRodMotionGenerator::Omega() const
{
    return 2.0 * std::numbers::pi / GetPeriod();
}

double CRodMotionGenerator::Angle(double t) const
{
    return Omega() * t + 2.0 * std::numbers::pi * m_dStartPhase;
}

double CRodMotionGenerator::TablePosition(double angle) const
{
    const double twoPi = 2.0 * std::numbers::pi;
    angle = std::fmod(angle, twoPi);
    if (angle < 0.0)
        angle += twoPi;
    const auto it = std::upper_bound(m_TableAngle.begin(), m_TableAngle.end(), angle);
    const size_t i = std::clamp<size_t>(static_cast<size_t>(it - m_TableAngle.begin()), 1, m_TableAngle.size() - 1);
    const double a0 = m_TableAngle[i - 1], a1 = m_TableAngle[i];
    const double w = a1 > a0 ? (angle - a0) / (a1 - a0) : 0.0;
    return m_TablePosition[i - 1] + w * (m_TablePosition[i] - m_TablePosition[i - 1]);
}

double CRodMotionGenerator::TableSlope(double angle) const
{
    const double h = 1e-3;
    return (TablePosition(angle + h) - TablePosition(angle - h)) / (2.0 * h);
}

double CRodMotionGenerator::PositionAt(double t) const
{
    const double a = Angle(t);
    if (!m_TableAngle.empty())
        return m_dStroke * TablePosition(a);
    // 0 at angle 0, the bottom of the stroke while the harmonics are in phase.
    double p = 1.0 - std::cos(a);
    for (const Harmonic& h : m_Harmonics)
        p += h.amplitude * (std::cos(h.phase) - std::cos(h.order * a + h.phase));
    return m_dStroke / 2.0 * p;
}

double CRodMotionGenerator::VelocityAt(double t) const
{
    const double a = Angle(t), w = Omega();
    if (!m_TableAngle.empty())
        return m_dStroke * TableSlope(a) * w;
    double v = std::sin(a);
    for (const Harmonic& h : m_Harmonics)
        v += h.amplitude * h.order * std::sin(h.order * a + h.phase);
    return m_dStroke / 2.0 * w * v;
}

double CRodMotionGenerator::AccelerationAt(double t) const
{
    const double a = Angle(t), w = Omega();
    if (!m_TableAngle.empty()) {
        const double h = 2e-3;
        return m_dStroke * (TableSlope(a + h) - TableSlope(a - h)) / (2.0 * h) * w * w;
    }
    double acc = std::cos(a);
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
    std::mt19937 random(m_nSeed);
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
    const double perStroke = GetSamplesPerStroke();
    // Bottoms lie where the angle is a whole number of turns.
    double s = (m_dStartPhase > 0.0 ? 1.0 - m_dStartPhase : 0.0) * perStroke;
    for (; s < count; s += perStroke)
        out.push_back(s);
    return out;
}
