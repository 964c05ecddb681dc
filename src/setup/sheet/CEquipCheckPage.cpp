/*
 * Checks that the instrument answers and shows its battery voltage, temperature and estimated
 * hours. ConnectAndRefresh is the centre: it clears the display, opens the link, compares the
 * connected model with the selected one and starts one of two feeds. A K3 is polled by a window
 * timer that opens the link for a reading, while other models stream two channels that are read
 * when the scheduler reports new data. Both feeds fill m_dBattVolts and m_dBattTemp and end in
 * ShowBattery. The button handlers call StopPolling before they open a dialog, so that the dialog
 * does not compete with the feed.
 */
#include "setup/sheet/CEquipCheckPage.h"

#include "setup/sheet/CBatteryEstimate.h"
#include "setup/commcheck/CCommParamsDlg.h"
#include "setup/commcheck/CPerformDiagWnd.h"
#include "setup/troubleshoot/CTroubleShootWizard.h"
#include "setup/commcheck/CWZDCommCheckSheet.h"
#include "setup/sheet/SetupTemplates.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/ui/resources/StringTable.h"

#include <QApplication>
#include <QCursor>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kVoltChannel = 1;
constexpr int32_t kTempChannel = 2;
constexpr double kConditionsRate = 30.0;
// At 30 samples a second the ring holds about 67 seconds of data, twice what a single read of
// kReadMax takes.
constexpr int32_t kConditionsSamples = 2000;
constexpr int32_t kReadMax = 1000;

constexpr const char* kBackgroundBusy = "Back Ground Acquisition in Progress!!";
constexpr const char* kUnableStatus = "UNABLE TO CONNECT TO TARNIVO!";
constexpr const char* kUnableMessage =
    "STOP!:  UNABLE TO CONNECT TO TARNIVO!\r\nMake sure master switch is ON, and/or communication have \r\nnot "
    "failed due to cable failure or electronic problem.";
constexpr const char* kNote =
    "Note:  Display of internal battery voltage and\r\nbattery temperature, indicates that the\r\ncomputer is "
    "communicating with the\r\nTarnivo's internal electronics and\r\nsensor measurements may be acquired.";
// The wording after a recovery from a too-low voltage differs from the first note.
constexpr const char* kNoteAgain =
    "Note:  Display of internal battery voltage and\r\nbattery temperature, indicates that the\r\ncomputer is "
    "communicating with the\r\nTarnivo's interanl electronics and\r\nsensor measurements may be acquired.";
constexpr const char* kTooLow =
    "STOP!:  Battery voltage too low to acquire data, and/or\r\nmaster switch is not ON, and/or communication "
    "failed\r\ndue to cable failure or electronic problem.";
constexpr const char* kLowTime = "Warning:  LOW battery voltage\r\nplease re-charge battery\r\nbefore acquiring data.";
constexpr const char* kWrongModel = "ERROR: Incorrect driver selected.";
constexpr const char* kWrongModelQuestion =
    "The current Tarnivo selected (%s), is different\r\nthan the Tarnivo that is connected (%s).\r\n\r\nWould you "
    "like to change the current QZ selected?";

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off
// rather than written past the buffer.
std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The wait cursor while the instrument is being asked.
class WaitCursor {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore. The destructor
    // supplies it on every return path, nesting works, and copying is forbidden because a copy
    // would restore twice.
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

int BarPercent(double fraction)
{
    // Truncated toward zero, then held to the bar's range.
    const double percent = std::trunc(fraction * 100.0);
    // The negated test sends a NaN to 0 as well. The upper limit is checked before the cast,
    // because converting a value too large for int is undefined.
    if (!(percent > 0.0))
        return 0;
    return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

} // namespace

CEquipCheckPage::CEquipCheckPage(int templateId, UINT captionId)
    : CBase_Page(templateId, captionId), m_dShownTemp(kMissing)
{
    setuptemplates::Register();
    m_nHelpContextId = kHelpContext;
}

// OnDestroy comes first because it stops the feed and deletes the controls bound to the
// temperature object; only then may the group holding that object go.
CEquipCheckPage::~CEquipCheckPage()
{
    OnDestroy();
    DropConditions();
    m_pGroup.reset();
}

// Without a manager the page counts as a K3, which hides the communication check and lets
// StopPolling return once the timer is gone.
bool CEquipCheckPage::IsK3() const
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    return !da || da->GetDriverName() == CDA_Mgr::kModelK3;
}

