/*
 * Edits one channel's conversion figures on private copies and can measure a zero offset live.
 * OnInitDialog reads the channel into fields and ties them to edits through data objects; OnOK is
 * the one place that writes them back. The first press of the obtain button builds a small
 * acquisition set, starts it and registers a scheduler callback. Its ticks average samples into
 * the two reading fields, and a later press copies the converted one into the offset. Three flags
 * record what was started, so OK, Cancel, window destruction and the destructor can share one
 * clean-up.
 */
#include "setup/sheet/CGDAParamDlg.h"

#include "setup/sheet/LiveZeroKit.h"

#include "app/session/CGDACfg.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <QApplication>
#include <QCursor>

#include <cmath>
#include <vector>

namespace {

// Means "no reading yet". The value is assigned and never computed here, so testing it with == is
// exact.
constexpr double kMissing = CDataInfo::kMissingDouble;
// At 250 samples a second the ring spans 8 s and one read at most 6 s; at 30 a second they span
// about 67 s and 50 s.
constexpr int32_t kBufferSamples = 2000;
constexpr int32_t kReadMost = 1500;
constexpr int32_t kExcitationChannel = 11;

// Without a manager the answer is false and the other models' figures apply. The sample rate and
// the count per average both hang on this answer and must agree, or an average would no longer
// span one second.
bool IsK3()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    return da && da->GetDriverName() == CDA_Mgr::kModelK3;
}

} // namespace

CGDAParamDlg::CGDAParamDlg(CChannel* channel, int normalized, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pChannel(channel), m_bNormalized(normalized), m_dRawOffset(kMissing),
      m_dEngOffset(kMissing)
{
    StringTable::AddMissing({
        {IDS_NO_CONNECTION, "NOTE:\n Tarnivo Connection Attempt Failed."},
        {IDS_ACQUIRING, "NOTE:\n Tarnivo is currently acquiring data.\nData acquisition must be stopped before "
                        "recalibration is allowed."},
    });
}

// After OK or Cancel the flags are already false and the set is gone, so stopping again does
// nothing. The calls matter when the dialog ends by another route.
CGDAParamDlg::~CGDAParamDlg()
{
    StopLiveReading();
    Release();
}

DialogTemplate CGDAParamDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "GDA Parameters";
    t.cx = 320;
    t.cy = 170;
    // The multiplier stays hidden but is still bound, loaded and written back by OnOK, so a
    // channel's existing scale passes through the dialog.
    DialogItem multiLabel{IDC_MULTI_LABEL, K::Static, "Multiplyer:", 0, 14, 76, 50, 8};
    multiLabel.hidden = true;
    DialogItem multi{IDC_MULTI, K::Edit, "", 0, 66, 74, 60, 12};
    multi.hidden = true;
    t.items = {
        {0, K::GroupBox, "Conversion Coefficients", 0, 7, 5, 124, 104},
        {0, K::Static, "C1:", 0, 14, 22, 20, 8},
        {IDC_C1, K::Edit, "", 0, 66, 20, 60, 12},
        {0, K::Static, "C2:", 0, 14, 40, 20, 8},
        {IDC_C2, K::Edit, "", 0, 66, 38, 60, 12},
        {0, K::Static, "C3:", 0, 14, 58, 20, 8},
        {IDC_C3, K::Edit, "", 0, 66, 56, 60, 12},
        multiLabel,
        multi,
        {0, K::Static, "Units:", 0, 14, 92, 30, 8},
        {IDC_UNITS, K::Edit, "", 0, 66, 90, 60, 12},
        {0, K::GroupBox, "Acquire Channel Offset", 0, 136, 5, 177, 140},
        {0, K::Static, "Channel Offset:", 0, 142, 22, 56, 8},
        {IDC_OFFSET, K::Edit, "", ES_READONLY, 142, 32, 60, 12},
        {IDC_OFFSET_UNIT, K::Static, "", 0, 206, 34, 42, 8},
        {0, K::GroupBox, "Current Reading", 0, 140, 50, 169, 54},
        {IDC_RAW, K::Edit, "", ES_READONLY, 146, 64, 56, 12},
        {IDC_RAW_UNIT, K::Static, "", 0, 206, 66, 40, 8},
        {IDC_ENG, K::Edit, "", ES_READONLY, 146, 84, 56, 12},
        {IDC_ENG_UNIT, K::Static, "", 0, 206, 86, 40, 8},
        {IDC_OBTAIN, K::PushButton, "Obtain Zero Offset", 0, 142, 112, 165, 26},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 90, 150, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 160, 150, 50, 14},
    };
    return t;
}

