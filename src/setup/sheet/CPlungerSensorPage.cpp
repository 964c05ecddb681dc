/*
 * Edits the tubing and casing pressure transducers of a plunger lift setup and obtains their zero
 * offsets from live readings. Both roles run through the same code, each with its own sensor
 * pointer, data objects and control ids. The chosen serial number selects a sensor in the sensor
 * manager, the sensor's values are copied into the data objects behind the controls, and edited
 * coefficients are written back to it. The zero button starts an acquisition whose scheduler ticks
 * average the samples; pressing it again stores the averages as offsets. Live acquisition is
 * stopped before a selection changes, because the ticks use the selected sensors.
 */
#include "setup/sheet/CPlungerSensorPage.h"

#include "setup/sheet/CNewSensorDlg.h"
#include "setup/sheet/CSensorDeleteDlg.h"
#include "setup/sheet/CSetupSheet.h"
#include "setup/sheet/LiveZeroKit.h"
#include "setup/sheet/SetupTemplates.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoCommon.h"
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
#include "model/test/CXData.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/core/datetime/CTime.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/ui/resources/StringTable.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;
constexpr uint32_t kTickLockMs = 10;

// A local static is constructed on first use, so the source can be set at any point of the
// program's start.
CPlungerSensorPage::SampleRateSource& RateSource()
{
    static CPlungerSensorPage::SampleRateSource source; // given once by the program
    return source;
}

CSensor_Mgr* Sensors()
{
    return CSensor_Mgr::GetSensor_Mgr();
}

// Called from the constructor's initialiser list, so that the templates are registered before the
// base class receives the id.
int RegisteredTemplate(int templateId)
{
    setuptemplates::Register();
    return templateId;
}

using livezero::Cell;
using livezero::SetCell;

} // namespace

void CPlungerSensorPage::SetSampleRateSource(SampleRateSource source)
{
    RateSource() = std::move(source);
}

CPlungerSensorPage::CPlungerSensorPage(int templateId, UINT captionId)
    : CSetupPage(RegisteredTemplate(templateId), captionId),
      m_tubing{CSensor_Mgr::kRolePLIFTTUB, kTubing, kTubingIds, 1},
      m_casing{CSensor_Mgr::kRolePLIFTCAS, kCasing, kCasingIds, 0}
{
    m_nHelpContextId = kHelpContext;
    StringTable::AddMissing({
        {IDS_ZERO_IDLE, "[Alt-&3]  Obtain Zero Offset"},
        {IDS_ZERO_LIVE, "[Alt-&3]  Update Zero Offset with Present Reading"},
        {IDS_ZERO_NOTE,
         "NOTE:  Zero Offset must be obtained with transducer at atmospheric pressure and attached to cable."},
        {IDS_OFFSET_HIGH, "WARNING!!!\n\nThe zero offset exceeds 10% of the pressure  transducer rating.  The "
                          "pressure transducer should be factory calibrated by Ostrivane Company."},
        {1204, "NOTE:\n Tarnivo Connection Attempt Failed."},
        {1216, "NOTE:\n Tarnivo is currently acquiring data.\nData acquisition must be stopped before "
               "recalibration is allowed."},
    });
}

CPlungerSensorPage::~CPlungerSensorPage()
{
    // Virtual calls made from End() still reach this class here; from the base destructor they no
    // longer would.
    End();
    // The manager was given a plain pointer to the set, so it has to let go before the member
    // frees it.
    if (m_pZeroSet)
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->ReleaseAcqSet(m_pZeroSet.get());
}

// The order matters: controls bind to the data objects, and the serial lists are put into controls
// that must exist by then. By dialog convention FALSE means that no default focus is to be set;
// OnSetActive chooses it.
BOOL CPlungerSensorPage::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    m_pMutex = std::make_unique<CMutex>(false, kMutexName);
    CreateDataObjects();
    CreateControls();
    FillSerialLists();
    EnableByCabling();
    if (CWnd* note = GetDlgItem(IDC_ZERO_NOTE))
        note->SetWindowText(StringTable::Load(IDS_ZERO_NOTE));
    return FALSE;
}

