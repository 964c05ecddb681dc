#pragma once
// What the main window and its view need of the managers around them. Start-up fills it: the
// mode, well-file and data-set managers directly, the session's and the acquisition manager's
// questions and the scheduler's dispatch as functions (those managers live in the session and
// in the instrument layer, which this layer may not include). An empty function answers "no"
// (or 0, or an empty text) and does nothing.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <string>

class CMode_Mgr;

struct FrameServices {
    CMode_Mgr* modes = nullptr;

    // CBWF_Mgr::IsOpen and CDataSet_Mgr::GetDataSet of the session's managers.
    std::function<bool()> isWellFileOpen;
    std::function<bool()> isDataSetOpen;

    // The session.
    std::function<bool()> hasTest;
    std::function<bool()> hasModule;
    std::function<std::string()> getModule;
    std::function<std::string(const std::string& key)> lookupValue;
    std::function<std::string()> getTitle;
    std::function<void()> updateTitle;
    std::function<void()> closeDataSet; // asks to save first
    std::function<void()> closeAll;     // asks to save first

    // The acquisition manager.
    std::function<bool()> isCapturing;
    // True when a background process holds the instrument and may not be stopped now.
    std::function<bool()> isBkgndRunning;
    std::function<double()> acqSeconds;
    // The sensor selected for the role "DYNA": 0 when none, else kSensorPresent with
    // kSensorHasSerial, kSensorHasCoefficients and kSensorIsPRT as they hold.
    std::function<int()> dynaSensor;
    static constexpr int kSensorPresent = 0x1;
    static constexpr int kSensorHasSerial = 0x2;
    static constexpr int kSensorHasCoefficients = 0x4;
    static constexpr int kSensorIsPRT = 0x8;

    // The scheduler: calls every callback registered for the key.
    std::function<void(LPARAM key)> dispatchScheduler;

    // Convenience wrappers for the optional functions.
    bool IsWellFileOpen() const { return isWellFileOpen && isWellFileOpen(); }
    bool IsDataSetOpen() const { return isDataSetOpen && isDataSetOpen(); }
    bool HasTest() const { return hasTest && hasTest(); }
    bool HasModule() const { return hasModule && hasModule(); }
    std::string Module() const { return getModule ? getModule() : std::string(); }
    std::string LookupValue(const std::string& key) const { return lookupValue ? lookupValue(key) : std::string(); }
    bool IsCapturing() const { return isCapturing && isCapturing(); }
    bool IsBkgndRunning() const { return isBkgndRunning && isBkgndRunning(); }
    double AcqSeconds() const { return acqSeconds ? acqSeconds() : 0.0; }
    int DynaSensor() const { return dynaSensor ? dynaSensor() : 0; }
    void UpdateTitle() const { if (updateTitle) updateTitle(); }
    void CloseDataSet() const { if (closeDataSet) closeDataSet(); }
    void CloseAll() const { if (closeAll) closeAll(); }
};
