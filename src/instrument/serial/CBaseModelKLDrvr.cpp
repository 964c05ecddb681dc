/*
 * Talks to a serial instrument in short text commands and, in data mode, turns its byte stream
 * into channel samples. StartQZImpl opens the port and checks the first answer, ProgramAcqInfoImpl
 * sends the channels and the rate, StartAcq runs the threads, and StopAcq and StopQZ undo this in
 * reverse. The reader thread moves port bytes into m_pRawData; the translate thread decodes them,
 * converts the counts, fills the channels' buffers and posts messages to the notify window.
 * Capture requests reach the translate thread through two fields under m_captureLock and an event.
 */
#include "instrument/serial/CBaseModelKLDrvr.h"

#include "framework/CLogFile.h"
#include "instrument/serial/CModelKDrvr.h"
#include "instrument/serial/CModelLDrvr.h"
#include "instrument/serial/CSerialScanDecoder.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/CWinThread.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

CLogFile& Log()
{
    return CLogFile::GetLogFile();
}

// What the translate thread is given at start.
struct TranslateParams {
    WindowHandle notify;
    // The events, the lock, the capture fields and the raw ring belong to the driver, which must
    // therefore join the thread before it goes away.
    CEvent* exitEvent;
    CEvent* createdEvent;
    CEvent* closedEvent;
    CEvent* captureEvent;
    // Guards captureTarget and captureMode, which are pointers to the driver's live fields and not
    // copies.
    std::mutex* captureLock;
    int useFrameCorrection;
    int* captureTarget;
    int* captureMode;
    CXData* raw;
    // Only the first nChannels entries are set; the channels belong to the acquisition set, so
    // that set must outlive the thread.
    CChannel* channels[CSerialScanDecoder::kMaxChannels];
    int nChannels;
    CAcqSet* acqSet;
    int frameSize;
    // When false, SetUp ignores the counter flag, and only a difference channel can take two
    // frames.
    bool counterChannels;
};

// The translate thread in its three phases: set-up (buffers, excitation and two-frame
// channels, the decoder), the capture-mode change, and one batch from the raw ring to the
// channels.
class SerialTranslator {
public:
    SerialTranslator(const TranslateParams& p, const char* name) : m_p(p), m_name(name) {}

    void SetUp();
    // Reads the capture fields after the capture-mode event.
    void OnCaptureMode();
    // Decodes what the raw ring holds and delivers it, unless delivery is stopped.
    void Batch();

private:
    void FindExcitationChannel();
    void Deliver(int i, const std::vector<int32_t>& counts);

    TranslateParams m_p;
    const char* m_name;
    int m_n = 0;
    CXData* m_signal[CSerialScanDecoder::kMaxChannels] = {};
    CXData* m_engineering[CSerialScanDecoder::kMaxChannels] = {};
    // Index into the channel list, not a channel number; -1 when no ratio channel asks for a
    // measured excitation.
    int m_excitationIndex = -1;
    std::unique_ptr<CSerialScanDecoder> m_decoder;
    // The number of undelivered-notice scans that must be exceeded before the window is told of
    // new data.
    int64_t m_threshold = 0;
    std::vector<uint8_t> m_bytes;
    std::vector<double> m_values;
    std::vector<double> m_eng;
    std::vector<double> m_excitation;
    // Scans since the last capture request, compared with m_target; m_notify counts separately,
    // since the last new-data message.
    int64_t m_scans = 0;
    int64_t m_notify = 0;
    bool m_stopped = false;
    bool m_armed = false;
    int m_target = 0;
};

// Runs on the translate thread before it signals that it was created, so a starter that got the
// signal knows the buffers and the decoder are in place.
void SerialTranslator::SetUp()
{
    m_n = m_p.nChannels;
    int twoFrameIndex = -1;
    auto kind = CSerialScanDecoder::TwoFrame::None;
    for (int i = 0; i < m_n; ++i) {
        CChannel* ch = m_p.channels[i];
        m_signal[i] = ch->GetSignalData();
        if (ch->IsUseEngUnits()) {
            m_engineering[i] = ch->GetEngineeringData();
            // A missing engineering buffer is made as a ring with the signal buffer's capacity;
            // without a signal buffer there is no size to copy, and the channel gets none.
            if (!m_engineering[i] && m_signal[i])
                m_engineering[i] =
                    ch->CreateEngineeringData(m_signal[i]->GetCapacity(), CXData::kDouble, CXData::kRingMode);
            if (m_engineering[i])
                m_engineering[i]->ResetPositions();
        }
        // The first flagged channel in list order wins and later ones are ignored, because the
        // decoder takes a single two-frame index. A channel with both flags counts as a counter
        // when counterChannels is set.
        if (twoFrameIndex < 0) {
            if (m_p.counterChannels && (ch->GetFlags() & CChannel::kCounterChannel)) {
                twoFrameIndex = i;
                kind = CSerialScanDecoder::TwoFrame::Counter;
            } else if (ch->GetFlags() & CChannel::kDifferenceChannel) {
                twoFrameIndex = i;
                kind = CSerialScanDecoder::TwoFrame::Difference;
            }
        }
    }
    FindExcitationChannel();
    // The first channel's rate stands for all. At 30 Hz the period is 1000 / 30 = 33 ms after
    // truncation and the threshold is 3 scans, a tenth of a second. No channels or a zero rate
    // gives 0 for both and avoids the division.
    const double firstRate = m_n > 0 ? m_p.channels[0]->GetSampleRate() : 0.0;
    const int32_t period = firstRate > 0.0 ? static_cast<int32_t>(1000.0 / firstRate) : 0;
    m_threshold = static_cast<int64_t>(firstRate * 0.1);
    m_decoder = std::make_unique<CSerialScanDecoder>(m_p.frameSize, m_n, kind, twoFrameIndex, period,
                                                     m_p.useFrameCorrection != 0);
    // Sets the upper limit of one batch: Batch never asks the raw ring for more than this many
    // bytes.
    m_bytes.resize(static_cast<size_t>(CBaseModelKLDrvr::kBatchFrames * m_p.frameSize));
}

