#pragma once
// The base of the pages that fire the gas gun and record one acoustic shot (the acoustic page
// and the shot pages of the pressure-transient and liquid-level-tracking sheets). It owns what
// they share: the pre-shot monitor (background noise, casing pressure and temperature, battery,
// elapsed time, one warning per start when the well is noisy), the FIRE / ABORT button and its
// two page messages, the shot test with its acquisition sets and timing, the page mutex and the
// scheduler callbacks through which new samples reach the page, and the two strip charts (noise
// monitor and shot trace) shown one at a time in the graph frame.
//
// The shot itself is each subclass's AcquireShot. Everything runs on the user-interface thread:
// the callbacks come from the main window's dispatch of new-data events, under the page mutex,
// which every shot page of the process shares and takes before any sample-buffer lock.
#include "app/sheets/CBase_Page.h"
#include "framework/datainfo/CDataInfo.h"

#include <array>
#include <memory>
#include <string>

class CAcqSet;
class CBackgroundChannelGraph;
class CBaseChannelGraph;
class CDataObject;
class CGroupObject;
class CMutex;
class CPresBUBkgrndAcq;
class CSensor;
class CTest;

class CBaseShotAcqPage : public CBase_Page {
public:
    static constexpr int kHelpContext = 19;
    static constexpr const char* kMutexName = "BaseShotAcqPage_ACQ_DATA";
    static constexpr UINT kMutexWaitMs = 10;

    enum : int {
        IDC_WELL_STATE = 2524,
        IDC_BATTERY = 2536,
        IDC_PRESSURE_LABEL = 2540,
        IDC_PRESSURE = 2542,
        IDC_PRESSURE_UNIT = 2543,
        IDC_TEMPERATURE_LABEL = 2545,
        IDC_TEMPERATURE = 2546,
        IDC_TEMPERATURE_UNIT = 2547,
        IDC_FIRE = 2548,
        IDC_PEAK_TO_PEAK = 2550,
        IDC_SENSOR_LINE = 2554,
        IDC_BATTERY_LINE = 2555,
        IDC_INSTRUCTIONS = 2556,
        IDC_GUN_LINE = 2560,
        IDC_WELL_STATE_LABEL = 2573,
        IDC_ELAPSED = 2647,
        IDC_ELAPSED_UNIT = 2666,
        IDC_GRAPH_FRAME = 1103,
    };
    // Posted to the page when the instrument link is up, and by the FIRE button.
    static constexpr UINT WM_READY_TO_FIRE = WM_USER + 310;  // 1334
    static constexpr UINT WM_FIRE_OR_ABORT = WM_USER + 311;  // 1335

    // The page's state.
    enum State : int {
        kBuildUpRunning = 0,   // shot saved, casing-pressure build-up in the background
        kMonitoring = 1,       // pre-shot monitor running, FIRE enabled
        kFirePressed = 2,      // shot acquisition running, solenoid not yet opened
        kWaitingForPulse = 3,  // solenoid opened
        kPulseDetected = 4,
        kRecording = 5,        // recording the trace after the pulse
    };

    static constexpr double kShotRate = 1000.0;
    static constexpr double kMonitorRate = 250.0;
    static constexpr int kBufferSamples = 2000;
    static constexpr int kNoiseWindow = 500;
    static constexpr double kDefaultDepthFt = 10000.0;
    static constexpr double kLowBatteryVolts = 11.0;
    static constexpr const char* kFireText = "[ALT- &S]  FIRE SHOT!";
    static constexpr const char* kAbortShotText = "[ALT- &S] ABORT - (Stop acquisition of shot data)";
    static constexpr const char* kAbortBuildUpText =
        "[ALT- &S] ABORT - (Stop Background Acquisition of Pressure Data)";
    static constexpr const char* kNoiseWarning =
        "NOTE:\n\nPeak-Peak noise amplitude above 5 mV possibly caused\nby presence of a gaseous liquid "
        "column.\n\nRecommend: Use greater pressure in the volume chamber.";
    static constexpr const char* kLowBatteryText = "NOTE: LOW BATTERY VOLTAGE!!";

    CBaseShotAcqPage();
    CBaseShotAcqPage(int templateId, UINT captionId);
    ~CBaseShotAcqPage() override;

