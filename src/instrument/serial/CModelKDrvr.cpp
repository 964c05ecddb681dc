/*
 * Configures the shared serial driver for 2-byte frames and character-by-character commands. The
 * constructor fills in the limits, delays and style that the base class works from, and the
 * overrides mostly pass this model's timings and log texts to the base implementations.
 */
#include "instrument/serial/CModelKDrvr.h"

#include "framework/CLogFile.h"

CModelKDrvr::CModelKDrvr(WindowHandle hNotifyWnd) : CBaseModelKLDrvr(kModelName, std::move(hNotifyWnd))
{
    m_strDescription = "Model K1 - CommDrvr 2B";
    m_nInstrumentChannels = 16;
    static constexpr int kMap[kMappedChannels] = {0, 1, 2, 3, 10, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < kMappedChannels; ++i)
        m_nChannelMap[i] = kMap[i];
    ApplyChannelDefaults();
    m_nStartAcqDelay = 50;
    m_nStopDelay = 300;
    m_dOperatingCurrent = 0.494;
    m_dBattTooLowVolts = 9.5;
    m_dBattLowVolts = 10.0;
    m_nAutoOffMinutes = 0;
    m_dExcitationVolts = 8.0;
    m_bExcitationKnown = 0;
    // Fields not set here keep the defaults of Style, among them the pauses after each character.
    Style style;
    style.charByChar = true;
    style.prefix = "!! ";
    style.closeSolenoidLog = "ClosSelenoid:\n";
    SetStyle(style);
    CLogFile::GetLogFile().Print(LogLevel::Trace, "Model K1 Constructor\n");
}

CModelKDrvr::~CModelKDrvr()
{
    CLogFile::GetLogFile().Print(LogLevel::Trace, "Model K1 Destructor\n");
}

int CModelKDrvr::StartQZ()
{
    // Settles for 400 ms, waits 20 ms for the answer and adds no pause afterwards.
    return StartQZImpl(400, 20, 0);
}

int CModelKDrvr::StopQZ()
{
    // Both tests are needed: a port can be open without an active connection, and it must then
    // still go through the base class stop.
    if (!m_bConnectionActive && !m_comm.IsOpen())
        return 1;
    return CBaseModelKLDrvr::StopQZ();
}

int CModelKDrvr::ProgramAcqInfo(CAcqSet* pAcqSet)
{
    return ProgramAcqInfoImpl(pAcqSet, "PgmAcqInfo: \n", "!! pAcqSet == NULL\n", "!! connection not active\n", 100);
}

int CModelKDrvr::ZeroHardware()
{
    // Sends nothing and reports 0.
    return 0;
}

int CModelKDrvr::StartTranslateThread()
{
    if (StartTranslateThreadImpl(2, true))
        return 1;
    CLogFile::GetLogFile().Print(LogLevel::Error, "did not create Data Translate Thread\n");
    return 0;
}