void SerialTranslator::FindExcitationChannel()
{
    // The channel whose number a ratio-mode channel without fixed excitation divides by.
    for (int i = 0; i < m_n && m_excitationIndex < 0; ++i) {
        // Looks for a ratio-mode user of channel i. With channel ids 3 and 5, where 5 divides by
        // 3, the index becomes 0; the search then ends, so one excitation channel serves the whole
        // set.
        for (int j = 0; j < m_n; ++j) {
            CChannel* user = m_p.channels[j];
            if (user->IsRatioMode() && !user->IsFixedExcitation() &&
                user->GetExcitationChannelNumber() == m_p.channels[i]->GetId()) {
                m_excitationIndex = i;
                break;
            }
        }
    }
    if (m_excitationIndex >= 0 && m_signal[m_excitationIndex])
        m_signal[m_excitationIndex]->SetAttribute(1);
}

// Mode 0 stops delivery, mode 2 starts a capture of a given number of scans, and mode 1 just lets
// delivery run. The flag is cleared first, so a request other than 0 also revives a translator
// that stopped itself at the end of a capture.
void SerialTranslator::OnCaptureMode()
{
    m_stopped = false;
    std::lock_guard<std::mutex> held(*m_p.captureLock);
    const int mode = *m_p.captureMode;
    if (mode == 0) {
        m_stopped = true;
    } else if (mode == 2) {
        m_scans = 0;
        m_notify = 0;
        m_armed = false;
        m_target = *m_p.captureTarget;
        for (int i = 0; i < m_n; ++i) {
            if (m_signal[i]) {
                // The buffer's own lock is taken for the resize, as the samples may be read from
                // another thread meanwhile.
                CSingleLock hold(&m_signal[i]->GetLock(), 1000);
                m_signal[i]->SetBufferSize(m_target);
            }
        }
        // A target of 0 must not arm the capture: Batch would find 0 scans >= 0 and end it at
        // once. Unarmed, delivery simply goes on.
        m_armed = m_target > 0;
    }
}

// Takes one channel's counts through volts or ratio into its signal buffer, and from the same
// values through the calibration into its engineering buffer. The member vectors are scratch space
// reused from batch to batch.
void SerialTranslator::Deliver(int i, const std::vector<int32_t>& counts)
{
    CChannel* ch = m_p.channels[i];
    const auto count = static_cast<int32_t>(counts.size());
    m_values.resize(counts.size());
    if (ch->GetFlags() & CChannel::kVoltsMode)
        ch->CountsToVolts(counts.data(), count, m_values.data());
    else
        ch->CountsToRatio(m_excitation.data(), static_cast<int32_t>(m_excitation.size()), counts.data(), count,
                          m_values.data());
    if (m_signal[i])
        m_signal[i]->UpdateDoubles(m_values.data(), count);
    // Kept for the ratio channels delivered after this one, which divide by these converted
    // values; it must therefore follow the conversion above.
    if (i == m_excitationIndex)
        m_excitation = m_values;
    // The calibration starts from the converted values, not from the raw counts, so it works even
    // for a channel without a signal buffer.
    if (m_engineering[i]) {
        m_eng.resize(m_values.size());
        ch->ApplyCalibration(m_values.data(), m_eng.data(), count);
        m_engineering[i]->UpdateDoubles(m_eng.data(), count);
    }
}

void SerialTranslator::Batch()
{
    // While stopped, the raw ring is left unread, although the reader thread goes on filling it.
    if (m_stopped || m_n == 0)
        return;
    const int64_t got = m_p.raw->GetDataByteWise(m_bytes.data(), static_cast<int64_t>(m_bytes.size()));
    m_decoder->Feed(m_bytes.data(), static_cast<size_t>(got));
    if (m_p.acqSet) {
        // The decoder's short and long scans are added to the totals the set already holds; a zero
        // leaves the set untouched.
        if (int32_t s = m_decoder->TakeShortScans())
            m_p.acqSet->SetSetValue1(m_p.acqSet->GetSetValue1() + s);
        if (int32_t l = m_decoder->TakeLongScans())
            m_p.acqSet->SetSetValue2(m_p.acqSet->GetSetValue2() + l);
    }
    // The same new scans feed two counters with different resets: one runs to the capture target,
    // the other to the next notice.
    const int64_t newScans = m_decoder->TakeScans();
    m_scans += newScans;
    m_notify += newScans;
    for (int i = 0; i < m_n; ++i)
        if (!m_decoder->GetCounts(i).empty())
            Deliver(i, m_decoder->GetCounts(i));
    m_decoder->ClearCounts();
    // Tested after the whole batch was delivered, so a capture can pass its target: with a target
    // of 100, 96 scans so far and 8 new ones, all 104 are delivered before delivery stops. The
    // flag then holds until the next capture request.
    if (m_armed && m_scans >= m_target) {
        m_stopped = true;
        m_p.notify.PostMessage(CBaseModelKLDrvr::kDataMessage, 0, CBaseModelKLDrvr::kKeyCaptureDone);
        m_p.notify.PostMessage(CBaseModelKLDrvr::kDataMessage, 0, CBaseModelKLDrvr::kKeyNewData);
    }
    // The test is strict: at 30 Hz the threshold is 3, so the fourth waiting scan triggers the
    // message. The window thus gets about ten messages a second at most from a steady stream, not
    // one for each batch.
    if (m_notify > m_threshold) {
        m_p.notify.PostMessage(CBaseModelKLDrvr::kDataMessage, 0, CBaseModelKLDrvr::kKeyNewData);
        m_notify = 0;
    }
}