    // ---- the subclasses' slots ----
    virtual void ShowFirePressedText();
    virtual void ShowPulseDetectedText();
    virtual void ShowGunFiredText();
    virtual void ShowShotInstructions();
    virtual void ShowBkgndPressureText();
    virtual void AcquireShot() {}
    virtual void OnPreShotMonitorTimer();
    virtual int CalcRecordLength();
    virtual void CreateDataObjects();
    virtual void BindControls();
    virtual void OnDestroyPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- steps ----
    void StartPreShotMonitor();
    void ResetShotState();
    void CheckBatteryVoltage();
    void StopAcqTimers();
    // Noisy when, over the first five 50-sample blocks, seven or more block extremes lie more
    // than 2.5 mV from the window's mean; gives the extremes it saw.
    static bool IsNoisy(const double* samples, int count, double& maximum, double& minimum);
    void AttachMonitorGraph();
    void ResetMonitorGraph();
    void SetupShotGraph();
    void ResetShotGraph();
    void CreateShotTest();
    // false when the instrument did not start (the box said why; the page waits for FIRE).
    bool StartShotAcquisition();
    void StopShotAcquisition();
    void RunShotStep();
    void RunMonitorStep();
    static void ShotTimerCallback(void* page);
    static void MonitorTimerCallback(void* page);
    void OnReadyToFire();
    void OnFireOrAbort();
    // The instruction box's text.
    void SetInstructions(const std::string& text);
    void PostReadyToFire();

    // ---- what the page holds, for the subclasses and the tests ----
    int GetState() const { return m_nState; }
    CTest* GetShotTest() const { return m_pShotTest.get(); }
    CSensor* GetPressureSensor() const { return m_pPressureSensor; }
    CAcqSet* GetMonitorSet() const { return m_pBackgroundSet.get(); }
    CAcqSet* GetSecondarySet() const { return m_pSecondarySet.get(); }
    CAcqSet* GetShotSet() const { return m_pShotSet; }
    CBackgroundChannelGraph* GetMonitorGraph() const { return m_pMonitorGraph.get(); }
    CBaseChannelGraph* GetShotGraph() const { return m_pShotGraph.get(); }
    int GetRecordLength() const { return m_nRecordLength; }
    int GetPreTrigger() const { return m_nPreTrigger; }
    int GetPulseIndex() const { return m_nPulseIndex; }
    int GetRescalePoint() const { return m_nRescalePoint; }
    int IsRescaled() const { return m_bRescaled; }
    int GetPhaseCounter() const { return m_nPhaseCounter; }
    double GetPeakToPeak() const { return m_dPeakToPeak; }
    double GetShownPressure() const { return m_dPressure; }
    double GetShownTemperature() const { return m_dTemperature; }
    double GetBatteryVolts() const { return m_dBattVolts; }
    double GetElapsedSeconds() const { return m_dElapsed; }
    double GetThreshold() const { return m_dThreshold; }
    const std::string& GetWellState() const { return m_strWellState; }
    void SetWellState(const std::string& state) { m_strWellState = state; }
    std::string GetInstructions() const;
    // The shot test, handed over (it is the caller's now).
    std::unique_ptr<CTest> TakeShotTest();
    // How often the shot graph followed the trace after the pulse.
    int GetShotGraphRescales() const { return m_nShotGraphRescales; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, BOOL enable);
    void ShowItem(int id, BOOL show);
    void Refresh(CDataObject* object);
    // Deletes the unsaved shot test (and forgets the sets it held).
    void DeleteShotTest();
    // The "SECONDARY" set, which collects the shot's samples for display.
    void DeleteSecondarySet();
    // Adds the pressure channels of a monitor or build-up set at the rate, in rings of `ring`.
    void AddPressureChannels(CAcqSet& set, double rate, int32_t ring) const;
    // Reads up to kBufferSamples new samples of the monitor set's pressure channels into the
    // running one-second average; shows it when complete.
    void MonitorPressure();

