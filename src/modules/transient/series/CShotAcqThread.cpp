/*
 * Carries one acoustic shot from the set-up of its buffers to the cut trace. The worker calls
 * SetupShotAcq and StartShotAcq; from then on the scheduler calls ProcessShotData on the
 * user-interface thread, which steps through noise, pulse wait and recording as blocks arrive. The
 * end of a shot is passed back through m_bShotEnded and the wake event, and CheckWatchdog covers a
 * shot whose samples stop coming. Buffers must be set up before the callback is registered, and
 * the acquisition must be halted before they are replaced or deleted.
 */
#include "modules/transient/series/CShotAcqThread.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "modules/transient/series/CUiThreadCall.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int32_t kAcousticChannel = 15;
constexpr int32_t kPressureChannel = 4;

void ShotDataCallback(void* argument)
{
    CShotAcqThread::ProcessShotDataCallback(static_cast<CShotAcqThread*>(argument));
}

} // namespace

CTime CShotAcqThread::ProgramTime()
{
    return CProgramClock::NowTime();
}

namespace {

// The missing value is an exact marker, so a plain comparison is enough.
bool Has(double v)
{
    return v != kMissingValue;
}

int32_t Whole(double v)
{
    return static_cast<int32_t>(v);
}

} // namespace

CShotAcqThread::CShotAcqThread(std::string abortEventName, std::string busyName, uint32_t pollMs)
    : CBkgSchedThread(std::move(abortEventName)),
      m_pReadBuffer(std::make_unique<std::array<double, kReadBlock>>()),
      m_nPollPeriod(pollMs),
      m_Busy(1, 1, busyName)
{
}

CShotAcqThread::~CShotAcqThread()
{
    // The scheduler holds a raw pointer to this object; the registration is taken back only when
    // the destructor runs on the user-interface thread.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr(); scheduler && CUiThreadCall::OnUiThread())
        scheduler->Unregister(&ShotDataCallback, this);
}

int CShotAcqThread::ProcessShotDataCallback(CShotAcqThread* thread)
{
    if (thread)
        thread->ProcessShotData();
    return 1;
}

double CShotAcqThread::GetWatchdogSeconds() const
{
    return m_dWatchdogSeconds.load();
}

bool CShotAcqThread::TakeBusy(uint32_t ms)
{
    if (!m_Busy.Lock(CTimeScale::Real(ms)))
        return false;
    // Set only once the semaphore is held, so ReleaseBusy never gives back a lock that was not
    // taken.
    m_bBusy = true;
    return true;
}

void CShotAcqThread::ReleaseBusy()
{
    // Both the worker and a stop may come here; the exchange lets just one of them unlock, so a
    // second call does nothing to the semaphore.
    if (m_bBusy.exchange(false))
        m_Busy.Unlock();
    m_dAcqStarted = -1.0;
}

int CShotAcqThread::WaitForWork(uint32_t ms)
{
    // With a stepped clock nothing blocks: both objects are only polled, the abort first, and 2
    // comes back at once when neither is set.
    if (CProgramClock::IsStepped()) {
        if (m_pAbortEvent->Lock(0))
            return 0;
        return m_WakeEvent.Lock(0) ? 1 : 2;
    }
    CSyncObject* objects[2] = {m_pAbortEvent.get(), &m_WakeEvent};
    const uint32_t r = WaitForMultipleObjects(2, objects, false, CTimeScale::Real(ms));
    // When both objects are signalled the lower index is reported, so an abort wins over a
    // wake-up.
    if (r == WAIT_OBJECT_0)
        return 0;
    return r == WAIT_OBJECT_0 + 1 ? 1 : 2;
}

bool CShotAcqThread::TakeShotEnded()
{
    // Reading the note also clears it, so one ended shot leads to one PostAcq.
    return m_bShotEnded.exchange(false);
}

bool CShotAcqThread::OnUi(const std::function<void()>& work)
{
    return CUiThreadCall::Run(work, m_bStopping);
}

void CShotAcqThread::DeleteShotData()
{
    // Points into m_pShotTest, so it must not outlive the test.
    m_pShotSet = nullptr;
    m_pShotTest.reset();
    m_pSecondarySet.reset();
}

