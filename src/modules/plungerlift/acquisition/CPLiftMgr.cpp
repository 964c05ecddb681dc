/*
 * Moves plunger-lift samples from the instrument into a test, using two acquisition sets:
 * ring-buffered device channels the instrument fills, and growing float channels in the test.
 * StartAcquisition builds both sets, starts the device and registers a callback; each callback
 * runs ProcessData, which appends the new samples to the test and refreshes the sheet.
 * BeginAcquisition switches the state to recording and hands the test to the session's data set. A
 * recording ends in FinishRecording or StopAndSave, and both stop the device before saving.
 * m_bOwnsTest follows the test between manager and data set and decides whether ReleaseTest
 * deletes it.
 */
#include "modules/plungerlift/acquisition/CPLiftMgr.h"

#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/LostSamples.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

#include <algorithm>
#include <cmath>

namespace {

CPLiftMgr* g_pPLiftMgr = nullptr;

// Added to the device set only when the excitation is measured; the pressure channels then refer
// to it by this number.
constexpr int kExcitationChannel = 11;
constexpr const char* kTubingRole = "PLIFTTUB";
constexpr const char* kCasingRole = "PLIFTCAS";

CSession_Mgr* Session()
{
    return CSession_Mgr::GetSession_Mgr();
}

// Each call hands the caller a clone of its own, so the test's set and the device set never share
// a sensor. The result is null without a sensor manager, so callers check before using it.
std::unique_ptr<CSensor> CloneSensor(const char* role)
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    return sensors ? sensors->CloneSelectedSensor(role) : nullptr;
}

// Calibrates a device pressure channel from its sensor: mV/V against the measured or the fixed
// excitation, the sensor's polynomial and field zero, psi, converted as it arrives.
void Calibrate(CChannel& channel, const CSensor& sensor, bool measured, double excitation)
{
    if (measured)
        channel.SetMeasuredExcitation(kExcitationChannel);
    else
        channel.SetExcitation(excitation);
    for (int i = 0; i < 3; ++i) {
        // A missing coefficient counts as 0, so that term drops out of the polynomial instead of
        // putting the missing-value marker into every pressure.
        const double c = sensor.GetCoefficient(i);
        channel.SetCoefficient(i, c == kMissingValue ? 0.0 : c);
    }
    channel.SetCalOffset(sensor.GetFieldZeroOffset());
    channel.SetEngUnits("psi");
    channel.SetUseEngUnits(true);
}

} // namespace

CPLiftMgr::CPLiftMgr()
{
    m_saveDialog = [](CWnd* parent, CTest* test) {
        CSaveAcquiredDataSetDlg dlg(parent);
        dlg.SetModuleKey(kModuleKey);
        dlg.SetTest(test);
        return static_cast<int>(dlg.DoModal());
    };
}

CPLiftMgr::~CPLiftMgr()
{
    // Order matters: Reset stops a running device first, then the instrument manager lets go of
    // the device set, and only then is the set freed.
    Reset();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pDeviceAcqSet.get());
    m_pDeviceAcqSet.reset();
}

CPLiftMgr* CPLiftMgr::CreatePLiftMgr()
{
    if (!g_pPLiftMgr) {
        g_pPLiftMgr = new CPLiftMgr;
        // The query captures nothing and looks the manager up at each call. A live preview counts
        // as acquiring too, because the device is then already filling the analysis's test.
        CPLiftTestAnalysis::SetAcquiringQuery([](const CPLiftTestAnalysis* analysis) {
            const CPLiftMgr* m = g_pPLiftMgr;
            return m && analysis && m->GetTestAnalysis() == analysis &&
                   (m->GetState() == PLIFT_ACQUIRING || m->IsDeviceRunning());
        });
    }
    return g_pPLiftMgr;
}

void CPLiftMgr::DeletePLiftMgr()
{
    // Withdrawn before the delete, because the query reads through g_pPLiftMgr, which still points
    // at the manager while its destructor runs.
    CPLiftTestAnalysis::SetAcquiringQuery(nullptr);
    delete g_pPLiftMgr;
    g_pPLiftMgr = nullptr;
}

