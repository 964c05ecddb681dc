/*
 * Runs the dynamometer transducer's setup page around the chosen CSensor. ShowSensor copies the
 * entry into bound data objects, and StoreSensor copies the edited coefficients back. The zero
 * button opens the link and starts a live acquisition, whose ticks reach ProcessZeroData under the
 * base's lock; a further press stores the present reading as a load cell's zero offset. Much of
 * the code branches on IsPRT, because a polished-rod transducer takes its first coefficient from
 * the well's rod and is only verified, never zeroed.
 */
#include "setup/sheet/CDynSensorPage.h"

#include "setup/sheet/LiveZeroKit.h"
#include "setup/sheet/CSetupSheet.h"
#include "setup/troubleshoot/SetupPictures.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/datainfo/CValidationInfo.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/datetime/CTime.h"
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <cmath>
#include <vector>

namespace {

// Marks a value that does not exist. It is compared with ==, so it has to be tested before any
// arithmetic is done on a reading or coefficient.
constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr double kRate = 30.0;

// Accelerometer samples read since the last upside-down beep, one count for every
// dynamometer page of the program, so a page made anew does not beep at once again.
int g_nBeepSamples = 0;

using livezero::Cell;
using livezero::SetCell;

// The well's polished-rod diameter over the standard 1.25 in (1 without a diameter); a
// catalogue without the object's storage counts as the standard rod.
double RodRatio()
{
    const CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    const CDataObject* diameter = catalogue ? catalogue->m_pdoPolishRodDia : nullptr;
    if (!diameter || !diameter->GetDataInfo())
        return PolishedRodRatio(1.25);
    return PolishedRodRatio(Cell(diameter));
}

} // namespace

CDynSensorPage::CDynSensorPage(int templateId, UINT captionId)
    : CBaseSensorPage(templateId, captionId), m_dPresentReading(kMissing), m_dAccelReading(kMissing)
{
    m_strSensorKind = CSensor_Mgr::kRoleDYNA;
    m_strMutexName = "CAcuSensorPage"; // one lock for both transducer pages
    m_nHelpContextId = kHelpContext;
    setuppictures::Register();
    StringTable::AddMissing({
        {IDS_ZERO_IDLE, "[Alt-&3]  Obtain Zero Offset"},
        {IDS_ZERO_RUNNING, "[Alt-&3]  Update Zero Offset with Present Reading"},
        {IDS_NOTE_PRT, "NOTE: Connect unloaded Polished Rod Transducer to cable and Verify output.  Unloaded output "
                       "should be between 10 - 20 mV/ V."},
        {IDS_NOTE_LOAD_CELL,
         "NOTE: Zero Offset should be obtained with transducer under no load and attached to cable."},
        {IDS_ACCEL_NOTE,
         "NOTE:  Accelerometer output should be between +8 and -8 mV/ V and output will vary when rotated."},
        {IDS_LOAD_CELL_HIGH, "WARNING!!!\n\nSensor Load Cell  reading exceeds 3 K-Lbs.\nThis Sensor should be "
                             "serviced by Ostrivane Company."},
    });
}

// Inside a destructor the call resolves to this class's override, which hides the picture as well
// as stopping the tick. Once the base destructor runs, this override can no longer be reached.
CDynSensorPage::~CDynSensorPage()
{
    StopLiveReading();
}

// False when no entry is chosen, so callers that do not test m_pSensor themselves fall into the
// load-cell wording and layout.
bool CDynSensorPage::IsPRT() const
{
    return m_pSensor && m_pSensor->IsPRTSensor();
}

std::string CDynSensorPage::GetZeroIdleText()
{
    return IsPRT() ? "ALT-&3 Attach Transducer and Verify Transducer Output" : StringTable::Load(IDS_ZERO_IDLE);
}

std::string CDynSensorPage::GetZeroRunningText()
{
    return IsPRT() ? "ALT-&3 Verify Transducer Output" : StringTable::Load(IDS_ZERO_RUNNING);
}

std::string CDynSensorPage::GetZeroNoteText()
{
    if (!m_pSensor)
        return {};
    return StringTable::Load(IsPRT() ? IDS_NOTE_PRT : IDS_NOTE_LOAD_CELL);
}