// Only the series and the live reading are bound to fields of the role, so code assigns those
// directly and then refreshes. The other objects get no field and are read and written through
// their text or cells. If the group cannot be created all objects stay null, which is why their
// users check them.
void CPlungerSensorPage::CreateDataObjects()
{
    m_pGroup.reset(CDataManager::CreateGroup(CDataManager::GetRoot(), "CPlungerSensorPage", "Plunger Lift Sensor"));
    if (!m_pGroup)
        return;
    auto make = [this](const std::string& name, const std::string& caption, int type, void* field, int cells = 1) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        if (object)
            object->Bind(type, field, cells, 1);
        return object;
    };
    m_pdoCableType = make("m_pdoCableType", "Cable Type", CDataInfo::kTypeStr, nullptr);
    m_pdoTransType = make("m_pdoTransType", "Trans Type", CDataInfo::kTypeStr, nullptr);
    for (Role* role : {&m_tubing, &m_casing}) {
        const std::string s = role->suffix;
        role->serial = make("m_pdoSerialNumber_" + s, "Serial Number " + s, CDataInfo::kTypeStr, nullptr);
        role->coefficients = make("COEFS " + s, "Coefficient " + s, CDataInfo::kTypeDouble, nullptr, 6);
        if ((role->rating = make("PRESRATE " + s, "Pressure Rating " + s, CDataInfo::kTypeDouble, nullptr)))
            role->rating->SetUnit("PSIG", "PRESSURE_G_A");
        role->seriesObject = make("SERIES " + s, "Xducer Series " + s, CDataInfo::kTypeInt, &role->series);
        if ((role->offset = make("OFFSET " + s, "Load Offset " + s, CDataInfo::kTypeDouble, nullptr))) {
            role->offset->SetUnit("PSI", "PSI");
            role->offset->SetFormatInfo(new CFormatInfo("%.1f"));
        }
        if ((role->readingObject =
                 make("SNSRRDG " + s, "Sensor Reading " + s, CDataInfo::kTypeDouble, &role->reading))) {
            role->readingObject->SetUnit("PSIG", "PRESSURE_G_A");
            role->readingObject->SetFormatInfo(new CFormatInfo("%.1f"));
        }
        role->date = make("CALIBDATE " + s, "Calibration Date " + s, CDataInfo::kTypeStr, nullptr);
    }
    // The gun's serial number is the sensor manager's; the page keeps a copy it writes back.
    m_pdoGunSerial = make("GUNSERNO", "Gun Serail Number", CDataInfo::kTypeStr, nullptr);
}

// Binds each data object to its control; a null object simply gets none. Fields created without a
// callback, such as rating, offset and date, do not trigger a store when edited.
void CPlungerSensorPage::CreateControls()
{
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    auto bind = [this](const CRuntimeClass* kind, CDataObject* object, int id, int cell = 0) {
        return object ? CControlManager::CreateBoundControl(kind, object, id, this, cell) : nullptr;
    };
    auto combo = [&](CDataObject* object, int id) {
        if (auto* c = dynamic_cast<CExCombo*>(bind(RUNTIME_CLASS(CExCombo), object, id)))
            c->SetCallback(&CPlungerSensorPage::ReselectCallback, self);
    };
    auto edit = [&](CDataObject* object, int id, int cell, CBoundControl::ChangeCallback callback) {
        auto* e = dynamic_cast<CExEdit*>(bind(RUNTIME_CLASS(CExEdit), object, id, cell));
        if (e && callback) {
            e->SetCallback(callback, self);
            e->SetEnterOptions(1, 0, 1);
        }
    };
    combo(m_pdoCableType, IDC_CABLE);
    combo(m_pdoTransType, IDC_TRANS_TYPE);
    const std::vector<std::string> cables = {kYCable, kNormal};
    const std::vector<std::string> types = {kTubing, kCasing};
    for (auto [id, list] : {std::pair{int{IDC_CABLE}, &cables}, std::pair{int{IDC_TRANS_TYPE}, &types}})
        if (auto* c = dynamic_cast<CExCombo*>(GetDlgItem(id))) {
            c->SetListStrings(*list);
            c->SetValueListStrings(*list);
        }
    for (Role* role : {&m_tubing, &m_casing}) {
        const GroupIds& ids = role->ids;
        combo(role->serial, ids.serial);
        // The second coefficient determines the pressure rating, so its edit runs Rating(), which
        // also stores; the other five only store.
        for (int i = 0; i < 6; ++i)
            edit(role->coefficients, ids.coefficients[static_cast<size_t>(i)], i,
                 i == 1 ? &CPlungerSensorPage::RatingCallback : &CPlungerSensorPage::StoreCallback);
        edit(role->rating, ids.rating, 0, nullptr);
        bind(RUNTIME_CLASS(CUnitsCtrl), role->rating, ids.ratingUnit);
        edit(role->seriesObject, ids.series, 0, nullptr);
        edit(role->offset, ids.offset, 0, nullptr);
        bind(RUNTIME_CLASS(CUnitsCtrl), role->offset, ids.offsetUnit);
        edit(role->date, ids.date, 0, nullptr);
        edit(role->readingObject, ids.reading, 0, nullptr);
        bind(RUNTIME_CLASS(CUnitsCtrl), role->readingObject, ids.readingUnit);
    }
    edit(m_pdoGunSerial, IDC_GUN_SERIAL, 0, &CPlungerSensorPage::StoreCallback);
    RefreshAll();
}

