#include "instrument/CDA_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/sys/files/CProfileFile.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

struct TempProfile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("sim-profile-" + std::to_string(::getpid()) + ".ini");
    explicit TempProfile(const std::string& text = {}) { std::ofstream(path) << text; }
    ~TempProfile() { std::filesystem::remove(path); }
};

TEST(SimulatedInstrumentTest, FlagAndProfileSelectTheSameModels)
{
    struct Case {
        const char* flag;
        const char* profile;
        const char* model;
    };
    const Case cases[] = {{"", "[Simulator]\nEnabled=1\n", "Model K3"},
                          {"K1", "[Simulator]\nEnabled=1\nModel=K1\n", "Model K1"},
                          {"k2", "[Simulator]\nEnabled=1\nModel=Model K2\n", "Model K2"},
                          {"K9", "[Simulator]\nEnabled=1\nModel=K9\n", ""},
                          {"X", "[Simulator]\nEnabled=0\nModel=K1\n", ""}};
    for (const Case& c : cases) {
        TempProfile file(c.profile);
        CProfileFile profile(file.path.string());
        EXPECT_EQ(CSimulatedInstrument::ModelFromProfile(profile), c.model) << c.profile;
        EXPECT_EQ(CSimulatedInstrument::ModelFromFlag(c.flag), c.model) << c.flag;
    }
}

TEST(SimulatedInstrumentTest, TheSpeedAndTheSignalsOfEachTest)
{
    struct Case {
        const char* text;
        double speed;
    };
    for (const Case c : {Case{"", 0.0}, Case{"Speed=fast\n", 0.0}, Case{"Speed=0.5\n", 0.0}, Case{"Speed=60\n", 60.0},
                         Case{"Speed=1000\n", 1000.0}, Case{"Speed=5000\n", 0.0}, Case{"Speed=inf\n", 0.0}}) {
        TempProfile file(std::string("[Simulator]\n") + c.text);
        CProfileFile profile(file.path.string());
        EXPECT_EQ(CSimulatedInstrument::SpeedFromProfile(profile), c.speed) << c.text;
    }
    const std::pair<const char*, const char*> modules[] = {
        {"ACCOUSTIC", "acoustic"}, {"DYNAMOMETER", "dynamometer"}, {"POWER", "dynamometer"}, {"DRAV", "buildup"},
        {"LIQLEVTRACK", "buildup"}, {"PLUNGER_LIFT", "plunger"}, {"GEN_DATA_ACQ", "gda"}, {"", "general"}};
    for (const auto& [sensor, kind] : {std::pair{"DYNA", "dynasensor"}, std::pair{"QF", ""}})
        EXPECT_EQ(CSimulatedInstrument::ScenarioForTransducer(sensor), kind) << sensor;
    for (const auto& [module, kind] : modules)
        EXPECT_EQ(CSimulatedInstrument::ScenarioForModule(module), kind) << module;
}

TEST(SimulatedInstrumentTest, StartsEachModelWithoutTouchingTheProfile)
{
    TempProfile file("[Simulator]\nEnabled=1\n");
    CProfileFile profile(file.path.string());
    {
        CSimulatedInstrument k3("Model K3", profile);
        ASSERT_TRUE(k3.Start()) << k3.GetLastError();
        EXPECT_EQ(k3.GetModel(), "Model K3");
        EXPECT_TRUE(std::filesystem::exists(k3.GetImageFolder() + "/OstrQZ.hex"));
        EXPECT_EQ(CUSBDrvr::GetImageFolderOverride(), k3.GetImageFolder());
        CDA_Mgr mgr;
        const InstrumentProbe probe = mgr.ProbeInstrument();
        EXPECT_EQ(probe.result, ProbeResult::Present) << probe.detail;
        EXPECT_EQ(probe.lookedFor, "USB device 0547:410A");
        k3.Stop();
        EXPECT_EQ(CUSBDrvr::GetImageFolderOverride(), "");
    }
    {
        CSimulatedInstrument k1("Model K1", profile);
        ASSERT_TRUE(k1.Start()) << k1.GetLastError();
        EXPECT_EQ(CBaseModelKLDrvr::GetPortOverride(), k1.GetPortName());
        EXPECT_FALSE(k1.GetPortName().empty());
    }
    EXPECT_EQ(CBaseModelKLDrvr::GetPortOverride(), "");
    std::ifstream in(file.path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "[Simulator]\nEnabled=1\n");
    CSimulatedInstrument none("Model K9", profile);
    EXPECT_FALSE(none.Start());
}

