/*
 * Holds the simulated channels' signals and answers samples from them. Setters swap whole
 * generators into shared-pointer slots under the mutex; Sample copies a slot out through Take,
 * then runs it unlocked. Battery and temperature share that mutex.
 */
#include "simulator/CSimScenario.h"

CSimScenario::Slot CSimScenario::Take(const std::array<Slot, kChannels>& table, int channel) const
{
    if (channel < 0 || channel >= kChannels)
        return nullptr;
    // The copied pointer keeps the generator alive for a caller still running it after a setter
    // replaces the slot.
    std::lock_guard<std::mutex> lock(m_mutex);
    return table[static_cast<size_t>(channel)];
}

void CSimScenario::SetGenerator(int channel, Generator generator)
{
    if (channel < 0 || channel >= kChannels)
        return;
    // An empty function becomes a null slot, so the channel counts as having no generator and
    // calling it can't throw.
    Slot made = generator ? std::make_shared<const Generator>(std::move(generator)) : nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_generators[static_cast<size_t>(channel)] = std::move(made);
}

bool CSimScenario::HasGenerator(int channel) const
{
    return Take(m_generators, channel) != nullptr;
}

double CSimScenario::Sample(int channel, int64_t index, double rate) const
{
    // A channel without a test generator falls through to its own signal.
    if (m_testButton.load())
        if (const Slot held = Take(m_testGenerators, channel))
            return (*held)(index, rate);
    const Slot own = Take(m_generators, channel);
    return own ? (*own)(index, rate) : 0.0;
}

void CSimScenario::WithTestButton(int channel, Generator held)
{
    if (channel < 0 || channel >= kChannels)
        return;
    Slot made = held ? std::make_shared<const Generator>(std::move(held)) : nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testGenerators[static_cast<size_t>(channel)] = std::move(made);
}

void CSimScenario::SetBattery(double volts, double perHour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_battery = Drift{volts, perHour};
}

void CSimScenario::SetTemperature(double kelvin, double perHour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kelvin = Drift{kelvin, perHour};
}

double CSimScenario::BatteryVolts(double seconds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Drift d = m_battery;
    // 12.6 falling 0.05 per hour gives 12.5 at 7200 s; nothing stops it at zero.
    return d.start - d.perHour * seconds / 3600.0;
}

double CSimScenario::TemperatureKelvin(double seconds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Drift d = m_kelvin;
    // A negative perHour makes the temperature rise.
    return d.start - d.perHour * seconds / 3600.0;
}
