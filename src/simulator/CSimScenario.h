#pragma once
// Which signal each channel of the simulated instrument carries. A scenario is a table of
// generators by logical channel (a channel without one reads 0 V), plus the battery and the
// temperature the instrument reports. Generators are functions of the sample index and the
// rate, so a scenario answers the same sample the same way however often it is asked.
// A test or the simulator's panel may change the scenario while a device thread samples it:
// the tables and the battery and temperature are changed under a lock (a generator is called
// outside it).
#include "simulator/CSignalSource.h"

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

class CSimScenario : public CSignalSource {
public:
    // Volts at the converter input for a sample index at a rate.
    using Generator = std::function<double(int64_t index, double rate)>;
    static constexpr int kChannels = 16;

    void SetGenerator(int channel, Generator generator);
    bool HasGenerator(int channel) const;

    double Sample(int channel, int64_t index, double rate) const override;

    // The gun's firing time in acquisition seconds, as the last 's' gave it (negative before
    // it fires in the current acquisition).
    void OnSolenoid(double seconds) override { m_shotSeconds.store(seconds); }
    double GetShotSeconds() const { return m_shotSeconds.load(); }

    // The program clock's monotonic seconds at which a series of shots started (its time
    // zero, which a shut-in well's build-up counts from); NaN until the program tells one.
    void SetSeriesStart(double monotonicSeconds) { m_seriesStart.store(monotonicSeconds); }
    double GetSeriesStart() const { return m_seriesStart.load(); }

    // The top panel's test button: while it is held the amplifier test signals replace the
    // acoustic (15), load (10) and acceleration (12) inputs (see WithTestButton).
    void SetTestButton(bool held) { m_testButton.store(held); }
    bool IsTestButtonHeld() const { return m_testButton.load(); }
    // The test signal of the button on a channel: `held` while the button is held, the
    // channel's own signal (or 0 V) otherwise; HasGenerator still tells of the channel's own.
    // Set before the device runs.
    void WithTestButton(int channel, Generator held);

    // A battery falling linearly from `volts` by `perHour`, a temperature from `kelvin` by
    // `perHour`.
    void SetBattery(double volts, double perHour);
    void SetTemperature(double kelvin, double perHour);
    double BatteryVolts(double seconds) const override;
    double TemperatureKelvin(double seconds) const override;

private:
    using Slot = std::shared_ptr<const Generator>;
    // The generator of a channel in a table, taken under the lock.
    Slot Take(const std::array<Slot, kChannels>& table, int channel) const;
    // A level and its fall per hour, read and written together.
    struct Drift {
        double start;
        double perHour;
    };

    mutable std::mutex m_mutex;
    std::array<Slot, kChannels> m_generators;
    std::array<Slot, kChannels> m_testGenerators;
    std::atomic<double> m_shotSeconds{-1.0};
    std::atomic<double> m_seriesStart{std::numeric_limits<double>::quiet_NaN()};
    std::atomic<bool> m_testButton{false};
    Drift m_battery{12.6, 0.05};  // under the lock
    Drift m_kelvin{300.0, 0.5};   // under the lock
};
