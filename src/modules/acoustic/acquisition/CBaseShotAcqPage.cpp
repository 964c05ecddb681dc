/*
 * Runs an acoustic shot from idle monitoring to a recorded trace, with m_nState as its state
 * machine. While idle, the monitor callback draws the background noise and averages the pressure.
 * FIRE builds a new test, and the shot callback then calls AcquireShot, from which a derived page
 * can call StepShot to open the solenoid, look for the pulse and record. OnShotRecorded takes over
 * at the end. Both callbacks use the same mutex and the same m_pBuffer, which OnInitDialog makes,
 * so that method has to run first.
 */
#include "modules/acoustic/acquisition/CBaseShotAcqPage.h"

#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/acoustic/graphs/CBackgroundChannelGraph.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "selection/dialogs/AcqStartBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kAcousticChannel = 15;
constexpr int32_t kExcitationChannel = 11;
constexpr int32_t kBridgeChannel = 12;
constexpr int32_t kPressureChannel = 4;
constexpr int kMonitorRing = 2000;
constexpr int kPressureAverage = 250;
// The shot graph follows the trace once, 3 s after the pulse, unless the record is this long.
constexpr int kNoRescaleRecord = 30000;

// Written as a negated greater-than so that a NaN counts as missing too, like a value at or below
// the marker.
bool IsMissing(double value) { return !(value > kMissing); }
bool IsBridgeClass(int rangeClass) { return rangeClass == 3 || rangeClass == 6; }

// Gives the monitor, shot and secondary sets the same filter, label and unit. Volts matter here:
// IsNoisy and FindPulse compare these samples with limits in volts.
void AddAcousticChannel(CAcqSet& set, const char* name, double rate, int32_t ring)
{
    CChannel* channel = set.AddChannel(kAcousticChannel, name, rate, 0.0, 0.0, 0.0);
    channel->SetFilter("HP", 1, rate, 0.8, 0.0);
    channel->SetLabel("Shot");
    channel->SetVoltsMode();
    channel->SetSignalUnits("V");
    channel->CreateSignalData(ring, CXData::kDouble, CXData::kRingMode);
}

} // namespace

namespace {
// The templates must be known before the page's base looks its own up.
int Registered(int templateId)
{
    acoustictemplates::Register();
    return templateId;
}
} // namespace

CBaseShotAcqPage::CBaseShotAcqPage() : CBase_Page(Registered(kDefaultTemplate), 0) { Construct(); }

CBaseShotAcqPage::CBaseShotAcqPage(int templateId, UINT captionId) : CBase_Page(Registered(templateId), captionId)
{
    Construct();
}

void CBaseShotAcqPage::Construct() { m_nHelpContextId = kHelpContext; }

// Takes things down in order of use: the graphs go before the sets whose channels they were given,
// the instrument lets go of each set before it is deleted, and the bound controls go before the
// group that holds their data objects.
CBaseShotAcqPage::~CBaseShotAcqPage()
{
    if (!m_bDestroyed)
        OnDestroyPage();
    m_pMonitorGraph.reset();
    m_pShotGraph.reset();
    DeleteShotTest();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->ReleaseAcqSet(m_pBackgroundSet.get());
        da->ReleaseAcqSet(m_pSecondarySet.get());
    }
    m_pBackgroundSet.reset();
    m_pSecondarySet.reset();
    m_pBkgndProcess.reset();
    CControlManager::DeleteControlsOf(this);
    m_pGroup.reset();
}

// ---- small helpers ----

void CBaseShotAcqPage::SetItemText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