CPLiftMgr* CPLiftMgr::GetPLiftMgr()
{
    return g_pPLiftMgr;
}

// ---- the test ----

CTest* CPLiftMgr::CreateTest()
{
    Reset();
    m_pTest = new CTest(kModuleKey, CPLiftTestAnalysis::kSubType);
    m_pTest->SetKind(CTest::kDefaultKind);
    m_pTest->SetDescription("Plunger Lift");
    m_bOwnsTest = 1;
    // Null when the test carries another kind of analysis, which is why the acquisition methods
    // check m_pTestAnalysis separately from m_pTest.
    m_pTestAnalysis = dynamic_cast<CPLiftTestAnalysis*>(m_pTest->GetTestAnalysis());
    return m_pTest;
}

CPLiftTestAnalysis* CPLiftMgr::SetTest(CTest* test)
{
    // Only the test is exchanged here: unlike CreateTest, this leaves the device, the state and
    // the counters as they are.
    ReleaseTest();
    m_pTest = test;
    m_bOwnsTest = 0;
    m_pTestAnalysis = test ? dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    return m_pTestAnalysis;
}

void CPLiftMgr::ReleaseTest()
{
    if (m_bOwnsTest)
        delete m_pTest;
    m_bOwnsTest = 0;
    m_pTest = nullptr;
    m_pTestAnalysis = nullptr;
}

void CPLiftMgr::ForgetTestOf(const CDataSet* dataSet)
{
    // A test the manager owns is left alone. For a borrowed one, Reset stops the device if it runs
    // and drops the pointers without deleting the test.
    if (m_pTest && !m_bOwnsTest && dataSet && m_pTest->GetDataSet() == dataSet)
        Reset();
}

void CPLiftMgr::Reset()
{
    // A device still filling the test's buffers is stopped before the test can go.
    if (m_bDeviceRunning)
        StopDevice();
    // Must follow StopDevice, which still writes its lost-sample record into the test's set.
    ReleaseTest();
    m_bCompleted = 0;
    m_nState = PLIFT_IDLE;
    ResetSampleCount();
}

CAcqSet* CPLiftMgr::GetTestAcqSet() const
{
    return m_pTest ? m_pTest->FindAcqSet(CPLiftTestAnalysis::kAcqSetName) : nullptr;
}

int CPLiftMgr::GetSampleLimit() const
{
    // At 30 samples/s, also the rate assumed without an analysis, this gives 30 x 3600 x 8 =
    // 864,000 samples.
    const double rate = m_pTestAnalysis ? m_pTestAnalysis->GetSampleRate() : 30.0;
    return static_cast<int>(rate * 60.0 * 60.0 * kHours);
}

// ---- acquisition ----

bool CPLiftMgr::StartAcquisition()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->StartQZ())
        return false;
    // Replaces both sets, so samples from an earlier preview are gone before the device starts and
    // the recording begins at sample 0.
    PrepareAcqSets();
    CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr();
    // Every step must succeed: a device that was not zeroed, programmed and started would
    // record nothing, or the wrong thing, for hours.
    const bool zeroed = da->ZeroHardware() != 0;
    if (scheduler)
        scheduler->StopAll();
    // Programming is skipped when zeroing failed; either failure leads to the shutdown below.
    const bool ready = zeroed && da->ProgramAcqInfo(m_pDeviceAcqSet.get()) != 0;
    m_nSampleCount = 0;
    m_nSamplesSinceSnapshot = 0;
    if (!ready || !da->StartAcq()) {
        da->StopAcqDataCapture();
        da->StopAcq();
        da->StopQZ();
        return false;
    }
    da->StartBkgnd(kBkgndMode);
    // Set only after a complete start, so Reset does not try to stop a device whose start failed.
    m_bDeviceRunning = true;
    RegisterCallback();
    return true;
}

