#pragma once
// The driver of the USB model ("Model K3"): command packets over CModelVComm, the firmware
// load from boot code (external part over the link, internal part through the controller,
// then the wait for the instrument to come back on the bus), the channel programming from
// the instrument's completed records, the switches, the battery reading, the memory test,
// and the two data threads that turn the acquisition stream into channel samples.
// Operations return 1 for success and 0 for failure and log to the diagnostic log.
#include "framework/AppMessages.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/usb/CFirmwareLink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CModelVComm;
class CWinThread;

class CModelVDrvr : public CBaseDrvr, public CFirmwareLink {
public:
    static constexpr const char* kModelName = "Model K3";
    static constexpr uint8_t CMD_StartQZ = 'W';
    static constexpr uint8_t CMD_StopQZ = 'w';
    static constexpr uint8_t CMD_GetCfgTable = '@';
    static constexpr uint8_t CMD_ProgramAcqInfo = 'P';
    static constexpr uint8_t CMD_StartAcq = 'A';
    static constexpr uint8_t CMD_StopAcq = 'a';
    static constexpr uint8_t CMD_GetBattVAndTemp = 'B';
    static constexpr uint8_t CMD_OpenSolenoid = 's';
    static constexpr uint8_t CMD_CloseSolenoid = 'S';
    static constexpr uint8_t CMD_OpenRelay = 'r';
    static constexpr uint8_t CMD_CloseRelay = 'R';
    static constexpr uint8_t CMD_ZeroHardware = 'Z';
    static constexpr uint8_t CMD_ExtMemWrite = 'm';
    static constexpr uint8_t CMD_ExtMemRead = 'M';
    static constexpr int kCfgTableSize = 101;
    static constexpr int kCfgPart1 = 60;
    static constexpr int kCfgPart2 = 41;
    static constexpr int kRecordSize = 15;
    // The firmware version's field in the configuration table.
    static constexpr int kVersionOffset = 34;
    static constexpr int kVersionLength = 16;
    static constexpr int kMaxUsbChannels = 16;
    static constexpr uint32_t kDataMessage = appmsg::kSchedulerData;
    static constexpr int kKeyNewData = appmsg::kKeyNewData;
    static constexpr int kKeyCaptureDone = appmsg::kKeyCaptureDone;
    static constexpr int kBatchWords = 8192;
    static constexpr uint32_t kIdentityWaitMs = 2000;
    static constexpr const char* kApplicationImage = "OstrQZ.hex";
    static constexpr const char* kMemoryTestImage = "OstrEEP.hex";
    // Profile section and key of the folder the images are loaded from ("" the current folder).
    static constexpr const char* kImageFolderKey = "FirmwareFolder";

    // Byte offsets in a channel record (16-bit fields high byte first).
    enum RecordByte : int {
        LogicalNum = 0,
        PhysicalNum = 1,
        Gain = 2,
        SampleRate = 3,
        Flags = 5,
        Multiplier = 8,
        AmpGain = 9,
        ActualRate = 10,
        RefMillivolts = 12,
        Bits = 14,
    };
    // One channel record as the instrument completes it.
    struct ChannelRecord {
        uint8_t bytes[kRecordSize] = {};
    };
    // Converts a completed record into the channel's factors; false when the reply cannot be
    // trusted (changed echo, rate 0, bits outside 1-31, zero multiplier or reference).
    struct ChannelFactors {
        double gain = 1.0;
        double voltsPerCount = 0.0;
        double actualRate = 0.0;
    };
    [[nodiscard]] static bool DecodeRecord(const ChannelRecord& sent, const ChannelRecord& reply,
                                           ChannelFactors& factors, std::string& why);
    // A stream word's channel and sample (the whole word as signed, divided by 256 toward
    // zero).
    static int WordChannel(uint32_t word) { return static_cast<int>(word & 0xFF); }
    static int32_t WordCounts(uint32_t word) { return static_cast<int32_t>(word) / 256; }

    explicit CModelVDrvr(WindowHandle hNotifyWnd = {});
    ~CModelVDrvr() override;