void CBaseShotAcqPage::EnableItem(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

void CBaseShotAcqPage::ShowItem(int id, BOOL show)
{
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CBaseShotAcqPage::Refresh(CDataObject* object)
{
    if (object)
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

void CBaseShotAcqPage::SetInstructions(const std::string& text) { SetItemText(IDC_INSTRUCTIONS, text); }

std::string CBaseShotAcqPage::GetInstructions() const
{
    const CWnd* item = GetDlgItem(IDC_INSTRUCTIONS);
    return item ? item->GetWindowText() : std::string();
}

// Hands the test to the caller. The four raw pointers lead into the test, so the page gives them
// up together with it.
std::unique_ptr<CTest> CBaseShotAcqPage::TakeShotTest()
{
    m_pShotSet = nullptr;
    m_pBkgndPressureSet = nullptr;
    m_pPressureSet = nullptr;
    m_pShotSensor = nullptr;
    return std::move(m_pShotTest);
}

// The instrument has to release each set while the set still exists, so this comes before the
// pointer returned by TakeShotTest is dropped, which deletes the test.
void CBaseShotAcqPage::DeleteShotTest()
{
    if (!m_pShotTest)
        return;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        for (int i = 0; i < m_pShotTest->GetAcqSetCount(); ++i)
            da->ReleaseAcqSet(m_pShotTest->GetAcqSet(i));
    (void)TakeShotTest();
}

void CBaseShotAcqPage::DeleteSecondarySet()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pSecondarySet.get());
    m_pSecondarySet.reset();
}

// ---- the instruction texts ----

void CBaseShotAcqPage::ShowFirePressedText()
{
    SetInstructions("[FIRE SHOT] button was pressed\r\n\r\nPreparing to Fire PULSE\r\n");
}

void CBaseShotAcqPage::ShowPulseDetectedText()
{
    SetInstructions("Shot PULSE was Detected from Gun\r\n\r\nPlease wait while the signal is acquired.\r\n\r\n" +
                    text::Format("Acquiring Acoustic data For %.2f seconds.\r\n", m_nRecordLength / m_dSampleRate));
}

void CBaseShotAcqPage::ShowGunFiredText()
{
    SetInstructions("Automatic Gun has Been Fired, If present.\r\n\r\nPress [ABORT] button, or enter Alt-S, to stop "
                    "data acquisition.\r\n\r\n" +
                    text::Format("Waiting %.2f seconds for the detection of PULSE.", m_nPulseTimeout / m_dSampleRate));
}

void CBaseShotAcqPage::ShowShotInstructions()
{
    SetInstructions("First  - Charge the gas gun.\r\nSecond - Close the gas gun bleed valve.\r\nThird  - Open the "
                    "casing valve between the gas gun and the well.\r\nFourth - Close the casing valve to the "
                    "flowline.\r\n\r\nPressure transducer and electronics \r\nrequire 20 seconds to stabilize.\r\nFor "
                    "best pressure data, wait 20 seconds before proceeding.\r\n\r\nPress [FIRE SHOT] button, or enter "
                    "Alt-S, to Fire Acoustic Pulse.");
}

void CBaseShotAcqPage::ShowBkgndPressureText()
{
    SetInstructions("Acquiring Pressure Buildup in back ground.\r\n\r\nSystem will beep each time a pressure point "
                    "is acquired.");
}

// ---- window ----

BOOL CBaseShotAcqPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    m_bDestroyed = false;
    m_pMutex = std::make_unique<CMutex>(false, kMutexName);
    m_nState = kMonitoring;
    m_strWellState = "Producing";
    m_pBuffer = std::make_unique<double[]>(kBufferSamples);
    m_pBuffer2 = std::make_unique<double[]>(kBufferSamples);
    m_dPressure = m_dTemperature = m_dBattVolts = m_dPeakToPeak = m_dElapsed = kMissing;

    m_pMonitorGraph = std::make_unique<CBackgroundChannelGraph>();
    m_pMonitorGraph->SetWindowSeconds(30.0);
    m_pMonitorGraph->SetRange(0.0, 30.0, -0.001, 0.001);
    m_pShotGraph = std::make_unique<CBaseChannelGraph>();
    m_pShotGraph->SetRange(0.0, 30.0, -0.1, 0.1);

    m_pPressureSensor = nullptr;
    // A derived page sets this flag before it calls this method; set later, it would not change
    // the controls chosen here.
    if (m_bShowPressure) {
        CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
        CSensor* sensor = sensors ? sensors->GetSelectedSensor(CSensor_Mgr::kRoleQF) : nullptr;
        if (sensor) {
            const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
            m_bMeasuredExcitation = da ? da->UsesMeasuredExcitation() : 0;
            m_nRangeClass = sensor->GetRangeClass();
            // An uncalibrated sensor leaves m_pPressureSensor null, and that null switches off the
            // pressure channels, the pressure monitor and the build-up sets.
            if (sensor->IsCalibrated()) {
                m_pPressureSensor = sensor;
                SetItemText(IDC_SENSOR_LINE, "Pressure Transducer: " + sensor->GetSerialNumber());
            } else {
                SetItemText(IDC_SENSOR_LINE, " ERROR!: Coeficients are missing!");
            }
        } else {
            SetItemText(IDC_SENSOR_LINE, "Pressure Transducer:  NOT SELECTED");
        }
    } else {
        for (int id : {IDC_SENSOR_LINE, IDC_PRESSURE_LABEL, IDC_PRESSURE, IDC_PRESSURE_UNIT, IDC_TEMPERATURE_LABEL,
                       IDC_TEMPERATURE, IDC_TEMPERATURE_UNIT})
            ShowItem(id, FALSE);
    }
    const CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    SetItemText(IDC_GUN_LINE, "Well Gun: " + (sensors ? sensors->GetGunSerialNo() : std::string()) +
                                  (sensors && sensors->GetGunType() != 0 ? " Implosion Pulse " : " Explosion Pulse "));
    EnableItem(IDC_FIRE, FALSE);
    if (!m_bShowWellState) {
        ShowItem(IDC_WELL_STATE_LABEL, FALSE);
        ShowItem(IDC_WELL_STATE, FALSE);
    }
    // BindControls passes over null objects, so the objects have to be made first.
    CreateDataObjects();
    BindControls();
    if (CWnd* box = GetDlgItem(IDC_INSTRUCTIONS))
        if (QWidget* widget = box->GetWidget()) {
            QFont font = widget->font();
            font.setWeight(QFont::Weight(650));
            widget->setFont(font);
        }
    return TRUE;
}

void CBaseShotAcqPage::CreateDataObjects()
{
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "bkgnd", "BackGround"));
    if (!m_pGroup)
        return;
    CGroupObject* g = m_pGroup.get();
    // Binds an object to the address of a page member; the code then writes the member and calls
    // Refresh to show it. A null unit or format is left unset.
    auto make = [g](const char* name, const char* caption, int type, void* storage, const char* unit,
                    const char* format) {
        CDataObject* object = CDataManager::CreateDataObject(g, name, caption);
        if (!object)
            return object;
        object->Bind(type, storage, 1, 1);
        if (unit)
            object->SetUnit(unit, unit);
        if (format)
            object->SetFormatInfo(new CFormatInfo(format));
        return object;
    };
    m_pdoWellState = make("WELLSTATE", "Well State", CDataInfo::kTypeStr, &m_strWellState, nullptr, nullptr);
    m_pdoBatteryVolt = make("m_pdoBatteryVolt", "", CDataInfo::kTypeDouble, &m_dBattVolts, "NOUNITS", "%.1f");
    m_pdoPressure = make("m_pdoPressure", "", CDataInfo::kTypeDouble, &m_dPressure, "PSIG", "%.1f");
    m_pdoTemperature = make("m_pdoTemperature", "", CDataInfo::kTypeDouble, &m_dTemperature, "F", "%.1f");
    m_pdoPreshot = make("m_pdoPreshot", "", CDataInfo::kTypeDouble, &m_dPeakToPeak, nullptr, "%.1f");
    m_pdoElapsedTime = make("m_pdoElapsedTime", "", CDataInfo::kTypeDouble, &m_dElapsed, "SEC", nullptr);
}

