#pragma once
// The dynamometer's polished-rod load for a pumping well: the surface motion drives a rod
// string of tapers modelled by the damped wave equation
//     m d2u/dt2 = d/dx (EA du/dx) - c m du/dt     (u displacement, m mass per foot, c damping)
// as lumped masses and springs, segment by segment down each taper, with the pump's load at
// the bottom given by a pump card (full, fluid pound, gas interference, a leaking travelling
// valve) as a function of the plunger's place in its stroke and its direction. The string is
// marched by an implicit (Newmark) step, stable at any step: a stroke takes a bounded number of
// steps (kMaxStepsPerStroke) and the string a bounded number of segments, so the cost is the
// same for a 10 ft string at a tenth of a stroke a minute as for the default well. The string
// is run until the strokes repeat; one stroke is kept, so sample i of the load is the kept
// stroke at i modulo the samples per stroke (by index, exact counts). Units: ft, s, lbf; the
// load includes the rods' buoyant weight and is less the tubing pressure's push on the
// polished rod.
#include <cstdint>
#include <functional>
#include <vector>

class CDynaCardGenerator {
public:
    enum class PumpCard { Full, FluidPound, GasInterference, LeakingValve };

    // The most time steps a stroke takes, and the fewest.
    static constexpr int kMaxStepsPerStroke = 4096;
    static constexpr int kMinStepsPerStroke = 256;
    // Strokes run before the one kept: all but the last two with at least kSettlingDamping.
    static constexpr int kStrokes = 10;
    static constexpr double kSettlingDamping = 3.0;  // 1/s

    // One taper of the string, from the surface down.
    struct Taper {
        double lengthFt = 0.0;
        double areaIn2 = 0.0;          // the metal's cross-section (its stiffness)
        double weightLbPerFt = 0.0;    // in air, couplings included (its mass)
        double densityLbPerFt3 = 490.0;  // the material's (its buoyancy)
        double youngPsi = 30.5e6;
        double verticalFt = -1.0;      // the vertical depth it spans (its weight); below 0 its length
    };

    struct Params {
        double spm = 8.0;
        double strokeIn = 100.0;        // surface stroke
        // The string without tapers: one of this length, area, density and modulus.
        double rodLengthFt = 5000.0;
        double rodAreaIn2 = 0.785;      // 1 in rods
        double rodDensityLbPerFt3 = 490.0;
        double youngPsi = 30.5e6;
        std::vector<Taper> tapers;      // from the surface down; empty: the string above
        double damping = 0.5;           // 1/s
        double fluidSpecificGravity = 1.0;
        double fluidLoadLbf = 3000.0;   // on the plunger while it lifts
        double tubingLoadLbf = 0.0;     // the tubing pressure on the polished rod's area
        PumpCard card = PumpCard::Full;
        double fillage = 0.6;           // fluid pound / gas interference: part of the barrel filled
        double leak = 0.3;              // leaking valve: part of the fluid load lost by the top
        double valveTravel = 0.05;      // part of the stroke over which the valves take the load
        double sampleRate = 30.0;
        int segments = 40;              // of the whole string, shared by the tapers' lengths
    };

    // The surface position (ft, 0 at the bottom) at time t; a cosine of the stroke unless set.
    using Motion = std::function<double(double t)>;

    explicit CDynaCardGenerator(const Params& params, Motion surface = {});

    const Params& GetParams() const { return m_p; }
    // The tapers the string is made of (the single one of the Params without tapers).
    const std::vector<Taper>& GetTapers() const { return m_tapers; }
    double GetRodLengthFt() const;
    int GetSamplesPerStroke() const { return static_cast<int>(m_surfaceLoad.size()); }
    // The time steps of one stroke the string was marched with.
    int GetStepsPerStroke() const { return m_steps; }
    // Polished-rod load (lbf) and position (in) of sample i.
    double Load(int64_t index) const;
    double Position(int64_t index) const;
    // The pump's position (in, 0 at the bottom of its stroke) and load (lbf) at sample i.
    double PumpPosition(int64_t index) const;
    double PumpLoad(int64_t index) const;

    // Buoyant weight of the rods (lbf).
    double BuoyantWeight() const;
    // The tapers a string of the Params is made of, and their buoyant weight (lbf) in a
    // liquid of the specific gravity.
    static std::vector<Taper> TapersOf(const Params& params);
    static double BuoyantWeightOf(const std::vector<Taper>& tapers, double specificGravity);
    // The pump card's load at a fraction (0 bottom .. 1 top) of the plunger's stroke.
    double CardLoad(double fraction, bool upstroke) const;

private:
    void Solve();

    Params m_p;
    Motion m_surface;
    std::vector<Taper> m_tapers;
    int m_steps = 0;
    std::vector<double> m_surfaceLoad, m_surfacePos, m_pumpPos, m_pumpLoad;
};