// Body of the translate thread. It wakes on a timeout to take a batch, on the capture event to
// read the new request, and on the exit event to take a last batch and end.
uint32_t RunTranslate(const TranslateParams& p, const char* name)
{
    SerialTranslator translator(p, name);
    translator.SetUp();
    p.createdEvent->SetEvent();
    Log().Print(LogLevel::Trace, "%s: Start\n", name);
    // The order fixes the result codes used below: WAIT_OBJECT_0 is the exit event and
    // WAIT_OBJECT_0 + 1 the capture event.
    CSyncObject* waits[2] = {p.exitEvent, p.captureEvent};
    for (;;) {
        const uint32_t result =
            WaitForMultipleObjects(2, waits, false, CTimeScale::Real(CBaseModelKLDrvr::kTranslateWaitMs));
        // No batch is taken here: the new mode is in force before any more bytes are decoded.
        if (result == WAIT_OBJECT_0 + 1) {
            translator.OnCaptureMode();
            continue;
        }
        if (result != WAIT_OBJECT_0 && result != WAIT_TIMEOUT) {
            Log().Print(LogLevel::Error, "%s: WaitForMultipleObjects Invalid Result!\n", name);
            continue;
        }
        // The exit event still takes the last batch.
        translator.Batch();
        if (result == WAIT_OBJECT_0)
            break;
    }
    Log().Print(LogLevel::Trace, "%s: End\n", name);
    // Signalled last, after the final batch, as StopDataModeThreads waits for it before joining.
    p.closedEvent->SetEvent();
    return 0;
}

// Body of the reader thread: it copies port bytes to the raw ring without decoding them, so slow
// conversion work never holds up the port.
uint32_t ReaderThread(CSerialPort& port, CEvent& exitEvent, CEvent& created, CEvent& closed, CXData& raw)
{
    Log().Print(LogLevel::Trace, "==>Thread_0: Start\n");
    // The ring and the port are emptied before the created event is set. StartAcq sends its go
    // command only after that signal, so a later purge could throw away the first scans.
    raw.ResetPositions();
    if (!port.PurgeInput() || !port.PurgeOutput())
        Log().Print(LogLevel::Error, "==>Thread_0: PurgeComm failed\n");
    created.SetEvent();
    uint8_t block[CBaseModelKLDrvr::kReaderBlock];
    // A wait of 0 only polls the event; the pause of the loop is the bounded read below, which
    // returns even on a silent line so that the exit event is looked at again. A read of 0 bytes
    // just goes round.
    while (WaitForSingleObject(exitEvent, 0) != WAIT_OBJECT_0) {
        const int got = port.Read(block, sizeof block, CBaseModelKLDrvr::kReaderWaitMs, CCommDrvr::kReadIntervalMs);
        if (got > 0) {
            raw.UpdateBufferByteWise(block, got);
        } else if (got < 0) {
            // A closed or failed port: wait for the stop rather than spin on the error.
            WaitForSingleObject(exitEvent, CBaseModelKLDrvr::kReaderWaitMs);
        }
    }
    port.PurgeInput();
    port.PurgeOutput();
    Log().Print(LogLevel::Trace, "==>Thread_0: End\n");
    closed.SetEvent();
    return 0;
}

} // namespace

// The model name is the key, and each factory hands the caller a driver it owns, built on the
// window handle it is given.
void CBaseModelKLDrvr::RegisterDrivers(const RegisterFn& add)
{
    add(CModelKDrvr::kModelName, [](WindowHandle w) -> std::unique_ptr<CBaseDrvr> {
        return std::make_unique<CModelKDrvr>(std::move(w));
    });
    add(CModelLDrvr::kModelName, [](WindowHandle w) -> std::unique_ptr<CBaseDrvr> {
        return std::make_unique<CModelLDrvr>(std::move(w));
    });
}

CBaseModelKLDrvr::CBaseModelKLDrvr(const char* modelName, WindowHandle hNotifyWnd)
    : CBaseDrvr(std::move(hNotifyWnd)), m_strModelName(modelName), m_strProfilePath(CProfileFile::DefaultPath())
{
    // The second argument makes an event manual-reset. The exit events need that: the reader may
    // wait on its one in the error branch and must still find it set at the top of its loop. The
    // closed and capture events reset themselves when a wait takes them.
    m_hThreadCreatedEvent = std::make_unique<CEvent>(false, true);
    m_hMainCommThreadExitEvent = std::make_unique<CEvent>(false, true);
    m_hDataTranslateThreadExitEvent = std::make_unique<CEvent>(false, true);
    m_hDataTranslateThreadClosedEvent = std::make_unique<CEvent>(false, false);
    m_hMainCommThreadClosedEvent = std::make_unique<CEvent>(false, false);
    m_hResetCaptureModeEvent = std::make_unique<CEvent>(false, false);
    m_nCaptureTarget = 0;
    // Mode 1 is plain delivery without a target, the state each new translate thread also starts
    // from.
    m_nCaptureMode = 1;
    m_pRawData = std::make_unique<CXData>(10000, CXData::kShort, CXData::kRingMode);
    m_strVersion = kErrorText;
}