void CEquipCheckPage::SetText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

BOOL CEquipCheckPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    m_nTimerId = kTimerId;
    m_voltBar.SubclassDlgItem(IDC_VOLT_BAR, this);
    m_timeBar.SubclassDlgItem(IDC_TIME_BAR, this);
    m_voltBar.SetRange(0, 100);
    m_timeBar.SetRange(0, 100);

    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CEquipCheckPage", "CEquipCheckPage"));
    if (m_pGroup) {
        m_pdoBatteryTemp = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoBatteryTemp", "Surface Temperature");
        if (m_pdoBatteryTemp) {
            // The control reads m_dShownTemp directly, so new temperatures are shown by setting
            // that member and calling RefreshTemperature.
            m_pdoBatteryTemp->Bind(CDataInfo::kTypeDouble, &m_dShownTemp, 1, 1);
            m_pdoBatteryTemp->SetUnit("F", "F");
            m_pdoBatteryTemp->SetFormatInfo(new CFormatInfo("%.1f"));
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoBatteryTemp, IDC_TEMPERATURE, this, 0);
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoBatteryTemp, IDC_TEMPERATURE_UNIT,
                                                this, 0);
        }
    }
    return TRUE;
}

BOOL CEquipCheckPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    m_timeBar.SetRange(0, 100);
    m_timeBar.SetPos(0);
    // Runs each time the page comes to the front, because OnKillActive ended the feed when the
    // page was left.
    ConnectAndRefresh();
    return result;
}

BOOL CEquipCheckPage::OnKillActive()
{
    StopPolling();
    return CBase_Page::OnKillActive();
}

LRESULT CEquipCheckPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every timer message triggers a poll, whatever its id, and is then passed on to the base
    // class like the others.
    if (message == WM_TIMER)
        RefreshK3();
    else if (message == WM_DESTROY)
        OnDestroy();
    return CBase_Page::WindowProc(message, wParam, lParam);
}

// Runs on WM_DESTROY and again from the destructor, so each step has to bear being repeated.
// Clearing the pointer turns later RefreshTemperature calls into no-ops.
void CEquipCheckPage::OnDestroy()
{
    StopPolling();
    CControlManager::DeleteControlsOf(this);
    m_pdoBatteryTemp = nullptr;
}

BOOL CEquipCheckPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CBase_Page::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_ADVANCED: {
        // The feed stands still while the modal dialog is open; ConnectAndRefresh then starts from
        // scratch with whatever settings are in force.
        StopPolling();
        CCommParamsDlg dlg(this);
        dlg.DoModal();
        ConnectAndRefresh();
        return TRUE;
    }
    case IDC_TROUBLE_SHOOT: OnTroubleShoot(); return TRUE;
    case IDC_COMM_CHECK: OnCommCheck(); return TRUE;
    case IDC_DIAGNOSTIC: OnDiagnostic(); return TRUE;
    default: return CBase_Page::OnCommand(wParam, lParam);
    }
}

void CEquipCheckPage::OnTroubleShoot()
{
    StopPolling();
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // If ForModel returns no wizard for the model, the page simply reconnects.
    if (auto wizard = CTroubleShootWizard::ForModel(da ? da->GetDriverName() : std::string(), this))
        wizard->DoModal();
    ConnectAndRefresh();
}

