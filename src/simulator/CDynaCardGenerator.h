#pragma once
// The dynamometer's polished-rod load for a pumping well: the surface motion drives a rod
// string modelled by the damped wave equation
//     d2u/dt2 = a2 d2u/dx2 - c du/dt     (u displacement, a = sqrt(E/rho), c damping)
// on equal segments, with the pump's load at the bottom given by a pump card (full, fluid
// pound, gas interference, a leaking travelling valve) as a function of the plunger's place
// in its stroke and its direction. The string is run until the strokes repeat; one stroke is
// kept, so sample i of the load is the kept stroke at i modulo the samples per stroke (by
// index, exact counts). Units: ft, s, lbf; the load includes the rods' buoyant weight.
#include <cstdint>
#include <functional>
#include <vector>

class CDynaCardGenerator {
public:
    enum class PumpCard { Full, FluidPound, GasInterference, LeakingValve };

    struct Params {
        double spm = 8.0;
        double strokeIn = 100.0;        // surface stroke
        double rodLengthFt = 5000.0;
        double rodAreaIn2 = 0.785;      // 1 in rods
        double rodDensityLbPerFt3 = 490.0;
        double youngPsi = 30.5e6;
        double damping = 0.5;           // 1/s
        double fluidSpecificGravity = 1.0;
        double fluidLoadLbf = 3000.0;   // on the plunger while it lifts
        PumpCard card = PumpCard::Full;
        double fillage = 0.6;           // fluid pound / gas interference: part of the barrel filled
        double leak = 0.3;              // leaking valve: part of the fluid load lost by the top
        double valveTravel = 0.05;      // part of the stroke over which the valves take the load
        double sampleRate = 30.0;
        int segments = 20;
    };

    // The surface position (ft, 0 at the bottom) at time t; a cosine of the stroke unless set.
    using Motion = std::function<double(double t)>;

    explicit CDynaCardGenerator(const Params& params, Motion surface = {});

    const Params& GetParams() const { return m_p; }
    int GetSamplesPerStroke() const { return static_cast<int>(m_surfaceLoad.size()); }
    // Polished-rod load (lbf) and position (in) of sample i.
    double Load(int64_t index) const;
    double Position(int64_t index) const;
    // The pump's position (in, 0 at the bottom of its stroke) and load (lbf) at sample i.
    double PumpPosition(int64_t index) const;
    double PumpLoad(int64_t index) const;

    // Buoyant weight of the rods (lbf).
    double BuoyantWeight() const;
    // The pump card's load at a fraction (0 bottom .. 1 top) of the plunger's stroke.
    double CardLoad(double fraction, bool upstroke) const;

private:
    void Solve();

    Params m_p;
    Motion m_surface;
    std::vector<double> m_surfaceLoad, m_surfacePos, m_pumpPos, m_pumpLoad;
};