// The threads go first, since the reader works on the port that is closed next and both use
// members of this object. No command is sent to the instrument here; StopQZ does that.
CBaseModelKLDrvr::~CBaseModelKLDrvr()
{
    StopDataModeThreads();
    m_comm.Close();
}

// Gives all channels the same values first, then overrides the gains that differ, so an index not
// named below keeps 1.0. The highest index written is 15, so kMaxChannels must be at least 16.
void CBaseModelKLDrvr::ApplyChannelDefaults()
{
    for (int i = 0; i < kMaxChannels; ++i) {
        m_dGain[i] = 1.0;
        m_dVoltsPerCount[i] = 4.770701e-6;
        m_dRatioFactor[i] = 4.770701e-6;
    }
    m_dGain[1] = 1.0 / 3.0;
    m_dGain[4] = m_dGain[10] = m_dGain[12] = 27.667;
    m_dGain[9] = 2.0 / 3.0;
    m_dGain[11] = 0.5;
    m_dGain[15] = 21.0;
}

// Scales the fixed waits of the command exchange and cuts off the fraction: 25 ms at a scale of
// 0.5 becomes 12. A scale of 0 removes the waits.
void CBaseModelKLDrvr::Pause(uint32_t ms) const
{
    CTimeScale::Sleep(static_cast<uint32_t>(ms * m_dPauseScale));
}

// ---------------------------------------------------------------------------------------
// Settings

int CBaseModelKLDrvr::SaveSettings()
{
    CProfileFile profile(m_strProfilePath);
    return SaveSettings(profile);
}

int CBaseModelKLDrvr::LoadSettings()
{
    return LoadSettings(CProfileFile(m_strProfilePath));
}

int CBaseModelKLDrvr::SaveSettings(CProfileFile& profile)
{
    const std::string& s = m_strModelName;
    std::vector<CProfileFile::Entry> entries = {
        {s, "CommPort", std::to_string(m_nCommPort)},
        {s, "Baud", std::to_string(m_nBaud)},
        {s, "ByteSize", std::to_string(m_nByteSize)},
        {s, "StopBits", std::to_string(m_nStopBits)},
        {s, "Parity", std::string(1, m_cParity)},
        {s, "UseFrameCorrection", std::to_string(m_bUseFrameCorrection)},
        {s, "UseVecterExcitationVoltage", std::to_string(m_bUseVecterExcitationVoltage)},
    };
    if (!m_strPortName.empty())
        entries.push_back({s, "PortName", m_strPortName});
    return profile.WriteProfileStrings(entries) ? 1 : 0;
}

// A missing key falls back on its default, so an empty profile yields port 1 at 115200 baud, 8
// data bits, 1 stop bit and no parity. The result is 1 in all cases.
int CBaseModelKLDrvr::LoadSettings(const CProfileFile& profile)
{
    const std::string& s = m_strModelName;
    m_nCommPort = profile.GetProfileInt(s, "CommPort", 1);
    m_nBaud = profile.GetProfileInt(s, "Baud", 115200);
    m_nByteSize = profile.GetProfileInt(s, "ByteSize", 8);
    m_nStopBits = profile.GetProfileInt(s, "StopBits", 1);
    const std::string parity = profile.GetProfileString(s, "Parity", "N");
    // The key may be there with an empty value, which would leave no character to take.
    m_cParity = parity.empty() ? 'N' : parity[0];
    m_bUseFrameCorrection = profile.GetProfileInt(s, "UseFrameCorrection", 1);
    m_bUseVecterExcitationVoltage = profile.GetProfileInt(s, "UseVecterExcitationVoltage", 1);
    m_strPortName = profile.GetProfileString(s, "PortName", "");
    return 1;
}

void CBaseModelKLDrvr::GetCommSettings(int& port, int& baud, char& parity, int& byteSize, int& stopBits) const
{
    port = m_nCommPort;
    baud = m_nBaud;
    parity = m_cParity;
    byteSize = m_nByteSize;
    stopBits = m_nStopBits;
}

// ---------------------------------------------------------------------------------------
// Command exchange

int CBaseModelKLDrvr::SendCMD(const std::string& command, std::string& reply, uint32_t waitMs)
{
    Log().Print(LogLevel::Trace, "SendCMD: %s\n", command.c_str());
    reply.clear();
    // Clears what an earlier exchange left behind; a late answer would otherwise be taken for the
    // answer to this command.
    m_comm.PurgeOutput();
    m_comm.PurgeInput();
    if (m_comm.WriteBuffer(command.data(), static_cast<int>(command.size())) <= 0) {
        Log().Print(LogLevel::Error, "!! Failed on WriteBuffer\n");
        return 0;
    }
    std::string answer;
    for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
        Pause(waitMs);
        char block[kReplyReadSize + 1] = {};
        const int got = m_comm.ReadBuffer(block, kReplyReadSize, 0, 50);
        // The answer buffer is bounded: a chattering line cannot grow it.
        const size_t room = kAnswerBufferSize - answer.size();
        answer.append(block, std::min<size_t>(static_cast<size_t>(got > 0 ? got : 0), room));
        Log().Print(LogLevel::Trace, "[%s]\n", answer.c_str());
        const size_t cr = answer.find('\r');
        if (cr != std::string::npos) {
            reply = answer.substr(0, cr);
            return 1;
        }
    }
    Log().Print(LogLevel::Error, "!! No response, max threshold [%d]\n", kSendAttempts);
    return 0;
}

