#include "simulator/CSimScenarioBuilder.h"

#include "platform/sys/CProfileFile.h"
#include "simulator/CSimScenario.h"
#include "simulator/SimGenerators.h"

#include <cstdlib>

namespace {
constexpr const char* kSection = "Simulator";

double GetDouble(const CProfileFile& profile, const char* key, double fallback)
{
    const std::string text = profile.GetProfileString(kSection, key, "");
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? value : fallback;
}
} // namespace

std::unique_ptr<CSimScenario> CSimScenarioBuilder::FromProfile(const CProfileFile& profile, const std::string& model)
{
    auto scenario = std::make_unique<CSimScenario>();
    const double noise = GetDouble(profile, "NoiseVolts", 0.0001);
    const double excitation = model == "Model K3" ? 2.5 : 8.0;
    // Excitation on channel 11, a quiet "QF" bridge at about 100 psi on channel 4 (mV/V
    // at the excitation), its temperature on 12.
    scenario->SetGenerator(11, simgen::Sum(simgen::Constant(excitation * 0.998), simgen::Noise(noise, 11)));
    scenario->SetGenerator(4, simgen::Sum(simgen::Constant(0.004 * excitation), simgen::Noise(noise, 4)));
    scenario->SetGenerator(12, simgen::Constant(0.3));
    scenario->SetGenerator(15, simgen::Noise(noise, 15));
    scenario->SetBattery(GetDouble(profile, "BatteryVolts", 12.6), GetDouble(profile, "BatteryFallPerHour", 0.05));
    scenario->SetTemperature(GetDouble(profile, "TemperatureKelvin", 300.0),
                             GetDouble(profile, "TemperatureFallPerHour", 0.5));
    return scenario;
}
