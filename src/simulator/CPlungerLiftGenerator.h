#pragma once
// The pressures and the arrival signal of a plunger-lift well, cycle after cycle: the plunger
// falls with the well shut in, the well stays shut in while the casing builds, the valve
// opens and the tubing blows down, the plunger rises at a set speed and arrives at the
// lubricator (a sharp pulse on the arrival sensor), and the well flows on (afterflow) until
// the valve closes again. Times in seconds from the start of the first fall.
//
// The fall: the plunger drops through the gas at one speed, ringing each collar it passes,
// until it hits the liquid standing above the bottom (one knock at the liquid level); in the
// liquid it falls slower and the collars it passes are not heard.
#include <cstdint>

class CPlungerLiftGenerator {
public:
    enum class Phase { Fall, ShutIn, Rise, Afterflow };

    struct Params {
        double depthFt = 6000.0;
        double fallFtPerMin = 200.0;       // through the gas
        double liquidFt = 300.0;           // liquid standing above the bottom while the well is shut in
        double liquidFallFtPerMin = 100.0; // through the liquid (never faster than through the gas)
        double hitsLiquidVolts = 0.05;
        double riseFtPerMin = 800.0;
        double shutInMinutes = 30.0;       // after the plunger reached the bottom
        double afterflowMinutes = 20.0;
        double linePsig = 80.0;
        double casingLowPsig = 150.0;      // at the end of the afterflow
        double casingBuildPsiPerMin = 4.0;
        double slugHeadPsi = 60.0;         // the liquid above the plunger holds the tubing below the casing
        double blowDownSeconds = 20.0;     // tubing falls to the line pressure after opening
        double arrivalVolts = 0.8;
        double arrivalSeconds = 0.2;
        double jointFt = 31.7;              // a collar strike on the arrival sensor each joint of the fall
        double collarVolts = 0.05;
        double collarSeconds = 0.05;
    };

    CPlungerLiftGenerator() = default;
    explicit CPlungerLiftGenerator(const Params& params) : m_p(params) {}

    const Params& GetParams() const { return m_p; }
    double CycleSeconds() const;
    Phase PhaseAt(double seconds) const;
    // Seconds into the cycle at which the plunger arrives.
    double ArrivalOffset() const;
    double TubingPressure(double seconds) const;   // psig
    double CasingPressure(double seconds) const;   // psig
    double ArrivalSignal(double seconds) const;    // volts, without noise
    // Seconds into the cycle of the plunger's strike on collar k (1, 2, ...) while it falls;
    // negative past the bottom.
    double CollarStrikeOffset(int k) const;
    // Seconds into the cycle at which the falling plunger hits the liquid (the end of the fall
    // when there is none), and its depth then.
    double HitsLiquidOffset() const { return GasFallSeconds(); }
    double LiquidLevelFt() const;

private:
    double FallSeconds() const;
    double GasFallSeconds() const;
    double RiseSeconds() const;
    double ShutInSeconds() const { return m_p.shutInMinutes * 60.0; }
    double AfterflowSeconds() const { return m_p.afterflowMinutes * 60.0; }
    // The casing at the end of the closed part of the cycle.
    double CasingHigh() const;

    Params m_p;
};