void CPLiftMgr::StopDevice()
{
    // The scheduler stops first so that it starts no further data step while the device is being
    // shut down.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->StopAll();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->StopAcqDataCapture();
        da->StopAcq();
        // Runs after the capture has stopped, while the device set is still there to compare with
        // the test's set.
        if (CAcqSet* recorded = GetTestAcqSet())
            (void)lostsamples::Record(*da, *recorded, "Plunger-lift recording", m_pDeviceAcqSet.get());
        da->StopBkgnd();
        da->StopQZ();
    }
    m_bDeviceRunning = false;
}

void CPLiftMgr::BeginAcquisition()
{
    m_nState = PLIFT_ACQUIRING;
    if (CSession_Mgr* session = Session()) {
        // Has to be read before NewDataSet, after which a data set may exist either way.
        // StopAndSave uses it to decide what a discarded recording takes with it.
        m_bMadeDataSet = session->GetDataSet() == nullptr;
        session->NewDataSet(false);
    }
    // Stamped before AddTest, which writes the test to the file, so the stored test carries the
    // start time.
    if (m_pTest)
        m_pTest->SetSecondTime(CProgramClock::NowTime());
    if (CSession_Mgr* session = Session())
        if (m_pTest && session->GetDataSet())
            (void)session->AddTest(kModuleKey, m_pTest);
    // The data set owns the test once it holds it.
    CDataSet* dataSet = Session() ? Session()->GetDataSet() : nullptr;
    // Ownership passes only when the test really is in the session's data set. If adding failed,
    // the manager stays the owner and ReleaseTest still deletes the test.
    if (m_pTest && m_pTest->GetDataSet() == dataSet && dataSet)
        m_bOwnsTest = 0;
}

void CPLiftMgr::SetCompleted()
{
    // Only the displayed count returns to 0; the samples stay in the test. Callers set
    // m_bCompleted themselves.
    m_nState = PLIFT_COMPLETED;
    m_nSampleCount = 0;
}

bool CPLiftMgr::SaveTest()
{
    CSession_Mgr* session = Session();
    if (!session || !m_pTest)
        return false;
    session->NewDataSet(false);
    const bool saved = session->AddTest(kModuleKey, m_pTest) != 0;
    session->UpdateTitle();
    return saved;
}

bool CPLiftMgr::FinishRecording()
{
    // When the save below fails, the device is already stopped but the state stays PLIFT_ACQUIRING
    // and the ownership is unchanged, so StopAndSave can still work on the same test.
    StopDevice();
    CTimeScale::Sleep(200);
    if (!SaveTest()) {
        // The samples stay in the test, still to be saved by Stop Acquiring.
        AfxMessageBox(kSaveFailedText, MB_OK | MB_ICONEXCLAMATION);
        if (m_pSheet)
            m_pSheet->UpdateButtons();
        return false;
    }
    m_bOwnsTest = 0;
    m_bCompleted = 1;
    SetCompleted();
    if (m_pSheet)
        m_pSheet->UpdateButtons();
    return true;
}