// Neither purges the port nor waits for an answer; 1 means only that the write was accepted.
int CBaseModelKLDrvr::SendCMDnr(const std::string& command)
{
    Log().Print(LogLevel::Trace, "SendCMDnr: %s\n", command.c_str());
    if (m_comm.WriteBuffer(command.data(), static_cast<int>(command.size())) <= 0) {
        Log().Print(LogLevel::Error, "- '%s', Failed on WriteBuffer \n", command.c_str());
        return 0;
    }
    return 1;
}

// Sends without expecting an answer, at once or, when the model's style asks for it, one character
// at a time with a pause after each. In the second case the result is that of the last character's
// write, and an empty command gives 0.
int CBaseModelKLDrvr::SendCommand(const std::string& command, uint32_t charPauseMs)
{
    if (!m_style.charByChar)
        return SendCMDnr(command);
    Log().Print(LogLevel::Trace, "SendCMDnr: %s\n", command.c_str());
    int last = 0;
    for (char c : command) {
        last = m_comm.WriteBuffer(&c, 1);
        Pause(charPauseMs);
    }
    return last == 1 ? 1 : 0;
}

namespace {
// Shared by all drivers of the process: one device name for every port, and a map of names for
// single port numbers. Both are used under the lock.
struct PortOverride {
    std::mutex lock;
    std::string name;
    std::map<int, std::string> ports;
};
PortOverride& Override()
{
    // Built at the first call, so it is ready however early an override is set.
    static PortOverride value;
    return value;
}
} // namespace

void CBaseModelKLDrvr::SetPortOverride(std::string name)
{
    std::lock_guard<std::mutex> lock(Override().lock);
    Override().name = std::move(name);
}

std::string CBaseModelKLDrvr::GetPortOverride()
{
    // The name is returned as a copy made under the lock, so the caller can use it while another
    // thread sets a new one.
    std::lock_guard<std::mutex> lock(Override().lock);
    return Override().name;
}

void CBaseModelKLDrvr::SetPortDevice(int port, std::string device)
{
    std::lock_guard<std::mutex> lock(Override().lock);
    // An empty device takes the entry out, so the port number goes back to the default device
    // name.
    if (device.empty())
        Override().ports.erase(port);
    else
        Override().ports[port] = std::move(device);
}

std::string CBaseModelKLDrvr::GetPortDeviceOverride(int port)
{
    std::lock_guard<std::mutex> lock(Override().lock);
    const auto it = Override().ports.find(port);
    return it == Override().ports.end() ? std::string() : it->second;
}

void CBaseModelKLDrvr::ClearPortDevices()
{
    std::lock_guard<std::mutex> lock(Override().lock);
    Override().ports.clear();
}

// The first name that is not empty wins: the process-wide override, then the profile's PortName,
// then the override for this port number, then the platform's name for the number. A PortName in
// the profile therefore hides a device set through SetPortDevice.
std::string CBaseModelKLDrvr::GetPortDevice() const
{
    std::string device = GetPortOverride();
    if (device.empty())
        device = m_strPortName;
    if (device.empty())
        device = GetPortDeviceOverride(m_nCommPort);
    if (device.empty())
        device = CCommDrvr::PortDeviceName(m_nCommPort);
    return device;
}

int CBaseModelKLDrvr::OpenPort()
{
    return m_comm.OpenPort(GetPortDevice(), m_nBaud, m_cParity, m_nByteSize, m_nStopBits);
}

// ---------------------------------------------------------------------------------------
// Connection

int CBaseModelKLDrvr::StartQZImpl(uint32_t settleMs, uint32_t answerWaitMs, uint32_t afterMs)
{
    Log().Print(LogLevel::Trace, "StartQZ:\n");
    // Restarting a live connection ends it in full first, so no thread still uses the port when it
    // is opened again.
    if (m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "%sfirst stop tarnivo\n", m_style.prefix);
        StopQZ();
    }
    m_bConnectionActive = 0;
    m_bAcqMode = 0;
    m_bDataCapture = 0;
    if (!OpenPort()) {
        Log().Print(LogLevel::Error, "%sunable to CreatePort\n", m_style.prefix);
        m_comm.Close();
        return 0;
    }
    Pause(settleMs);
    std::string reply;
    if (!SendCMD("/N\r", reply, answerWaitMs)) {
        m_comm.Close();
    } else if (reply != "/*") {
        Log().Print(LogLevel::Error, "%sInvalid resp. for Amp ON.\n", m_style.prefix);
        m_comm.Close();
    } else {
        m_bConnectionActive = 1;
    }
    // Taken after a failed answer too, but not when the port did not open.
    if (afterMs > 0)
        Pause(afterMs);
    return m_bConnectionActive;
}

int CBaseModelKLDrvr::StopQZ()
{
    Log().Print(LogLevel::Trace, "StopQZ:\n");
    // This must come before the connection flag is cleared: StopAcq gives up on an inactive
    // connection and would not send the halt command.
    if (m_bAcqMode) {
        Log().Print(LogLevel::Trace, "- stop acq mode first\n");
        StopAcq();
    }
    m_bConnectionActive = 0;
    StopDataModeThreads();
    // The command gets no answer to wait for, so a pause on either side keeps it apart from
    // earlier traffic and gives it time to leave before the port closes.
    Pause(static_cast<uint32_t>(m_nStopDelay));
    SendCommand("/O\r", m_style.stopCharPauseMs);
    Pause(static_cast<uint32_t>(m_nStopDelay));
    m_comm.Close();
    return 1;
}