std::string CPlungerSensorPage::Text(const CDataObject* object) const
{
    return object ? object->GetText() : std::string();
}

void CPlungerSensorPage::Refresh(CDataObject* object)
{
    if (object)
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
    if (CWnd* label = GetDlgItem(IDC_CASING_C1_LABEL))
        label->SetWindowText("C1");
}

// Unlike Refresh(), this broadcasts to the page itself and not to one data object.
void CPlungerSensorPage::RefreshAll()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    if (CWnd* label = GetDlgItem(IDC_CASING_C1_LABEL))
        label->SetWindowText("C1");
}

// Works from the page's own texts, not the manager's. Any cable text other than kNormal lets both
// roles count; with the normal cable only the role matching the transducer type does. A role in
// use has a sensor for certain, and the zero code dereferences it on that ground, so this must run
// again after every change of a sensor pointer, cable or type.
void CPlungerSensorPage::UpdateInUse()
{
    const bool normal = Text(m_pdoCableType) == kNormal;
    const std::string type = Text(m_pdoTransType);
    m_tubing.inUse = m_tubing.sensor && (!normal || type == kTubing);
    m_casing.inUse = m_casing.sensor && (!normal || type == kCasing);
}

void CPlungerSensorPage::CopyTypesToManager()
{
    if (CSensor_Mgr* sensors = Sensors()) {
        sensors->SetPLiftCableType(Text(m_pdoCableType));
        sensors->SetPLiftTransType(Text(m_pdoTransType));
    }
}

// Offers each role every transducer except the one the other role holds. With A, B and C on file
// and B selected for the casing, the tubing list is NONE, A, C. It depends on the sensor pointers,
// so it has to follow a change of selection.
void CPlungerSensorPage::FillSerialLists()
{
    CStringArray names;
    if (const CSensor_Mgr* sensors = Sensors())
        sensors->GetSensorNames(CSensor_Mgr::kRoleQF, names);
    std::vector<std::string> all;
    for (int i = 0; i < names.GetSize(); ++i)
        all.push_back(names[i]);
    std::sort(all.begin(), all.end());
    for (Role* role : {&m_tubing, &m_casing}) {
        const Role& other = role == &m_tubing ? m_casing : m_tubing;
        const std::string taken = other.sensor ? other.sensor->GetSerialNumber() : std::string();
        // The two lists run in parallel: the shown "NONE" stands for an empty value, which
        // Reselect() passes to the manager as a null name.
        role->shown = {"NONE"};
        role->values = {std::string()};
        // The other role's transducer cannot serve this one too.
        for (const std::string& name : all)
            if (name != taken) {
                role->shown.push_back(name);
                role->values.push_back(name);
            }
        if (auto* combo = dynamic_cast<CExCombo*>(GetDlgItem(role->ids.serial))) {
            combo->SetListStrings(role->shown);
            combo->SetValueListStrings(role->values);
        }
        Refresh(role->serial);
    }
}

