#pragma once
// The casing-pressure build-up that follows an acoustic shot: while the operator saves and
// analyses the shot, the instrument goes on sampling the casing transducer. After 8 s of
// settling and a 3 s wait, one second of samples is averaged into the first point; every later
// point follows 14 s of waiting and another averaged second, until 61 points are stored in the
// test's "PRESSURE" set. Times are counted in samples, so they follow the instrument's clock.
//
// Each stored point is posted to the main window as event 730; the last one is handled at once
// as event 731, so its receivers run before the acquisition manager ends the process. Runs on the
// user-interface thread, driven by the acquisition manager's new-data events.
#include "instrument/CBkgndAcqProcess.h"

#include <array>
#include <cstdint>
#include <string>

class CAcqSet;
class CTest;

class CPresBUBkgrndAcq : public CBkgndAcqProcess {
public:
    static constexpr const char* kAcqSetName = "BKGND_ACQSET_PRESSURE";
    static constexpr const char* kPressureSetName = "PRESSURE";
    static constexpr int32_t kPressureChannel = 4;
    static constexpr int32_t kBridgeChannel = 12;
    static constexpr int kReadMax = 1000;
    static constexpr int kSettlingSeconds = 8;
    static constexpr int kFirstWaitSeconds = 3;
    static constexpr int kLaterWaitSeconds = 14;
    // The process is complete once more than this many points are stored.
    static constexpr int kPointLimit = 60;
    // Events to the main window (message 1236, the key in lParam).
    static constexpr int32_t kKeyPointStored = 730;
    static constexpr int32_t kKeyBuildUpDone = 731;

    static constexpr const char* kBusyText =
        "NOTE\r\n\r\nCurrently acquiring pressure data in back ground.\r\n\r\nUnable to acquire new Shot Trace "
        "until pressure acquisition is terminated. ";

    CPresBUBkgrndAcq() = default;

    // Binds the process to the test; 0 when there is no test or it lacks either set.
    int Init(CTest* test);

    int ProcessData() override;
    int Begin() override { return 1; }
    int End() override;
    int IsComplete() override { return m_nPoints > kPointLimit; }
    int AskStop() override;
    std::string GetBusyText() override { return kBusyText; }

    // The stop question with the newest point (0 before the first) and its time.
    std::string StopQuestion() const;
    // 250 samples a second on the USB model, else 30.
    static int PressureRate();

    int GetPointCount() const { return m_nPoints; }
    int GetTotalSamples() const { return m_nTotal; }
    int GetSamplesSinceLast() const { return m_nSinceLast; }
    CAcqSet* GetPressureSet() const { return m_pPressureSet; }

private:
    // Adds the batch's pressures to the running second; true once it is complete.
    bool Accumulate(int rate, int wait, int count);
    void StorePoint(int rate);
    double LastPoint() const;

    CAcqSet* m_pPressureSet = nullptr;  // not owned; belongs to the test
    int m_nTotal = 0;
    int m_nPoints = 0;
    int m_nSinceLast = 0;
    double m_dSum = 0.0;
    int m_nSummed = 0;
    std::array<double, kReadMax> m_pressure{};
    std::array<double, kReadMax> m_bridge{};
};
