/*
 * Edits the alarm of the liquid level series: two depth limits, and for each of three ranges an
 * action and a relay setting. OnInitDialog loads the limits into bound doubles and selects the
 * combo items that match the alarm's flag word. Each combo item carries the flag bits it stands
 * for, so OnOK only has to combine the selected ones. The alarm and the analysis are written after
 * all checks have passed, so a refused OK changes neither.
 */
#include "modules/transient/dialogs/CLLTAcqAlarmDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CValidationInfo.h"
#include "modules/transient/dialogs/AlarmZonesPicture.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"
#include "modules/transient/series/CLLTMgr.h"
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/lists/CComboBox.h"

namespace {

// The flag bits of one range. Methods number the ranges from 1 to 3 and read kRanges[range - 1],
// so range 3 is the high one at index 2; a range outside 1 to 3 would read past the table.
struct RangeBits {
    int32_t enable, beep, visual, relay;
};
constexpr RangeBits kRanges[3] = {
    {CAlarm::kLowEnabled, CAlarm::kLowBeep, CAlarm::kLowVisual, CAlarm::kLowRelay},
    {CAlarm::kMidEnabled, CAlarm::kMidBeep, CAlarm::kMidVisual, CAlarm::kMidRelay},
    {CAlarm::kHighEnabled, CAlarm::kHighBeep, CAlarm::kHighVisual, CAlarm::kHighRelay},
};
// Both id lists follow the order of kRanges: low, middle, high. OnInitDialog pairs them by
// position, so a swap in one list would give a row the bits of another range.
constexpr int kActionIds[3] = {CLLTAcqAlarmDlg::IDC_ACTION_1, CLLTAcqAlarmDlg::IDC_ACTION_2,
                               CLLTAcqAlarmDlg::IDC_ACTION_3};
constexpr int kRelayIds[3] = {CLLTAcqAlarmDlg::IDC_RELAY_1, CLLTAcqAlarmDlg::IDC_RELAY_2,
                              CLLTAcqAlarmDlg::IDC_RELAY_3};

// Looked up afresh on each use and not kept, so callers must be ready for null when there is no
// manager or it has no alarm.
CAlarm* CurrentAlarm()
{
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    return mgr ? mgr->GetAlarm() : nullptr;
}

} // namespace

CLLTAcqAlarmDlg::CLLTAcqAlarmDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CLLTAcqAlarmDlg::~CLLTAcqAlarmDlg()
{
    // The test window was created with this dialog as parent, so it is closed first, while the
    // dialog is still whole. The bound controls go next, ahead of the group that holds their data
    // objects.
    m_pTestWindow.reset();
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

DialogTemplate CLLTAcqAlarmDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Alarm Settings";
    t.cx = 384;
    t.cy = 126;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {3395, K::Static, "Liquid Depth", 0, 7, 7, 60, 8},
        // The depth zones, their limits level with the limit fields and each zone with its row.
        {IDC_ZONES, K::Static, "", 0, 7, 22, 83, 64},
        {3364, K::Static, "Alarm", 0, 232, 15, 60, 8},
        {3365, K::Static, "Relay", 0, 310, 15, 40, 8},
        {3359, K::Static, "Shallow Limit:", SS_RIGHT, 95, 40, 60, 8},
        {IDC_SHALLOW, K::Edit, "", 0, 160, 38, 50, 12},
        {IDC_SHALLOW_UNIT, K::Static, "unit", 0, 214, 40, 14, 8},
        {3360, K::Static, "Deep Limit:", SS_RIGHT, 95, 61, 60, 8},
        {IDC_DEEP, K::Edit, "", 0, 160, 59, 50, 12},
        {IDC_DEEP_UNIT, K::Static, "unit", 0, 214, 61, 14, 8},
        {IDC_ACTION_1, K::ComboBox, "", CBS_DROPDOWNLIST, 232, 28, 72, 60},
        {IDC_RELAY_1, K::ComboBox, "", CBS_DROPDOWNLIST, 310, 28, 40, 40},
        {IDC_ACTION_2, K::ComboBox, "", CBS_DROPDOWNLIST, 232, 49, 72, 60},
        {IDC_RELAY_2, K::ComboBox, "", CBS_DROPDOWNLIST, 310, 49, 40, 40},
        {IDC_ACTION_3, K::ComboBox, "", CBS_DROPDOWNLIST, 232, 70, 72, 60},
        {IDC_RELAY_3, K::ComboBox, "", CBS_DROPDOWNLIST, 310, 70, 40, 40},
        {IDC_TEST_ALARM, K::PushButton, "Test Alarm...", 0, 7, 103, 60, 15},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 262, 103, 54, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 322, 103, 54, 15},
    };
    return t;
}