bool CPLiftMgr::ConfirmStop()
{
    // A live preview is not worth a question, since nothing of it is stored.
    if (m_nState != PLIFT_ACQUIRING)
        return true;
    if (AfxMessageBox(kStopQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    // Stopping keeps what was recorded.
    FinishRecording();
    return true;
}

bool CPLiftMgr::StopAndSave(CWnd* parent)
{
    StopDevice();
    for (;;) {
        // Without a dialog the answer counts as a cancel and leads to the discard question.
        const int answer = m_saveDialog ? m_saveDialog(parent, m_pTest) : IDCANCEL;
        if (answer == IDOK) {
            m_bOwnsTest = 0;
            m_bCompleted = 1;
            SetCompleted();
            return true;
        }
        // Not saved: the test is the manager's again (a failed write already took it out).
        if (CSession_Mgr* session = Session()) {
            // The data set must give the test up before m_bOwnsTest is set again, or both would
            // hold themselves responsible for deleting it.
            if (CDataSet* dataSet = session->GetDataSet(); dataSet && m_pTest && m_pTest->GetDataSet() == dataSet)
                dataSet->RemoveTest(m_pTest);
            session->RemoveTest(kModuleKey);
        }
        m_bOwnsTest = 1;
        // Answering No goes round the loop and opens the save dialog again, so the only ways out
        // are a save or an explicit discard.
        if (AfxMessageBox(kDiscardQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
            break;
    }
    // The discarded test stays held and owned here until the next Reset or ReleaseTest deletes it.
    m_nState = PLIFT_IDLE;
    // Start Acquiring wrote the test into the data-set file: a discarded recording leaves
    // nothing there (nor the data set that was made for it alone).
    if (CSession_Mgr* session = Session())
        (void)session->DiscardDataSetOfRecording(m_bMadeDataSet);
    m_bMadeDataSet = false;
    return false;
}

int CPLiftMgr::DataCallback(void* manager)
{
    if (manager)
        static_cast<CPLiftMgr*>(manager)->ProcessData();
    return 1;
}

void CPLiftMgr::RegisterCallback()
{
    // The lambda drops DataCallback's int result to fit the scheduler's signature. The manager is
    // passed as a raw pointer, so the scheduler has to be stopped before the manager goes, as
    // Reset does through StopDevice.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Register([](void* manager) { DataCallback(manager); }, this, 4);
}

void CPLiftMgr::AddTestChannels(CAcqSet& set)
{
    // Needs an analysis; PrepareAcqSets calls this only when there is one.
    const double rate = m_pTestAnalysis->GetSampleRate();
    auto add = [&](int number, const char* name, const char* units) {
        CChannel* channel = set.AddChannel(number, name, rate, -1.0, -1.0, -1.0);
        channel->SetEngUnits(units);
        CXData* data = channel->CreateEngineeringData(kReadBlock, CXData::kFloat, CXData::kGrowingMode);
        if (data)
            data->SetPersistent();
    };
    if (m_pTestAnalysis->IsTubingOn())
        add(CPLiftTestAnalysis::kTubingChannel, "Tubing Pressure", "psi");
    if (m_pTestAnalysis->IsCasingOn())
        add(m_pTestAnalysis->GetCasingChannel(), "Casing Pressure", "psi");
    if (m_pTestAnalysis->IsAcousticOn())
        add(CPLiftTestAnalysis::kAcousticChannel, "Acoustic Signal", "V");
}

void CPLiftMgr::BuildDeviceSet()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // The instrument manager must let go of the old set before the assignment below destroys it.
    if (da && m_pDeviceAcqSet)
        da->ReleaseAcqSet(m_pDeviceAcqSet.get());
    m_pDeviceAcqSet = std::make_unique<CAcqSet>(CPLiftTestAnalysis::kAcqSetName);
    CAcqSet& set = *m_pDeviceAcqSet;
    set.SetSensor(CloneSensor(kTubingRole));
    set.SetSensor2(CloneSensor(kCasingRole));
    const double rate = m_pTestAnalysis ? m_pTestAnalysis->GetSampleRate() : 30.0;
    auto ring = [&](int number, const char* name) {
        CChannel* channel = set.AddChannel(number, name, rate, -1.0, -1.0, -1.0);
        channel->CreateSignalData(kReadBlock, CXData::kDouble, CXData::kRingMode);
        return channel;
    };
    const bool measured = da && da->GetDriverName() == "Model K3" && da->UsesMeasuredExcitation();
    if (measured) {
        CChannel* excitation = ring(kExcitationChannel, "EXCITATION");
        excitation->SetVoltsMode();
        if (CXData* data = excitation->GetSignalData())
            data->ExcludeFromSave();
    }
    // Without an analysis nobody can say which channels are on, so the set holds at most the
    // excitation channel.
    if (!m_pTestAnalysis)
        return;
    const double fixed = da ? da->GetExcitationVoltage() : 0.0;
    // Dereferences the sensor, so callers test it first. Calibration is set before the engineering
    // buffer is created, ahead of any sample to convert.
    auto pressure = [&](int number, const char* name, const CSensor* sensor) {
        CChannel* channel = ring(number, name);
        Calibrate(*channel, *sensor, measured, fixed);
        channel->CreateEngineeringData(kReadBlock, CXData::kDouble, CXData::kRingMode);
    };
    // A pressure without its transducer stays out of the device set (its test channel stays
    // empty).
    if (m_pTestAnalysis->IsTubingOn() && set.GetSensor())
        pressure(CPLiftTestAnalysis::kTubingChannel, "Tubing Pressure", set.GetSensor());
    if (m_pTestAnalysis->IsCasingOn() && set.GetSensor2())
        pressure(m_pTestAnalysis->GetCasingChannel(), "Casing Pressure", set.GetSensor2());
    // Gets no calibration or engineering buffer; ReadAcousticSamples takes its plain signal
    // instead.
    if (m_pTestAnalysis->IsAcousticOn())
        ring(CPLiftTestAnalysis::kAcousticChannel, "Acoustic Signal");
    // Comes last, when the pressure channels that refer to the excitation channel are all in the
    // set.
    if (measured)
        set.LinkExcitationChannels();
}

CAcqSet* CPLiftMgr::PrepareAcqSets()
{
    CAcqSet* testSet = nullptr;
    if (m_pTest && m_pTestAnalysis) {
        if (m_pTest->FindAcqSet(CPLiftTestAnalysis::kAcqSetName)) {
            m_pTest->DeleteAcqSetByName(CPLiftTestAnalysis::kAcqSetName);
            // The results were computed from the samples just deleted, so they go too, together
            // with the snapshot counters.
            m_pTestAnalysis->ClearResults();
            m_nSamplesSinceSnapshot = 0;
            m_nSampleCount = 0;
            m_bSnapshotDue = 0;
            m_bCompleted = 0;
        }
        testSet = m_pTest->AddNewAcqSet(CPLiftTestAnalysis::kAcqSetName);
        testSet->SetSensor(CloneSensor(kTubingRole));
        testSet->SetSensor2(CloneSensor(kCasingRole));
        m_nSampleCount = 0;
        AddTestChannels(*testSet);
    }
    BuildDeviceSet();
    return testSet;
}

int CPLiftMgr::Combine(int count, const CChannel* channel)
{
    if (!channel)
        return count;
    const int n = channel->GetEngineeringCount();
    // A count of 0 means no channel has been counted yet. With 500 tubing and 480 casing samples,
    // 0 becomes 500 and then 480, the length both channels have reached.
    return count <= 0 ? n : std::min(count, n);
}

void CPLiftMgr::ProcessData()
{
    bool last = false;
    {
        CSingleLock lock(m_csLock, 0xFFFFFFFF);
        if (!lock.IsLocked() || !m_pTestAnalysis)
            return;
        const int previous = m_nSampleCount;
        int count = 0;
        CAcqSet* testSet = GetTestAcqSet();
        auto channel = [testSet](int number) { return testSet ? testSet->FindChannelById(number) : nullptr; };
        // The common count is the smallest of the channels the device records; a channel
        // without a device channel (no transducer) would hold it at 0 for good.
        auto recorded = [this](int number) {
            return m_pDeviceAcqSet && m_pDeviceAcqSet->FindChannelById(number) != nullptr;
        };
        // Cleared first, so a channel that is switched off reports 0 new samples rather than those
        // of an earlier step.
        m_nTubingRead = m_nCasingRead = m_nAcousticRead = 0;
        if (m_pTestAnalysis->IsTubingOn()) {
            // Reading comes before Combine, because the count is taken from the test channel after
            // the new samples were appended.
            ReadTubingSamples();
            if (recorded(CPLiftTestAnalysis::kTubingChannel))
                count = Combine(count, channel(CPLiftTestAnalysis::kTubingChannel));
        }
        if (m_pTestAnalysis->IsCasingOn()) {
            ReadCasingSamples();
            if (recorded(m_pTestAnalysis->GetCasingChannel()))
                count = Combine(count, channel(m_pTestAnalysis->GetCasingChannel()));
        }
        if (m_pTestAnalysis->IsAcousticOn()) {
            ReadAcousticSamples();
            if (recorded(CPLiftTestAnalysis::kAcousticChannel))
                count = Combine(count, channel(CPLiftTestAnalysis::kAcousticChannel));
        }
        m_nSampleCount = count;
        m_nSamplesSinceSnapshot += count - previous;
        // At 30 samples/s and a 60 s interval a snapshot falls due once 1800 samples have come in.
        // The counter then restarts at 0, so at 1810 the extra 10 are not carried over.
        if (m_pTestAnalysis->GetSampleRate() * m_dDeltaTime <= static_cast<double>(m_nSamplesSinceSnapshot)) {
            m_nSamplesSinceSnapshot = 0;
            m_bSnapshotDue = 1;
            m_nSnapshotCount = m_nSampleCount;
        }
        // Only a recording ends at the limit; a live preview is not kept.
        last = m_nState == PLIFT_ACQUIRING && m_nSampleCount >= GetSampleLimit();
        if (!last && m_pSheet) {
            m_pSheet->UpdateRealTimeGraphs();
            m_pSheet->UpdateTimes();
            m_pSheet->UpdateButtons();
            m_pSheet->UpdateSnapshots();
        }
    }
    // Done after the lock is released, because finishing waits, saves and may open a message box.
    if (last)
        FinishRecording();
}

void CPLiftMgr::ReadSamples(int number, bool engineering, int row, int& readCount)
{
    readCount = 0;
    CChannel* device = m_pDeviceAcqSet ? m_pDeviceAcqSet->FindChannelById(number) : nullptr;
    if (!device)
        return;
    // The row keeps the block as doubles for the screens, even when the test has no matching
    // channel to store it in.
    double* buffer = m_dReadBuffer[static_cast<size_t>(row)].data();
    readCount = engineering ? device->ReadEngineering(buffer, kReadBlock) : device->ReadSignal(buffer, kReadBlock);
    if (readCount <= 0) {
        // A failed read is reported as 0, so the read counts are never negative.
        readCount = 0;
        return;
    }
    CAcqSet* testSet = GetTestAcqSet();
    CChannel* target = testSet ? testSet->FindChannelById(number) : nullptr;
    if (!target)
        return;
    for (int i = 0; i < readCount; ++i)
        m_fBlock[static_cast<size_t>(i)] = static_cast<float>(buffer[i]);
    CXData* data = target->GetEngineeringData();
    if (!data)
        data = target->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode);
    // New samples are appended at this index. When a buffer holding 100,000 samples is full and
    // 200 arrive, it grows by 50,000 + 200; below 4000 samples the step is 2000 plus the block.
    const int32_t at = data->GetElementCount();
    // Room for a whole block ahead, so eight hours grow the buffer a few dozen times rather
    // than once a step.
    if (data->GetDataPointer() && data->GetCapacity() < at + readCount)
        (void)data->GrowBufferBy(std::max(at / 2, kReadBlock) + readCount);
    data->SetFloats(m_fBlock.data(), at, readCount);
}

void CPLiftMgr::ReadTubingSamples()
{
    ReadSamples(CPLiftTestAnalysis::kTubingChannel, true, 0, m_nTubingRead);
}

void CPLiftMgr::ReadCasingSamples()
{
    // Uses row 1, and the default casing channel when no analysis names another.
    ReadSamples(m_pTestAnalysis ? m_pTestAnalysis->GetCasingChannel() : CPLiftTestAnalysis::kCasingChannel, true, 1,
                m_nCasingRead);
}

void CPLiftMgr::ReadAcousticSamples()
{
    // Passing false reads the signal itself, as this channel has no pressure conversion;
    // AddTestChannels labels the stored values in volts.
    ReadSamples(CPLiftTestAnalysis::kAcousticChannel, false, 2, m_nAcousticRead);
}