void CBaseShotAcqPage::BindControls()
{
    auto bind = [this](const CRuntimeClass* cls, CDataObject* object, int id) {
        return object ? CControlManager::CreateBoundControl(cls, object, id, this, 0) : nullptr;
    };
    bind(RUNTIME_CLASS(CExEdit), m_pdoPressure, IDC_PRESSURE);
    bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoPressure, IDC_PRESSURE_UNIT);
    bind(RUNTIME_CLASS(CExEdit), m_pdoTemperature, IDC_TEMPERATURE);
    bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoTemperature, IDC_TEMPERATURE_UNIT);
    bind(RUNTIME_CLASS(CExEdit), m_pdoBatteryVolt, IDC_BATTERY);
    bind(RUNTIME_CLASS(CExEdit), m_pdoPreshot, IDC_PEAK_TO_PEAK);
    bind(RUNTIME_CLASS(CExEdit), m_pdoElapsedTime, IDC_ELAPSED);
    bind(RUNTIME_CLASS(CUnitsCtrl), m_pdoElapsedTime, IDC_ELAPSED_UNIT);
    // CAcuAcqPage recognises a producing well by the exact text Producing, so this list and that
    // test have to change together.
    if (auto* combo = dynamic_cast<CExCombo*>(bind(RUNTIME_CLASS(CExCombo), m_pdoWellState, IDC_WELL_STATE)))
        combo->SetListStrings({"Producing", "Static"});
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

BOOL CBaseShotAcqPage::OnSetActive() { return CBase_Page::OnSetActive(); }

BOOL CBaseShotAcqPage::OnKillActive()
{
    // Gives the link a moment to settle before the page goes.
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // At most ten waits of 10 ms, about 100 ms in all, and none once the link is down.
    for (int i = 0; i < 10 && da && da->IsConnected(); ++i)
        CTimeScale::Sleep(10);
    return CPropertyPage::OnKillActive();
}

LRESULT CBaseShotAcqPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_READY_TO_FIRE:
        OnReadyToFire();
        return 0;
    case WM_FIRE_OR_ABORT:
        OnFireOrAbort();
        return 0;
    case WM_DESTROY:
        if (!m_bDestroyed)
            OnDestroyPage();
        break;
    default:
        break;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CBaseShotAcqPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_FIRE && HIWORD(wParam) == BN_CLICKED) {
        // Posted, so the button's own click handling ends before the shot starts.
        PostMessage(WM_FIRE_OR_ABORT);
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

// Runs from WM_DESTROY or, if that never came, from the destructor. Unless a build-up is running,
// both callbacks are unregistered before the instrument is stopped, because they carry this page
// as a raw pointer.
void CBaseShotAcqPage::OnDestroyPage()
{
    m_bDestroyed = true;
    SetShotInProgress(false);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A build-up goes on without the page.
    if (da && da->IsBkgndActive() && da->GetBkgndMode() == CDA_Mgr::kBkgndPressureBuildUp)
        return;
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Unregister(&CBaseShotAcqPage::MonitorTimerCallback, this);
        scheduler->Unregister(&CBaseShotAcqPage::ShotTimerCallback, this);
    }
    if (da) {
        CTimeScale::Sleep(50);
        da->StopAcq();
        da->StopQZ();
    }
}

void CBaseShotAcqPage::PostReadyToFire() { PostMessage(WM_READY_TO_FIRE); }

// The order matters: StartPreShotMonitor makes a new background set, and AttachMonitorGraph then
// gives the graph a channel from it. FIRE is enabled only after both.
void CBaseShotAcqPage::OnReadyToFire()
{
    PumpMessages(200);
    StartPreShotMonitor();
    AttachMonitorGraph();
    EnableItem(IDC_FIRE, TRUE);
    if (CWnd* fire = GetDlgItem(IDC_FIRE))
        fire->SetFocus();
}

// ---- the pre-shot monitor ----

void CBaseShotAcqPage::StartPreShotMonitor()
{
    // The controls are not there yet, so the ready message is posted again and the start is tried
    // once more when it arrives.
    if (!GetWidget() || !GetDlgItem(IDC_SENSOR_LINE)) {
        PostReadyToFire();
        return;
    }
    ShowShotInstructions();
    // Has to run before the battery reading, which it would otherwise wipe, and before
    // StartOrTell, which is given the background set made in it.
    ResetShotState();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da) {
        CWaitCursor wait;
        da->ZeroHardware();
    }
    SetItemText(IDC_BATTERY_LINE, "");
    if (da) {
        double volts = 0.0;
        if (da->GetBattVolts(volts))
            m_dBattVolts = volts;
    }
    CheckBatteryVoltage();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Register(&CBaseShotAcqPage::MonitorTimerCallback, this, CSCH_Mgr::kKeyNewData);
    if (da)
        (void)acqstart::StartOrTell(*da, m_pBackgroundSet.get());
    SetItemText(IDC_FIRE, kFireText);
}

