#pragma once
// What the main window and its view need of the managers around them. Start-up fills it: the
// mode, well-file and data-set managers directly, the session's and the acquisition manager's
// questions and the scheduler's dispatch as functions (those managers live in the session and
// in the instrument layer, which this layer may not include). An empty function answers "no"
// (or 0, or an empty text) and does nothing.
#include "platform/gdi/CPrintJob.h"
#include "platform/ui/windows/WinDefs.h"

#include <functional>
#include <string>

class CMode_Mgr;
class CTestAnalysis;
class CToolsHost;
class CWellData;
class CWnd;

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
    std::function<bool()> closeDataSet; // asks to save first; false when the data set stays open
    std::function<bool()> closeAll;     // asks to save first; false when the files stay open
    // The save offers of closing: false when the operator chose to save and the save failed,
    // so the window and the data stay.
    std::function<bool()> promptSaveDataSet;
    std::function<bool()> promptSaveWellFile;
    // The session's well record (null when none), whether its test of the module has an
    // analysis, and that analysis (null when none).
    std::function<CWellData*()> getWellData;
    std::function<bool()> hasPrintableTest;
    std::function<CTestAnalysis*()> getAnalysis;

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

    // The background mode (4: plunger lift) and, when the plunger-lift manager exists,
    // whether it is acquiring and what closing does to that acquisition (stop the device,
    // offer to save the test, keep or drop it).
    std::function<int()> bkgndMode;
    std::function<bool()> isPlungerLiftAcquiring;
    std::function<void(CWnd* frame)> endPlungerLiftForClose;
    // The view going away in acquire mode: the background process and the instrument stop.
    std::function<void()> stopInstrument;

    // The scheduler: calls every callback registered for the key.
    std::function<void(LPARAM key)> dispatchScheduler;
    // Whether a key is one of the timer periods: only those ticks may be dropped.
    std::function<bool(LPARAM key)> isTimerKey;

    // The batch printer (null until the batch-printing manager exists) and its wizard, which
    // returns the wizard's result; begin and end mark a batch run.
    CPrintJob::Client* batchPrinter = nullptr;
    std::function<int(CWnd* parentView)> runReportSheet;
    std::function<void(bool batching)> markBatchPrinting;

    // The view is about to build Acquire Data (the program checks for the instrument).
    std::function<void()> enteringAcquireData;

    // Ends the message loop (the main window closed, an analysis child told to close). Empty: quit.
    std::function<void()> quitApplication;

    // The dialogs of the Tools menu reach the managers above the shell through it.
    CToolsHost* tools = nullptr;

    // The screen: size in pixels and bits per pixel (0 when the system does not tell). Empty:
    // the primary screen as Qt reports it.
    struct Display {
        int width = 0;
        int height = 0;
        int bits = 0;
    };
    std::function<Display()> display;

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
    [[nodiscard]] bool CloseDataSet() const { return !closeDataSet || closeDataSet(); }
    [[nodiscard]] bool CloseAll() const { return !closeAll || closeAll(); }
    bool PromptSaveDataSet() const { return !promptSaveDataSet || promptSaveDataSet(); }
    bool PromptSaveWellFile() const { return !promptSaveWellFile || promptSaveWellFile(); }
    CWellData* WellData() const { return getWellData ? getWellData() : nullptr; }
    bool HasPrintableTest() const { return hasPrintableTest && hasPrintableTest(); }
    CTestAnalysis* Analysis() const { return getAnalysis ? getAnalysis() : nullptr; }
    int BkgndMode() const { return bkgndMode ? bkgndMode() : 0; }
    bool IsTimerKey(LPARAM key) const { return isTimerKey && isTimerKey(key); }
};
