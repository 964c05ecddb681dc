/*
 * Configures the shared serial driver for 4-byte frames and adds a zeroing command. No style is
 * set, so commands keep the base defaults and are not written one character at a time.
 */
#include "instrument/serial/CModelLDrvr.h"

#include "framework/CLogFile.h"

CModelLDrvr::CModelLDrvr(WindowHandle hNotifyWnd) : CBaseModelKLDrvr(kModelName, std::move(hNotifyWnd))
{
    m_strDescription = "Model K2 - CommDrvr 4B";
    m_nInstrumentChannels = 16;
    ApplyChannelDefaults();
    m_nStartAcqDelay = 50;
    m_nStopDelay = 20;
    m_dOperatingCurrent = 0.42;
    m_dBattTooLowVolts = 9.5;
    m_dBattLowVolts = 10.0;
    m_nAutoOffMinutes = 0;
    m_dExcitationVolts = 8.0;
    m_bExcitationKnown = 0;
    CLogFile::GetLogFile().Print(LogLevel::Trace, "Model K2 Constructor\n");
}

CModelLDrvr::~CModelLDrvr()
{
    CLogFile::GetLogFile().Print(LogLevel::Trace, "Model K2 Destructor\n");
}

int CModelLDrvr::StartQZ()
{
    // Settles for 300 ms, waits 700 ms for the answer and pauses another 200 ms.
    return StartQZImpl(300, 700, 200);
}

int CModelLDrvr::ProgramAcqInfo(CAcqSet* pAcqSet)
{
    return ProgramAcqInfoImpl(pAcqSet, "ProgramAcqInfo\n", "ProgramTestInfo: pAcqSet == NULL\n",
                              "ProgramTestInfo: connection not active\n", 0);
}

int CModelLDrvr::ZeroHardware()
{
    Pause(500);
    std::string reply;
    // The result says only that a reply came within the wait; its text is not examined. The second
    // pause follows even when none came.
    const int answered = SendCMD("/Q0 5000\r", reply, 2500);
    Pause(500);
    return answered;
}

int CModelLDrvr::StartTranslateThread()
{
    return StartTranslateThreadImpl(4, false);
}
