#pragma once
// The acquisition manager: the single gateway between the program and the field instrument.
// It remembers which instrument model is in use (profile section "DAMGR", key "DriverName"),
// creates that model's driver with the main frame's window as the receiver of its data
// notifications, forwards every driver operation so pages need no driver of their own, runs
// a few instrument jobs of its own, and hosts at most one background activity that keeps
// the instrument busy after a page has gone. While it exists it also answers the data
// model's questions about the configured driver.
//
// No lock: pages and the scheduler callback run on the user-interface thread; the shot
// threads call in from their workers only while they hold the instrument. The mode, active
// flag and battery state are whole words so a status query never sees half a write.
#include "instrument/InstrumentProbe.h"
#include "model/test/CDriverInfoSource.h"
#include "platform/ui/windows/WindowHandle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CAcqSet;
class CBaseDrvr;
class CBkgndAcqProcess;
class CProfileFile;

class CDA_Mgr : public CDriverInfoSource {
public:
    static constexpr const char* kSection = "DAMGR";
    static constexpr const char* kDriverNameKey = "DriverName";
    static constexpr const char* kDefaultDriverName = "Model K3";
    static constexpr const char* kModelK1 = "Model K1";
    static constexpr const char* kModelK2 = "Model K2";
    static constexpr const char* kModelK3 = "Model K3";
    // What a driver's version query answers when the instrument did not reply.
    static constexpr const char* kVersionErrorText = "    ERROR";

    // Background modes.
    static constexpr int kBkgndNone = 0;
    static constexpr int kBkgndPressureBuildUp = 1;
    static constexpr int kBkgndPressureTransient = 2;
    static constexpr int kBkgndLiquidLevelTracking = 3;
    static constexpr int kBkgndPlungerLift = 4;

    // Battery states.
    static constexpr int kBatteryGood = 0;
    static constexpr int kBatteryLow = 1;
    static constexpr int kBatteryTooLow = 2;

    // Asks the user whether the module holding the instrument should stop; true means it
    // has stopped its own acquisition.
    using StopConfirm = std::function<bool()>;
    // Blocks the caller for the given milliseconds (the instrument jobs' waits).
    using WaitFunction = std::function<void(uint32_t ms)>;

    // Named "Model K3" until the settings are loaded; no driver until SetNotifyWindow.
    CDA_Mgr();
    ~CDA_Mgr() override;
    CDA_Mgr(const CDA_Mgr&) = delete;
    CDA_Mgr& operator=(const CDA_Mgr&) = delete;

    // The program's manager; GetDA_Mgr() is none before creation and after deletion.
    static CDA_Mgr* CreateDA_Mgr();
    static void DeleteDA_Mgr();
    static CDA_Mgr* GetDA_Mgr();