    // The shot step every shot page runs from its AcquireShot: the solenoid opened after the
    // pre-trigger, the pulse searched for, the trace cut around it, the record taken. When the
    // record is whole the acquisition is stopped, the "SHOT" channel holds the pre-trigger,
    // the pulse and the record, and OnShotRecorded finishes the shot; when the pulse wait runs
    // out the box of NoPulseFormat is shown and the monitor starts again.
    void StepShot();
    virtual void OnShotRecorded() {}
    // printf format of that box, with the seconds waited.
    virtual const char* NoPulseFormat() const;
    // The first sample of the batch beyond the threshold (either sign for an explosion gun);
    // -1 when none.
    int FindPulse(const double* samples, int count) const;
    // The "SECONDARY" trace refilled from the ring: the pre-trigger before the pulse and the
    // `after` samples from it on.
    void CutTraceAtPulse(int after);
    // The "SECONDARY" trace into the emptied "SHOT" channel.
    void CopyTraceToShot();
    // The shot graph cleared, the monitor running again on its graph.
    void BackToMonitor();

    // Page options (set by the subclasses before OnInitDialog).
    int m_bMeasuredExcitation = 0;
    int m_nRangeClass = 0;
    int m_bShowPressure = 0;
    int m_bBuildUp = 0;
    int m_bShowWellState = 0;

    std::unique_ptr<CMutex> m_pMutex;
    std::unique_ptr<CTest> m_pShotTest;
    CSensor* m_pPressureSensor = nullptr;  // not owned
    CSensor* m_pShotSensor = nullptr;      // belongs to the "SHOT" set
    CAcqSet* m_pShotSet = nullptr;         // belongs to the test
    std::unique_ptr<CAcqSet> m_pSecondarySet;
    CAcqSet* m_pBkgndPressureSet = nullptr;  // belongs to the test
    CAcqSet* m_pPressureSet = nullptr;       // belongs to the test
    int m_nState = kMonitoring;
    double m_dElapsed = CDataInfo::kMissingDouble;
    int m_nPhaseCounter = 0;
    int m_nTotalSamples = 0;
    int m_nRecordLength = 0;
    int m_nPreTrigger = 1500;
    int m_nPulseIndex = -1;
    int m_nAfterPulseAtDetection = 0;
    double m_dSampleRate = kShotRate;
    double m_dPressureRate = 30.0;
    double m_dThreshold = 100.0;
    int m_nPulseTimeout = 120000;
    int m_nSolenoidClose = 5000;
    int m_bSolenoidClosed = 0;
    int m_nRescalePoint = 120000;
    int m_bRescaled = 0;
    int m_nShotGraphRescales = 0;
    std::unique_ptr<CPresBUBkgrndAcq> m_pBkgndProcess;
    std::unique_ptr<CAcqSet> m_pBackgroundSet;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoWellState = nullptr;
    CDataObject* m_pdoBatteryVolt = nullptr;
    CDataObject* m_pdoPressure = nullptr;
    CDataObject* m_pdoTemperature = nullptr;
    CDataObject* m_pdoPreshot = nullptr;
    CDataObject* m_pdoElapsedTime = nullptr;
    std::string m_strWellState = "Producing";
    double m_dPeakToPeak = CDataInfo::kMissingDouble;
    double m_dWindowMax = CDataInfo::kMissingDouble;
    double m_dWindowMin = CDataInfo::kMissingDouble;
    std::array<double, kNoiseWindow> m_noise{};
    int m_nNoiseFill = 0;
    int m_nNoiseSize = kNoiseWindow;
    int m_bNoiseWarned = 0;
    double m_dBattVolts = CDataInfo::kMissingDouble;
    double m_dPressure = CDataInfo::kMissingDouble;
    double m_dTemperature = CDataInfo::kMissingDouble;
    int m_nPressureCount = 0;
    double m_dPressureSum = 0.0;
    double m_dTemperatureSum = 0.0;
    int m_bBatteryMessage = 1;
    std::unique_ptr<double[]> m_pBuffer;
    std::unique_ptr<double[]> m_pBuffer2;
    std::unique_ptr<CBackgroundChannelGraph> m_pMonitorGraph;
    std::unique_ptr<CBaseChannelGraph> m_pShotGraph;

private:
    void Construct();
    // The hold that keeps the frame's steps shut while the shot records.
    static void SetShotInProgress(bool inProgress);
    bool m_bDestroyed = false;
};
