#pragma once
// Casing pressure and liquid level of a well as the simulated instrument sees them during a
// pressure test: steady; rising as gas flows at a set rate into the annulus above the liquid
// (the real gas compressed in a fixed volume, z from the gas's gravity); or shut in, where
// the bottom-hole pressure follows wellbore storage and then a semilog line of set slope and
// the liquid rises in the annulus to match it. Times are seconds from the start of the test.
#include <cstdint>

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
    double BottomHolePressure(double seconds) const;  // psig
    double LiquidDepth(double seconds) const;         // ft from surface

    // psia of a real gas of the given standard volume (scf) in a volume (ft3) at the test's
    // temperature: p / z(p) = G psc T / (V Tsc), solved by iteration.
    double PressureOfGas(double standardFt3, double volumeFt3) const;
    double StandardVolume(double psia, double volumeFt3) const;

private:
    // The pressure at the liquid surface from the casing pressure (psig) over a gas column
    // to depth D.
    double GasColumnBottom(double casingPsig, double depthFt) const;

    Params m_p;
    double m_gas0 = 0.0;   // scf in the annulus at the start
    double m_bhp0 = 0.0;   // psig at the start
};