// Adds what is needed to turn a pressure signal into a pressure: the excitation when it is
// measured, the bridge for classes 3 and 6, and the pressure itself. The monitor and the build-up
// share this, each at its own rate.
void CBaseShotAcqPage::AddPressureChannels(CAcqSet& set, double rate, int32_t ring) const
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (m_bMeasuredExcitation) {
        CChannel* excitation = set.AddChannel(kExcitationChannel, "EXCITATION", rate, 0.0, 0.0, 0.0);
        excitation->SetVoltsMode();
        excitation->CreateSignalData(ring, CXData::kDouble, CXData::kRingMode);
    }
    auto ratio = [&](int32_t number, const char* name) {
        CChannel* channel = set.AddChannel(number, name, rate, 0.0, 0.0, 0.0);
        channel->CreateSignalData(ring, CXData::kDouble, CXData::kRingMode);
        // Each of these channels takes its excitation from one source: the measured channel, or a
        // fixed voltage that is 0 without an instrument manager.
        if (m_bMeasuredExcitation)
            channel->SetMeasuredExcitation(kExcitationChannel);
        else
            channel->SetExcitation(da ? da->GetExcitationVoltage() : 0.0);
    };
    if (IsBridgeClass(m_nRangeClass))
        ratio(kBridgeChannel, "BRIDGETEMP");
    ratio(kPressureChannel, "PRESSURE");
}

// Brings the page back to idle: counters, sums and readings start over, and a new background set
// replaces the old one. The monitor graph was given a channel of the old set, so
// AttachMonitorGraph has to follow.
void CBaseShotAcqPage::ResetShotState()
{
    m_nState = kMonitoring;
    m_nPhaseCounter = 0;
    m_dPressureSum = m_dTemperatureSum = 0.0;
    m_nPressureCount = 0;
    m_dWindowMax = m_dWindowMin = kMissing;
    m_nNoiseFill = 0;
    m_nNoiseSize = kNoiseWindow;
    m_dPressure = m_dTemperature = m_dBattVolts = m_dElapsed = m_dPeakToPeak = kMissing;
    m_bNoiseWarned = 0;
    m_bBatteryMessage = 1;

    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pBackgroundSet.get());
    m_pBackgroundSet = std::make_unique<CAcqSet>("BackGround");
    AddAcousticChannel(*m_pBackgroundSet, "Background Noise", kMonitorRate, kMonitorRing);
    if (m_bShowPressure && m_pPressureSensor)
        AddPressureChannels(*m_pBackgroundSet, kMonitorRate, kMonitorRing);
    const BOOL temperature = m_nRangeClass > 2 && m_nRangeClass != CDataInfo::kMissingInt;
    for (int id : {IDC_TEMPERATURE_LABEL, IDC_TEMPERATURE, IDC_TEMPERATURE_UNIT})
        EnableItem(id, temperature);
}

// m_bBatteryMessage is 1 while a low battery may still be announced and 0 while the warning is on
// the page, so the text changes only when the voltage crosses the limit. At exactly
// kLowBatteryVolts nothing changes.
void CBaseShotAcqPage::CheckBatteryVoltage()
{
    Refresh(m_pdoBatteryVolt);
    if (IsMissing(m_dBattVolts))
        return;
    if (m_bBatteryMessage && m_dBattVolts < kLowBatteryVolts) {
        SetItemText(IDC_BATTERY_LINE, kLowBatteryText);
        m_bBatteryMessage = 0;
    } else if (!m_bBatteryMessage && m_dBattVolts > kLowBatteryVolts) {
        SetItemText(IDC_BATTERY_LINE, "");
        m_bBatteryMessage = 1;
    }
}

// Judges noise by how many of the first five blocks of 50 samples leave the mean by more than
// 0.0025 V. A block can score once above and once below, so 10 is the top score and 7 is enough:
// four blocks high and three low are noisy, while five high and none low score 5 and are not. The
// extremes go back to the caller either way.
bool CBaseShotAcqPage::IsNoisy(const double* samples, int count, double& maximum, double& minimum)
{
    // maximum and minimum are not written on this path, so the caller has to set them beforehand.
    if (!samples || count <= 0)
        return false;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += samples[i];
    const double mean = sum / count;
    maximum = minimum = mean;
    constexpr int kBlock = 50;
    constexpr double kLimit = 0.0025;
    int up = 0, down = 0;
    for (int block = 0; block < 5 && (block + 1) * kBlock <= count; ++block) {
        const double* b = samples + block * kBlock;
        const double hi = *std::max_element(b, b + kBlock);
        const double lo = *std::min_element(b, b + kBlock);
        if (hi - mean > kLimit)
            ++up;
        if (mean - lo > kLimit)
            ++down;
        maximum = std::max(maximum, hi);
        minimum = std::min(minimum, lo);
    }
    return up + down > 6;
}

