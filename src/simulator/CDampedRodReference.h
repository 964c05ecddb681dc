#pragma once
// The exact periodic steady state of the damped rod string: EA u_xx = m (u_tt + c u_t), with u
// the upward displacement and x the depth, for a pump motion and a pump load of a few
// harmonics. Each harmonic is carried up from the pump through one transfer matrix per taper,
// which gives the polished-rod motion and load that produce it. The dynamometer card tests
// feed the surface card into the downhole calculation and compare with the pump card; the
// simulated instrument can play the surface card as a realistic dynamometer record.
//
// Units: feet, seconds, pounds-force, slugs. Loads are tensions; a static load added to the
// surface mean stands for the weight and pressure terms the downhole calculation takes off.
#include <complex>
#include <vector>

class CDampedRodReference {
public:
    struct Taper {
        double stiffness = 0.0;     // E·A, lbf
        double massPerFoot = 0.0;   // slug/ft
        double length = 0.0;        // ft
    };

    void AddTaper(double stiffness, double massPerFoot, double length);
    void SetDamping(double perSecond) { m_dDamping = perSecond; }
    void SetPeriod(double seconds) { m_dPeriod = seconds; }
    // The pump's mean load (lbf) and what the surface mean load carries on top of it.
    void SetMeanLoads(double pumpMean, double surfaceStatic);
    // A harmonic of the given order (a multiple of the pumping frequency) at the pump: the
    // displacement cos amplitude·cos(ωt + phase) (ft) and the load (lbf).
    void AddPumpHarmonic(int order, double positionAmplitude, double positionPhase, double loadAmplitude,
                         double loadPhase);

    double PumpPosition(double t) const;
    double PumpLoad(double t) const;
    double SurfacePosition(double t) const;
    double SurfaceLoad(double t) const;

    // count samples at t = i / rate.
    std::vector<double> Sample(double (CDampedRodReference::*at)(double) const, int count, double rate) const;

private:
    struct Harmonic {
        int order = 1;
        std::complex<double> pumpU, pumpF, surfaceU, surfaceF;
    };
    // Carries one harmonic from the pump to the surface.
    void CarryUp(Harmonic& h) const;
    double Evaluate(double t, std::complex<double> Harmonic::*value) const;

    std::vector<Taper> m_Tapers;  // from the surface down
    std::vector<Harmonic> m_Harmonics;
    double m_dDamping = 0.0;
    double m_dPeriod = 6.0;
    double m_dPumpMean = 0.0;
    double m_dSurfaceStatic = 0.0;
};
