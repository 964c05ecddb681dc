#pragma once
// The plunger-lift manager: the test being prepared, recorded or recalled, the two acquisition
// sets of a recording (the test's own "PLIFT" set, stored with the data set, and the device-side
// "PLIFT" set programmed into the instrument), the start and stop of the instrument for this
// module, and the data step that moves new samples from the instrument's channels into the
// test on every new-data event. It keeps the counters the acquisition screens show, stops and
// saves the recording by itself after eight hours, and answers whether a recording may be
// stopped when another module wants the instrument.
//
// A recording has two phases on one device start: while idle with the acquisition sheet open
// the samples flow into the test as a live preview (nothing stored); Start Acquiring starts the
// device afresh, stamps the start time and adds the test to the session's data set.
//
// One manager per program (CreatePLiftMgr at start-up). User-interface thread only: the data
// step runs from the scheduler's key 4, which the main frame dispatches on that thread.
#include "platform/sys/sync/CMutex.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CAcqSet;
class CChannel;
class CDataSet;
class CPLiftModuleAcqSheet;
class CPLiftTestAnalysis;
class CTest;
class CWnd;

class CPLiftMgr {
public:
    enum State : int { PLIFT_ACQUIRING = 0, PLIFT_IDLE = 1, PLIFT_COMPLETED = 2 };
    static constexpr int kReadBlock = 2000;  // samples moved per channel and step at most
    static constexpr int kBkgndMode = 4;
    static constexpr int kHours = 8;
    static constexpr const char* kModuleKey = "PLUNGER_LIFT";
    static constexpr const char* kStopQuestion =
        "Background Data Acquisiton In Progress.\r\n\r\nDo you want to STOP this process?";
    static constexpr const char* kDiscardQuestion =
        "The plunger lift recording has not been saved.\n\nDo you want to discard it?";
    static constexpr const char* kSaveFailedText =
        "The plunger lift recording could not be saved.\n\nIt is kept here: use Stop Acquiring to save it.";

    CPLiftMgr();
    // Reset, then the device set goes.
    virtual ~CPLiftMgr();
    CPLiftMgr(const CPLiftMgr&) = delete;
    CPLiftMgr& operator=(const CPLiftMgr&) = delete;

    static CPLiftMgr* CreatePLiftMgr();
    static void DeletePLiftMgr();
    static CPLiftMgr* GetPLiftMgr();

    // ---- the test ----
    // A fresh owned test ("PLUNGER_LIFT"/"PLIFT", "Plunger Lift"); any test held goes first.
    CTest* CreateTest();
    // A stored test (not owned); its analysis.
    CPLiftTestAnalysis* SetTest(CTest* test);
    // Deletes the test when owned; forgets it either way.
    void ReleaseTest();
    // ReleaseTest, not completed, idle, no samples.
    void Reset();
    // The data set is about to go: a test of it held here (not owned) goes with it, as Reset.
    void ForgetTestOf(const CDataSet* dataSet);
    CTest* GetTest() const { return m_pTest; }
    CPLiftTestAnalysis* GetTestAnalysis() const { return m_pTestAnalysis; }
    CAcqSet* GetTestAcqSet() const;
    CAcqSet* GetDeviceAcqSet() const { return m_pDeviceAcqSet.get(); }
    int OwnsTest() const { return m_bOwnsTest; }

    // ---- acquisition ----
    // Link, sets, zero, program, start, background mode 4, data callback. False (the device
    // stopped again) when any step fails.
    [[nodiscard]] bool StartAcquisition();
    void StopDevice();
    // Start Acquiring: a data set is opened when none is, the start time stamped, the test
    // added and the data set saved; the data set owns the test from now on.
    void BeginAcquisition();
    void SetCompleted();
    // Adds the test under "PLUNGER_LIFT" (the data set saved) and refreshes the title; true
    // when the file holds it.
    bool SaveTest();
    // True when nothing records, or the operator agreed to stop: the recording is then saved
    // and completed (a save that fails is told and keeps it).
    bool ConfirmStop();
    // Stop Acquiring and the main window's close: the device stops and the save dialog opens
    // until the recording is saved or the operator discards it. True when saved.
    bool StopAndSave(CWnd* parent);
    static int DataCallback(void* manager);
    void RegisterCallback();
    // Builds both sets; the test's new set (null without a test).
    CAcqSet* PrepareAcqSets();
    // One data step.
    void ProcessData();
    void ReadTubingSamples();
    void ReadCasingSamples();
    void ReadAcousticSamples();

