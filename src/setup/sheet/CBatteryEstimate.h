#pragma once
// How long the instrument's internal battery will last: the full-charge operating time for
// the instrument's supply current, scaled by the temperature's capacity and the state of
// charge between 10.8 V (empty) and the full-charge voltage at that temperature.
#include <optional>

class CBatteryEstimate {
public:
    // The temperatures the fitted curves hold for, in kelvin (-40 to 60 degrees C).
    static constexpr double kMinKelvin = 233.0;
    static constexpr double kMaxKelvin = 333.0;
    static constexpr double kEmptyVolts = 10.8;

    struct Result {
        double fullHours = 0.0;      // operating time of a full charge
        double remainingHours = 0.0; // 0 .. fullHours
    };

    // Hours of a full charge at the supply current in amperes.
    static double FullChargeHours(double supplyAmps);
    // Nothing when the temperature is outside the curves' range (a missing or failed reading)
    // or the full-charge voltage at that temperature is not above the empty voltage.
    static std::optional<Result> Estimate(double supplyAmps, double volts, double kelvin);
};
