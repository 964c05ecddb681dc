#pragma once
// The pressures and the arrival signal of a plunger-lift well, cycle after cycle: the plunger
// falls with the well shut in, the well stays shut in while the casing builds, the valve
// opens and the tubing blows down, the plunger rises at a set speed and arrives at the
// lubricator (a sharp pulse on the arrival sensor), and the well flows on (afterflow) until
// the valve closes again. Times in seconds from the start of the first fall.
//
// The fall: the plunger drops from the lubricator, knocks on the top of the tubing (depth 0) a
// moment after the valve closed, and falls through the gas at one speed, ringing each collar a joint apart, until it hits the
// liquid standing above the bottom (one knock at the liquid level); in the liquid it falls
// slower and the collars it passes are not heard.
//
// The gas: the formation delivers a constant rate into the well. While the valve is closed
// that gas has nowhere to go: the annulus (surface to the tubing intake) and the tubing above
// its liquid hold it, so the pressures rise as far as the added gas needs. The liquid is a
// gaseous column `liquidFt` tall at the bottom of the tubing; gas bubbling through it at the
// tubing's rate of rise leaves the liquid fraction the gaseous-column correlation gives, and
// its gas-free height weighs on the tubing: the tubing reads the casing less that load while
// the well is shut in. Opened, the casing gas lifts the plunger and the slug, the tubing blows
// down to the line, and the casing falls back to its low value through the afterflow, soon
// enough that in the afterflow's last minutes the line carries about the formation's gas alone.
#include <functional>
#include <vector>

class CPlungerLiftGenerator {
public:
    enum class Phase { Fall, ShutIn, Rise, Afterflow };

    struct Params {
        double depthFt = 6000.0;
        double dropSeconds = 1.0;          // from the lubricator to the top of the tubing
        double fallFtPerMin = 200.0;       // through the gas
        double liquidFt = 300.0;           // gaseous liquid column above the bottom while the well is shut in
        double liquidFallFtPerMin = 100.0; // through the liquid (never faster than through the gas)
        double hitsLiquidVolts = 0.05;
        double riseFtPerMin = 800.0;
        double shutInMinutes = 30.0;       // after the plunger reached the bottom
        double afterflowMinutes = 20.0;
        double linePsig = 80.0;
        double casingLowPsig = 150.0;      // at the end of the afterflow
        double formationMscfPerDay = 250.0;
        double gasGravity = 0.7;
        double liquidGradientPsiPerFt = 0.45;
        // The pipes and the gas temperature of the ideal-gas content (without a well record).
        double tubingIdIn = 1.995, tubingOdIn = 2.375, casingIdIn = 4.892;
        double gasTempF = 120.0;
        double blowDownSeconds = 20.0;     // tubing falls to the line pressure after opening
        double arrivalVolts = 0.8;
        double arrivalSeconds = 0.2;
        double jointFt = 31.7;              // a collar strike on the arrival sensor each joint of the fall
        double collarVolts = 0.05;
        double collarSeconds = 0.05;
    };

    // Standard cubic feet of gas the well holds at a surface pressure (psig): the annulus down
    // to the tubing intake, and the tubing's bore from the surface over a length. Used while
    // the generator is made, never kept.
    struct GasContent {
        std::function<double(double psig)> annulus;
        std::function<double(double psig, double lengthFt)> tubing;
    };
    // Ideal gas at the mean temperature in the pipes of the parameters.
    static GasContent IdealGas(const Params& params);

    CPlungerLiftGenerator() : CPlungerLiftGenerator(Params{}) {}
    explicit CPlungerLiftGenerator(const Params& params) : CPlungerLiftGenerator(params, IdealGas(params)) {}
    CPlungerLiftGenerator(const Params& params, const GasContent& content);

    const Params& GetParams() const { return m_p; }
    double CycleSeconds() const;
    Phase PhaseAt(double seconds) const;
    // Seconds into the cycle at which the plunger arrives.
    double ArrivalOffset() const;
    double TubingPressure(double seconds) const;   // psig
    double CasingPressure(double seconds) const;   // psig
    double ArrivalSignal(double seconds) const;    // volts, without noise
    // Seconds into the cycle of the plunger's strike on collar k (0 at the wellhead, 1, 2, ...
    // a joint apart) while it falls; negative past the liquid.
    double CollarStrikeOffset(int k) const;
    // Seconds into the cycle at which the falling plunger hits the liquid (the end of the fall
    // when there is none), and its depth then.
    double HitsLiquidOffset() const { return GasFallSeconds(); }
    double LiquidLevelFt() const;

    // The liquid: the fraction of the gaseous column that is liquid (0.187 to 1), its gas-free
    // height, and the barrels the plunger lifts a cycle (the gas-free height in the tubing).
    double SlugLiquidFraction() const { return m_slugFraction; }
    double SlugGasFreeFt() const { return m_slugFraction * (m_p.depthFt - LiquidLevelFt()); }
    double SlugBarrels() const;
    // The load of the slug on the tubing while shut in, psi.
    double SlugHeadPsi() const { return m_p.liquidGradientPsiPerFt * SlugGasFreeFt(); }
    // The tubing's rate of rise while shut in at a time of the cycle, psi/min (0 when open).
    double ShutInBuildUpPsiPerMin(double seconds) const;

private:
    double FallSeconds() const;
    double GasFallSeconds() const;
    double RiseSeconds() const;
    double ClosedSeconds() const { return FallSeconds() + ShutInSeconds(); }
    double ShutInSeconds() const { return m_p.shutInMinutes * 60.0; }
    double AfterflowSeconds() const { return m_p.afterflowMinutes * 60.0; }
    // The casing at the end of the closed part of the cycle.
    double CasingHigh() const { return m_closedCasing.empty() ? m_p.casingLowPsig : m_closedCasing.back(); }
    // A pressure of the closed part at t seconds, between its values a second apart.
    static double Closed(const std::vector<double>& curve, double t, double fallback);
    // The casing and the tubing over the closed part, a value a second, from the gas balance.
    void SolveClosedPart(const GasContent& content);

    Params m_p;
    double m_slugFraction = 1.0;
    std::vector<double> m_closedCasing, m_closedTubing;
};
