#pragma once
// Builds the simulated instrument's scenario from the profile's "Simulator" section: which
// test the signals imitate and the values each generator needs (a reference well where the
// section says nothing).
//
// [Simulator]
//   Scenario=general|gda|buildup|acoustic|dynamometer|plunger|transducer|dynasensor  (general by default)
//   NoiseVolts=0.0001                                      noise on every channel
//   Channel<N>=constant:V | sine:offset,amplitude,hz | square:low,high,hz | ramp:start,perSecond
//             | noise:sigma | sequence:step                 general: any channel 0-15
//   BuildUpMode=steady|inflow|shutin, CasingPsig, InflowMscfd, SlopePsiPerCycle, StorageHours,
//   LiquidDepthFt, PumpDepthFt, LiquidPsiPerFt, PermeabilityMd, ProducingHours,
//   AnnularGasMscfd (gas up the shut-in annulus, 2)        buildup
//   GunPolarity=explosion|implosion, JointFt, LevelFtPerMin  acoustic (and LiquidDepthFt, CasingPsig)
//   Spm, StrokeIn, RodLengthFt, FluidLoadLbf, Damping, PumpCard=full|pound|gas|leak, Fillage,
//   UnitStopped=no|top|bottom                               dynamometer
//   ShutInMinutes, AfterflowMinutes, RiseFtPerMin, FallFtPerMin, LiquidFt, LiquidFallFtPerMin,
//   CasingChannel=12|10  plunger
//   ZeroOffsetPsi, BridgeKelvin, LoadKlb, PrtMvPerV, Accelerometer=upright|upsidedown,
//   Tightening=sweep, TighteningSeconds                     transducer
//   BatteryVolts, BatteryFallPerHour, TemperatureKelvin, TemperatureFallPerHour   all
//   TestButton=held|released                               the amplifier tester's button
//   InstrumentOff=1, MemoryFault=1 and AutoOffMinutes=N (Model K3), AnsweringPort=1..4
//   (serial models): read by the simulated instrument itself
//
// Channels by scenario (volts at the converter input; bridges give mV/V at the excitation):
//   all: 11 excitation (the serial models' bridge supply, 0.2 % below their nominal 8 V; the
//        USB model's regulated 2.5 V supply reads 0.2 % low, inside its converter's range);
//        battery and temperature for 'B' and, on the serial models, on 1 and 2;
//        with the test button held, 15 a 20 Hz sine of 0.2 mV, 10 and 12 at 1 mV/V
//   general: 4 casing pressure as a "QF" bridge, 12 its temperature; 15 acoustic noise (the
//        gun never fires)
//   buildup: 4 and 12 as general; 15 the shot on 's', its echo from the level of the
//        build-up at the firing; the build-up's time runs on the program clock from the
//        first reading of 4
//   acoustic: 4 and 12 as above, 15 the shot on 's'
//   gda: 0, 9, 10 and 12 as dynamometer, 15 acoustic noise, every other channel a "QF" bridge
//        swinging slowly about CasingPsig (the general acquisition)
//   dynamometer: 10 load cell (0.1 mV/V per 1000 lbf), 12 accelerometer (1 mV/V per g), 0 motor
//        power, 9 motor current (at or above zero); the well's unit over its measured stroke
//   transducer: 4 a "QF" bridge at atmosphere reading ZeroOffsetPsi, 12 its temperature; 10 a
//            load cell under LoadKlb, or a polished-rod transducer at PrtMvPerV, or one tightened
//            from +3 to -3.5 mV/V over TighteningSeconds; with Accelerometer, 12 the
//            accelerometer at rest (0 mV/V upright, -2 mV/V upside down)
//   dynasensor: as transducer, the accelerometer upright at rest on 12 unless Accelerometer says
//            otherwise (the Dynamometer Sensor page's live reading)
//   plunger: 10 tubing pressure, 12 casing pressure, 15 arrival sensor (with CasingChannel=10
//            the casing pressure alone on 10)
#include "simulator/CShotGenerator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CProfileFile;
class CSimScenario;
class CWellData;

class CBuildUpGenerator;
class CDynaCardGenerator;
class CPlungerLiftGenerator;