std::unique_ptr<CSensor> CShotAcqThread::MakeShotSensor()
{
    std::unique_ptr<CSensor> sensor;
    if (CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr()) {
        sensor = sensors->CloneSelectedSensor("QF");
        if (!sensor)
            sensor = std::make_unique<CSensor>(sensors->GetGunSerialNo(), "NONE");
        // The gun is the one the sensor configuration names, also on a transducer's copy:
        // its own pulse flag is often unset or left from another gun, and the pulse search
        // and the analysis both read it.
        sensor->SetGunSerialNo(sensors->GetGunSerialNo());
        if (sensors->GetGunType() != 0)
            sensor->SetImplosionPulse();
        else
            sensor->SetExplosionPulse();
    }
    return sensor;
}

double CShotAcqThread::DefaultTraceSeconds(const CWellData* well)
{
    const double depth = well && Has(well->m_pdoDatumDepth) ? well->m_pdoDatumDepth : 10000.0;
    // 10000 ft gives about 30.03 s; 500 ft would give 1.5 s and is lifted to 2.5 s. The floor
    // applies below 832.5 ft.
    return std::max(depth / 333.0, 2.5);
}

// Resets the state machine and converts its times into sample counts at 1000 samples a second,
// then builds new buffers. It has to be finished before StartShotAcq, because ProcessShotData
// reads all of this without setting it up itself.
void CShotAcqThread::SetupShotAcq(double traceSeconds, bool withThreshold, bool withPressureSet)
{
    m_dSampleRate = kSampleRate;
    m_nStateSamples = m_nTotalSamples = 0;
    m_bSolenoidClosed = 0;
    m_nShotState = kShotNoise;
    if (CProfileMgr* profile = CProfileMgr::GetProfileMgr())
        m_dAcousticThreshold = profile->GetAcousticThreshold();

    const double rate = m_dSampleRate;
    m_nPreTrigger = Whole(kPreTriggerSeconds * rate);
    if (Has(traceSeconds)) {
        m_nTraceLength = std::max(Whole(traceSeconds * rate), Whole(2.5 * rate));
    } else {
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        m_nTraceLength = Whole(DefaultTraceSeconds(session ? session->GetWellData() : nullptr) * rate);
    }
    m_nSolenoidCloseCount = Whole(5.0 * rate);
    m_nPulseWaitLimit = Whole(20.0 * rate);
    // A 30 s trace gives (1500 + 20000 + 30000) / 1000 + 30 = 81.5 s.
    m_dWatchdogSeconds = (m_nPreTrigger + m_nPulseWaitLimit + m_nTraceLength) / rate + kWatchdogMarginSeconds;

    std::unique_ptr<CSensor> sensor = MakeShotSensor();

    DeleteShotData();
    m_pShotTest = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
    m_pShotTest->SetTestTime(ProgramTime());
    m_pShotTest->SetDescription("Pressure Transient Test");
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        m_pShotTest->SetInstrument(da->GetDriverDescription());
    if (withThreshold)
        m_pShotTest->SetThresholdValue(m_dAcousticThreshold);

    const int32_t fifteen = Whole(15.0 * rate);
    // The ring is sized for at least 15 s plus the lead-in: a 30 s trace gets 37500 + 1500 = 39000
    // samples, a 10 s trace 15000 + 1500 = 16500.
    const int32_t capacity =
        m_nTraceLength >= fifteen ? Whole(1.25 * m_nTraceLength) + m_nPreTrigger : fifteen + m_nPreTrigger;

    m_pShotSet = m_pShotTest->AddNewAcqSet("SHOT");
    m_pShotSet->SetSensor(std::move(sensor));
    CChannel* shot = m_pShotSet->AddChannel(kAcousticChannel, "ACOUSTIC", rate, 0.0, 0.0, 0.0);
    // A ring, so that the samples from before the pulse can still be fetched once the pulse is
    // found.
    shot->CreateSignalData(capacity, CXData::kDouble, CXData::kRingMode);
    shot->SetLabel("Shot");
    shot->SetSignalUnits("V");

    m_pSecondarySet = std::make_unique<CAcqSet>("SECONDARY");
    CChannel* secondary = m_pSecondarySet->AddChannel(kAcousticChannel, "ACOUSTIC", rate, 0.0, 0.0, 0.0);
    // It grows: before the pulse it takes every block until it is refilled from the ring.
    secondary->CreateSignalData(capacity, CXData::kDouble, CXData::kGrowingMode);
    secondary->SetLabel("Shot");
    secondary->SetSignalUnits("V");

    if (withPressureSet) {
        CAcqSet* pressureSet = m_pShotTest->AddNewAcqSet("PRESSURE");
        CChannel* pressure = pressureSet->AddChannel(kPressureChannel, "PRESSURE", 30.0, 0.0, 0.0, 0.0);
        CXData* data = pressure->CreateEngineeringData(100, CXData::kDouble, CXData::kGrowingMode);
        data->SetPersistent();
        pressure->SetEngUnits("psig");
    }
}