std::string CBaseModelKLDrvr::GetVersionQZ()
{
    Log().Print(LogLevel::Trace, "GetVersionQZ:\n");
    m_strVersion = kErrorText;
    // In data mode the reader thread takes the port's bytes, and SendCMD would purge scans and
    // compete with it for the answer.
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "- No Commnads while in data mode!\n");
        return m_strVersion;
    }
    // SendCMD empties the reply it is given, so the error text set above has to be put back on
    // failure.
    if (!SendCMD("/@\r", m_strVersion, 20))
        m_strVersion = kErrorText;
    m_strVersion.erase(0, std::min<size_t>(2, m_strVersion.size()));
    return m_strVersion;
}

// ---------------------------------------------------------------------------------------
// Programming

int CBaseModelKLDrvr::ProgramAcqInfoImpl(CAcqSet* pAcqSet, const char* title, const char* nullText,
                                         const char* inactiveText, uint32_t afterMs)
{
    Log().Print(LogLevel::Trace, "%s", title);
    // Cleared first so that a refused set does not leave the previous one in place for StartAcq.
    m_pAcqSet = nullptr;
    if (!pAcqSet) {
        Log().Print(LogLevel::Error, "%s", nullText);
        return 0;
    }
    m_pAcqSet = pAcqSet;
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "%s", inactiveText);
        return 0;
    }
    m_nChannels = 0;
    int differenceChannel = -1;
    int counterChannel = -1;
    const int count = pAcqSet->GetChannelCount();
    if (count > kMaxSerialChannels)
        Log().Print(LogLevel::Warning, "- %d channels, only the first %d are acquired\n", count, kMaxSerialChannels);
    for (int i = 0; i < count && m_nChannels < kMaxSerialChannels; ++i) {
        CChannel* ch = pAcqSet->GetChannel(i);
        if (!ch)
            continue;
        const int id = ch->GetId();
        // The channel map has an entry for each logical channel only.
        if (id < 0 || id >= kMappedChannels) {
            // One bad id refuses the whole set instead of skipping the channel: the id is the
            // index into m_nChannelMap when the list is built.
            Log().Print(LogLevel::Error, "!! channel %d is not an instrument channel\n", id);
            m_nChannels = 0;
            m_pAcqSet = nullptr;
            return 0;
        }
        m_pChannels[m_nChannels++] = ch;
        if ((ch->GetFlags() & CChannel::kCounterChannel) && counterChannel < 0)
            counterChannel = id;
        if ((ch->GetFlags() & CChannel::kDifferenceChannel) && differenceChannel < 0)
            differenceChannel = id;
    }
    if (m_nChannels == 0) {
        Log().Print(LogLevel::Error, "!! no channels to acquire\n");
        m_pAcqSet = nullptr;
        return 0;
    }
    // The list holds mapped numbers in the order of m_pChannels: mapped channels 3 and 7 give
    // "/C3,7\r". The translate thread gets the channels in the same order.
    std::string list = "/C";
    for (int i = 0; i < m_nChannels; ++i)
        list += text::Format(i == 0 ? "%d" : ",%d", m_nChannelMap[m_pChannels[i]->GetId()]);
    list += "\r";
    std::string reply;
    SendCMD(list, reply, 20);

    // The fraction is cut off, so a rate of 0.5 Hz becomes 0 and is refused here, before it would
    // divide by zero below.
    const auto rate = static_cast<long>(m_pChannels[0]->GetSampleRate());
    if (rate <= 0) {
        Log().Print(LogLevel::Error, "!! sample rate %g cannot be programmed\n", m_pChannels[0]->GetSampleRate());
        m_pAcqSet = nullptr;
        return 0;
    }
    // Integer arithmetic sets the value: 30 Hz gives 1000 / 30 = 33 and sends "/F66", 40 Hz gives
    // 25 and sends "/F50". The first channel's rate applies to the whole set.
    SendCMD(text::Format("/F%ld\r", 2 * (1000 / rate)), reply, 20);
    // Only one of the two commands is sent; a difference channel goes before a counter channel.
    if (differenceChannel >= 0)
        SendCMD(text::Format("/M%d\r", differenceChannel), reply, 20);
    else if (counterChannel >= 0)
        SendCMD(text::Format("/A%d\r", counterChannel), reply, 20);
    if (afterMs > 0)
        Pause(afterMs);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Data mode

int CBaseModelKLDrvr::StartAcq()
{
    Log().Print(LogLevel::Trace, "StartAcq:\n");
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "- connection not active\n");
        return 0;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "- already in data mode.\n");
        return 0;
    }
    if (!m_pAcqSet) {
        Log().Print(LogLevel::Warning, "- m_pAcqSet==NULL.\n");
        return 0;
    }
    // Without storage every byte of the port would be dropped.
    if (!m_pRawData || !m_pRawData->GetDataPointer()) {
        Log().Print(LogLevel::Error, "- no storage for the raw samples\n");
        return 0;
    }
    m_pRawData->ResetPositions();
    // Both threads must be up before the go command, so that the first scans find a reader. If the
    // second does not start, the first may already run, hence the stop on failure.
    if (!StartMainCommThread() || !StartTranslateThread()) {
        StopDataModeThreads();
        return 0;
    }
    Pause(static_cast<uint32_t>(m_nStartAcqDelay));
    if (!SendCommand("/G\r", m_style.startCharPauseMs)) {
        // SendCMDnr has already logged its own failure; the character-by-character path has not.
        if (m_style.charByChar)
            Log().Print(LogLevel::Error, "- Failed on WriteBuffer\n");
        StopDataModeThreads();
        return 0;
    }
    // Set last, so the flag is up only when the threads run and the go command was sent.
    m_bAcqMode = 1;
    return 1;
}

