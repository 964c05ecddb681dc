#pragma once
// Casing pressure and liquid level of a well as the simulated instrument sees them during a
// pressure test: steady; rising as gas flows at a set rate into the annulus above the liquid
// (the real gas compressed in a fixed volume, z from the gas's gravity); or shut in, where
// the bottom-hole pressure follows wellbore storage and then a semilog line of set slope and
// the liquid rises in the annulus to match it. Times are seconds from the start of the test.
//
// A shut-in annulus may take gas from the formation: it enters at the bottom at a steady
// rate, bubbles up through the liquid and gathers above it, so the casing pressure rises from
// the inflow as well as from the liquid compressing the gas. The liquid column is then
// gaseous: its liquid fraction f is the one the field curve gives for the column's gas-flow
// parameter, the depth of the gas-free level (the level plus the column's gas, (1 - f) of its
// height) times the rate the inflow alone would raise the casing pressure at, the gas above
// the liquid held in its volume. The liquid weighs f of a gas-free column of that height, the
// gas the rest; the level stands where gas and column give the bottom-hole pressure.
//
// A well making oil and water holds them apart in the annulus: water at the bottom, oil above
// it. Liquid that comes in comes in the shares the well produces them; liquid that goes, goes
// back to the formation at the bottom, so a column that shrinks from its highest loses its water
// first. A column whose gas pushes it down after it has risen therefore keeps the oil it took
// in, and weighs less than one that held its shares. With the formation below the pump, the
// casing between them holds liquid too, the gas of the column rising through it, and the
// bottom-hole pressure is the formation's.
#include <cstdint>
#include <functional>
#include <limits>

class CBuildUpGenerator {
public:
    enum class Mode { Steady, GasInflow, ShutIn };

    struct Params {
        Mode mode = Mode::ShutIn;
        double casingPsig = 100.0;        // at the start
        double temperatureF = 100.0;      // mean of the gas column
        double gasGravity = 0.7;
        double annulusFt3PerFt = 0.2;     // annulus capacity
        double liquidDepthFt = 4000.0;    // at the start
        double pumpDepthFt = 5000.0;
        double inflowMscfPerDay = 20.0;   // GasInflow
        double slopePsiPerCycle = 50.0;   // ShutIn: late semilog slope of bottom-hole pressure
        double storageHours = 0.5;        // ShutIn: where storage gives way to the semilog line
        // ShutIn: how long the well produced before it was shut in. 0: so long that the
        // bottom-hole pressure rises on a line of the shut-in time's logarithm; otherwise on
        // one of the equivalent time tp t / (tp + t), the line a Horner plot draws straight.
        double producingHours = 0.0;
        double liquidGradient = 0.38;     // psi/ft
        // Oil and water apart: the water share of new liquid (1: water alone, the column of
        // liquidGradient) and the two gradients (psi/ft) when the share is below 1.
        double waterShare = 1.0;
        double oilGradient = 0.0;
        double waterGradient = 0.0;
        // The water share of the column above the pump at the shut-in; below 0: waterShare.
        // A pumped well's annulus holds oil above the intake, its water gone to the pump.
        double startWaterShare = -1.0;
        // The oil's gradient (psi/ft) at a pressure (psia), its gas in solution; empty: the
        // oilGradient at every pressure. A column's oil takes it at mid-column.
        std::function<double(double)> oilGradientAt;
        // The casing's capacity (ft3/ft) below a pump above the formation: the casing there holds
        // the liquid under the column (its water, when the well makes water), with the column's
        // gas spread over the casing's area. 0: the bottom-hole pressure is the pump's.
        double casingFt3PerFt = 0.0;
        // The formation below the pump (ft; 0: at the pump): gas from it rises through the
        // whole column to the level, so the column's gas-flow parameter runs to it.
        double formationDepthFt = 0.0;
        // ShutIn: gas from the formation entering the annulus at the bottom (Mscf/D); 0 leaves
        // the column gas free and the gas above it a fixed amount.
        double annularGasMscfPerDay = 2.0;
    };

    // The annulus at one time of a shut-in.
    struct Annulus {
        double levelFt = 0.0;         // depth of the liquid level
        double casingPsig = 0.0;
        double liquidFraction = 1.0;  // of the column from the level to the bottom
        double risePsiPerMin = 0.0;   // the casing pressure's rise from the inflow alone
    };

    CBuildUpGenerator() = default;
    // The late semilog slope (psi per log cycle) of a reservoir of permeability k (md) and net
    // pay h (ft) producing q STB/D of a phase of volume factor B and viscosity mu (cp):
    // 162.6 q B mu / (k h), the radial-flow line of a well in an infinite reservoir.
    static double SemilogSlope(double permeabilityMd, double payFt, double rate, double volumeFactor,
                               double viscosityCp);
    explicit CBuildUpGenerator(const Params& params);

    const Params& GetParams() const { return m_p; }
    double CasingPressure(double seconds) const;      // psig
    double BottomHolePressure(double seconds) const;  // psig, at the formation with casingFt3PerFt
    double LiquidDepth(double seconds) const;         // ft from surface
    double LiquidFraction(double seconds) const;      // of the liquid column, 0.187 to 1
    Annulus AnnulusAt(double seconds) const;
    // When the column above the pump holds the most liquid (s; infinite while it keeps rising).
    double HighestColumnSeconds() const { return m_peakSeconds; }

    // psia of a real gas of the given standard volume (scf) in a volume (ft3) at the test's
    // temperature: p / z(p) = G psc T / (V Tsc), solved by iteration.
    double PressureOfGas(double standardFt3, double volumeFt3) const;
    double StandardVolume(double psia, double volumeFt3) const;

private:
    // The pressure at the liquid surface from the casing pressure (psig) over a gas column
    // to depth D.
    double GasColumnBottom(double casingPsig, double depthFt) const;
    // The annulus holding `standardFt3` of gas above a level at `levelFt`, with its
    // bottom-hole pressure (psig). `highestFt` is the most liquid the column has held (below
    // 0: the liquid it holds now, a column still rising).
    Annulus WithLevel(double standardFt3, double levelFt, double& bhp, double highestFt = -1.0) const;
    // The mean gradient (psi/ft) of a column of the height holding `liquidFt` of liquid (its
    // height times its liquid fraction), its top at `topPsia`, after it held `highestFt`.
    double ColumnGradient(double liquidFt, double heightFt, double topPsia, double highestFt) const;
    // The annulus at a time for a column that has held at most `highestFt` of liquid (below 0:
    // still rising); `liquidFt` its liquid then.
    Annulus Solve(double seconds, double highestFt, double* liquidFt = nullptr) const;
    // Finds when the column, rising in the production's shares, holds the most liquid.
    void FindHighestColumn();
    bool IsSegregated() const;
    // The pressure (psi) of the casing's liquid and gas below a pump above the formation, the
    // column above it of liquid fraction `liquidFraction`.
    double BelowPump(double liquidFraction, double gasGradient) const;
    // The liquid fraction of the column from `levelFt` to the bottom for a casing pressure
    // rising at `risePsiPerMin` from the inflow.
    double ColumnFraction(double levelFt, double risePsiPerMin) const;
    double GasAt(double seconds) const;  // scf above the liquid

    Params m_p;
    double m_gas0 = 0.0;     // scf in the annulus at the start
    double m_bhp0 = 0.0;     // psig at the start
    double m_liquid0 = 0.0;  // liquid ft at the start
    double m_oil0 = 0.0;     // of which oil
    double m_peakSeconds = std::numeric_limits<double>::infinity();
    double m_peakLiquid = 0.0;  // liquid ft then
};