// Takes the cabling from the manager, so CopyTypesToManager() must come first for a new choice to
// count. Without a manager it assumes the Y cable. The type choice is hidden for the Y cable,
// where both roles are open.
void CPlungerSensorPage::EnableByCabling()
{
    const CSensor_Mgr* sensors = Sensors();
    const std::string cable = sensors ? sensors->GetPLiftCableType() : kYCable;
    const std::string type = sensors ? sensors->GetPLiftTransType() : kTubing;
    const bool yCable = cable != kNormal;
    for (int id : {int{IDC_TRANS_TYPE}, int{IDC_TRANS_TYPE_LABEL}})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(yCable ? SW_HIDE : SW_SHOW);
    for (const Role* role : {&m_tubing, &m_casing}) {
        const bool on = yCable || type == role->suffix;
        const GroupIds& g = role->ids;
        std::vector<int> ids = {g.serial, g.create, g.remove, g.rating, g.ratingUnit, g.series, g.offset,
                                g.offsetUnit, g.date, g.reading, g.readingUnit};
        ids.insert(ids.end(), g.coefficients.begin(), g.coefficients.end());
        for (int id : ids)
            if (CWnd* item = GetDlgItem(id))
                item->EnableWindow(on);
    }
    // Must come last: the loop above switches on all six coefficients of an open group, and this
    // narrows them to those the transducer uses.
    EnableControls();
}

void CPlungerSensorPage::EnableControls()
{
    const CSensor_Mgr* sensors = Sensors();
    const bool yCable = !sensors || sensors->GetPLiftCableType() != kNormal;
    const std::string type = sensors ? sensors->GetPLiftTransType() : kTubing;
    for (const Role* role : {&m_tubing, &m_casing}) {
        // Within a group the cabling leaves on, the coefficients follow the transducer.
        const bool group = yCable || type == role->suffix;
        // The last three coefficients apply to series 3 and 6 only. With series 2 the first three
        // can be edited; without a sensor none can.
        const bool six = role->series == 3 || role->series == 6;
        for (size_t i = 0; i < 6; ++i)
            if (CWnd* item = GetDlgItem(role->ids.coefficients[i]))
                item->EnableWindow(group && role->sensor && (i < 3 || six));
    }
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->EnableWindow(m_tubing.sensor || m_casing.sensor);
}

// Copies the manager's and the sensors' values into the page, replacing what the controls held. A
// role without a sensor shows missing values, while a sensor that has no zero offset yet shows 0.
void CPlungerSensorPage::LoadFromSensors()
{
    CSensor_Mgr* sensors = Sensors();
    if (sensors) {
        if (m_pdoCableType)
            m_pdoCableType->SetText(sensors->GetPLiftCableType());
        if (m_pdoTransType)
            m_pdoTransType->SetText(sensors->GetPLiftTransType());
    }
    for (Role* role : {&m_tubing, &m_casing}) {
        if (role->serial)
            role->serial->SetText(sensors ? sensors->GetSelectedSensorName(role->key) : std::string());
        if (CSensor* sensor = role->sensor) {
            for (int i = 0; i < 6; ++i)
                SetCell(role->coefficients, sensor->GetCoefficient(i), i);
            const double offset = sensor->GetFieldZeroOffset();
            SetCell(role->offset, offset == kMissing ? 0.0 : offset);
            if (role->date)
                role->date->SetText(sensor->FormatZeroDate("%c"));
            role->series = sensor->GetRangeClass();
            // The page has a single gun serial number. A sensor's own non-empty number goes to the
            // manager, otherwise the sensor takes the manager's. The casing is handled last, so
            // its number prevails when both have one.
            if (sensors) {
                if (!sensor->GetGunSerialNo().empty())
                    sensors->SetGunSerialNo(sensor->GetGunSerialNo());
                else
                    sensor->SetGunSerialNo(sensors->GetGunSerialNo());
            }
        } else {
            for (int i = 0; i < 6; ++i)
                SetCell(role->coefficients, kMissing, i);
            SetCell(role->offset, kMissing);
            if (role->date)
                role->date->SetText({});
            role->series = kMissingInt;
        }
        // An average taken with the previous selection must not be stored as the offset of this
        // one.
        role->reading = kMissing;
    }
    if (m_pdoGunSerial && sensors)
        m_pdoGunSerial->SetText(sensors->GetGunSerialNo());
    // Rating() ends by writing the page back to the sensors, so it may run only once the
    // coefficients and the gun serial number are loaded. Earlier, it would write the previous
    // transducer's values into the newly selected one.
    Rating();
    RefreshAll();
    EnableControls();
    if (const auto* sheet = dynamic_cast<const CSetupSheet*>(GetParentSheet()))
        sheet->RefreshAcquireButton();
}