// One step of the monitor. A batch can hold part of a noise window or several of them, so m_noise
// and its fill count carry over from one step to the next.
void CBaseShotAcqPage::OnPreShotMonitorTimer()
{
    CChannel* noise = m_pBackgroundSet ? m_pBackgroundSet->FindChannelById(kAcousticChannel) : nullptr;
    if (!noise)
        return;
    const int n = noise->ReadSignal(m_pBuffer.get(), kBufferSamples);
    if (n <= 0)
        return;
    m_nPhaseCounter += n;
    m_dElapsed = std::trunc(m_nPhaseCounter / kMonitorRate * 100.0) / 100.0;
    if (m_pMonitorGraph)
        m_pMonitorGraph->AddData(m_pBuffer.get(), n);

    bool noisy = false;
    for (int i = 0; i < n; ++i) {
        m_noise[static_cast<size_t>(m_nNoiseFill++)] = m_pBuffer[static_cast<size_t>(i)];
        if (m_nNoiseFill >= m_nNoiseSize) {
            double maximum = 0.0, minimum = 0.0;
            if (IsNoisy(m_noise.data(), m_nNoiseFill, maximum, minimum))
                noisy = true;
            m_dWindowMax = maximum;
            m_dWindowMin = minimum;
            m_nNoiseFill = 0;
        }
    }
    // One warning for each start of the monitor; ResetShotState clears the flag. It is set before
    // the box opens, so a step that runs while the box is up does not raise a second one.
    if (noisy && !m_bNoiseWarned) {
        m_bNoiseWarned = 1;
        AfxMessageBox(kNoiseWarning, MB_ICONWARNING);
        SetFocus();
        if (CWnd* fire = GetDlgItem(IDC_FIRE))
            fire->SetFocus();
    }
    if (!IsMissing(m_dWindowMax)) {
        // Volts become millivolts with one decimal, cut and not rounded: a swing of 0.00234 V
        // gives 23.4, then 23, then 2.3.
        const double p2p = std::trunc((m_dWindowMax - m_dWindowMin) * 10000.0) / 10.0;
        if (IsMissing(m_dPeakToPeak) || std::fabs(p2p - m_dPeakToPeak) > 0.1) {
            m_dPeakToPeak = p2p;
            Refresh(m_pdoPreshot);
        }
    }
    if (m_pPressureSensor)
        MonitorPressure();
    Refresh(m_pdoElapsedTime);
}

// Averages 250 samples into one displayed pressure and carries the sums over when a batch brings
// fewer. The zero offset comes off the mean once, not off each sample.
void CBaseShotAcqPage::MonitorPressure()
{
    CChannel* pressure = m_pBackgroundSet->FindChannelById(kPressureChannel);
    if (!pressure)
        return;
    const bool bridge = IsBridgeClass(m_nRangeClass);
    CChannel* temperature = bridge ? m_pBackgroundSet->FindChannelById(kBridgeChannel) : nullptr;
    // Pressure and bridge samples are used in pairs, so no more are read than both channels have.
    // A bridge class without its bridge channel reads nothing.
    int32_t want = std::min<int32_t>(pressure->GetSignalAvailable(), kBufferSamples);
    if (bridge)
        want = temperature ? std::min(want, temperature->GetSignalAvailable()) : 0;
    if (want <= 0)
        return;
    int n = pressure->ReadSignal(m_pBuffer.get(), want);
    if (temperature)
        n = std::min(n, static_cast<int>(temperature->ReadSignal(m_pBuffer2.get(), n)));
    for (int i = 0; i < n && m_nPressureCount < kPressureAverage; ++i) {
        double t = 0.0;
        double p = 0.0;
        if (m_nRangeClass == 3)
            p = m_pPressureSensor->CalcPressureTempCompB(m_pBuffer[i], m_pBuffer2[i], t);
        else if (m_nRangeClass == 6)
            p = m_pPressureSensor->CalcPressureTempCompA(m_pBuffer[i], m_pBuffer2[i], t);
        else
            p = m_pPressureSensor->CalcPressure(m_pBuffer[i]);
        m_dPressureSum += p;
        m_dTemperatureSum += t;
        ++m_nPressureCount;
    }
    if (m_nPressureCount < kPressureAverage)
        return;
    const double average = m_dPressureSum / kPressureAverage - m_pPressureSensor->GetZeroOffset();
    // The fields are refreshed for the first average and then only for a change of more than 0.1;
    // the sums start over in either case.
    if (IsMissing(m_dPressure) || std::fabs(average - m_dPressure) > 0.1) {
        m_dPressure = average;
        const double t = m_dTemperatureSum / kPressureAverage;
        // Outside classes 3 and 6 each t is 0, so the mean is 0 and the temperature stays missing.
        if (t > 0.0)
            m_dTemperature = t;
        Refresh(m_pdoPressure);
        Refresh(m_pdoTemperature);
    }
    m_dPressureSum = m_dTemperatureSum = 0.0;
    m_nPressureCount = 0;
}

// ---- the graphs ----

void CBaseShotAcqPage::AttachMonitorGraph()
{
    CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME);
    if (!m_pMonitorGraph || !frame || !m_pBackgroundSet)
        return;
    m_pMonitorGraph->SetChannel(m_pBackgroundSet->FindChannelById(kAcousticChannel));
    m_pMonitorGraph->Create(frame);
}

void CBaseShotAcqPage::ResetMonitorGraph()
{
    if (m_pMonitorGraph)
        m_pMonitorGraph->Detach();
}

void CBaseShotAcqPage::SetupShotGraph()
{
    CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME);
    if (!m_pShotGraph || !frame || !m_pSecondarySet)
        return;
    // The record rounded up to whole seconds, the lead before the pulse and one second of margin:
    // a 20 s record with a lead of 1.5 s gives 22.5 s.
    const double seconds = std::ceil(m_nRecordLength / m_dSampleRate) + m_nPreTrigger / m_dSampleRate + 1.0;
    m_pShotGraph->SetChannel(m_pSecondarySet->FindChannelById(kAcousticChannel));
    m_pShotGraph->SetWindowSeconds(seconds);
    m_pShotGraph->SetRange(0.0, seconds, -0.1, 0.1);
    m_pShotGraph->Create(frame);
}

void CBaseShotAcqPage::ResetShotGraph()
{
    if (m_pShotGraph)
        m_pShotGraph->Detach();
}

// ---- the shot ----