// Halts the instrument, ends the threads and then drains the port, in that order.
int CBaseModelKLDrvr::StopAcq()
{
    Log().Print(LogLevel::Trace, "StopAcq:\n");
    if (!m_bConnectionActive) {
        m_bAcqMode = 0;
        Log().Print(LogLevel::Warning, "- connection not active\n");
        return 0;
    }
    if (!m_bAcqMode) {
        Log().Print(LogLevel::Warning, "- not in data mode\n");
        return 0;
    }
    // Sent while both threads still run, so scans already on their way are read and the translate
    // thread can take them in its last batch.
    SendCommand("/H\r", m_style.haltCharPauseMs);
    if (!m_style.charByChar)
        Pause(50);
    StopDataModeThreads();
    m_bAcqMode = 0;
    // The instrument may still be sending the scans it had started.
    char block[256];
    // Possible only now that the reader thread has gone, as both read the same port. At most 5 *
    // 256 = 1280 bytes are thrown away, and the first empty or failed read ends the loop early.
    for (int i = 0; i < 5; ++i) {
        if (m_comm.ReadBuffer(block, sizeof block, 0, 50) <= 0)
            break;
    }
    m_comm.PurgeInput();
    return 1;
}

int CBaseModelKLDrvr::StartAcqDataCapture(int nTarget)
{
    Log().Print(LogLevel::Trace, "StartAcqDataCapture - [%d]\n", nTarget);
    // Mode 2 makes the translate thread restart its scan count and size the signal buffers to
    // nTarget.
    SetCaptureRequest(2, nTarget);
    return 1;
}

int CBaseModelKLDrvr::StopAcqDataCapture()
{
    Log().Print(LogLevel::Trace, "Stop Data Capture\n");
    // Mode 0 halts delivery only: the threads and the instrument carry on until StopAcq.
    SetCaptureRequest(0, 0);
    return 1;
}

int CBaseModelKLDrvr::StartMainCommThread()
{
    // An exit event still set from an earlier run would end the new thread at its first look.
    m_hThreadCreatedEvent->ResetEvent();
    m_hMainCommThreadClosedEvent->ResetEvent();
    m_hMainCommThreadExitEvent->ResetEvent();
    // The reader should run above normal priority so the port's queue never overflows;
    // an unprivileged Linux process cannot raise it, and the 4096-byte queue plus a read
    // at least every 100 ms leaves ample margin at 115200 baud.
    m_pMainCommThread = std::make_unique<CWinThread>([this]() {
        return ReaderThread(m_comm.GetPort(), *m_hMainCommThreadExitEvent, *m_hThreadCreatedEvent,
                            *m_hMainCommThreadClosedEvent, *m_pRawData);
    });
    if (!m_pMainCommThread->CreateThread()) {
        m_pMainCommThread.reset();
        return 0;
    }
    // A missing signal is only logged here; the thread object is kept, so StopDataModeThreads can
    // still end it.
    if (!WaitForThreadCreateSignal(kThreadCreateWaitMs, *m_hThreadCreatedEvent))
        Log().Print(LogLevel::Error, "StartMainCommThread: WaitForThreadCreateSignal!\n");
    m_bMainCommThreadRunning = true;
    return 1;
}

int CBaseModelKLDrvr::StartTranslateThreadImpl(int frameSize, bool counterChannels)
{
    {
        // A new acquisition starts in plain delivery, whatever capture the last one ended with.
        std::lock_guard<std::mutex> held(m_captureLock);
        m_nCaptureMode = 1;
    }
    // Both threads share this event, and it is still set from the reader's start. Without the
    // reset the wait below would return before the translator's set-up is done.
    m_hThreadCreatedEvent->ResetEvent();
    m_hDataTranslateThreadClosedEvent->ResetEvent();
    m_hResetCaptureModeEvent->ResetEvent();
    m_hDataTranslateThreadExitEvent->ResetEvent();
    TranslateParams p{};
    p.notify = m_hNotifyWnd;
    p.exitEvent = m_hDataTranslateThreadExitEvent.get();
    p.createdEvent = m_hThreadCreatedEvent.get();
    p.closedEvent = m_hDataTranslateThreadClosedEvent.get();
    p.captureEvent = m_hResetCaptureModeEvent.get();
    p.captureLock = &m_captureLock;
    p.useFrameCorrection = m_bUseFrameCorrection;
    p.captureTarget = &m_nCaptureTarget;
    p.captureMode = &m_nCaptureMode;
    p.raw = m_pRawData.get();
    p.nChannels = std::min(m_nChannels, kMaxSerialChannels);
    for (int i = 0; i < p.nChannels; ++i)
        p.channels[i] = m_pChannels[i];
    p.acqSet = m_pAcqSet;
    p.frameSize = frameSize;
    p.counterChannels = counterChannels;
    const char* name = frameSize == 2 ? "SerialTranslateThread2B" : "SerialTranslateThread4B";
    // The parameters are copied into the thread's function, since p goes away when this method
    // returns.
    m_pDataTranslateThread = std::make_unique<CWinThread>([p, name]() { return RunTranslate(p, name); });
    if (!m_pDataTranslateThread->CreateThread()) {
        m_pDataTranslateThread.reset();
        return 0;
    }
    // The thread may still be coming up, so its object stays in place; StartAcq answers the 0 with
    // StopDataModeThreads, which joins it.
    if (!WaitForThreadCreateSignal(kThreadCreateWaitMs, *m_hThreadCreatedEvent))
        return 0;
    m_bDataTranslateThreadRunning = true;
    return 1;
}