// Derives each rating from the second coefficient, then stores the page. A missing integer result
// is turned into the missing double, since the plain conversion would show the marker as a
// pressure.
void CPlungerSensorPage::Rating()
{
    for (Role* role : {&m_tubing, &m_casing}) {
        const double c2 = Cell(role->coefficients, 1);
        const int32_t rating = role->sensor && c2 != kMissing ? role->sensor->GetStandardRange(c2) : kMissingInt;
        SetCell(role->rating, rating == kMissingInt ? kMissing : static_cast<double>(rating));
        Refresh(role->rating);
    }
    StoreToSensors();
}

// Writes the gun serial number to the manager first and from there to each sensor, so all hold the
// same one. Offset and zero date are not written here; UpdateZeroOffsets() sets them.
void CPlungerSensorPage::StoreToSensors()
{
    CSensor_Mgr* sensors = Sensors();
    if (sensors && m_pdoGunSerial)
        sensors->SetGunSerialNo(m_pdoGunSerial->GetText());
    for (Role* role : {&m_tubing, &m_casing}) {
        if (!role->sensor)
            continue;
        // Stored values may change the rating, so the live check may warn again.
        m_bWarned = 0;
        for (int i = 0; i < 6; ++i)
            role->sensor->SetCoefficient(i, Cell(role->coefficients, i));
        if (sensors)
            role->sensor->SetGunSerialNo(sensors->GetGunSerialNo());
    }
}

void CPlungerSensorPage::SetInitialFocus()
{
    if (CWnd* item = GetDlgItem(m_tubing.sensor ? m_tubing.ids.coefficients[0] : m_tubing.ids.serial))
        item->SetFocus();
}

// Brings the manager's state into the page before Reselect() sends the page's state back.
// Reselect() reads the serial, cable and type texts, so without the loading before it, stale texts
// would replace the manager's selection.
BOOL CPlungerSensorPage::OnSetActive()
{
    const BOOL result = CSetupPage::OnSetActive();
    CSensor_Mgr* sensors = Sensors();
    m_tubing.sensor = sensors ? sensors->GetSelectedSensor(m_tubing.key) : nullptr;
    m_casing.sensor = sensors ? sensors->GetSelectedSensor(m_casing.key) : nullptr;
    if (sensors && m_pdoCableType && m_pdoTransType) {
        m_pdoCableType->SetText(sensors->GetPLiftCableType());
        m_pdoTransType->SetText(sensors->GetPLiftTransType());
    }
    UpdateInUse();
    LoadFromSensors();
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->SetWindowText(StringTable::Load(IDS_ZERO_IDLE));
    SetInitialFocus();
    FillSerialLists();
    Reselect();
    return result;
}

// Commits the texts still in the controls through Reselect() before saving. The result of the save
// is dropped, so a failure there does not hold the operator on the page.
BOOL CPlungerSensorPage::OnKillActive()
{
    CopyTypesToManager();
    Reselect();
    StopLiveZero();
    (void)SaveSensors();
    return CSetupPage::OnKillActive();
}

void CPlungerSensorPage::OnEnd(bool inFront)
{
    StopLiveZero();
    // A page that is not in front was already saved by OnKillActive().
    if (inFront) {
        CopyTypesToManager();
        (void)SaveSensors();
    }
}

// Turns the serial texts into selected sensors and rebuilds everything that depends on them. It
// serves the cable, type and serial boxes alike.
void CPlungerSensorPage::Reselect()
{
    StopLiveZero();
    if (CSensor_Mgr* sensors = Sensors()) {
        for (Role* role : {&m_tubing, &m_casing}) {
            const std::string serial = Text(role->serial);
            role->sensor = sensors->SelectSensor(role->key, serial.empty() ? nullptr : serial.c_str());
        }
    }
    // Must precede LoadFromSensors(), which reads cable and type back from the manager and would
    // otherwise undo the operator's new choice.
    CopyTypesToManager();
    UpdateInUse();
    LoadFromSensors();
    FillSerialLists();
    EnableByCabling();
}

