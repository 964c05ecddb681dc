#pragma once
// The serial instrument "Model K2": 4-byte sample frames, a two-frame difference channel, and amplifier
// zeroing.
#include "instrument/serial/CBaseModelKLDrvr.h"

class CModelLDrvr : public CBaseModelKLDrvr {
public:
    static constexpr const char* kModelName = "Model K2";

    explicit CModelLDrvr(WindowHandle hNotifyWnd = {});
    ~CModelLDrvr() override;

    int StartQZ() override;
    int ProgramAcqInfo(CAcqSet* pAcqSet) override;
    int ZeroHardware() override;
    int StartTranslateThread() override;
};