void CEquipCheckPage::OnCommCheck()
{
    CWZDCommCheckSheet wizard(this);
    StopPolling();
    ClearDisplay();
    wizard.DoModal();
    // The page reconnects only if the wizard reached the instrument. Otherwise the display stays
    // cleared and just the failure is reported.
    if (wizard.IsConnected()) {
        ConnectAndRefresh();
        return;
    }
    SetText(IDC_STATUS, StringTable::Load(IDS_CONNECTION_FAILED));
}

void CEquipCheckPage::OnDiagnostic()
{
    StopPolling();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // For a streaming model StopPolling has closed the link, so it is opened again for the
    // diagnostic window, then closed so that ConnectAndRefresh can open its own.
    if (!da || !da->StartQZ())
        return;
    CPerformDiagWnd window(da->GetDriver());
    window.DoModal();
    da->StopQZ();
    ConnectAndRefresh();
}

void CEquipCheckPage::RefreshTemperature()
{
    if (m_pdoBatteryTemp)
        CControlManager::Broadcast(m_pdoBatteryTemp, WM_DO_UPDATE, nullptr, 1);
}

void CEquipCheckPage::ClearDisplay()
{
    for (int id : {IDC_VOLTS, IDC_HOURS, IDC_MESSAGE, IDC_STATUS, IDC_VERSION})
        SetText(id, {});
    m_voltBar.SetPos(0);
    m_timeBar.SetPos(0);
    m_dShownTemp = kMissing;
    RefreshTemperature();
}

void CEquipCheckPage::EnableButtons()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const BOOL free = da && !da->IsBkgndActive();
    if (CWnd* b = GetDlgItem(IDC_COMM_CHECK))
        b->EnableWindow(free && !IsK3());
    for (int id : {IDC_TROUBLE_SHOOT, IDC_ADVANCED})
        if (CWnd* b = GetDlgItem(id))
            b->EnableWindow(free);
}

// Makes the next reading look new: a first voltage of 12.3 differs from 0 by more than the redraw
// threshold, and a missing temperature always counts as changed. A note flag of 1 means that the
// too-low message is not on show.
void CEquipCheckPage::ResetShown()
{
    m_dShownVolts = 0.0;
    m_dShownTemp = kMissing;
    m_dShownHours = 0.0;
    m_nNoteFlag = 1;
}