int CShotAcqThread::StartShotAcq()
{
    Log("Acq() : \n");
    bool started = false;
    const bool ran = OnUi([this, &started] {
        // Registered before the start so that the first samples already find their callback. After
        // a failed start it stays registered until the caller halts the acquisition, as PostAcq
        // does.
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Register(&ShotDataCallback, this, CSCH_Mgr::kKeyNewData);
        m_dAcqStarted = CProgramClock::Monotonic();
        CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        started = da && da->StartAcq();
        if (started) {
            SetShotStatus(3);
        } else {
            SetShotError(3);
            Log("Acq() : StartAcq failed\n");
        }
    });
    NotifyProgress();
    return ran && started ? 1 : 0;
}

void CShotAcqThread::HaltAcquisition()
{
    // The callback goes first, so no further step is scheduled for an acquisition that is being
    // stopped.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&ShotDataCallback, this);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->StopAcq();
        da->CloseSolenoid();
    }
}

void CShotAcqThread::OnWorkerExit()
{
    // Outside a stop, or without a shot, there is no acquisition to let go of here.
    if (!IsStopping() || !IsBusy())
        return;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->StopAcq();
        da->CloseSolenoid();
    }
    StopLink();
    // Set last, when the link is down, and leaves only the callback for HaltAfterStop. The
    // scheduler is not touched here, since registrations are handled on the user-interface thread.
    m_bLetGo = true;
}

void CShotAcqThread::HaltAfterStop()
{
    // The exchange also resets the note, so that the next run starts without it.
    if (!m_bLetGo.exchange(false)) {
        HaltAcquisition();
        StopLink();
        return;
    }
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&ShotDataCallback, this);
}

void CShotAcqThread::StopLink()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsConnected())
        da->StopQZ();
}

// The time is tested on the worker, but the shot is ended on the user-interface thread, where the
// state machine runs, and only after a second look. The result is also false when a stop kept that
// work from running.
bool CShotAcqThread::CheckWatchdog()
{
    const double started = m_dAcqStarted.load();
    if (started < 0.0 || CProgramClock::Monotonic() - started <= m_dWatchdogSeconds.load())
        return false;
    bool ended = false;
    OnUi([this, &ended] {
        // The state machine may have ended the shot meanwhile.
        if (m_dAcqStarted.load() < 0.0 || m_bShotEnded.load())
            return;
        std::lock_guard<std::mutex> held(m_DataLock);
        HaltAcquisition();
        SetShotError(9);
        DeleteShotData();
        m_dAcqStarted = -1.0;
        ended = true;
    });
    return ended;
}