BOOL CDynSensorPage::OnInitDialog()
{
    CBaseSensorPage::OnInitDialog();
    m_pUpsideDown = std::make_unique<CPictureStatic>(setuppictures::kAccelUpsideDown);
    // The wrapper is kept only when it attached to the dialog item. ShowUpsideDown finds the item
    // by its id, so it does not depend on this pointer.
    if (!m_pUpsideDown->SubclassDlgItem(IDC_UPSIDE_DOWN, this))
        m_pUpsideDown.reset();
    ShowUpsideDown(false);
    if (CWnd* note = GetDlgItem(IDC_ACCEL_NOTE))
        note->SetWindowText(StringTable::Load(IDS_ACCEL_NOTE));
    return TRUE;
}

// The two reading objects are bound to the addresses of m_dPresentReading and m_dAccelReading, so
// setting the member and broadcasting is enough to show a new value. The others are bound without
// an address and are filled through SetCell or SetText.
void CDynSensorPage::CreateDataObjects()
{
    CGroupObject* group = CreatePageGroup("CDynSensorPage", "DYN Module Sensor");
    if (!group)
        return;
    auto make = [group](const char* name, const char* caption) {
        return CDataManager::CreateDataObject(group, name, caption);
    };
    if ((m_pdoCoef = make("m_pdoCoef", "Coefficient"))) {
        m_pdoCoef->Bind(CDataInfo::kTypeDouble, nullptr, 6, 1);
        m_pdoCoef->SetRange(-100.0, 100.0, CValidationInfo::kLimitError);
    }
    if ((m_pdoLoadOffSet = make("m_pdoLoadOffSet", ""))) {
        m_pdoLoadOffSet->SetUnit("KLB", "KLB");
        m_pdoLoadOffSet->SetFormatInfo(new CFormatInfo("%.2f"));
        m_pdoLoadOffSet->Bind(CDataInfo::kTypeDouble, nullptr, 1, 1);
    }
    if ((m_pdoSensorReading = make("m_pdoSensorReading", ""))) {
        m_pdoSensorReading->SetUnit("KLB", "KLB");
        m_pdoSensorReading->SetFormatInfo(new CFormatInfo("%.2f"));
        m_pdoSensorReading->Bind(CDataInfo::kTypeDouble, &m_dPresentReading, 1, 1);
    }
    if ((m_pdoAccelReading = make("m_pdoAccelReading", ""))) {
        m_pdoAccelReading->SetFormatInfo(new CFormatInfo("%.5f"));
        m_pdoAccelReading->Bind(CDataInfo::kTypeDouble, &m_dAccelReading, 1, 1);
    }
    if ((m_pdoCalibrationDate = make("m_pdoCalibrationDate", "")))
        m_pdoCalibrationDate->Bind(CDataInfo::kTypeStr, nullptr, 1, 1);
}

void CDynSensorPage::DeleteDataObjects()
{
    // The pointers are cleared because DeletePageGroup deletes the objects together with their
    // group, and a later RefreshObject must find null rather than a dead object.
    m_pdoCoef = m_pdoLoadOffSet = m_pdoSensorReading = m_pdoAccelReading = m_pdoCalibrationDate = nullptr;
    DeletePageGroup();
}

void CDynSensorPage::CreateControls()
{
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    auto edit = [this](CDataObject* object, int id, int cell) {
        return dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, cell));
    };
    auto units = [this](CDataObject* object, int id) {
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, id, this, 0);
    };
    // The six edits share one data object and differ in the cell they show: IDC_C1 edits cell 0
    // and IDC_C6 cell 5. Only these edits report back to the page through EditCallback.
    for (int i = 0; i < 6; ++i)
        if (CExEdit* control = edit(m_pdoCoef, kCoefficientIds[i], i)) {
            control->SetCallback(&CBaseSensorPage::EditCallback, self);
            control->SetEnterOptions(1, 0, 1);
        }
    edit(m_pdoLoadOffSet, IDC_OFFSET, 0);
    units(m_pdoLoadOffSet, IDC_OFFSET_UNIT);
    edit(m_pdoSensorReading, IDC_READING, 0);
    units(m_pdoSensorReading, IDC_READING_UNIT);
    edit(m_pdoAccelReading, IDC_ACCEL, 0);
    edit(m_pdoCalibrationDate, IDC_DATE, 0);
    RefreshControls();
}