// Returns 1 once the selected model has answered, even if streaming then could not be started.
// Each earlier exit returns 0, including the one after the model question.
int CEquipCheckPage::ConnectAndRefresh()
{
    WaitCursor wait;
    ClearDisplay();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const bool k3 = IsK3();
    for (int id : {IDC_COMM_CHECK, IDC_COMM_CHECK_LABEL})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(k3 ? SW_HIDE : SW_SHOW);
    SetText(IDC_DESCRIPTION, da ? da->GetDriverDescription() : std::string());
    EnableButtons();
    if (!da)
        return 0;
    // A running background acquisition is using the instrument, so the page reports it and leaves
    // the link alone.
    if (da->IsBkgndRunning()) {
        SetText(IDC_STATUS, kBackgroundBusy);
        return 0;
    }
    EnableButtons();
    if (!da->StartQZ()) {
        SetText(IDC_STATUS, kUnableStatus);
        SetText(IDC_MESSAGE, kUnableMessage);
        return 0;
    }
    SetText(IDC_MESSAGE, kNote);
    SetText(IDC_VERSION, da->GetVersionQZ());

    if (!da->IsSelectedModelConnected()) {
        SetText(IDC_STATUS, kWrongModel);
        const std::string selected = da->GetDriverDescription();
        const std::string connected = da->GetConnectedModel();
        // The size is the format's length plus both names and the terminator. The two %s are
        // counted although they disappear, so the text fits however long the names are.
        std::vector<char> question(std::string(kWrongModelQuestion).size() + selected.size() + connected.size() + 1);
        std::snprintf(question.data(), question.size(), kWrongModelQuestion, selected.c_str(), connected.c_str());
        // The link is closed before the question, so it is not held while the operator decides.
        if (da->IsConnected())
            da->StopQZ();
        if (MessageBox(question.data(), {}, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            StopPolling();
            CCommParamsDlg dlg(this);
            dlg.DoModal();
            // Repeats the whole sequence with the new selection. Each further round needs another
            // Yes from the operator, so the recursion cannot run on by itself.
            ConnectAndRefresh();
        }
        return 0;
    }

    SetText(IDC_STATUS, k3 ? da->GetDetails() : std::string());
    if (k3) {
        // RefreshK3 opens the link for itself, so this one is closed first. The direct call shows
        // a reading at once instead of after the first timer period.
        if (da->IsConnected())
            da->StopQZ();
        RefreshK3();
        SetTimer(m_nTimerId, kTimerPeriodMs);
        m_bPolling = true;
        return 1;
    }

    // The order matters: the channels must exist before they are programmed and be programmed
    // before the start. The first failure skips the rest and closes the link.
    if (!BuildConditions() || !da->ProgramAcqInfo(m_pConditions.get()) || !da->StartAcq()) {
        da->StopQZ();
        return 1;
    }
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Register(&CEquipCheckPage::ConditionsCallback, this, CSCH_Mgr::kKeyNewData);
    m_bPolling = true;
    return 1;
}

bool CEquipCheckPage::BuildConditions()
{
    ResetShown();
    // The old set is released through the driver before its pointer is replaced; otherwise the
    // driver would be left pointing at destroyed channels.
    DropConditions();
    m_pConditions = std::make_unique<CAcqSet>("QZConditions");
    for (auto [id, name] : {std::pair{kVoltChannel, "BATTVOLT"}, std::pair{kTempChannel, "BATTTEMP"}}) {
        CChannel* channel = m_pConditions->AddChannel(id, name, kConditionsRate, 0.0, 0.0, 0.0);
        if (!channel) {
            // A set with only one of its channels is discarded, so ReadConditions finds either
            // both or none.
            m_pConditions.reset();
            return false;
        }
        channel->SetVoltsMode();
        channel->CreateSignalData(kConditionsSamples, CXData::kDouble, CXData::kRingMode);
    }
    return true;
}

void CEquipCheckPage::DropConditions()
{
    if (!m_pConditions)
        return;
    // The driver keeps pointers to the programmed channels until told otherwise.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pConditions.get());
    m_pConditions.reset();
}

void CEquipCheckPage::ConditionsCallback(void* page)
{
    if (page)
        static_cast<CEquipCheckPage*>(page)->ReadConditions();
}

void CEquipCheckPage::ReadConditions()
{
    if (!m_pConditions)
        return;
    CChannel* volts = m_pConditions->FindChannelById(kVoltChannel);
    CChannel* temps = m_pConditions->FindChannelById(kTempChannel);
    if (!volts || !temps)
        return;
    std::vector<double> values(kReadMax);
    const int32_t count = volts->ReadSignal(values.data(), kReadMax);
    if (count <= 0)
        return;
    // Only the newest sample counts. It is copied out here because the same buffer is used again
    // for the temperatures.
    m_dBattVolts = values[static_cast<size_t>(count - 1)];
    // At most as many temperatures are read as voltages arrived, which keeps the two channels in
    // step. If none came, the last temperature stays in use.
    const int32_t tempCount = temps->ReadSignal(values.data(), count);
    if (tempCount > 0)
        m_dBattTemp = values[static_cast<size_t>(tempCount - 1)];
    ShowBattery();
}

void CEquipCheckPage::RefreshK3()
{
    WaitCursor wait;
    // Clearing the remembered values makes ShowBattery compare with the empty state instead of the
    // last poll, so even an unchanged battery is drawn again.
    ResetShown();
    m_dBattVolts = 0.0;
    m_dBattTemp = 0.0;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->StartQZ())
        return;
    double volts = 0.0;
    double temperature = 0.0;
    if (!da->GetBattVAndTemp(volts, temperature))
        return;
    m_dBattVolts = volts;
    m_dBattTemp = temperature;
    ShowBattery();
    // Closing after the reading leaves the link free until the next timer message.
    if (da->IsConnected())
        da->StopQZ();
}