// Turns the flag word back into the text of a combo item. The strings must stay the same as those
// in the two fill methods, which use the result to find the item to select. The enable bit is not
// looked at: a range with neither beep nor visual reads "Ignore" even if its relay is on.
std::string CLLTAcqAlarmDlg::ActionText(int range, bool relay, const CAlarm& alarm)
{
    const RangeBits& bits = kRanges[range - 1];
    const int32_t word = alarm.GetActionFlags();
    if (relay)
        return (word & bits.relay) ? "On" : "Off";
    const bool beep = (word & bits.beep) != 0;
    const bool visual = (word & bits.visual) != 0;
    if (beep && visual)
        return "Beep and Visual";
    if (beep)
        return "Beep";
    return visual ? "Visual" : "Ignore";
}

BOOL CLLTAcqAlarmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes before the picture control is made, since that control asks for the picture by name.
    alarmzones::Register();
    m_pZones = std::make_unique<CPictureStatic>(alarmzones::kPicture);
    m_pZones->SubclassDlgItem(IDC_ZONES, this);
    // Has to come before LoadFromAlarm, which uses both data objects without testing them. Without
    // an alarm the limits keep their initial values and the combos their defaults.
    CreateDataObjects();
    const CAlarm* alarm = CurrentAlarm();
    if (alarm)
        LoadFromAlarm(*alarm);
    for (int r = 1; r <= 3; ++r) {
        FillActionCombo(kActionIds[r - 1], r, alarm);
        FillRelayCombo(kRelayIds[r - 1], r, alarm);
    }
    return TRUE;
}

void CLLTAcqAlarmDlg::CreateDataObjects()
{
    m_pGroup = CDataManager::CreateGroup(nullptr, "ALARM", "Alarm Settings");
    if (!m_pGroup)
        m_pGroup = new CGroupObject("ALARM", "Alarm Settings");
    m_pdoAlarmLow = CDataManager::CreateDataObject(m_pGroup, "m_pdoAlarmLow", "Low Alarm Value");
    m_pdoAlarmHigh = CDataManager::CreateDataObject(m_pGroup, "m_pdoAlarmHigh", "High Alarm Value");
    m_pdoAlarmLow->Bind(CDataInfo::kTypeDouble, &m_dShallow, 1, 1);
    m_pdoAlarmHigh->Bind(CDataInfo::kTypeDouble, &m_dDeep, 1, 1);
    // Both limits accept -100000 to 100000. Their order is not checked here, because it matters
    // only for some choices of ranges; OnOK tests it.
    for (CDataObject* object : {m_pdoAlarmLow, m_pdoAlarmHigh})
        object->SetRange(-100000.0, 100000.0, CValidationInfo::kLimitError);
    m_pShallowEdit = dynamic_cast<CExEdit*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoAlarmLow, IDC_SHALLOW, this, 0));
    m_pDeepEdit = dynamic_cast<CExEdit*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoAlarmHigh, IDC_DEEP, this, 0));
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoAlarmLow, IDC_SHALLOW_UNIT, this, 0);
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoAlarmHigh, IDC_DEEP_UNIT, this, 0);
    Refresh();
}

// Takes the limits together with the alarm's unit key and category, so that number and unit match.
// Both objects get the same unit, which lets OnOK compare the two limits directly.
void CLLTAcqAlarmDlg::LoadFromAlarm(const CAlarm& alarm)
{
    m_dShallow = alarm.GetLowBound();
    m_dDeep = alarm.GetHighBound();
    m_pdoAlarmLow->SetUnit(alarm.GetUnitKey(), alarm.GetUnitCategory());
    m_pdoAlarmHigh->SetUnit(alarm.GetUnitKey(), alarm.GetUnitCategory());
    Refresh();
}

