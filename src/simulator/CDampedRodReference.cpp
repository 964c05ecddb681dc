/*
 * Builds the polished-rod motion and load that match a pump motion and load given as harmonics.
 * Each harmonic is a pair of complex amplitudes, carried up through the tapers when it is added
 * and summed again at each time asked for. Period and damping enter only in that carrying, so set
 * them before adding harmonics.
 */
#include "simulator/CDampedRodReference.h"

#include <cmath>
#include <numbers>

void CDampedRodReference::AddTaper(double stiffness, double massPerFoot, double length)
{
    m_Tapers.push_back({stiffness, massPerFoot, length});
    // A new taper joins at the pump end, so harmonics already stored are carried up again through
    // the longer string.
    for (Harmonic& h : m_Harmonics)
        CarryUp(h);
}

void CDampedRodReference::SetMeanLoads(double pumpMean, double surfaceStatic)
{
    m_dPumpMean = pumpMean;
    m_dSurfaceStatic = surfaceStatic;
}

void CDampedRodReference::AddPumpHarmonic(int order, double positionAmplitude, double positionPhase,
                                          double loadAmplitude, double loadPhase)
{
    Harmonic h;
    h.order = order;
    h.pumpU = std::polar(positionAmplitude, positionPhase);
    h.pumpF = std::polar(loadAmplitude, loadPhase);
    CarryUp(h);
    m_Harmonics.push_back(h);
}

void CDampedRodReference::CarryUp(Harmonic& h) const
{
    using C = std::complex<double>;
    const double w = 2.0 * std::numbers::pi * h.order / m_dPeriod;
    C u = h.pumpU, f = h.pumpF;
    // The tapers are stored from the surface down, so the reverse walk starts at the pump;
    // displacement and tension pass unchanged across each joint.
    for (auto it = m_Tapers.rbegin(); it != m_Tapers.rend(); ++it) {
        const double ea = it->stiffness, L = it->length;
        // u'' = -k² u with k² = m (ω² - i c ω) / EA; the tension is F = -EA u'.
        const C k = std::sqrt(C(it->massPerFoot * w * w, -it->massPerFoot * m_dDamping * w) / ea);
        // Either square root serves, as cos(kL), sin(kL)/k and k·sin(kL) are even in k. Order 0
        // makes k zero and the division below 0/0, so constant loads go through SetMeanLoads.
        const C c = std::cos(k * L), s = std::sin(k * L);
        const C eak = ea * k;
        const C top = u * c + f * s / eak;
        f = -eak * u * s + f * c;
        u = top;
    }
    h.surfaceU = u;
    h.surfaceF = f;
}

double CDampedRodReference::Evaluate(double t, std::complex<double> Harmonic::*value) const
{
    double sum = 0.0;
    for (const Harmonic& h : m_Harmonics)
        sum += std::real(h.*value * std::polar(1.0, 2.0 * std::numbers::pi * h.order * t / m_dPeriod));
    return sum;
}

double CDampedRodReference::PumpPosition(double t) const { return Evaluate(t, &Harmonic::pumpU); }
double CDampedRodReference::PumpLoad(double t) const { return m_dPumpMean + Evaluate(t, &Harmonic::pumpF); }
double CDampedRodReference::SurfacePosition(double t) const { return Evaluate(t, &Harmonic::surfaceU); }

double CDampedRodReference::SurfaceLoad(double t) const
{
    return m_dPumpMean + m_dSurfaceStatic + Evaluate(t, &Harmonic::surfaceF);
}

std::vector<double> CDampedRodReference::Sample(double (CDampedRodReference::*at)(double) const, int count,
                                                double rate) const
{
    std::vector<double> out(count > 0 ? static_cast<size_t>(count) : 0);
    // At rate 30, sample 45 falls at t = 1.5 s.
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = (this->*at)(i / rate);
    return out;
}