// The page travels as an integer, given to the control with the callback; the reason for the
// change is not used.
int CPlungerSensorPage::ReselectCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CPlungerSensorPage*>(page)->Reselect();
    return 1;
}

int CPlungerSensorPage::RatingCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CPlungerSensorPage*>(page)->Rating();
    return 1;
}

int CPlungerSensorPage::StoreCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CPlungerSensorPage*>(page)->StoreToSensors();
    return 1;
}

BOOL CPlungerSensorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == kTubingIds.create) {
            OnCreateNew(m_tubing);
            return TRUE;
        }
        if (id == kCasingIds.create) {
            OnCreateNew(m_casing);
            return TRUE;
        }
        // Both delete buttons open the same dialog, which is not tied to one role.
        if (id == kTubingIds.remove || id == kCasingIds.remove) {
            OnDelete();
            return TRUE;
        }
        if (id == IDC_ZERO) {
            OnZeroButton();
            return TRUE;
        }
    }
    return CSetupPage::OnCommand(wParam, lParam);
}

void CPlungerSensorPage::OnCreateNew(Role& role)
{
    StopLiveZero();
    CNewSensorDlg dlg(this);
    dlg.SetSensorKind(role.key);
    CSensor_Mgr* sensors = Sensors();
    if (dlg.DoModal() == IDOK && sensors) {
        const std::string serial = dlg.GetSerialNumber();
        // The entry is created under the common role that FillSerialLists() queries, so it can be
        // offered to tubing and casing alike; only the selection that follows is made for this
        // role.
        role.sensor = sensors->CreateSensor(serial, CSensor_Mgr::kRoleQF);
        sensors->SelectSensor(role.key, serial);
        UpdateInUse();
        if (role.serial)
            role.serial->SetText(serial);
        FillSerialLists();
        LoadFromSensors();
        RefreshAll();
    }
    if (CWnd* item = GetDlgItem(role.sensor ? role.ids.coefficients[0] : role.ids.serial))
        item->SetFocus();
}

// Whatever the dialog's outcome, both sensor pointers are fetched again, because a transducer that
// a role pointed to may be gone.
void CPlungerSensorPage::OnDelete()
{
    StopLiveZero();
    CSensorDeleteDlg dlg(this);
    dlg.SetSensorKind(CSensor_Mgr::kRoleQF);
    dlg.SetPlungerLiftMode(1);
    dlg.DoModal();
    CSensor_Mgr* sensors = Sensors();
    for (Role* role : {&m_tubing, &m_casing}) {
        if (role->serial)
            role->serial->SetText(sensors ? sensors->GetSelectedSensorName(role->key) : std::string());
        role->sensor = sensors ? sensors->GetSelectedSensor(role->key) : nullptr;
    }
    UpdateInUse();
    LoadFromSensors();
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->SetWindowText(StringTable::Load(IDS_ZERO_IDLE));
    SetInitialFocus();
    FillSerialLists();
    (void)SaveSensors();
}

void CPlungerSensorPage::BuildZeroAcqSet()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    m_dZeroRate = 30.0;
    // The given rate replaces the default of 30 only when it is finite and above zero, since the
    // averaging counts samples up to it.
    if (const SampleRateSource& source = RateSource()) {
        const double rate = source();
        if (std::isfinite(rate) && rate > 0.0)
            m_dZeroRate = rate;
    }
    // The previous set is released by the manager before the assignment below destroys it.
    if (m_pZeroSet && da)
        da->ReleaseAcqSet(m_pZeroSet.get());
    m_pZeroSet = std::make_unique<CAcqSet>("PressureZero");
    const bool measured = livezero::AddExcitation(*m_pZeroSet, m_dZeroRate);
    std::vector<int32_t> ids;
    if (m_tubing.inUse)
        ids.push_back(10);
    // The casing is on channel 12 with the Y cable, but on 10 with the normal cable, where the
    // tubing is not in use. ProcessLiveData() repeats this mapping, and the two must agree.
    if (m_casing.inUse)
        ids.push_back(Text(m_pdoCableType) == kNormal ? 10 : 12);
    for (int32_t id : ids)
        if (!m_pZeroSet->FindChannelById(id))
            livezero::AddBridge(*m_pZeroSet, id, "PRESSURE", m_dZeroRate, measured);
}

