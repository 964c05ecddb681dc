#pragma once
// What the two serial instrument models share: the port settings in the profile section
// named after the model, the ASCII command exchange ("/" + letters + carriage return),
// start and stop of the connection and of data mode, the switches, the battery
// measurement, and the two data-mode threads: a reader that moves the port's bytes into the
// raw ring and a translate thread that turns scans into channel samples.
#include "framework/AppMessages.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/serial/CCommDrvr.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CProfileFile;
class CSyncObject;
class CWinThread;

class CBaseModelKLDrvr : public CBaseDrvr {
public:
    static constexpr int kMaxSerialChannels = 8;
    static constexpr UINT kDataMessage = appmsg::kSchedulerData;
    static constexpr LPARAM kKeyNewData = appmsg::kKeyNewData;
    static constexpr LPARAM kKeyCaptureDone = appmsg::kKeyCaptureDone;
    static constexpr UINT kErrorTextId = 1608;          // "    ERROR"
    static constexpr const char* kErrorText = "    ERROR";
    static constexpr int kSendAttempts = 3;
    static constexpr int kAnswerBufferSize = 250;
    static constexpr int kReplyReadSize = 20;
    static constexpr int kReaderBlock = 512;
    static constexpr uint32_t kReaderWaitMs = 100;
    static constexpr uint32_t kTranslateWaitMs = 100;
    static constexpr int kBatchFrames = 4000;

    // A factory the acquisition manager keeps by model name.
    using Factory = std::function<std::unique_ptr<CBaseDrvr>(WindowHandle)>;
    using RegisterFn = std::function<void(const std::string& modelName, Factory factory)>;
    // Hands the factories of "Model K1" and "Model K2" to the given registry.
    static void RegisterDrivers(const RegisterFn& add);

    CBaseModelKLDrvr(const char* modelName, WindowHandle hNotifyWnd);
    ~CBaseModelKLDrvr() override;

    const std::string& GetModelName() const { return m_strModelName; }

    // The program's profile, or the given one (the section is the model name).
    int SaveSettings() override;
    int LoadSettings() override;
    int SaveSettings(CProfileFile& profile) override;
    int LoadSettings(const CProfileFile& profile) override;
    // Where SaveSettings/LoadSettings without a profile go; the program's profile by default.
    void SetProfilePath(std::string path) { m_strProfilePath = std::move(path); }

    void GetCommSettings(int& port, int& baud, char& parity, int& byteSize, int& stopBits) const;
    // The line settings the port opens with (port 1 is COM1).
    void GetCommParams(int& port, int& baud, char& parity, int& byteSize, int& stopBits) const
    {
        GetCommSettings(port, baud, parity, byteSize, stopBits);
    }
    int GetCommPort() const { return m_nCommPort; }
    // Applies at the next StartQZ.
    void SetCommPort(int port) { m_nCommPort = port; }
    // A device path that replaces the port number (a pseudo-terminal, a USB serial adapter);
    // empty to use the port number. Checked when the port is opened.
    void SetPortName(std::string name) { m_strPortName = std::move(name); }
    const std::string& GetPortName() const { return m_strPortName; }
    // A port every serial driver opens in place of its own settings while one is set (the
    // simulated instrument's pseudo-terminal); it is never written to the profile. Empty
    // clears it.
    static void SetPortOverride(std::string name);
    static std::string GetPortOverride();
    // The device a port number opens in place of its own (the simulated instrument gives
    // each of COM1 to COM4 a device of its own); never written to the profile. Empty clears
    // the port's device.
    static void SetPortDevice(int port, std::string device);
    static std::string GetPortDeviceOverride(int port);
    static void ClearPortDevices();
    // The device the next start opens: the override, the port name, the port number's own
    // device, or the port number's.
    std::string GetPortDevice() const;
    // Every pause of the command exchanges is multiplied by this (a simulated instrument
    // answers at once, so its tests need not wait as long as a real one).
    void SetPauseScale(double scale) { m_dPauseScale = scale < 0.0 ? 0.0 : scale; }

    // 1 with the reply (text before the first carriage return) when one came.
    int SendCMD(const std::string& command, std::string& reply, uint32_t waitMs);
    int SendCMDnr(const std::string& command);

    int StopQZ() override;
    std::string GetVersionQZ() override;
    int StartAcq() override;
    int StopAcq() override;
    int StartAcqDataCapture(int nTarget) override;
    int StopAcqDataCapture() override;
    int OpenSolenoid() override;
    int CloseSolenoid() override;
    int OpenRelay() override;
    int CloseRelay() override;
    int GetBattVAndTemp(double& dBattVolts, double& dTemperature, int nKind, int nDurationMs) override;

    virtual int StartTranslateThread() = 0;

    bool IsReaderRunning() const { return m_bMainCommThreadRunning; }
    bool IsTranslateRunning() const { return m_bDataTranslateThreadRunning; }

protected:
    // Per-model differences of the shared operations.
    struct Style {
        bool charByChar = false;        // commands written one character at a time
        const char* prefix = "- ";      // log prefix of refusals ("- " or "!! ")
        uint32_t stopCharPauseMs = 20;  // pause after each character of "/O"
        uint32_t startCharPauseMs = 20; // ... of "/G"
        uint32_t haltCharPauseMs = 50;  // ... of "/H"
        uint32_t switchCharPauseMs = 30;
        const char* closeSolenoidLog = "ClosSolenoid:\n";
    };
    void SetStyle(const Style& style) { m_style = style; }

    int StartQZImpl(uint32_t settleMs, uint32_t answerWaitMs, uint32_t afterMs);
    int ProgramAcqInfoImpl(CAcqSet* pAcqSet, const char* title, const char* nullText, const char* inactiveText,
                           uint32_t afterMs);
    int StartTranslateThreadImpl(int frameSize, bool counterChannels);

    // The gains and conversion factors both models' amplifiers share.
    void ApplyChannelDefaults();
    void Pause(uint32_t ms) const;
    // Writes the command as the model wants it; 1 when its last character went out.
    int SendCommand(const std::string& command, uint32_t charPauseMs);
    int SendSwitch(const char* title, const std::string& command);
    int OpenPort();
    int StartMainCommThread();
    void StopDataModeThreads();

    std::string m_strModelName;
    CCommDrvr m_comm;
    int m_nCommPort = 1;
    int m_nBaud = 115200;
    char m_cParity = 'N';
    int m_nByteSize = 8;
    int m_nStopBits = 1;
    std::string m_strPortName;
    std::string m_strProfilePath;
    double m_dPauseScale = 1.0;
    Style m_style;

    bool m_bMainCommThreadRunning = false;
    bool m_bDataTranslateThreadRunning = false;
    std::unique_ptr<CEvent> m_hThreadCreatedEvent;
    std::unique_ptr<CEvent> m_hMainCommThreadExitEvent;
    std::unique_ptr<CEvent> m_hDataTranslateThreadExitEvent;
    std::unique_ptr<CEvent> m_hDataTranslateThreadClosedEvent;
    std::unique_ptr<CEvent> m_hMainCommThreadClosedEvent;
    std::unique_ptr<CWinThread> m_pMainCommThread;
    std::unique_ptr<CWinThread> m_pDataTranslateThread;
};