class CSimScenarioBuilder {
public:
    // The wellbore storage of a reservoir-made build-up (hours): over in seconds, so the
    // first minutes already lie on the semilog line.
    static constexpr double kReservoirStorageHours = 0.001;
    // Scales of the simulated sensors.
    static constexpr double kPressureMvPerVPerPsi = 0.002;   // "QF" bridge: 2 mV/V at 1000 psi
    static constexpr double kLoadMvPerVPerLbf = 0.0001;      // load cell: 3 mV/V at 30,000 lbf
    // The accelerometer: 1 mV/V per g of the rod's acceleration (0 at rest upright), which the
    // dynamometer reads at C6 1 (in/s2 = mV/V x 386.04 / C6).
    static constexpr double kAccelMvPerVPerInPerS2 = 1.0 / 386.04;
    static constexpr double kTemperatureVoltsPerK = 0.001;   // bridge temperature sensor
    // The power transducer's 100 kW and the current probe's 100 A a volt (Model K3), the
    // scales the acquisition sheets calibrate the two channels with.
    static constexpr double kPowerVoltsPerKw = 0.01;
    // The transducer scenario's accelerometer hanging upside down (-1 g at a scale of 1) and
    // the tightening sweep's ends.
    static constexpr double kUpsideDownMvPerV = -2.0 * 386.08858 / (32.17 * 12.0);
    static constexpr double kSweepFromMvPerV = 3.0;
    static constexpr double kSweepToMvPerV = -3.5;
    static constexpr double kCurrentVoltsPerAmp = 0.01;
    // The pumping unit's motor and belts: the share of the motor's power that reaches the
    // gearbox (the power test's default efficiency).
    static constexpr double kMotorEfficiency = 0.8;
    // The general acquisition's slow pressures: a tenth either way over ten minutes.
    static constexpr double kSlowPressureSwing = 0.1;
    static constexpr double kSlowPressureSeconds = 600.0;
    // The amplifier tester's signals.
    static constexpr double kTestSignalHz = 20.0;
    static constexpr double kTestSignalVolts = 0.0002;
    static constexpr double kTestBridgeMvPerV = 1.0;

    // With a well record, what the section leaves out comes from the well (joint length, gas
    // and casing pressure for the shot, pump depth, the pumping unit's kinematics); without
    // one from a reference well.
    // The section's "Scenario" key picks the signals; without one, `fallbackKind` does
    // ("general", "acoustic", "buildup", "dynamometer", "plunger", "transducer").
    // The gun's shot on the acoustic channel (15) of a scenario: before the firing the
    // channel carries noise, after it the shot's echoes from where `level` (ft) says the
    // liquid stands at the firing, asked once a shot; with `velocity`, at the speed of sound
    // (ft/s) it gives for the gas at the firing.
    static void ShotFromLevel(CSimScenario& s, CShotGenerator::Params p, std::function<double()> level, double noise,
                              std::function<double()> velocity = {});

    // The plunger-lift well of the section and the well record, as the "plunger" scenario
    // plays it (what a test compares the analysis of its recording with).
    static std::shared_ptr<CPlungerLiftGenerator> PlungerWell(const CProfileFile& profile, CWellData* well);
    // The shut-in (or steady, or gas-inflow) well of the section and the well record, as the
    // "buildup" scenario plays it from the series' START.
    static std::shared_ptr<CBuildUpGenerator> BuildUpWell(const CProfileFile& profile, CWellData* well);
    // The pumping well of the section and the well record at a sample rate, as the
    // "dynamometer" scenario plays it: its polished-rod load over the well's unit.
    static std::shared_ptr<CDynaCardGenerator> PumpingWell(const CProfileFile& profile, CWellData* well, double rate);
    // What a scenario of the kind plays from the section and the well record, as text: the
    // pumping well's string, pump, loads, counterbalance and motion for the kinds that play it
    // ("dynamometer", "gda"), empty for the others. Two equal texts play the same well.
    static std::string WellSignature(const CProfileFile& profile, CWellData* well, const std::string& kind);

    // The numeric keys and the values a real well can give them. FromProfile takes a key's
    // fallback for a value outside its range; RefusedKeys names every such key of the section,
    // one line each ("The [Simulator] key Spm=0 is outside what a real well can have: 0.1 to 40
    // strokes a minute."), and is empty when there is none.
    struct KeyRange {
        const char* key;
        double low, high;
        const char* unit;
    };
    static const std::vector<KeyRange>& KeyRanges();
    static std::string RefusedKeys(const CProfileFile& profile);

    static std::unique_ptr<CSimScenario> FromProfile(const CProfileFile& profile, const std::string& model = "Model K3",
                                                     CWellData* well = nullptr,
                                                     const std::string& fallbackKind = "general");
};