    // The program's profile, or the given one. Loading and saving include the driver's own
    // settings when a driver exists. Saving is false when the profile could not be written.
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile);
    [[nodiscard]] bool SaveSettings();
    [[nodiscard]] bool SaveSettings(CProfileFile& profile);

    // Keeps the main frame's window and creates the driver for it.
    void SetNotifyWindow(const WindowHandle& window);
    const WindowHandle& GetNotifyWindow() const { return m_hNotifyWnd; }
    // Replaces the driver by one for the driver name. A name other than the three models
    // becomes "Model K2". A model no driver has registered gets the base driver, for which
    // every operation is "not supported". Loads the new driver's settings; returns 1.
    int CreateDriver();
    // The current driver, or none; the setup pages reach model-specific operations here.
    CBaseDrvr* GetDriver() const { return m_pDriver.get(); }

    // A copy of the configured driver's model name.
    std::string GetDriverName() const override { return m_driverName; }
    // Picks the model CreateDriver makes next.
    void SetDriverName(const std::string& name) { m_driverName = name; }

    // What starting an acquisition came to; the pages show the text of a failure in a box.
    enum class AcqStartResult { Started, NoDriver, NotConnected, SettingsRefused, StartRefused };
    // Programs the instrument with the set and starts it sending.
    [[nodiscard]] AcqStartResult StartAcquisition(CAcqSet* pAcqSet);
    // The operator's message for a failed start, with the reason and what to try.
    static std::string AcqStartFailureText(AcqStartResult result);

    // Driver forwarders: the driver's answer, or the no-driver value noted.
    int ProgramAcqInfo(CAcqSet* pAcqSet);  // 0
    int IsConnected();                     // 0
    int IsAcqRunning();                    // 0
    int IsCapturing();                     // 0
    // An acoustic shot being recorded holds the operator on its page as a capture does: the
    // shot page sets it from FIRE until the shot ends, the frame reads it with IsCapturing.
    void SetShotInProgress(bool inProgress) { m_bShotInProgress = inProgress; }
    bool IsShotInProgress() const { return m_bShotInProgress.load(); }
    // Opens the link; measures the excitation once when the driver needs it. 0 without a driver.
    int StartQZ();
    int StopQZ();                          // 0
    int ResetQZ();                         // 0
    std::string GetDriverDescription() const override;  // ""
    int StartAcq();                        // 0
    int StopAcq();                         // 0
    int StartAcqDataCapture(int nTarget);  // 0; target 0 captures until stopped
    int StopAcqDataCapture();              // 0
    [[nodiscard]] int OpenSolenoid();                    // 0; fires the gas gun
    int CloseSolenoid();                   // 0
    [[nodiscard]] int OpenRelay();                       // 0
    int CloseRelay();                      // 0
    int ZeroHardware();                    // 0
    // Battery volts (and the temperature reading); 0 without a driver.
    int GetBattVolts(double& dVolts);
    int GetBattVAndTemp(double& dVolts, double& dTemperature);
    double GetChannelVoltsPerCount(int32_t nChannel) const override;  // 0.0
    double GetChannelRatioFactor(int32_t nChannel) const override;    // 0.0
    double GetChannelGain(int32_t nChannel) const override;           // 0.0
    int GetAutoOffMinutes();               // 0
    const double* GetSampleRates() const;  // null
    int GetSampleRateCount() const;        // 0
    int UsesMeasuredExcitation() const;    // 0
    // The driver's two data-mode options (profile "UseVecterExcitationVoltage", "UseFrameCorrection").
    void SetUseVecterExcitationVoltage(int bUse);
    void SetUseFrameCorrection(int bUse);
    int GetUseFrameCorrection() const;     // 0
    double GetExcitationVoltage() const;   // 0.0
    double GetBattTooLowVolts() const;     // 0.0
    double GetBattLowVolts() const;        // 0.0
    // The instrument's supply current in amperes, for the remaining-time estimate.
    double GetSupplyCurrent() const;       // 0.0
    std::string GetVersionQZ();            // ""
    // Firmware and boot dates, hardware revision, serial number, comment, auto-off time.
    std::string GetDetails();              // ""
    // Whether the connected instrument's version fits the configured model (any version fits
    // Model K3); false without a driver or when the instrument did not answer.
    bool IsSelectedModelConnected();
    // A page's own set is about to be deleted: the driver drops its hold on the set's channels.
    void ReleaseAcqSet(const CAcqSet* set) { ForgetAcqSet(set); }

    // Whether the configured model's instrument can be reached, without opening a connection
    // to it: the USB device looked for on the bus, or the serial port opened and closed
    // again. Not present is an ordinary answer (logged at level 3, never shown).
    [[nodiscard]] InstrumentProbe ProbeInstrument();

    // The model the connected instrument reports by its version; the error text unchanged
    // when it did not answer; "" without a driver.
    std::string GetConnectedModel();
    // The excitation voltage ratio-mode channels divide by; 1 when it is known afterwards.
    int MeasureExcitation();
    // A three-second sample of the "QF" sensor: mean pressure and bridge temperature over
    // the last second. 1 when it sampled; the outputs are the missing mark otherwise.
    int SamplePressureSensor(double& dPressure, double& dTemperature);

    // Battery state (0 good, 1 low, 2 too low); the setter returns the previous state.
    int SetBatteryState(int nState);
    int GetBatteryState() const { return m_nBatteryState.load(); }
    // Reads the battery and stores its state; returns the state.
    int CheckBattery();
    // Seconds of data captured so far; 0 when nothing is being captured.
    double GetAcqSeconds();

    // Background host. The process is owned here once handed over.
    void SetBkgndProcess(std::unique_ptr<CBkgndAcqProcess> process);
    void DeleteBkgndProcess();
    CBkgndAcqProcess* GetBkgndProcess() const { return m_pBkgndProcess.get(); }
    // Modes 2, 3 and 4 only mark the instrument as held (1): their owners drive it and hold
    // it until they stop, between shots too. Mode 1 starts the process: 1 when its
    // acquisition started.
    int StartBkgnd(int nMode);
    // On every new-data event while the process runs.
    void OnBkgndTick();
    // 1 when an activity was ended; 0 when there was no process to end.
    int StopBkgnd();
    // True while the instrument is held and the user chose not to free it; may ask the user.
    bool IsBkgndRunning();
    std::string GetBkgndStatus() const;
    int GetBkgndMode() const { return m_nBkgndMode.load(); }
    int IsBkgndActive() const { return m_bBkgndActive.load(); }

    // The question IsBkgndRunning asks for the pressure-transient (2), liquid-level-tracking
    // (3) and plunger-lift (4) modes; their module managers set it. Without one the
    // instrument stays held.
    void SetStopConfirm(int nMode, StopConfirm confirm);
    // Replaces the instrument jobs' sleeps (tests use a wait that returns at once).
    void SetWaitFunction(WaitFunction wait);

private:
    static void BkgndTickCallback(void* argument);
    void Wait(uint32_t ms) const;
    // Clears the driver's hold on a temporary set that is about to go.
    void ForgetAcqSet(const CAcqSet* set);

    std::unique_ptr<CBkgndAcqProcess> m_pBkgndProcess;
    std::atomic<int> m_bBkgndActive{0};
    std::atomic<int> m_nBkgndMode{kBkgndNone};
    std::atomic<int> m_nBatteryState{kBatteryGood};
    std::atomic<bool> m_bShotInProgress{false};
    WindowHandle m_hNotifyWnd;
    std::string m_driverName = kDefaultDriverName;
    std::unique_ptr<CBaseDrvr> m_pDriver;
    StopConfirm m_confirmTransientStop;
    StopConfirm m_confirmTrackingStop;
    StopConfirm m_confirmPLiftStop;
    WaitFunction m_wait;
};
