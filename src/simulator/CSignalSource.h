#pragma once
// What a simulated instrument asks of its scenario: the input of one channel at one sample,
// by the sample's index at the channel's rate, so a count of samples never depends on how
// fast the simulation runs. Values are the volts at the instrument's converter input (a
// bridge channel's millivolts per volt are turned into volts by the scenario). Called from
// the device's own thread; implementations keep no state that a repeated call would change.
#include <cstdint>

class CSignalSource {
public:
    virtual ~CSignalSource() = default;

    virtual double Sample(int channel, int64_t index, double rate) const = 0;
    // The gas gun was fired ('s') at this sample index of the acquisition clock (seconds =
    // index / rate of the shot channel); -1 when a new acquisition starts, before it fires.
    virtual void OnSolenoid(double seconds) { (void)seconds; }
    // Battery millivolts and the temperature in kelvin after `seconds` of running.
    virtual double BatteryVolts(double seconds) const { return 12.6 - 0.0001 * seconds; }
    virtual double TemperatureKelvin(double seconds) const { return 300.0 - 0.0005 * seconds; }
};
