#pragma once
// Builds the simulated instrument's scenario from the profile's "Simulator" section: which
// test the signals imitate and the values each generator needs.
#include <memory>
#include <string>

class CProfileFile;
class CSimScenario;

class CSimScenarioBuilder {
public:
    // [Simulator] Scenario=general|buildup|acoustic|dynamometer|plunger (general by default),
    // NoiseVolts= the noise level on every channel (0.0001 by default), and each scenario's
    // own keys. The model decides the excitation (2.5 V on the USB model, 8 V on the serial
    // models).
    static std::unique_ptr<CSimScenario> FromProfile(const CProfileFile& profile, const std::string& model = "Model K3");
};
