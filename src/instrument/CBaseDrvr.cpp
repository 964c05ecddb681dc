/*
 * Supplies the fallback behaviour behind every instrument model: hardware operations that a model
 * does not override end in NotSupported, which logs the operation's name and returns 0, while the
 * state and description queries simply hand back member values. The per-channel tables are read
 * and written through one range check against the instrument's channel count. Models that run
 * worker threads use the two wait helpers to start and stop them, and SetCaptureRequest to pass a
 * capture mode and target across threads under a lock.
 */
#include "instrument/CBaseDrvr.h"

#include "framework/CLogFile.h"
#include "model/test/CXData.h"
#include "platform/sys/sync/CEvent.h"

CBaseDrvr::CBaseDrvr(WindowHandle hNotifyWnd) : m_hNotifyWnd(std::move(hNotifyWnd))
{
    // All 64 slots start at the neutral factor 1.0, but the channel count starts at 0, so the
    // accessors treat every channel as out of range until a model sets the count.
    for (int i = 0; i < kMaxChannels; ++i) {
        m_dGain[i] = 1.0;
        m_dVoltsPerCount[i] = 1.0;
        m_dRatioFactor[i] = 1.0;
    }
    // Identity map: channel 5 maps to 5 until something rewrites the entry.
    for (int i = 0; i < kMappedChannels; ++i)
        m_nChannelMap[i] = i;
}

// Defined here because the header only forward-declares CXData and CEvent, and destroying their
// unique_ptr members needs the complete types.
CBaseDrvr::~CBaseDrvr() = default;

void CBaseDrvr::SetCaptureRequest(int mode, int target)
{
    {
        // The inner block releases the lock before the event is set, so a woken thread does not
        // immediately block on it.
        std::lock_guard<std::mutex> held(m_captureLock);
        m_nCaptureMode = mode;
        m_nCaptureTarget = target;
    }
    // The base constructor creates no event; without one the request is only stored and nobody is
    // woken.
    if (m_hResetCaptureModeEvent)
        m_hResetCaptureModeEvent->SetEvent();
    // Only mode 2 counts as capturing; mode 0, like any other value, clears the flag.
    m_bDataCapture = mode == 2 ? 1 : 0;
}

int CBaseDrvr::NotSupported(const char* operation) const
{
    CLogFile::GetLogFile().Print(LogLevel::Trace, "%s: not supported by this driver\n", operation);
    return 0;
}

int CBaseDrvr::SaveSettings()
{
    return NotSupported("SaveSettings");
}

int CBaseDrvr::LoadSettings()
{
    return NotSupported("LoadSettings");
}

// A driver without settings of its own has nothing to write or read: that is no failure.
int CBaseDrvr::SaveSettings(CProfileFile& /*profile*/)
{
    return 1;
}

int CBaseDrvr::LoadSettings(const CProfileFile& /*profile*/)
{
    return 1;
}

int CBaseDrvr::ProgramAcqInfo(CAcqSet* /*pAcqSet*/)
{
    return NotSupported("ProgramAcqInfo");
}

int CBaseDrvr::IsConnectionActive()
{
    return m_bConnectionActive;
}

int CBaseDrvr::IsAcqMode()
{
    return m_bAcqMode;
}

int CBaseDrvr::IsDataCapture()
{
    return m_bDataCapture;
}

int CBaseDrvr::StartQZ()
{
    return NotSupported("StartQZ");
}

int CBaseDrvr::StopQZ()
{
    return NotSupported("StopQZ");
}

int CBaseDrvr::ResetQZ()
{
    return NotSupported("ResetQZ");
}

std::string CBaseDrvr::GetVersionQZ()
{
    return "NO DRVR";
}

std::string CBaseDrvr::GetDescription()
{
    return m_strDescription;
}

std::string CBaseDrvr::GetDetails()
{
    return m_strDetails;
}

int CBaseDrvr::StartAcq()
{
    return NotSupported("StartAcq");
}

int CBaseDrvr::StopAcq()
{
    return NotSupported("StopAcq");
}

int CBaseDrvr::StartAcqDataCapture(int /*nTarget*/)
{
    return NotSupported("StartAcqDataCapture");
}

int CBaseDrvr::StopAcqDataCapture()
{
    return NotSupported("StopAcqDataCapture");
}