void CLLTAcqAlarmDlg::FillActionCombo(int id, int range, const CAlarm* alarm)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (!combo)
        return;
    const RangeBits& bits = kRanges[range - 1];
    combo->ResetContent();
    // Every choice but "Ignore" includes the enable bit, so picking a beep or a visual also
    // switches the range on. "Beep" stands ahead of "Beep and Visual", which a search by leading
    // text from the top needs in order to find the shorter one.
    const struct {
        const char* text;
        int32_t data;
    } items[] = {{"Ignore", 0},
                 {"Beep", bits.enable | bits.beep},
                 {"Visual", bits.enable | bits.visual},
                 {"Beep and Visual", bits.enable | bits.beep | bits.visual}};
    for (const auto& item : items)
        combo->SetItemData(combo->AddString(item.text), static_cast<DWORD_PTR>(item.data));
    // "Ignore" is the choice when there is no alarm to read from.
    combo->SetCurSel(0);
    if (alarm)
        combo->SelectString(-1, ActionText(range, false, *alarm));
}

void CLLTAcqAlarmDlg::FillRelayCombo(int id, int range, const CAlarm* alarm)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (!combo)
        return;
    const RangeBits& bits = kRanges[range - 1];
    combo->ResetContent();
    // The relay also brings the enable bit. A range set to "Ignore" with its relay "On" is
    // therefore enabled, and OnOK holds it to the same limit checks.
    combo->SetItemData(combo->AddString("On"), static_cast<DWORD_PTR>(bits.enable | bits.relay));
    combo->SetItemData(combo->AddString("Off"), 0);
    combo->SetCurSel(1);
    if (alarm)
        combo->SelectString(-1, ActionText(range, true, *alarm));
}

// A missing combo or an empty selection gives 0, the same as "Ignore" or "Off", so it adds no
// bits.
int32_t CLLTAcqAlarmDlg::SelectedData(int id) const
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    const int selected = combo ? combo->GetCurSel() : -1;
    return selected < 0 ? 0 : static_cast<int32_t>(combo->GetItemData(selected));
}

void CLLTAcqAlarmDlg::OnOK()
{
    // What is typed in the limits counts; a refused number keeps the dialog open.
    for (CExEdit* edit : {m_pShallowEdit, m_pDeepEdit})
        if (edit && !edit->Commit(1, 0))
            return;
    // Built from zero and not from the alarm's old word, so a choice that was taken back also
    // loses its bits. Action and relay of one range may both carry the enable bit; combining with
    // OR makes that harmless.
    int32_t flags = 0;
    for (int r = 0; r < 3; ++r)
        flags |= SelectedData(kActionIds[r]) | SelectedData(kRelayIds[r]);
    const bool low = (flags & CAlarm::kLowEnabled) != 0;
    const bool mid = (flags & CAlarm::kMidEnabled) != 0;
    const bool high = (flags & CAlarm::kHighEnabled) != 0;
    // A limit may stay missing as long as the range beyond it is off: the shallow one is demanded
    // for the low range, the deep one for the high range.
    if (low && m_dShallow == kMissingValue) {
        AfxMessageBox(kNoShallow);
        return;
    }
    if (high && m_dDeep == kMissingValue) {
        AfxMessageBox(kNoDeep);
        return;
    }
    // The order matters when both outer ranges are on, or the middle one that lies between the
    // limits. With 900 as shallow and 500 as deep, low alone passes, while low with high is
    // refused. Equal limits pass.
    if (((low && high) || mid) && m_dShallow > m_dDeep) {
        AfxMessageBox(kBoundsReversed);
        return;
    }
    if (CAlarm* alarm = CurrentAlarm()) {
        alarm->SetLowBound(m_dShallow);
        alarm->SetHighBound(m_dDeep);
        alarm->SetActionFlags(flags);
    }
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    // The analysis keeps its own copy of the two limits, updated here along with the alarm so that
    // they agree.
    if (CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr) {
        analysis->m_dShallowBound = m_dShallow;
        analysis->m_dDeepBound = m_dDeep;
    }
    CDialog::OnOK();
}

BOOL CLLTAcqAlarmDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TEST_ALARM) {
        OnTestAlarm();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CLLTAcqAlarmDlg::OnTestAlarm()
{
    // Kept in a member because Create, unlike DoModal, returns while the window is still open.
    // Pressing the button again replaces the pointer and so destroys the earlier window.
    m_pTestWindow = std::make_unique<CLLTSysAlarmDlg>("Test Alarm", "SYSTEM ALARM:\r\n\r\n\t-Testing the alarm dialog",
                                                      CLLTSysAlarmDlg::kTest, nullptr);
    m_pTestWindow->Create(this);
}

// Needed after the bound doubles are set from code, as in LoadFromAlarm, so that the edit and unit
// controls show the new values.
void CLLTAcqAlarmDlg::Refresh()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}