// Starts live zeroing or, while it runs, takes the present reading. Nothing starts while a
// transducer in use is uncalibrated or while another acquisition is running.
void CPlungerSensorPage::OnZeroButton()
{
    for (const Role* role : {&m_tubing, &m_casing})
        if (role->inUse && !role->sensor->IsCalibrated()) {
            MessageBox(kNotCalibrated, {}, MB_OK | MB_ICONWARNING);
            return;
        }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    // While this page is not live, a background acquisition belongs to someone else, and the press
    // is ignored without a message.
    if (!m_bLive && da->IsBkgndRunning())
        return;
    const bool connected = da->IsConnected() != 0;
    const bool acquiring = da->IsAcqRunning() != 0;
    if (connected && acquiring && !m_bLive) {
        MessageBox(StringTable::Load(1216), {}, MB_OK);
        return;
    }
    if (!connected) {
        if (!da->StartQZ()) {
            MessageBox(StringTable::Load(1204), {}, MB_OK);
            return;
        }
        // Qt stacks override cursors, so each one set needs its own restore.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        da->ZeroHardware();
        QApplication::restoreOverrideCursor();
        for (Role* role : {&m_tubing, &m_casing}) {
            role->reading = kMissing;
            role->sum = 0.0;
            role->count = 0;
        }
        StartLiveZero();
        return;
    }
    if (acquiring && m_bLive) {
        UpdateZeroOffsets();
        return;
    }
    // Already connected and idle: acquisition starts without zeroing the hardware again.
    StartLiveZero();
}

void CPlungerSensorPage::StartLiveZero()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    BuildZeroAcqSet();
    if (!da || !da->ProgramAcqInfo(m_pZeroSet.get()) || !da->StartAcq())
        return;
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Register(&CPlungerSensorPage::LiveCallback, this, CSCH_Mgr::kKeyNewData);
    // Set only after programming and starting have succeeded. It marks the acquisition as this
    // page's own, which OnZeroButton() and StopLiveZero() rely on.
    m_bLive = 1;
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->SetWindowText(StringTable::Load(IDS_ZERO_LIVE));
}

void CPlungerSensorPage::StopLiveZero()
{
    // Without this test, leaving the page would stop an acquisition that it did not start. When
    // nothing is live only the button text is reset, so callers need not check first.
    if (m_bLive) {
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
            da->StopAcq();
            da->StopQZ();
        }
        // Only this page's step leaves the scheduler; other windows keep theirs.
        if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
            sch->Unregister(&CPlungerSensorPage::LiveCallback, this);
    }
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->SetWindowText(StringTable::Load(IDS_ZERO_IDLE));
    m_bLive = 0;
}

void CPlungerSensorPage::UpdateZeroOffsets()
{
    for (Role* role : {&m_tubing, &m_casing}) {
        if (!role->inUse)
            continue;
        CSensor* sensor = role->sensor;
        sensor->SetFieldZeroFlag(role->flag);
        // No average is complete yet: the offset becomes 0 with no sample rate, though the zero
        // date is still set below.
        if (role->reading == kMissing) {
            sensor->SetFieldZeroOffset(0.0);
            sensor->SetFieldZeroSampleRate(kMissing);
        } else {
            const double c2 = sensor->GetCoefficient(1);
            // With a second coefficient of 500 the limit is 100, so a reading of -120 brings the
            // warning. The warning does not refuse the reading, which is stored afterwards.
            const double limit = c2 != kMissing ? 0.2 * c2 : 100.01;
            if (std::fabs(role->reading) > limit)
                MessageBox(StringTable::Load(IDS_OFFSET_HIGH), {}, MB_OK | MB_ICONWARNING);
            sensor->SetFieldZeroOffset(role->reading);
            sensor->SetFieldZeroSampleRate(m_dZeroRate);
        }
        sensor->SetFieldZeroSecondValue(0.0);
        sensor->SetFieldZeroDate(CTime::GetCurrentTime());
        if (role->date)
            role->date->SetText(sensor->FormatZeroDate("%c"));
        // Shows what the sensor now holds, not the page's reading.
        SetCell(role->offset, sensor->GetFieldZeroOffset());
        Refresh(role->date);
        Refresh(role->offset);
    }
}