BOOL CGDAParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pChannel) {
        m_dC1 = m_pChannel->GetCoefficient(0);
        m_dC2 = m_pChannel->GetCoefficient(1);
        m_dC3 = m_pChannel->GetCoefficient(2);
        m_dOffset = m_pChannel->GetCalOffset();
        m_dMultiplier = m_pChannel->GetCalScale();
        m_strUnits = m_pChannel->GetSignalUnits();
    }
    m_dRawOffset = m_dEngOffset = kMissing;
    m_pGroup.reset(CDataManager::CreateGroup(CDataManager::GetRoot(), "GDA Parameters", "GDA Parameters"));
    const struct {
        const char* name;
        const char* caption;
        int type;
        void* field;
        int control;
    } objects[] = {
        {"m_pdoCoef1", "Coef 1", CDataInfo::kTypeDouble, &m_dC1, IDC_C1},
        {"m_pdoCoef2", "Coef 2", CDataInfo::kTypeDouble, &m_dC2, IDC_C2},
        {"m_pdoCoef3", "Coef 3", CDataInfo::kTypeDouble, &m_dC3, IDC_C3},
        {"m_pdoOffset", "Offset", CDataInfo::kTypeDouble, &m_dOffset, IDC_OFFSET},
        {"m_pdoMulti", "Multiplier", CDataInfo::kTypeDouble, &m_dMultiplier, IDC_MULTI},
        {"m_pdoUnits", "Units", CDataInfo::kTypeStr, &m_strUnits, IDC_UNITS},
        {"m_pdoRawOffset", "Raw Offset", CDataInfo::kTypeDouble, &m_dRawOffset, IDC_RAW},
        {"m_pdoEngOffset", "Engineering Offset", CDataInfo::kTypeDouble, &m_dEngOffset, IDC_ENG},
    };
    // The data objects keep the addresses of this dialog's fields, so they must not outlive it;
    // Release drops them. A row whose object or edit cannot be made is skipped and the others
    // still work.
    for (const auto& o : objects) {
        CDataObject* object = m_pGroup ? CDataManager::CreateDataObject(m_pGroup.get(), o.name, o.caption) : nullptr;
        if (!object)
            continue;
        object->Bind(o.type, o.field, 1, 1);
        auto* edit = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, o.control, this, 0));
        if (!edit)
            continue;
        edit->SetEnterOptions(1, 0, 1);
        if (o.control == IDC_UNITS)
            edit->SetCallback(&CGDAParamDlg::UnitsChanged, reinterpret_cast<intptr_t>(this));
    }
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    ShowUnits();
    return FALSE;
}

void CGDAParamDlg::ShowUnits()
{
    if (CWnd* raw = GetDlgItem(IDC_RAW_UNIT))
        raw->SetWindowText(m_bNormalized ? "mV/V" : "V");
    for (int id : {int{IDC_OFFSET_UNIT}, int{IDC_ENG_UNIT}})
        if (CWnd* item = GetDlgItem(id))
            item->SetWindowText(m_strUnits);
}

int CGDAParamDlg::UnitsChanged(intptr_t dlg, int)
{
    if (dlg)
        reinterpret_cast<CGDAParamDlg*>(dlg)->ShowUnits();
    return 1;
}