void CEquipCheckPage::ShowBattery()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const double v = m_dBattVolts;
    const double tooLow = da ? da->GetBattTooLowVolts() : 0.0;
    // Voltage is redrawn only after a change of more than 0.05 V, which keeps noise from making
    // the text flicker. The notes are looked at only then.
    if (std::fabs(m_dShownVolts - v) > 0.05) {
        m_dShownVolts = v;
        SetText(IDC_VOLTS, Format("%.2f", v));
        // The flag makes each message appear once per crossing: at or below the limit the warning
        // is written and the flag drops to 0, and above it the note returns and the flag goes back
        // to 1.
        if (m_nNoteFlag == 1 && tooLow >= v) {
            SetText(IDC_MESSAGE, kTooLow);
            m_nNoteFlag = 0;
        }
        if (m_nNoteFlag == 0 && tooLow < v) {
            SetText(IDC_MESSAGE, kNoteAgain);
            m_nNoteFlag = 1;
        }
        // The bar runs from 10 V to 14 V, so 12.5 V gives 62 percent.
        m_voltBar.SetPos(BarPercent((v - 10.0) / 4.0));
    }

    // The temperature signal is a thousandth of the kelvin value: 0.298 becomes 298 K, or 76.73
    // degrees F.
    const double kelvin = 1000.0 * m_dBattTemp;
    const double fahrenheit = kelvin * 1.8 - 459.67;
    if (m_dShownTemp == kMissing || std::fabs(m_dShownTemp - fahrenheit) > 0.1) {
        m_dShownTemp = fahrenheit;
        RefreshTemperature();
    }

    // A reading outside the curves (no temperature, a failed sensor) gives no estimate at all
    // rather than a false low-battery warning.
    const auto estimate = CBatteryEstimate::Estimate(da ? da->GetSupplyCurrent() : 0.0, v, kelvin);
    if (!estimate)
        return;
    const double r = estimate->remainingHours;
    // Hours, bar and full time change together, and only when the remaining time has moved by more
    // than 0.05 h, or three minutes.
    if (std::fabs(m_dShownHours - r) > 0.05) {
        m_dShownHours = r;
        SetText(IDC_HOURS, Format("%.1f", r));
        // The bar shows the share of a full charge, so 2.4 of 4.8 hours gives 50. The fitted curve
        // can yield zero or less, hence the test before dividing.
        m_timeBar.SetPos(estimate->fullHours > 0.0 ? BarPercent(r / estimate->fullHours) : 0);
        SetText(IDC_FULL_TIME, Format("__ %.1f", estimate->fullHours));
        // Below a quarter of an hour this warning replaces any note written above, as both use the
        // same field.
        if (r < 0.25)
            SetText(IDC_MESSAGE, kLowTime);
    }
}

void CEquipCheckPage::StopPolling()
{
    m_bPolling = false;
    if (IsWindow())
        KillTimer(kTimerId);
    // A K3 feed consists of the timer alone, with no scheduler registration or streaming
    // acquisition to undo.
    if (IsK3())
        return;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Only this page's own registration goes; other windows keep theirs.
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Unregister(&CEquipCheckPage::ConditionsCallback, this);
    // A background acquisition depends on the same link, so acquisition and link are stopped only
    // when none is active. The channel set stays allocated until BuildConditions or the destructor
    // drops it.
    if (da && da->IsConnected() && !da->IsBkgndActive()) {
        da->StopAcq();
        da->StopQZ();
    }
}