void CPlungerSensorPage::LiveCallback(void* page)
{
    if (page)
        static_cast<CPlungerSensorPage*>(page)->OnLiveTick();
}

// The mutex exists only from OnInitDialog() on. Each successful lock must reach the Unlock()
// below, so ProcessLiveData() returns early only within itself.
void CPlungerSensorPage::OnLiveTick()
{
    if (!m_pMutex || !m_pMutex->Lock(kTickLockMs))
        return; // another window holds the readings; the next tick tries again
    ProcessLiveData();
    m_pMutex->Unlock();
}

void CPlungerSensorPage::ProcessLiveData()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const double threshold = da && da->GetDriverName() == CDA_Mgr::kModelK3 ? 0.01 : 0.1;
    if (!m_pZeroSet)
        return;
    const int32_t casingId = Text(m_pdoCableType) == kNormal ? 10 : 12;
    CChannel* tubing = m_tubing.inUse ? m_pZeroSet->FindChannelById(10) : nullptr;
    CChannel* casing = m_casing.inUse ? m_pZeroSet->FindChannelById(casingId) : nullptr;
    // Waits until each channel in use has samples. If the casing has data and the tubing none,
    // neither is read in this tick.
    if ((!tubing && !casing) || (tubing && tubing->GetSignalAvailable() <= 0) ||
        (casing && casing->GetSignalAvailable() <= 0))
        return;
    if (tubing)
        ProcessRole(m_tubing, 10, threshold);
    if (casing)
        ProcessRole(m_casing, casingId, threshold);
}

// Adds new samples to the role's sum until one second's worth is in, then averages them. The
// caller has made sure that the channel exists and has samples, so n is above zero.
void CPlungerSensorPage::ProcessRole(Role& role, int32_t channelId, double threshold)
{
    CChannel* channel = m_pZeroSet->FindChannelById(channelId);
    const int32_t n = std::min(channel->GetSignalAvailable(), kReadMost);
    bool changed = false;
    if (role.sensor && role.sensor->IsCalibrated()) {
        std::vector<double> samples(static_cast<size_t>(n));
        const int32_t read = channel->ReadSignal(samples.data(), n);
        // Stops once the count reaches the rate. At 30 a second, with 25 counted and 10 read, five
        // are added and the other five stay out of the next average. A rate of 30.5 needs 31
        // samples.
        for (int32_t i = 0; i < read && role.count < m_dZeroRate; ++i) {
            role.sum += role.sensor->CalcPressure(samples[static_cast<size_t>(i)]);
            ++role.count;
        }
        if (role.count >= m_dZeroRate) {
            const double average = role.sum / role.count;
            // Small changes leave the shown reading still. With a threshold of 0.1 and a reading
            // of 12.3, an average of 12.35 is passed over and 12.45 is taken. The reading kept
            // here is what becomes the offset.
            if (role.reading == kMissing || std::fabs(role.reading - average) > threshold) {
                role.reading = average;
                changed = true;
            }
            role.sum = 0.0;
            role.count = 0;
        }
        const double c2 = Cell(role.coefficients, 1);
        if (c2 != kMissing && role.reading != kMissing && !m_bWarned) {
            const double rating = role.sensor->GetStandardRange(c2);
            // A large offset below zero is as wrong as one above.
            const double size = std::fabs(role.reading);
            // The larger limit is tested first, so only one box appears. For a rating of 1000, a
            // reading of 600 gives the fifty percent message, -150 the ten percent one and 80
            // none.
            if (size > 0.5 * rating) {
                // Set before the box opens, so that a tick arriving meanwhile does not open
                // another. The flag is shared by both roles and stays set until StoreToSensors()
                // clears it.
                m_bWarned = 1;
                MessageBox(kFiftyPercent, {}, MB_OK);
            } else if (size > 0.1 * rating) {
                m_bWarned = 1;
                MessageBox(kTenPercent, {}, MB_OK);
            }
        }
    } else {
        // Without a calibrated sensor the samples cannot be turned into pressure, so they are not
        // read and the reading shows as missing.
        role.reading = kMissing;
        changed = true;
    }
    if (changed)
        Refresh(role.readingObject);
}