    // ---- what the screens read and set ----
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    bool IsCompleted() const { return m_bCompleted != 0; }
    void SetCompletedFlag(int flag) { m_bCompleted = flag; }
    void SetOwnsTest(int flag) { m_bOwnsTest = flag; }
    bool IsDeviceRunning() const { return m_bDeviceRunning; }
    int GetSampleCount() const { return m_nSampleCount; }
    void ResetSampleCount() { m_nSampleCount = 0; }
    // Eight hours of samples at the analysis rate, truncated.
    int GetSampleLimit() const;
    void SetSheet(CPLiftModuleAcqSheet* sheet) { m_pSheet = sheet; }
    CPLiftModuleAcqSheet* GetSheet() const { return m_pSheet; }
    const double* GetTubingBuffer() const { return m_dReadBuffer[0].data(); }
    const double* GetCasingBuffer() const { return m_dReadBuffer[1].data(); }
    const double* GetAcousticBuffer() const { return m_dReadBuffer[2].data(); }
    double* GetTubingBuffer() { return m_dReadBuffer[0].data(); }
    double* GetCasingBuffer() { return m_dReadBuffer[1].data(); }
    double* GetAcousticBuffer() { return m_dReadBuffer[2].data(); }
    int GetTubingReadCount() const { return m_nTubingRead; }
    int GetCasingReadCount() const { return m_nCasingRead; }
    int GetAcousticReadCount() const { return m_nAcousticRead; }

    double m_dDeltaTime = 60.0;  // snapshot interval, s
    int m_bSnapshotDue = 0;
    int m_nSamplesSinceSnapshot = 0;
    int m_nSnapshotCount = 0;

    // The save dialog as the module opens it: IDOK saved, IDCANCEL declined, the dialog's
    // kNotSaved when the write failed. Tests replace it.
    using SaveDialog = std::function<int(CWnd* parent, CTest* test)>;
    void SetSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }

private:
    // Moves the new samples of one device channel into its row and the test channel.
    void ReadSamples(int number, bool engineering, int row, int& readCount);
    // The common count after a channel's read: a non-positive count is replaced.
    static int Combine(int count, const CChannel* channel);
    void AddTestChannels(CAcqSet& set);
    void BuildDeviceSet();
    // The recording ends and is saved without asking (the eight-hour limit, a confirmed stop).
    bool FinishRecording();

    CPLiftTestAnalysis* m_pTestAnalysis = nullptr;  // of m_pTest; not owned
    CTest* m_pTest = nullptr;                       // owned while m_bOwnsTest
    int m_bOwnsTest = 0;
    std::unique_ptr<CAcqSet> m_pDeviceAcqSet;
    std::array<std::array<double, kReadBlock>, 3> m_dReadBuffer{};
    std::array<float, kReadBlock> m_fBlock{};
    int m_bCompleted = 0;
    int m_nSampleCount = 0;
    int m_nState = PLIFT_IDLE;
    int m_nTubingRead = 0, m_nCasingRead = 0, m_nAcousticRead = 0;
    bool m_bDeviceRunning = false;
    bool m_bMadeDataSet = false;  // Start Acquiring opened the data set for this recording
    CMutex m_csLock;  // one data step, sheet refresh included
    CPLiftModuleAcqSheet* m_pSheet = nullptr;
    SaveDialog m_saveDialog;
};