// Tells the controls bound to the object to show its value again; the caller must have changed the
// value first.
void CDynSensorPage::RefreshObject(CDataObject* object)
{
    if (object)
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

void CDynSensorPage::ShowSensor()
{
    if (m_pSensor) {
        if (IsPRT()) {
            // A polished-rod transducer's first coefficient is the rod it sits on.
            const double ratio = RodRatio();
            // Showing a polished-rod entry also changes it: the ratio is worked out again from the
            // well's present rod diameter and replaces what coefficient 0 held.
            m_pSensor->SetCoefficient(0, ratio);
            SetCell(m_pdoCoef, ratio, 0);
        } else {
            SetCell(m_pdoCoef, m_pSensor->GetCoefficient(0), 0);
        }
        for (int i = 1; i < 6; ++i)
            SetCell(m_pdoCoef, m_pSensor->GetCoefficient(i), i);
        SetCell(m_pdoLoadOffSet, m_pSensor->GetZeroOffset());
        if (m_pdoCalibrationDate)
            m_pdoCalibrationDate->SetText(m_pSensor->FormatCalibrationDate("%c"));
    } else {
        for (int i = 0; i < 6; ++i)
            SetCell(m_pdoCoef, kMissing, i);
        SetCell(m_pdoLoadOffSet, kMissing);
        if (m_pdoCalibrationDate)
            m_pdoCalibrationDate->SetText({});
    }
    // Readings taken with the entry shown before must not count for this one. The missing value
    // also tells ProcessZeroData and OnZeroButton that no sample has arrived yet.
    m_dPresentReading = kMissing;
    m_dAccelReading = kMissing;
    RefreshControls();
    EnableControls();
    if (CWnd* note = GetDlgItem(IDC_ZERO_NOTE))
        note->SetWindowText(GetZeroNoteText());
    SetZeroCaption(GetZeroIdleText());
    // A polished-rod transducer shows its raw output in mV/V, so that label takes the place of the
    // load unit control, and the captions speak of output instead of zero offset.
    const bool prt = IsPRT();
    if (CWnd* unit = GetDlgItem(IDC_READING_UNIT))
        unit->ShowWindow(prt ? SW_HIDE : SW_SHOW);
    if (CWnd* unit = GetDlgItem(IDC_READING_MVV))
        unit->ShowWindow(prt ? SW_SHOW : SW_HIDE);
    if (CWnd* group = GetDlgItem(IDC_READING_GROUP))
        group->SetWindowText(prt ? "Transducer Output" : "Transducer Zero Offset");
    if (CWnd* label = GetDlgItem(IDC_READING_LABEL))
        label->SetWindowText(prt ? "Present Output:" : "Present Zero Offset:");
    RefreshObject(m_pdoSensorReading);
    RefreshObject(m_pdoAccelReading);
    if (const auto* sheet = dynamic_cast<const CSetupSheet*>(GetParentSheet()))
        sheet->RefreshAcquireButton();
}

// The first coefficient is closed for a polished-rod transducer because ShowSensor derives it from
// the rod, and the third to fifth are closed for both kinds. The offset and calibration date are
// hidden for a polished-rod transducer, since OnZeroButton sets them for a load cell only.
void CDynSensorPage::EnableControls()
{
    const bool sensor = m_pSensor != nullptr;
    const bool prt = IsPRT();
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    enable(IDC_C1, sensor && !prt);
    enable(IDC_C2, sensor);
    enable(IDC_C6, sensor);
    for (int id : {int{IDC_C3}, int{IDC_C4}, int{IDC_C5}})
        enable(id, false);
    for (int id : {int{IDC_OFFSET_LABEL}, int{IDC_OFFSET}, int{IDC_OFFSET_UNIT}, int{IDC_DATE_LABEL}, int{IDC_DATE}})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(prt ? SW_HIDE : SW_SHOW);
    enable(IDC_ZERO, sensor);
}

void CDynSensorPage::StoreSensor()
{
    if (!m_pSensor)
        return;
    // Storing the coefficients rearms the out-of-range message, which ProcessZeroData otherwise
    // shows once.
    m_bPrtWarned = 0;
    // A polished-rod transducer keeps its rod ratio in the first coefficient.
    for (int i = IsPRT() ? 1 : 0; i < 6; ++i)
        m_pSensor->SetCoefficient(i, Cell(m_pdoCoef, i));
}

// Clears the coefficients of a new entry but leaves a polished-rod transducer's first one alone,
// as ShowSensor fills it from the rod.
void CDynSensorPage::InitNewSensor()
{
    if (!m_pSensor)
        return;
    for (int i = IsPRT() ? 1 : 0; i < 6; ++i)
        m_pSensor->SetCoefficient(i, 0.0);
}

void CDynSensorPage::SetInitialFocus()
{
    // Picks the first field that accepts input: the first coefficient is disabled for a
    // polished-rod transducer, and without an entry only the choice of a sensor makes sense.
    const int id = m_pSensor ? (IsPRT() ? int{IDC_C2} : int{IDC_C1}) : int{IDC_SENSOR};
    if (CWnd* item = GetDlgItem(id))
        item->SetFocus();
}

void CDynSensorPage::BuildZeroAcqSet()
{
    m_nAccelSamples = 0;
    m_dSampleRate = kRate;
    // The old set goes through DropZeroSet before the pointer is replaced, because the driver has
    // to let go of its channels before they are destroyed.
    DropZeroSet();
    m_pZeroSet = std::make_unique<CAcqSet>("LoadZero");
    AddLoadChannels(*m_pZeroSet);
}

void CDynSensorPage::AddLoadChannels(CAcqSet& set)
{
    // Excitation is added first, since its result tells both bridge channels whether they can be
    // referenced to a measured excitation.
    const bool measured = livezero::AddExcitation(set, kRate);
    livezero::AddBridge(set, kLoadChannel, "LOAD", kRate, measured);
    livezero::AddBridge(set, kAccelChannel, "ACCEL", kRate, measured);
}

// Handles one tick of the live reading. Only the newest sample of a batch is shown; the
// acceleration batch's size also paces the beep and the display. A tick without new load samples
// ends before acceleration is read.
void CDynSensorPage::ProcessZeroData()
{
    const std::vector<double> load = livezero::ReadNew(m_pZeroSet.get(), kLoadChannel, kReadMost);
    if (load.empty())
        return;
    const double last = load.back();
    if (IsPRT()) {
        // The comparison is with the value on show, not with the preceding sample, so slow drift
        // still gets through: with 12.00 shown, 12.08 is ignored and 12.11 is drawn.
        if (m_dPresentReading == kMissing || std::fabs(last - m_dPresentReading) > 0.1) {
            m_dPresentReading = last;
            RefreshObject(m_pdoSensorReading);
        }
        // The limits lie half a unit outside the 10 to 20 named in the message. The flag is set
        // before the box opens, so a tick handled while the box is up does not open a second one.
        if (!m_bPrtWarned && (m_dPresentReading < 9.5 || m_dPresentReading > 20.5)) {
            m_bPrtWarned = 1;
            MessageBox(kPrtOutOfRange, {}, MB_OK | MB_ICONWARNING);
        }
    } else {
        const double c0 = m_pSensor ? m_pSensor->GetCoefficient(0) : kMissing;
        const double c1 = m_pSensor ? m_pSensor->GetCoefficient(1) : kMissing;
        // The load is linear in the raw output: coefficients 0.5 and 2.0 turn 1.2 mV/V into 2.9.
        // The stored zero offset is not applied, so an unloaded cell's result is itself the offset
        // to store. If either coefficient is missing, the result is missing.
        const double value = c0 == kMissing || c1 == kMissing ? kMissing : c0 + c1 * last;
        // Missing is handled apart from the numeric difference, so a change to or from it is
        // redrawn once and an unchanged missing value is not redrawn at all.
        if (value == kMissing ? m_dPresentReading != kMissing
                              : m_dPresentReading == kMissing || std::fabs(value - m_dPresentReading) > 0.00001) {
            m_dPresentReading = value;
            RefreshObject(m_pdoSensorReading);
        }
    }

    const std::vector<double> accel = livezero::ReadNew(m_pZeroSet.get(), kAccelChannel, kReadMost);
    if (accel.empty())
        return;
    const int n = static_cast<int>(accel.size());
    m_nAccelSamples += n;
    // This count goes on while the transducer is upright, so after a second or more upright the
    // first inverted batch beeps at once. While it stays inverted, beeps are a little over a
    // second apart at 30 samples a second.
    g_nBeepSamples += n;
    const double value = accel.back();
    if (value < -0.5) {
        if (g_nBeepSamples > 30) {
            Beep(200, 400);
            g_nBeepSamples = 0;
        }
        ShowUpsideDown(true);
    } else {
        ShowUpsideDown(false);
    }
    // Limits the acceleration display to about two updates a second. Batches of 8 samples count 8,
    // then 16, so the second batch is shown and the count starts again.
    if (m_nAccelSamples > 15) {
        m_dAccelReading = value;
        RefreshObject(m_pdoAccelReading);
        m_nAccelSamples = 0;
    }
}

BOOL CDynSensorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ZERO && HIWORD(wParam) == BN_CLICKED) {
        OnZeroButton();
        return TRUE;
    }
    return CBaseSensorPage::OnCommand(wParam, lParam);
}