// Takes one block of new samples through the states. The tests follow one another without else, so
// a single block can end the noise, hold the pulse and start the recording in one call.
void CShotAcqThread::ProcessShotData()
{
    // A stopped series takes no further step of its shot (the worker lets the instrument go).
    if (IsStopping())
        return;
    if (!m_bBusy.load()) {
        Log("WR:ProcessShotData: Acg mode not active but getting callback?\n");
        return;
    }
    // Once a shot has ended its sets are gone, and a late callback leaves here.
    if (!m_pSecondarySet || !m_pShotTest || !m_pShotSet)
        return;
    CChannel* shot = m_pShotSet->FindChannelById(kAcousticChannel);
    CChannel* secondary = m_pSecondarySet->FindChannelById(kAcousticChannel);
    if (!shot || !secondary || !shot->GetSignalData() || !secondary->GetSignalData())
        return;
    double* block = m_pReadBuffer->data();
    const int32_t n = shot->ReadSignal(block, kReadBlock);
    if (n <= 0)
        return;
    std::lock_guard<std::mutex> held(m_DataLock);
    CXData* kept = secondary->GetSignalData();
    kept->UpdateDoubles(block, n);
    m_nStateSamples += n;
    m_nTotalSamples += n;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();

    // After more than 1500 samples of noise the solenoid opens. The count restarts at 0, so the
    // limits below run from the opening, and this same block is already searched for the pulse.
    if (m_nShotState == kShotNoise && m_nStateSamples > m_nPreTrigger) {
        m_nShotState = kShotWaitPulse;
        m_nStateSamples = 0;
        if (da)
            (void)da->OpenSolenoid();
        Beep(1025, 100);
    }
    if (m_nShotState == kShotWaitPulse) {
        m_nPulseIndex = -1;
        // More than 20000 samples without a pulse end the shot with error 4. The return is needed
        // because the channels used below have just been deleted.
        if (m_nStateSamples > m_nPulseWaitLimit) {
            HaltAcquisition();
            SetShotError(4);
            DeleteShotData();
            m_dAcqStarted = -1.0;
            // The note is set before the event, so that the woken worker finds it.
            m_bShotEnded = true;
            m_WakeEvent.SetEvent();
            return;
        }
        // The solenoid is closed after 5000 samples even when no pulse has come yet, and the flag
        // keeps this to one time.
        if (!m_bSolenoidClosed && m_nStateSamples > m_nSolenoidCloseCount) {
            if (da)
                da->CloseSolenoid();
            m_bSolenoidClosed = 1;
        }
        // Millivolts to volts: 100 becomes 0.1. An explosion pulse may cross the threshold in
        // either direction, any other only upwards; the first crossing in the block counts.
        const double threshold = m_dAcousticThreshold / 1000.0;
        const CSensor* sensor = m_pShotSet->GetSensor();
        const bool explosion = sensor && sensor->IsExplosionPulse();
        for (int32_t i = 0; i < n; ++i) {
            if (block[i] > threshold || (explosion && block[i] < -threshold)) {
                m_nPulseIndex = i;
                break;
            }
        }
        if (m_nPulseIndex >= 0) {
            const int32_t p = m_nPulseIndex;
            SetShotStatus(4);
            NotifyProgress();
            m_nShotState = kShotPulseFound;
            // Position of the pulse since the start of the acquisition: with 5000 samples in
            // total, a block of 200 and the pulse at index 50, it is 5000 - 150 = 4850.
            const int32_t pulseAt = m_nTotalSamples - (n - p);
            CXData* ring = shot->GetSignalData();
            const int32_t capacity = ring->GetCapacity();
            // The ring's positions are in bytes; divided by the element size they count samples.
            const int32_t readAt = static_cast<int32_t>(ring->GetReadPosition() / ring->GetElementSize());
            int32_t count = 0;
            int32_t start = 0;
            if (pulseAt > m_nPreTrigger) {
                // The rest of the block plus the lead-in, 150 + 1500 = 1650 samples, counted back
                // from the read position. At read position 1000 in a ring of 39000 the start is
                // -650, which wraps to 38350.
                count = std::min(n - p + m_nPreTrigger, capacity);
                start = readAt - count;
                if (start < 0)
                    start += capacity;
            } else {
                // Everything so far: the ring has not wrapped yet.
                count = readAt;
            }
            std::vector<double> samples(static_cast<size_t>(count));
            const int32_t got = count > 0 ? ring->GetDataSection(samples.data(), start, count, false) : 0;
            // Everything kept so far is dropped, so the trace now begins with the lead-in and
            // later blocks are appended to it.
            kept->ResetPositions();
            kept->UpdateDoubles(samples.data(), got);
            // From here the state count runs from the pulse. Both counts are equal, so the next
            // test passes in this same call.
            m_nStateSamples = m_nPostPulseCount = n - p;
        }
    }
    if (m_nShotState == kShotPulseFound && m_nStateSamples >= m_nPostPulseCount) {
        if (da)
            da->CloseSolenoid();
        m_nShotState = kShotRecording;
        // A shot that already carries an error does not move on to status 5.
        if (GetShotError() == 0)
            SetShotStatus(5);
        NotifyProgress();
    }
    if (m_nShotState == kShotRecording && m_nStateSamples > m_nTraceLength) {
        m_nStateSamples = m_nTraceLength;
        // The acquisition has to stop before the ring it fills is replaced below.
        HaltAcquisition();
        // The kept trace replaces the ring: exactly the samples from 1.5 s before the pulse.
        const auto count = static_cast<int32_t>(kept->GetWritePosition() / kept->GetElementSize());
        std::vector<double> samples(static_cast<size_t>(count));
        const int32_t got = count > 0 ? kept->GetDataSection(samples.data(), 0, count, false) : 0;
        shot->CreateSignalData(got, CXData::kDouble, CXData::kFixedMode)->SetDoubles(samples.data(), 0, got);
        // Cleared before the test is given away, because the set belongs to it; HandOverTrace
        // takes over ownership.
        m_pShotSet = nullptr;
        HandOverTrace(m_pShotTest.release());
        m_pSecondarySet.reset();
        m_dAcqStarted = -1.0;
        // As with the missed pulse, the note comes before the wake-up; the worker then takes the
        // link down and finishes the entry.
        m_bShotEnded = true;
        m_WakeEvent.SetEvent();
    }
}