int CBaseDrvr::OpenSolenoid()
{
    return NotSupported("OpenSolenoid");
}

int CBaseDrvr::CloseSolenoid()
{
    return NotSupported("CloseSolenoid");
}

int CBaseDrvr::OpenRelay()
{
    return NotSupported("OpenRelay");
}

int CBaseDrvr::CloseRelay()
{
    return NotSupported("CloseRelay");
}

int CBaseDrvr::ZeroHardware()
{
    return NotSupported("ZeroHardware");
}

int CBaseDrvr::GetBattVAndTemp(double& dBattVolts, double& dTemperature, int /*nKind*/, int /*nDurationMs*/)
{
    // No reading is no value: callers never see what the variables held before.
    dBattVolts = 0.0;
    dTemperature = 0.0;
    return NotSupported("GetBattVAndTemp");
}

double CBaseDrvr::GetVoltsPerCount(int nChannel)
{
    // The upper bound is the instrument's channel count, which must stay within the 64 table
    // slots. With a count of 8, channel 7 reads its entry and channel 8 gives 0.0.
    return IsChannelInRange(nChannel) ? m_dVoltsPerCount[nChannel] : 0.0;
}

double CBaseDrvr::GetRatioFactor(int nChannel)
{
    return IsChannelInRange(nChannel) ? m_dRatioFactor[nChannel] : 0.0;
}

void CBaseDrvr::SetVoltsPerCount(int nChannel, double dValue)
{
    // An out-of-range channel is ignored without a log entry, so a value set before the channel
    // count is known is lost.
    if (IsChannelInRange(nChannel))
        m_dVoltsPerCount[nChannel] = dValue;
}

void CBaseDrvr::SetRatioFactor(int nChannel, double dValue)
{
    if (IsChannelInRange(nChannel))
        m_dRatioFactor[nChannel] = dValue;
}

double CBaseDrvr::GetGain(int nChannel)
{
    // Out of range gives 1.0 here, not 0.0 as for the other two tables, so multiplying by the
    // result changes nothing.
    return IsChannelInRange(nChannel) ? m_dGain[nChannel] : 1.0;
}

void CBaseDrvr::SetGain(int nChannel, double dValue)
{
    if (IsChannelInRange(nChannel))
        m_dGain[nChannel] = dValue;
}

int CBaseDrvr::GetAutoOffMinutes()
{
    return m_nAutoOffMinutes;
}

int CBaseDrvr::WaitForThreadCreateSignal(uint32_t timeoutMs, CEvent& created)
{
    CLogFile& log = CLogFile::GetLogFile();
    uint32_t result = WaitForSingleObject(created, timeoutMs);
    int ok = 0;
    if (result == WAIT_OBJECT_0) {
        ok = 1;
    } else if (result == WAIT_TIMEOUT) {
        log.Print(LogLevel::Error, "WAIT_TIMEOUT: Thread didn't create.\n\r");
    } else {
        log.Print(LogLevel::Error, "WAIT_FAILED: Thread didn't create.\n\r");
        log.Print(LogLevel::Error, "error: WaitForSingleObject\n");
        log.Print(LogLevel::Error, "the event is not valid\n");
    }
    // Clearing the event keeps a signal from this start from satisfying the wait of the next one.
    created.ResetEvent();
    return ok;
}

int CBaseDrvr::WaitForThreadExitSignal(uint32_t timeoutMs, CEvent& exitEvent, CEvent& closed)
{
    CLogFile& log = CLogFile::GetLogFile();
    // The request must precede the wait, since the worker closes in response to it.
    exitEvent.SetEvent();
    uint32_t result = WaitForSingleObject(closed, timeoutMs);
    int ok = 0;
    if (result == WAIT_OBJECT_0) {
        ok = 1;
    } else if (result == WAIT_TIMEOUT) {
        log.Print(LogLevel::Error, "WAIT_TIMEOUT: Thread didn't exit.\n\r");
    } else {
        log.Print(LogLevel::Error, "WAIT_FAILED: Thread didn't exit.\n\r");
        log.Print(LogLevel::Error, "error: WaitForSingleObject\n");
        log.Print(LogLevel::Error, "the event is not valid\n");
    }
    // Left set, a manual-reset exit event would tell the next worker using it to quit at once.
    exitEvent.ResetEvent();
    return ok;
}
