#pragma once
// The simulated field instrument the program installs in place of a real one: the USB model
// ("Model K3") as a device on an in-process bus that the USB driver is given as its device
// source, or a serial model ("Model K1", "Model K2") on a pseudo-terminal whose name the
// serial drivers are given as their port. Neither reaches the profile: stopping the
// simulation gives the drivers their own settings back. The signals come from a scenario
// built from the profile's "Simulator" section. The program owns the object; at most one
// runs at a time.
#include <memory>
#include <string>
#include <string_view>

class CProfileFile;
class CSimK3Device;
class CSimSerialDevice;
class CSimScenario;
class CUsbSimulatedBus;
class CWellData;

class CSimulatedInstrument {
public:
    static constexpr const char* kSection = "Simulator";
    // [Simulator] keys: Enabled=1 turns the simulation on, Model=K1|K2|K3 picks the model.
    static constexpr const char* kEnabledKey = "Enabled";
    static constexpr const char* kModelKey = "Model";
    // InstrumentOff=1 starts it switched off, MemoryFault=1 gives the USB model a faulty
    // external memory, AnsweringPort=N lets a serial model answer on COMN alone.
    static constexpr const char* kOffKey = "InstrumentOff";
    static constexpr const char* kMemoryFaultKey = "MemoryFault";
    static constexpr const char* kAnsweringPortKey = "AnsweringPort";
    // AutoOffMinutes=N: the USB model's auto power-off time (30 by default).
    static constexpr const char* kAutoOffKey = "AutoOffMinutes";
    // Speed=N: while the simulation runs, the program's clock and the instrument run N times
    // faster than real time (1 to 1000), so an hours-long schedule passes in minutes.
    static constexpr const char* kSpeedKey = "Speed";
    // The section's speed; 0 when it names none (or a value that is no speed).
    static double SpeedFromProfile(const CProfileFile& profile);

    // The model is "Model K1", "Model K2" or "Model K3"; any other name starts nothing.
    CSimulatedInstrument(std::string model, CProfileFile& profile);
    ~CSimulatedInstrument();
    CSimulatedInstrument(const CSimulatedInstrument&) = delete;
    CSimulatedInstrument& operator=(const CSimulatedInstrument&) = delete;

    // Builds the scenario, writes the USB model's firmware images into a folder of its own
    // and attaches the device, or opens the pseudo-terminal; false with GetLastError().
    [[nodiscard]] bool Start();
    // The well whose record the signals follow (read at Start; a reference well without one).
    void SetWell(CWellData* well) { m_well = well; }
    CWellData* GetWell() const { return m_well; }
    // True when the running scenario plays this well record as it stands now: the record it
    // started with, unchanged in what the scenario takes from it (a pumping well's rods, pump,
    // pressures, counterbalance and unit, and the section's keys for it).
    bool PlaysWell(CWellData* well) const;
    // The signals to play when the section names no "Scenario" (read at Start): those of the
    // test the operator is about to acquire, `ScenarioForModule`.
    void SetScenarioKind(std::string kind) { m_kind = std::move(kind); }
    const std::string& GetScenarioKind() const { return m_kind; }
    // True when the section's "Scenario" key chooses the signals, whatever the test.
    bool IsScenarioFixed() const;
    // The scenario whose signals a test of the module needs: the shot for the acoustic test,
    // the pumping unit's load, motion, power and current for the dynamometer and power tests,
    // the shots of a build-up for the pressure-transient and level-tracking series, the
    // plunger's cycle for plunger lift, the pumping unit and slow pressures for the general
    // acquisition, quiet channels otherwise.
    static std::string ScenarioForModule(const std::string& module);
    // The scenario a Setup page's live reading of a transducer kind needs: the dynamometer's
    // load cell and accelerometer off the rod for "DYNA" ("dynasensor"); "" for any other kind
    // (the signals stay as they are).
    static std::string ScenarioForTransducer(const std::string& sensorKind);
    void Stop();
    bool IsRunning() const { return m_running; }

    // A series of shots started `secondsAgo` seconds of the program clock ago (0 for a new
    // run, the run's age when one continues): a shut-in well's build-up counts from there.
    void OnSeriesStarted(double secondsAgo);
    // Simulated seconds the samples streamed lag behind the program's clock (the signals too
    // slow to make at this speed, or the driver not reading them); 0 while nothing streams.
    double GetLagSeconds() const;

    // The master switch: off, the USB model leaves the bus and a serial model answers nothing.
    void SetInstrumentOff(bool off);
    bool IsInstrumentOff() const { return m_off; }
    // The USB model's external memory reads back wrong bytes, so its memory test fails.
    void SetMemoryFault(bool faulty);
    // A serial model reached on COM`port` alone (1 to 4): the other three ports have no
    // device. 0 lets every port reach it again.
    void SetAnsweringPort(int port);

    const std::string& GetModel() const { return m_model; }
    const std::string& GetLastError() const { return m_error; }
    // The serial model's port ("/dev/pts/N"); empty for the USB model or before Start.
    std::string GetPortName() const;
    // Where the USB model's images were written; empty otherwise.
    const std::string& GetImageFolder() const { return m_imageFolder; }

    // The model the "Simulator" section selects, "" when the simulation is off.
    static std::string ModelFromProfile(const CProfileFile& profile);
    // The value of the command line's `simulate[=K1|K2|K3]`: "" or "K3" give "Model K3",
    // "K1" and "K2" their models (either case); anything else gives "".
    static std::string ModelFromFlag(std::string_view value);

    // For tests and the benchmark.
    CSimK3Device* GetK3Device() const { return m_k3.get(); }
    CSimSerialDevice* GetSerialDevice() const { return m_serial.get(); }
    CSimScenario* GetScenario() const { return m_scenario.get(); }

private:
    bool StartUsb();
    bool StartSerial();

    std::string m_model;
    CProfileFile& m_profile;
    std::string m_error;
    std::string m_imageFolder;
    bool m_running = false;
    bool m_off = false;
    CWellData* m_well = nullptr;
    std::string m_wellSignature;  // CSimScenarioBuilder::WellSignature at Start
    std::string m_kind = "general";
    std::unique_ptr<CSimScenario> m_scenario;
    std::shared_ptr<CUsbSimulatedBus> m_bus;
    std::shared_ptr<CSimK3Device> m_k3;
    std::unique_ptr<CSimSerialDevice> m_serial;
};