int CBaseShotAcqPage::CalcRecordLength()
{
    const double rate = kShotRate;
    double depth = kDefaultDepthFt;
    bool haveDepth = false;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (const CWellData* well = session ? session->GetWellData() : nullptr) {
        // The deeper of datum and pump depth counts. A pump depth on its own is used even when it
        // is less than the default, and the default holds only when both are missing.
        if (!IsMissing(well->m_pdoDatumDepth)) {
            depth = well->m_pdoDatumDepth;
            haveDepth = true;
        }
        if (!IsMissing(well->m_pdoPumpDepth) && (!haveDepth || depth < well->m_pdoPumpDepth))
            depth = well->m_pdoPumpDepth;
    }
    // One second of record for each 333 ft of depth, but at least 2.5 s: 6660 ft gives 20 s of
    // samples, while 500 ft would give about 1.5 s and is raised to 2.5 s.
    const int length = static_cast<int>(std::trunc(depth / 333.0 * rate));
    return std::max(length, static_cast<int>(std::trunc(rate * 2.5)));
}

// Builds what one shot needs: its limits, counted in samples, the test with its shot set, the
// secondary set behind the shot graph and, with a usable transducer and m_bBuildUp, the two sets
// of the build-up. It has to run before the acquisition starts, since StartOrTell is given
// m_pShotSet.
void CBaseShotAcqPage::CreateShotTest()
{
    m_dPressureRate = CPresBUBkgrndAcq::PressureRate();
    m_dSampleRate = kShotRate;
    m_nTotalSamples = 0;
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    m_dThreshold = profile ? profile->GetAcousticThreshold() : 100.0;
    // These 1.5 s serve twice: as the wait before the solenoid opens and as the trace kept before
    // the pulse. The wait ensures that this much trace has come in by then.
    m_nPreTrigger = static_cast<int>(std::trunc(m_dSampleRate * 1.5));
    m_nRecordLength = CalcRecordLength();

    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    std::unique_ptr<CSensor> shotSensor = sensors ? sensors->CloneSelectedSensor(CSensor_Mgr::kRoleQF) : nullptr;
    // Without a selected sensor the shot set still gets one, because the gun's serial number and
    // pulse type are stored in it.
    if (!shotSensor)
        shotSensor = std::make_unique<CSensor>("NONE", "QF");
    // The gun is the one the page names: a transducer's own pulse flag is often unset or
    // left from another gun, and the pulse search and the analysis both read it.
    if (sensors) {
        shotSensor->SetGunSerialNo(sensors->GetGunSerialNo());
        if (sensors->GetGunType() != 0)
            shotSensor->SetImplosionPulse();
        else
            shotSensor->SetExplosionPulse();
    }
    // The solenoid stays open for about 5 s after it opens, or less when a pulse is found sooner.
    m_nSolenoidClose = static_cast<int>(std::trunc(m_dSampleRate * 5.0));
    m_bSolenoidClosed = 0;
    m_nPulseTimeout = static_cast<int>(std::trunc(m_dSampleRate * 120.0));
    m_nRescalePoint = m_nPulseTimeout;
    m_bRescaled = 0;
    m_nPulseIndex = -1;

    // This also clears the set pointers, so it has to come before the new sets are assigned to
    // them. An earlier test still held by the page ends here.
    DeleteShotTest();
    m_pShotTest = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
    m_pShotTest->SetDescription("Acoustic Test");
    if (const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        m_pShotTest->SetInstrument(da->GetDriverDescription());
    if (auto* analysis = dynamic_cast<CQFTestAnalysis*>(m_pShotTest->GetTestAnalysis())) {
        analysis->m_strWellState = m_strWellState;
        analysis->m_Kick.threshold = m_dThreshold;
        analysis->m_Kick.detectMethod = profile ? profile->GetAcousticMethod() : 1;
    }

    // A record under 15 s gets a ring of 15 s, a longer one 1.25 times its length, and both get
    // the lead on top: with a 1.5 s lead, 10 s gives 16.5 s and 20 s gives 26.5 s. CutTraceAtPulse
    // reads back into this ring, so it must hold at least the lead and the part of the batch after
    // the pulse.
    const int32_t ring = (m_nRecordLength < static_cast<int>(std::trunc(m_dSampleRate * 15.0))
                              ? static_cast<int32_t>(std::trunc(m_dSampleRate * 15.0))
                              : static_cast<int32_t>(std::trunc(m_nRecordLength * 1.25))) +
                         m_nPreTrigger;
    m_pShotSet = m_pShotTest->AddNewAcqSet("SHOT");
    m_pShotSet->SetSensor(std::move(shotSensor));
    // The local pointer is empty after the move, so the pointer for FindPulse is taken from the
    // set that now owns the sensor.
    m_pShotSensor = m_pShotSet->GetSensor();
    AddAcousticChannel(*m_pShotSet, "ACOUSTIC", m_dSampleRate, ring);

    DeleteSecondarySet();
    m_pSecondarySet = std::make_unique<CAcqSet>("SECONDARY");
    AddAcousticChannel(*m_pSecondarySet, "ACOUSTIC", m_dSampleRate, static_cast<int32_t>(std::trunc(m_dPressureRate * 70.0)));

    m_pBkgndPressureSet = m_pPressureSet = nullptr;
    if (m_pPressureSensor && m_bBuildUp) {
        const auto pressureRing = static_cast<int32_t>(std::trunc(m_dPressureRate * 70.0));
        m_pBkgndPressureSet = m_pShotTest->AddNewAcqSet(CPresBUBkgrndAcq::kAcqSetName);
        m_pBkgndPressureSet->SetSensor(sensors->CloneSelectedSensor(CSensor_Mgr::kRoleQF));
        AddPressureChannels(*m_pBkgndPressureSet, m_dPressureRate, pressureRing);
        m_pPressureSet = m_pShotTest->AddNewAcqSet(CPresBUBkgrndAcq::kPressureSetName);
        CChannel* points = m_pPressureSet->AddChannel(kPressureChannel, "PRESSURE", m_dPressureRate, 0.0, 0.0, 0.0);
        // This set takes pressures in psig, not a signal in volts; its buffer is made for 100
        // points.
        points->CreateEngineeringData(100, CXData::kDouble, CXData::kFixedMode)->SetPersistent();
        points->SetEngUnits("psig");
        points->SetUseEngUnits(true);
    }
}

// Returns false when the instrument did not start, with the page back in kMonitoring so that the
// button fires again. The caller picks the graph to attach by this result.
bool CBaseShotAcqPage::StartShotAcquisition()
{
    m_nState = kFirePressed;
    m_nPhaseCounter = 0;
    ShowFirePressedText();
    SetItemText(IDC_FIRE, kAbortShotText);
    CreateShotTest();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // From FIRE until the shot ends the operator stays on the page, as during a recording.
    SetShotInProgress(true);
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Register(&CBaseShotAcqPage::ShotTimerCallback, this, CSCH_Mgr::kKeyNewData);
    if (!da || acqstart::StartOrTell(*da, m_pShotSet))
        return true;
    // No shot: the page waits for FIRE again.
    StopShotAcquisition();
    m_nState = kMonitoring;
    ShowShotInstructions();
    SetItemText(IDC_FIRE, kFireText);
    return false;
}

void CBaseShotAcqPage::SetShotInProgress(bool inProgress)
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetShotInProgress(inProgress);
}