// Every signal of the scenario the profile gives, the gun fired, is a number.
void ExpectNumbersOnEveryChannel(const CProfileFile& profile, const std::string& what)
{
    auto scenario = CSimScenarioBuilder::FromProfile(profile);
    scenario->OnSolenoid(0.0);
    for (int channel : {4, 10, 11, 12, 15})
        for (int64_t i : {0, 1500, 120000})
            EXPECT_TRUE(std::isfinite(scenario->Sample(channel, i, 1000.0))) << what << " channel " << channel << " at " << i;
    EXPECT_TRUE(std::isfinite(scenario->BatteryVolts(3600.0)) && std::isfinite(scenario->TemperatureKelvin(3600.0))) << what;
}

TEST(SimulatedInstrumentTest, AKeyOutsideWhatARealWellCanHaveIsRefusedByName)
{
    struct Case {
        const char* scenario;
        const char* key;
        const char* value;
    };
    const Case refused[] = {{"acoustic", "JointFt", "1e-310"},   {"acoustic", "LiquidDepthFt", "1e18"},
                            {"buildup", "PumpDepthFt", "1e308"},  {"buildup", "CasingPsig", "-1e308"},
                            {"dynamometer", "Spm", "0"},          {"dynamometer", "RodLengthFt", "0"},
                            {"dynamometer", "Fillage", "1.5"},    {"plunger", "ShutInMinutes", "1e300"},
                            {"plunger", "RiseFtPerMin", "fast"},  {"general", "BatteryVolts", "1e300"},
                            {"transducer", "TighteningSeconds", "-5"}};
    for (const Case& c : refused) {
        const std::string line = std::string(c.key) + "=" + c.value;
        TempProfile file(std::string("[Simulator]\nScenario=") + c.scenario + "\nStrokeIn=100\n" + line + "\n");
        CProfileFile profile(file.path.string());
        CSimulatedInstrument k3("Model K3", profile);
        EXPECT_FALSE(k3.Start()) << line;
        EXPECT_NE(k3.GetLastError().find("The [Simulator] key " + line + " is "), std::string::npos)
            << k3.GetLastError();
        EXPECT_EQ(k3.GetLastError().find("StrokeIn"), std::string::npos) << line;
        // Built all the same (a test's own scenario), the key's fallback stands in.
        ExpectNumbersOnEveryChannel(profile, line);
    }
    TempProfile two("[Simulator]\nSpm=0\nJointFt=0.5\n");
    EXPECT_EQ(CSimScenarioBuilder::RefusedKeys(CProfileFile(two.path.string())),
              "The [Simulator] key JointFt=0.5 is outside what a real well can have: 1 to 100 ft.\n"
              "The [Simulator] key Spm=0 is outside what a real well can have: 0.1 to 40 strokes a minute.\n");

    // Every key at either end of its range is taken, and every scenario plays numbers there.
    for (const CSimScenarioBuilder::KeyRange& r : CSimScenarioBuilder::KeyRanges())
        for (const double value : {r.low, r.high}) {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", value);
            for (const char* scenario : {"acoustic", "buildup", "dynamometer", "plunger", "transducer", "general"}) {
                const std::string line = std::string(r.key) + "=" + number;
                TempProfile file(std::string("[Simulator]\nScenario=") + scenario + "\n" + line + "\n");
                CProfileFile profile(file.path.string());
                EXPECT_EQ(CSimScenarioBuilder::RefusedKeys(profile), "") << line;
                ExpectNumbersOnEveryChannel(profile, line + " " + scenario);
            }
        }
}

} // namespace