// Ends the translate thread first and the reader second. A thread that is not there is skipped, so
// repeated calls do no harm: StopAcq, StopQZ and the destructor may all come through here in turn.
void CBaseModelKLDrvr::StopDataModeThreads()
{
    // Each thread sees its exit event within one wait (100 ms), so the join after a missed
    // closed event is still bounded; the exit event is set again for it.
    if (m_pDataTranslateThread) {
        if (!WaitForThreadExitSignal(kThreadExitWaitMs, *m_hDataTranslateThreadExitEvent,
                                     *m_hDataTranslateThreadClosedEvent)) {
            Log().Print(LogLevel::Error, "StopDataModeThreads: DataTranslateThreadExitEvent failed\n");
            m_hDataTranslateThreadExitEvent->SetEvent();
        }
        // The closed event comes just before the thread's function returns, so the join is still
        // needed before the object is destroyed.
        m_pDataTranslateThread->Join();
        m_pDataTranslateThread.reset();
        m_hDataTranslateThreadExitEvent->ResetEvent();
    }
    if (m_pMainCommThread) {
        if (!WaitForThreadExitSignal(kThreadExitWaitMs, *m_hMainCommThreadExitEvent, *m_hMainCommThreadClosedEvent)) {
            Log().Print(LogLevel::Error, "StopDataModeThreads: MainCommThreadExitEvent failed\n");
            m_hMainCommThreadExitEvent->SetEvent();
        }
        m_pMainCommThread->Join();
        m_pMainCommThread.reset();
        m_hMainCommThreadExitEvent->ResetEvent();
    }
    m_bDataTranslateThreadRunning = false;
    m_bMainCommThreadRunning = false;
}

// ---------------------------------------------------------------------------------------
// Switches and battery

int CBaseModelKLDrvr::SendSwitch(const char* title, const std::string& command)
{
    Log().Print(LogLevel::Trace, "%s", title);
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "!! connection not active\n");
        return 0;
    }
    SendCommand(command, m_style.switchCharPauseMs);
    return 1;
}

int CBaseModelKLDrvr::OpenSolenoid()
{
    return SendSwitch("OpenSolenoid:\n", "/K1\r");
}

int CBaseModelKLDrvr::CloseSolenoid()
{
    return SendSwitch(m_style.closeSolenoidLog, "/K0\r");
}

int CBaseModelKLDrvr::OpenRelay()
{
    return SendSwitch("OpenRelay:\n", "/L1\r");
}

int CBaseModelKLDrvr::CloseRelay()
{
    return SendSwitch("ClosRelay:\n", "/L0\r");
}

// Runs a short acquisition of its own on a temporary set and averages what it brought. Kind 0
// reads the voltage, kind 2 the voltage and the temperature; any other kind adds no channel and
// returns 0.
int CBaseModelKLDrvr::GetBattVAndTemp(double& dBattVolts, double& dTemperature, int nKind, int nDurationMs)
{
    dBattVolts = 0.0;
    dTemperature = 0.0;
    // A request of 3000 ms is cut to 1500 and a negative one becomes 0. At 30 Hz, 1500 ms bring
    // about 45 samples, far below the ring's 2000.
    const int duration = std::clamp(nDurationMs, 0, 1500);
    auto set = std::make_unique<CAcqSet>("BattTempAcq");
    auto add = [&](int number, const char* name) {
        CChannel* ch = set->AddChannel(number, name, 30.0, GetGain(number), GetVoltsPerCount(number),
                                       GetRatioFactor(number));
        ch->SetVoltsMode();
        ch->CreateSignalData(2000, CXData::kDouble, CXData::kRingMode);
        return ch;
    };
    CChannel* volts = (nKind == 0 || nKind == 2) ? add(1, "BATTVOLT") : nullptr;
    CChannel* temp = nKind == 2 ? add(2, "BATTTEMP") : nullptr;
    if (ProgramAcqInfo(set.get()) && StartAcq()) {
        Pause(static_cast<uint32_t>(duration));
        // Joins the translate thread, which holds pointers to this temporary set and its channels.
        StopAcq();
    }
    // Leaves out the first sample, so at least two are needed: readings of 9, 12 and 14 give (12 +
    // 14) / 2 = 13. With fewer, the output keeps its 0.0.
    auto mean = [](CChannel* ch, double& out) {
        std::vector<double> v(1500);
        const int32_t got = ch ? ch->ReadSignal(v.data(), 1500) : 0;
        if (got <= 1) {
            Log().Print(LogLevel::Error, "ER:GetBattVAndTemp: nCnt == 0\n");
            return false;
        }
        double sum = 0.0;
        for (int32_t i = 1; i < got; ++i)
            sum += v[static_cast<size_t>(i)];
        out = sum / (got - 1);
        return true;
    };
    // The voltage alone decides the result; a temperature that could not be averaged stays at 0.0
    // and the call still returns 1.
    const bool ok = mean(volts, dBattVolts);
    if (nKind == 2 && ok)
        mean(temp, dTemperature);
    // No later acquisition may use the set deleted here.
    m_pAcqSet = nullptr;
    // StartAcq now refuses until ProgramAcqInfo is called again, so a caller that had a set of its
    // own programmed must program it anew.
    m_nChannels = 0;
    return ok ? 1 : 0;
}