// Ends the monitor before a shot. Unlike StopShotAcquisition it leaves the solenoid and the
// shot-in-progress mark alone.
void CBaseShotAcqPage::StopAcqTimers()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopAcq();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->StopAll();
}

// The common end of a shot, whether it was recorded, aborted, timed out or did not start. It sends
// the close command to the solenoid in each case, also when an earlier step has closed it.
void CBaseShotAcqPage::StopShotAcquisition()
{
    SetShotInProgress(false);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->StopAcq();
        da->CloseSolenoid();
    }
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->StopAll();
}

// One button whose meaning follows the state: it fires while monitoring, ends a running build-up,
// and aborts in the other phases. The last two lead back to monitoring; an aborted test stays with
// the page until the next CreateShotTest replaces it.
void CBaseShotAcqPage::OnFireOrAbort()
{
    switch (m_nState) {
    case kMonitoring:
        StopAcqTimers();
        ResetMonitorGraph();
        if (StartShotAcquisition())
            SetupShotGraph();
        else
            AttachMonitorGraph();
        return;
    case kBuildUpRunning:
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->StopBkgnd();
        break;
    default:
        StopShotAcquisition();
        break;
    }
    ResetShotGraph();
    StartPreShotMonitor();
    AttachMonitorGraph();
}

void CBaseShotAcqPage::RunShotStep()
{
    if (!m_pMutex)
        return;
    // The monitor step takes the same mutex, so the two cannot use m_pBuffer at once from
    // different threads. If the lock is not had within kMutexWaitMs the step is skipped before
    // anything is read.
    CSingleLock lock(*m_pMutex, kMutexWaitMs);
    if (lock)
        AcquireShot();
}

void CBaseShotAcqPage::RunMonitorStep()
{
    if (!m_pMutex)
        return;
    CSingleLock lock(*m_pMutex, kMutexWaitMs);
    if (lock)
        OnPreShotMonitorTimer();
}

void CBaseShotAcqPage::ShotTimerCallback(void* page) { static_cast<CBaseShotAcqPage*>(page)->RunShotStep(); }

void CBaseShotAcqPage::MonitorTimerCallback(void* page) { static_cast<CBaseShotAcqPage*>(page)->RunMonitorStep(); }

const char* CBaseShotAcqPage::NoPulseFormat() const
{
    return "SHOT PULSE Was Not Detected!\n\nWaited %.2f seconds for the detection of PULSE.";
}

// Returns the index of the first sample beyond the threshold, or -1. The setting is in millivolts
// and the samples are in volts, so 100 becomes 0.1. With an implosion gun only positive samples
// count; with an explosion gun, or no sensor, both signs do.
int CBaseShotAcqPage::FindPulse(const double* samples, int count) const
{
    const double threshold = m_dThreshold / 1000.0;
    const bool explosion = !m_pShotSensor || m_pShotSensor->IsExplosionPulse();
    for (int i = 0; i < count; ++i) {
        const double v = samples[i];
        if (v > threshold || (explosion && v < -threshold))
            return i;
    }
    return -1;
}

// Rebuilds the displayed trace so that it begins m_nPreTrigger samples before the pulse. The
// argument counts from the pulse to the end of the batch just read: with 100 samples read and the
// pulse at index 40 it is 60, and going back 60 plus the lead from the read position lands one
// lead before the pulse.
void CBaseShotAcqPage::CutTraceAtPulse(int after)
{
    CChannel* shot = m_pShotSet->FindChannelById(kAcousticChannel);
    CXData* ring = shot ? shot->GetSignalData() : nullptr;
    CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr;
    if (!ring || !secondary || !secondary->GetSignalData())
        return;
    // The samples before the pulse are still in the ring behind its read position.
    const int64_t position = ring->GetReadPosition() / static_cast<int64_t>(sizeof(double));
    const int64_t capacity = ring->GetCapacity();
    const int length = after + m_nPreTrigger;
    int64_t start = position - length;
    // A start before the ring's beginning wraps round to its end. If it is still negative, the
    // wanted length exceeds the ring and nothing is copied.
    if (start < 0)
        start += capacity;
    std::vector<double> cut(static_cast<size_t>(length));
    const int got = start >= 0 ? ring->GetDataSection(cut.data(), static_cast<int32_t>(start), length, false) : 0;
    CXData* display = secondary->GetSignalData();
    display->SetBufferSize(0);
    display->UpdateDoubles(cut.data(), got);
    if (m_pShotGraph) {
        m_pShotGraph->ResetData();
        m_pShotGraph->AddData(cut.data(), got);
    }
}