BOOL CGDAParamDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_OBTAIN && HIWORD(wParam) == BN_CLICKED) {
        OnObtainZeroOffset();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// An edit that still has the focus may hold text its field has not received, so it is committed
// first. If that fails, the dialog stays open and the channel is untouched.
void CGDAParamDlg::OnOK()
{
    if (auto* edit = dynamic_cast<CExEdit*>(GetFocus()); edit && !edit->Commit(1, 1))
        return;
    if (m_pChannel) {
        m_pChannel->SetCoefficient(0, m_dC1);
        m_pChannel->SetCoefficient(1, m_dC2);
        m_pChannel->SetCoefficient(2, m_dC3);
        m_pChannel->SetCalOffset(m_dOffset);
        m_pChannel->SetCalScale(m_dMultiplier);
        m_pChannel->SetSignalUnits(m_strUnits);
    }
    StopLiveReading();
    Release();
    CDialog::OnOK();
}

void CGDAParamDlg::OnCancel()
{
    StopLiveReading();
    Release();
    CDialog::OnCancel();
}

// Covers a window destroyed without OK or Cancel. The live reading ends before the base class
// handles the message, so no tick is still registered for a window being taken down; the controls
// and their data go afterwards.
LRESULT CGDAParamDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        StopLiveReading();
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        Release();
        return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// The controls are bound to objects inside the group, so they are deleted before it. A second call
// finds an empty group.
void CGDAParamDlg::Release()
{
    CControlManager::DeleteControlsOf(this);
    m_pGroup.reset();
}

void CGDAParamDlg::EnableEdits(bool on)
{
    for (int id : {int{IDC_C1}, int{IDC_C2}, int{IDC_C3}, int{IDC_MULTI}, int{IDC_UNITS}})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
}

// The label holds the row's channel text, such as the one picked on the sensor page. A negative
// result, also given when there is no channel, makes OnObtainZeroOffset refuse to start.
int CGDAParamDlg::HardwareChannel() const
{
    return m_pChannel ? CGDACfg::ChannelIdOfText(m_pChannel->GetLabel()) : -1;
}

void CGDAParamDlg::OnObtainZeroOffset()
{
    // This test has to come before the one for a running acquisition, since the dialog's own
    // acquisition would otherwise make the second press be refused.
    if (m_bLive) {
        // The second press: the converted reading is the offset; only a reading is taken.
        if (m_dEngOffset != kMissing) {
            m_dOffset = m_dEngOffset;
            CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
        }
        // The edits open even if no average has arrived yet. The acquisition keeps running until
        // the dialog ends, so a further press can take a newer reading.
        EnableEdits(true);
        return;
    }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    // The instrument is another's while a background test or another acquisition runs.
    if (da->IsBkgndRunning() || da->IsAcqRunning()) {
        MessageBox(StringTable::Load(IDS_ACQUIRING), {}, MB_OK);
        return;
    }
    if (HardwareChannel() < 0) {
        MessageBox(kNoChannel, {}, MB_OK);
        return;
    }
    if (StartLiveReading()) {
        EnableEdits(false);
        if (CWnd* button = GetDlgItem(IDC_OBTAIN))
            button->SetWindowText("Update Channel Offset with current reading");
    }
}

// The caller has checked that the manager exists. On failure everything begun here is undone, and
// the edits and the button stay as they were.
bool CGDAParamDlg::StartLiveReading()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da->IsConnected()) {
        if (!da->StartQZ()) {
            MessageBox(StringTable::Load(IDS_NO_CONNECTION), {}, MB_OK);
            return false;
        }
        // Set as soon as the link opens, so a later failure closes it again. A link that was
        // already open leaves the flag false and is not closed by this dialog.
        m_bOpenedLink = true;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        da->ZeroHardware();
        QApplication::restoreOverrideCursor();
    }
    m_nSamples = 0;
    m_dEngSum = m_dRawSum = 0.0;
    // The order matters: the set must exist before it is programmed, and be programmed before the
    // start. If one step fails, m_bStartedAcq is still false, so the clean-up does not stop an
    // acquisition that never ran.
    if (!BuildLiveSet() || !da->ProgramAcqInfo(m_pSet.get()) || !da->StartAcq()) {
        StopLiveReading(); // nothing is left running that this dialog opened
        return false;
    }
    m_bStartedAcq = true;
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Register(&CGDAParamDlg::LiveCallback, this, CSCH_Mgr::kKeyNewData);
    m_bLive = true;
    return true;
}

