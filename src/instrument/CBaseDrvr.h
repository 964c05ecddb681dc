#pragma once
// The one interface through which the program drives the field instrument. The acquisition
// manager creates one driver for the configured model and forwards every instrument
// operation to it. This base holds what every model shares (link and acquisition flags, the
// per-channel conversion tables, the channel map, pauses, battery thresholds, the selectable
// sample rates) and gives each operation a harmless default, so a model overrides only what
// its instrument supports. Operations return 1 for success and 0 for failure, log to the
// diagnostic log and never show messages.
#include "platform/ui/windows/WindowHandle.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CAcqSet;
class CChannel;
class CProfileFile;
class CEvent;
class CXData;

class CBaseDrvr {
public:
    static constexpr int kMaxChannels = 64;
    static constexpr int kMappedChannels = 16;
    static constexpr int kSampleRateCount = 14;
    // Thread starts and stops wait this long for the created and closed events.
    static constexpr uint32_t kThreadCreateWaitMs = 2000;
    static constexpr uint32_t kThreadExitWaitMs = 3000;

    explicit CBaseDrvr(WindowHandle hNotifyWnd = {});
    virtual ~CBaseDrvr();
    CBaseDrvr(const CBaseDrvr&) = delete;
    CBaseDrvr& operator=(const CBaseDrvr&) = delete;

    // The driver's settings in its own profile file.
    [[nodiscard]] virtual int SaveSettings();
    [[nodiscard]] virtual int LoadSettings();
    // The same in the profile given (the acquisition manager's); 1 when written or read, and
    // for a driver that keeps no settings.
    [[nodiscard]] virtual int SaveSettings(CProfileFile& profile);
    [[nodiscard]] virtual int LoadSettings(const CProfileFile& profile);
    virtual int ProgramAcqInfo(CAcqSet* pAcqSet);
    virtual int IsConnectionActive();
    virtual int IsAcqMode();
    virtual int IsDataCapture();
    virtual int StartQZ();
    virtual int StopQZ();
    virtual int ResetQZ();
    virtual std::string GetVersionQZ();
    virtual std::string GetDescription();
    virtual std::string GetDetails();
    virtual int StartAcq();
    virtual int StopAcq();
    virtual int StartAcqDataCapture(int nTarget);
    virtual int StopAcqDataCapture();
    [[nodiscard]] virtual int OpenSolenoid();
    virtual int CloseSolenoid();
    [[nodiscard]] virtual int OpenRelay();
    virtual int CloseRelay();
    virtual int ZeroHardware();
    // Battery volts and the temperature reading (0.001 per kelvin); kind 0 voltage only,
    // 2 both; duration in ms, for the serial models.
    virtual int GetBattVAndTemp(double& dBattVolts, double& dTemperature, int nKind, int nDurationMs);
    virtual double GetVoltsPerCount(int nChannel);
    virtual double GetRatioFactor(int nChannel);
    virtual void SetVoltsPerCount(int nChannel, double dValue);
    virtual void SetRatioFactor(int nChannel, double dValue);
    virtual double GetGain(int nChannel);
    virtual void SetGain(int nChannel, double dValue);
    virtual int GetAutoOffMinutes();

    double GetBattTooLowVolts() const { return m_dBattTooLowVolts; }
    double GetBattLowVolts() const { return m_dBattLowVolts; }
    double GetExcitationVolts() const { return m_dExcitationVolts; }
    double GetOperatingCurrent() const { return m_dOperatingCurrent; }
    int GetUseVecterExcitationVoltage() const { return m_bUseVecterExcitationVoltage; }
    void SetUseVecterExcitationVoltage(int bUse) { m_bUseVecterExcitationVoltage = bUse; }
    int GetUseFrameCorrection() const { return m_bUseFrameCorrection; }
    void SetUseFrameCorrection(int bUse) { m_bUseFrameCorrection = bUse; }
    const double* GetSampleRates() const { return m_dSampleRates; }
    int GetSampleRateCount() const { return m_nTestSampleRates; }
    int GetGDASampleRateCount() const { return m_nSampleRates; }

protected:
    // The acquisition manager records a measured excitation voltage.
    friend class CDA_Mgr;

    bool IsChannelInRange(int nChannel) const { return nChannel >= 0 && nChannel < m_nInstrumentChannels; }
    // Logs that the operation is not available on this instrument and returns 0.
    int NotSupported(const char* operation) const;

    // Waits for a worker thread's created event; 1 when it came in time. The event is reset
    // afterwards either way.
    static int WaitForThreadCreateSignal(uint32_t timeoutMs, CEvent& created);
    // Tells a worker thread to exit and waits for its closed event; 1 when it closed in time.
    // The exit event is reset afterwards.
    static int WaitForThreadExitSignal(uint32_t timeoutMs, CEvent& exitEvent, CEvent& closed);
    // Hands the translate thread a capture request (mode 2 with a target per channel, 0 to
    // stop): the fields change under the capture lock, then the capture-mode event wakes it.
    void SetCaptureRequest(int mode, int target);

    std::unique_ptr<CXData> m_pRawData;
    CAcqSet* m_pAcqSet = nullptr;
    CChannel* m_pChannels[kMaxChannels] = {};
    int m_nChannels = 0;
    double m_dGain[kMaxChannels];
    int m_nInstrumentChannels = 0;
    double m_dVoltsPerCount[kMaxChannels];
    double m_dRatioFactor[kMaxChannels];
    int m_nChannelMap[kMappedChannels];
    std::string m_strDetails;
    WindowHandle m_hNotifyWnd;
    // The state flags are asked from the user-interface thread (the frame's commands, the
    // pages) while a series or driver thread starts and stops the instrument: atomic.
    std::atomic<int> m_bConnectionActive = 0;
    std::atomic<int> m_bAcqMode = 0;
    std::atomic<int> m_bDataCapture = 0;
    int m_nCaptureTarget = 0;
    int m_nCaptureMode = 1;
    // The capture fields are written under it before the capture-mode event is set.
    std::mutex m_captureLock;
    std::unique_ptr<CEvent> m_hResetCaptureModeEvent;
    std::string m_strDescription;
    std::string m_strVersion;
    int m_bUseFrameCorrection = 1;
    int m_nAutoOffMinutes = 0;
    double m_dExcitationVolts = 8.0;
    int m_bExcitationKnown = 0;
    int m_bUseVecterExcitationVoltage = 1;
    int m_nStartAcqDelay = 50;
    int m_nStopDelay = 100;
    double m_dOperatingCurrent = 0.494;
    double m_dBattTooLowVolts = 6.9;
    double m_dBattLowVolts = 10.5;
    double m_dSampleRates[kSampleRateCount] = {15, 30, 60, 120, 125, 240, 250, 480, 500, 960, 1000, 1920, 2000, 3840};
    int m_nTestSampleRates = 8;
    int m_nSampleRates = kSampleRateCount;
};