// Handles one batch of samples and moves the state from kFirePressed through kWaitingForPulse and
// kPulseDetected to kRecording. m_nPhaseCounter starts over when the solenoid opens, and at the
// pulse it is set to the samples since the pulse, so each limit is measured from its own event.
void CBaseShotAcqPage::StepShot()
{
    CChannel* shot = m_pShotSet ? m_pShotSet->FindChannelById(kAcousticChannel) : nullptr;
    if (!shot)
        return;
    double* samples = m_pBuffer.get();
    const int n = shot->ReadSignal(samples, kBufferSamples);
    if (n <= 0)
        return;
    if (CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr)
        if (CXData* buffer = secondary->GetSignalData())
            buffer->UpdateDoubles(samples, n);
    if (m_pShotGraph)
        m_pShotGraph->AddData(samples, n);
    m_nPhaseCounter += n;
    m_nTotalSamples += n;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();

    if (m_nState == kFirePressed) {
        if (m_nPhaseCounter > m_nPreTrigger) {
            m_nState = kWaitingForPulse;
            m_nPhaseCounter = 0;
            if (da)
                (void)da->OpenSolenoid();
            Beep(1025, 100);
            ShowGunFiredText();
        }
    } else if (m_nState == kWaitingForPulse) {
        // This batch came after the solenoid opened (the batch that opened it came before).
        if (m_nPhaseCounter > m_nPulseTimeout) {
            // The timeout is tested before the pulse search, so the batch that passes the limit is
            // not searched. BackToMonitor resets the counters, which is why this path returns at
            // once.
            StopShotAcquisition();
            AfxMessageBox(text::Format(NoPulseFormat(), m_nPulseTimeout / m_dSampleRate), MB_ICONWARNING);
            BackToMonitor();
            return;
        }
        if (!m_bSolenoidClosed && m_nPhaseCounter > m_nSolenoidClose) {
            if (da)
                da->CloseSolenoid();
            m_bSolenoidClosed = 1;
        }
        const int pulse = FindPulse(samples, n);
        if (pulse >= 0) {
            const int after = n - pulse;
            // Three seconds past the end of this batch, on the counter that now runs from the
            // pulse.
            m_nRescalePoint = after + static_cast<int>(std::trunc(3.0 * m_dSampleRate));
            m_nState = kPulseDetected;
            ShowPulseDetectedText();
            CutTraceAtPulse(after);
            // The cut trace begins one lead before the pulse, so the pulse has this index in it.
            m_nPulseIndex = m_nPreTrigger;
            m_nPhaseCounter = after;
            m_nAfterPulseAtDetection = after;
        }
    }

    if ((m_nState == kPulseDetected || m_nState == kRecording) && !m_bRescaled && m_nPhaseCounter > m_nRescalePoint) {
        if (m_nRecordLength < kNoRescaleRecord && m_pShotGraph) {
            m_pShotGraph->Rescale();
            ++m_nShotGraphRescales;
        }
        m_bRescaled = 1;
    }
    // kPulseDetected lasts only for the step that found the pulse: the solenoid closes and the
    // state becomes kRecording in the same call. The record length is therefore first tested with
    // the next batch.
    if (m_nState == kPulseDetected) {
        if (da)
            da->CloseSolenoid();
        m_bSolenoidClosed = 1;
        m_nState = kRecording;
    } else if (m_nState == kRecording && m_nPhaseCounter > m_nRecordLength) {
        // The last batch can run past the end; this makes the elapsed time stop at the record
        // length.
        m_nPhaseCounter = m_nRecordLength;
        StopShotAcquisition();
        // The trace has to be in the test before OnShotRecorded, where the secondary set may be
        // deleted and the test saved.
        CopyTraceToShot();
        OnShotRecorded();
    }
    m_dElapsed = std::trunc(m_nPhaseCounter / m_dSampleRate * 10.0) / 10.0;
    Refresh(m_pdoElapsedTime);
}

// The shot set holds the stream as it came in since FIRE, while the secondary set holds the trace
// cut at the pulse. Copying the second over the first makes m_nPulseIndex fit the test's own
// trace.
void CBaseShotAcqPage::CopyTraceToShot()
{
    CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr;
    CChannel* shot = m_pShotSet ? m_pShotSet->FindChannelById(kAcousticChannel) : nullptr;
    if (!secondary || !shot || !secondary->GetSignalData() || !shot->GetSignalData())
        return;
    CXData* from = secondary->GetSignalData();
    // The write position counts bytes, so 8000 stands for 1000 doubles.
    const auto count = static_cast<int32_t>(from->GetWritePosition() / static_cast<int64_t>(sizeof(double)));
    std::vector<double> trace(static_cast<size_t>(count));
    const int32_t got = from->GetDataSection(trace.data(), 0, count, false);
    CXData* to = shot->GetSignalData();
    to->SetBufferSize(0);
    to->UpdateDoubles(trace.data(), got);
}

void CBaseShotAcqPage::BackToMonitor()
{
    // Both graphs are created in the same frame, so the shot graph is detached before the monitor
    // graph is attached.
    ResetShotGraph();
    StartPreShotMonitor();
    AttachMonitorGraph();
}