// One button does two jobs: without a link it connects and starts the live reading, and during the
// reading it takes the present value as the zero offset.
void CDynSensorPage::OnZeroButton()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !m_pSensor)
        return;
    // A background acquisition that is not this page's reading blocks the button without a
    // message; a reading started here passes, so that its offset can be taken.
    if (!m_bRunning && da->IsBkgndRunning())
        return;
    const bool connected = da->IsConnected() != 0;
    const bool acquiring = da->IsAcqRunning() != 0;
    if (connected && acquiring && !m_bRunning) {
        MessageBox(StringTable::Load(IDS_ACQUIRING), {}, MB_OK);
        return;
    }
    if (!connected) {
        if (!ConnectAndZero())
            return;
        // Cleared before the start, so that a press made before the first tick cannot store a
        // value left from an earlier run.
        m_dPresentReading = kMissing;
        m_dAccelReading = kMissing;
        StartZeroAcquisition();
        return;
    }
    if (!acquiring || IsPRT())
        return; // a link another page left up, or a transducer that is only verified
    // With no value yet, the offset is set to zero rather than to the missing marker; the
    // calibration date below is stamped in this case as well.
    if (m_dPresentReading == kMissing) {
        m_pSensor->SetZeroOffset(0.0);
    } else {
        // The message only informs: a reading of 3.4 is reported and then stored as the offset all
        // the same.
        if (m_dPresentReading > 3.0)
            MessageBox(StringTable::Load(IDS_LOAD_CELL_HIGH), {}, MB_OK | MB_ICONEXCLAMATION);
        m_pSensor->SetZeroOffset(m_dPresentReading);
    }
    m_pSensor->SetCalibrationDate(CTime::GetCurrentTime());
    if (m_pdoCalibrationDate)
        m_pdoCalibrationDate->SetText(m_pSensor->FormatCalibrationDate("%c"));
    // The page shows what the sensor now holds. The offset lives in the CSensor until the base
    // writes the sensor file.
    SetCell(m_pdoLoadOffSet, m_pSensor->GetZeroOffset());
    RefreshObject(m_pdoCalibrationDate);
    RefreshObject(m_pdoLoadOffSet);
}

void CDynSensorPage::StopLiveReading()
{
    // The base takes the tick off the scheduler first; hiding the picture earlier would let a last
    // tick show it again.
    CBaseSensorPage::StopLiveReading();
    ShowUpsideDown(false);
}

void CDynSensorPage::ShowUpsideDown(bool show)
{
    if (CWnd* picture = GetDlgItem(IDC_UPSIDE_DOWN))
        picture->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CDynSensorPage::IsUpsideDownShown() const
{
    const CWnd* picture = GetDlgItem(IDC_UPSIDE_DOWN);
    return picture && picture->IsWindowVisible();
}
