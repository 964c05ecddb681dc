/*
 * Evaluates fitted polynomials to turn supply current, voltage and temperature into battery hours,
 * full and remaining.
 */
#include "setup/sheet/CBatteryEstimate.h"

double CBatteryEstimate::FullChargeHours(double i)
{
    return ((((-94.69086 * i + 460.6622) * i - 814.8537) * i + 667.9063) * i - 262.6225) * i + 45.09667;
}

std::optional<CBatteryEstimate::Result> CBatteryEstimate::Estimate(double supplyAmps, double volts, double t)
{
    // Written as a negation so that a NaN is rejected too.
    if (!(t >= kMinKelvin && t <= kMaxKelvin))
        return std::nullopt;
    const double fullVolts = ((3.522445e-6 * t - 0.00308081) * t + 0.9053446) * t - 76.81461;
    const double span = fullVolts - kEmptyVolts;
    if (!(span > 0.0))
        return std::nullopt;
    // The divisor makes this factor about 1 at 298 K, where fullVolts is about 12.61, so 11.7 V
    // leaves roughly half.
    const double capacity = (((-2.359547e-6 * t + 0.001645682) * t - 0.3296284) * t + 19.49871) / 4.9705;
    Result r;
    r.fullHours = FullChargeHours(supplyAmps);
    r.remainingHours = r.fullHours * capacity * ((volts - kEmptyVolts) / span);
    if (r.remainingHours > r.fullHours)
        r.remainingHours = r.fullHours;
    else if (r.remainingHours < 0.0)
        r.remainingHours = 0.0;
    return r;
}
