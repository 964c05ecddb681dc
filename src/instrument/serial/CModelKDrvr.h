#pragma once
// The serial instrument "Model K1": 2-byte sample frames, a two-frame counter or difference channel, and
// commands written one character at a time for the switches, start, halt and stop.
#include "instrument/serial/CBaseModelKLDrvr.h"

class CModelKDrvr : public CBaseModelKLDrvr {
public:
    static constexpr const char* kModelName = "Model K1";

    explicit CModelKDrvr(WindowHandle hNotifyWnd = {});
    ~CModelKDrvr() override;

    int StartQZ() override;
    int StopQZ() override;
    int ProgramAcqInfo(CAcqSet* pAcqSet) override;
    int ZeroHardware() override;
    int StartTranslateThread() override;
};