bool CGDAParamDlg::BuildLiveSet()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const int hardware = HardwareChannel();
    if (!da || hardware < 0)
        return false;
    const double rate = IsK3() ? 250.0 : 30.0;
    // The manager is told to let go of an earlier set before the assignment below destroys it.
    if (m_pSet)
        da->ReleaseAcqSet(m_pSet.get());
    m_pSet = std::make_unique<CAcqSet>("OffsetZero");
    const bool measured = m_bNormalized && da->UsesMeasuredExcitation();
    // Measured excitation needs its own channel in the set. When the row itself reads channel 11
    // it is not added a second time.
    if (measured && hardware != kExcitationChannel) {
        if (CChannel* excitation = m_pSet->AddChannel(kExcitationChannel, "EXCITATION", rate, 0, 0, 0)) {
            excitation->SetVoltsMode();
            excitation->CreateSignalData(kBufferSamples, CXData::kDouble, CXData::kRingMode);
        }
    }
    CChannel* channel = m_pSet->AddChannel(hardware, "PRESSURE", rate, 0, 0, 0);
    if (!channel)
        return false;
    channel->CreateSignalData(kBufferSamples, CXData::kDouble, CXData::kRingMode);
    // These come from the dialog's fields, not from the stored channel, so figures not yet
    // confirmed with OK already shape the converted reading. The present offset is not copied, so
    // it is not taken off the reading that will replace it.
    channel->SetCoefficient(0, m_dC1);
    channel->SetCoefficient(1, m_dC2);
    channel->SetCoefficient(2, m_dC3);
    channel->SetCalScale(m_dMultiplier);
    if (m_bNormalized) {
        if (measured)
            channel->SetMeasuredExcitation(kExcitationChannel);
        else
            channel->SetExcitation(da->GetExcitationVoltage());
    } else {
        channel->SetVoltsMode();
    }
    return true;
}

// Undoes the start in a safe order for the pointers: the callback goes first, then the
// acquisition, then the link, and the set last, after the manager has released it. Each step
// depends on its own flag or pointer, so a partial start is undone only as far as it got.
void CGDAParamDlg::StopLiveReading()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (m_bLive)
        if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
            sch->Unregister(&CGDAParamDlg::LiveCallback, this);
    if (da && m_bStartedAcq)
        da->StopAcq();
    if (da && m_bOpenedLink)
        da->StopQZ();
    if (da && m_pSet)
        da->ReleaseAcqSet(m_pSet.get());
    m_pSet.reset();
    m_bLive = m_bStartedAcq = m_bOpenedLink = false;
}

void CGDAParamDlg::LiveCallback(void* dlg)
{
    if (dlg)
        static_cast<CGDAParamDlg*>(dlg)->OnLiveTick();
}

void CGDAParamDlg::OnLiveTick()
{
    const bool k3 = IsK3();
    const int perAverage = k3 ? 250 : 30;
    const double threshold = k3 ? 0.01 : 0.1;
    CChannel* channel = m_pSet ? m_pSet->FindChannelById(HardwareChannel()) : nullptr;
    if (!channel)
        return;
    // The new samples only, so every second's average is of that second.
    const std::vector<double> raw = livezero::ReadNew(m_pSet.get(), channel->GetId(), kReadMost);
    if (raw.empty())
        return;
    std::vector<double> converted(raw.size());
    channel->ApplyCalibration(raw.data(), converted.data(), static_cast<int32_t>(raw.size()));
    // Stops exactly at the full count; what is left of the batch is not carried over. With 240 of
    // 250 samples held and 25 new ones, the first 10 complete the average and 15 are dropped.
    for (size_t i = 0; i < raw.size() && m_nSamples < perAverage; ++i) {
        m_dEngSum += converted[i];
        m_dRawSum += raw[i];
        ++m_nSamples;
    }
    if (m_nSamples < perAverage)
        return;
    const double eng = m_dEngSum / perAverage;
    const double rawAverage = m_dRawSum / perAverage;
    // Small movements are ignored to keep the display steady. On the K3 model with 0.500 shown, an
    // average of 0.505 changes nothing, while 0.520 replaces it. The raw value changes only
    // together with the converted one, so the pair shown comes from the same second.
    if (m_dEngOffset == kMissing || std::fabs(m_dEngOffset - eng) > threshold) {
        m_dEngOffset = eng;
        m_dRawOffset = rawAverage;
        CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    }
    m_dEngSum = m_dRawSum = 0.0;
    m_nSamples = 0;
}