    int SaveSettings() override;
    int LoadSettings() override;
    int SaveSettings(CProfileFile& profile) override;
    int LoadSettings(const CProfileFile& profile) override;
    // Open, and the instrument still on the bus: a link whose device was pulled out reports
    // the loss at once; StopQZ or StartQZ then closes it.
    int IsConnectionActive() override;
    int StartQZ() override;
    int StopQZ() override;
    int ForcedStopQZ();
    int ResetQZ() override;
    std::string GetVersionQZ() override;
    std::string GetDetails() override { return m_strDetails; }
    int GetCfgTable(uint8_t* table);
    int IsFirmwareLoaded();
    int ProgramAcqInfo(CAcqSet* pAcqSet) override;
    int StartAcq() override;
    int StopAcq() override;
    int StartAcqDataCapture(int nTarget) override;
    int StopAcqDataCapture() override;
    int OpenSolenoid() override;
    int CloseSolenoid() override;
    int OpenRelay() override;
    int CloseRelay() override;
    int ZeroHardware() override;
    int GetBattVAndTemp(double& dBattVolts, double& dTemperature, int nKind, int nDurationMs) override;
    int SendCmd_ExtMemWrite(uint16_t address, const uint8_t* data, uint32_t length) override;
    int SendCmd_ExtMemReadFast(uint16_t address, uint8_t* dest, uint32_t length);
    // Test 1: the external-memory test with the memory-test firmware; afterwards the
    // application firmware is loaded again and the link left open to it.
    int StartDiagnostic(int test);
    // Closes the link and starts again, loading the application image when the instrument
    // runs anything else (the memory-test firmware, known by its version). 1 when it runs.
    int RestoreApplicationFirmware();
    int DownloadFirmware(const std::string& fileName);
    int VerifyVidPidDid(uint32_t timeoutMs);

    // The folder the images are read from: the simulator's override, else the setting.
    std::string GetImagePath(const std::string& fileName) const;
    void SetImageFolder(std::string folder) { m_strImageFolder = std::move(folder); }
    void SetProfilePath(std::string path) { m_strProfilePath = std::move(path); }

    bool IsDataThreadRunning() const { return m_bMainDataThreadRunning; }
    bool IsTranslateThreadRunning() const { return m_bDataTranslateThreadRunning; }
    // Words the data path dropped (raw ring full) and words with a bad channel, since the
    // last StartAcq.
    int64_t GetDroppedWords() const { return m_droppedWords.load(); }
    // The words dropped here and by the link's acquisition ring since the last StartAcq.
    int64_t GetLostSamples() const;
    int64_t GetInvalidWords() const { return m_invalidWords.load(); }
    // The command link while a connection is open (for diagnostics and tests).
    const CModelVComm* GetLink() const { return m_pComm.get(); }
    // Downloads made by the StartQZ now running or last run.
    int GetDownloadCount() const { return m_nDownloads; }

    int bDisableFirmwareLoad = 0;
    int bForceBootCode = 0;

    // CFirmwareLink
    int StartWithoutFirmwareLoad() override;

private:
    int StartQZInner();
    // Reads the version of the memory-test firmware just started (IsFirmwareLoaded refuses it).
    void NoteMemoryTestVersion();
    int RunMemoryTest();
    int SendSimple(uint8_t code, const char* name);
    int StartMainDataThread();
    int StartDataTranslateThread();
    void StopDataThreads();
    uint32_t MainDataThread();
    uint32_t ModelVDTT();
    void Pause(uint32_t ms) const;

    std::unique_ptr<CModelVComm> m_pComm;
    int64_t m_linkDroppedAtStart = 0;  // the link's dropped bytes when the acquisition started
    std::string m_strImageFolder;
    std::string m_strProfilePath;
    // The version the memory-test firmware reported since it was last loaded; empty once the
    // application image was loaded after it.
    std::string m_strMemoryTestVersion;
    int m_nDepth = 0;        // nesting of StartQZ
    int m_nDownloads = 0;    // downloads of the outermost StartQZ
    bool m_bMainDataThreadRunning = false;
    bool m_bDataTranslateThreadRunning = false;
    std::unique_ptr<CEvent> m_hThreadCreatedEvent;
    std::unique_ptr<CEvent> m_hMainDataThreadExitEvent;
    std::unique_ptr<CEvent> m_hDataTranslateThreadExitEvent;
    std::unique_ptr<CEvent> m_hMainDataThreadClosedEvent;
    std::unique_ptr<CEvent> m_hDataTranslateThreadClosedEvent;
    // Set by the translate thread when a capture is armed: the data thread empties the
    // link's ring and the raw ring of words taken before it, then sets m_hFlushedEvent.
    std::unique_ptr<CEvent> m_hFlushEvent;
    std::unique_ptr<CEvent> m_hFlushedEvent;
    std::unique_ptr<CWinThread> m_pMainDataThread;
    std::unique_ptr<CWinThread> m_pDataTranslateThread;
    std::atomic<int64_t> m_droppedWords{0};
    std::atomic<int64_t> m_invalidWords{0};
};
