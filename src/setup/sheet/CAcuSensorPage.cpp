/*
 * Shows one pressure transducer's entry in bound controls, writes edits back to it and measures
 * its zero offset from live data. ShowSensor copies the entry into the page's data objects and
 * StoreSensor copies them back after an edit; both also keep the gun's serial number and type in
 * step with the sensor manager. The zero button first starts an acquisition through the base
 * class, whose ticks run ProcessZeroData to average the pressure, and a later press stores the
 * latest average as the offset. m_nRangeClass decides which fields and channels are in use, so it
 * has to be set before EnableControls or BuildZeroAcqSet.
 */
#include "setup/sheet/CAcuSensorPage.h"

#include "setup/sheet/CSetupSheet.h"
#include "setup/sheet/LiveZeroKit.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "platform/core/datetime/CTime.h"
#include "platform/ui/resources/StringTable.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

using livezero::Cell;
using livezero::SetCell;

CSensor_Mgr* Sensors()
{
    return CSensor_Mgr::GetSensor_Mgr();
}

bool IsK3()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    return da && da->GetDriverName() == CDA_Mgr::kModelK3;
}

} // namespace

// The base class looks up the sensor through m_strSensorKind and names its mutex from
// m_strMutexName when the dialog starts, so both have to be set here.
CAcuSensorPage::CAcuSensorPage(int templateId, UINT captionId)
    : CBaseSensorPage(templateId, captionId), m_nRangeClass(kMissingInt), m_dPresentPressure(kMissing),
      m_dPresentTemperature(kMissing)
{
    m_strSensorKind = CSensor_Mgr::kRoleQF;
    m_strMutexName = "CAcuSensorPage";
    m_nHelpContextId = kHelpContext;
    StringTable::AddMissing({
        {IDS_ZERO_IDLE, "[Alt-&3]  Obtain Zero Offset"},
        {IDS_ZERO_RUNNING, "[Alt-&3]  Update Zero Offset with Present Reading"},
        {IDS_ZERO_NOTE,
         "NOTE:  Zero Offset must be obtained with transducer at atmospheric pressure and attached to cable."},
    });
}

CAcuSensorPage::~CAcuSensorPage()
{
    // Stopped here and not left to the base destructor, because a tick calls this class's
    // ProcessZeroData and uses its members, which are gone by then.
    StopLiveReading();
}

std::string CAcuSensorPage::GetZeroIdleText() { return StringTable::Load(IDS_ZERO_IDLE); }
std::string CAcuSensorPage::GetZeroRunningText() { return StringTable::Load(IDS_ZERO_RUNNING); }
std::string CAcuSensorPage::GetZeroNoteText() { return StringTable::Load(IDS_ZERO_NOTE); }

void CAcuSensorPage::CreateDataObjects()
{
    // Makes the group and the serial number object the base class uses, so it comes before the
    // page's own objects; without a group none of them are made.
    CGroupObject* group = CreatePageGroup("CAcuSensorPage", "ACCU Module Sensor");
    if (!group)
        return;
    auto make = [group](const char* name, const char* caption) {
        return CDataManager::CreateDataObject(group, name, caption);
    };
    if ((m_pdoCoefficients = make("COEFS", "Coefficient")))
        m_pdoCoefficients->Bind(CDataInfo::kTypeDouble, nullptr, 6, 1);
    if ((m_pdoRating = make("PRESRATE", "Pressure Rating"))) {
        m_pdoRating->SetUnit("PSIG", "PSIG");
        m_pdoRating->Bind(CDataInfo::kTypeDouble, nullptr, 1, 1);
    }
    // Bound to the member itself: assigning m_nRangeClass and refreshing the controls is enough to
    // show a new class. The present pressure and temperature work in the same way, while the
    // objects bound to nullptr are filled through SetCell, SetText or SetInt.
    if ((m_pdoSeries = make("SERIES", "Xducer Series")))
        m_pdoSeries->Bind(CDataInfo::kTypeInt, &m_nRangeClass, 1, 1);
    if ((m_pdoOffset = make("OFFSET", "Load Offset"))) {
        m_pdoOffset->SetUnit("PSI", "PSI");
        m_pdoOffset->SetFormatInfo(new CFormatInfo("%.1f"));
        m_pdoOffset->Bind(CDataInfo::kTypeDouble, nullptr, 1, 1);
    }
    if ((m_pdoReading = make("SNSRRDG", "Sensor Reading"))) {
        m_pdoReading->SetUnit("PSIG", "PRESSURE_G_A");
        m_pdoReading->SetFormatInfo(new CFormatInfo("%.1f"));
        m_pdoReading->Bind(CDataInfo::kTypeDouble, &m_dPresentPressure, 1, 1);
    }
    if ((m_pdoDate = make("CALIBDATE", "Calibration Date")))
        m_pdoDate->Bind(CDataInfo::kTypeStr, nullptr, 1, 1);
    if ((m_pdoTemperature = make("TEMP", "Bridge Temp"))) {
        m_pdoTemperature->SetUnit("F", "F");
        m_pdoTemperature->SetFormatInfo(new CFormatInfo("%.1f"));
        m_pdoTemperature->Bind(CDataInfo::kTypeDouble, &m_dPresentTemperature, 1, 1);
    }
    // The gun's settings are the sensor manager's; the page keeps a copy it writes back.
    if ((m_pdoGunSerial = make("GUNSERNO", "Gun Serail Number")))
        m_pdoGunSerial->Bind(CDataInfo::kTypeStr, nullptr, 1, 1);
    if ((m_pdoGunType = make("GUNTYPE", "Gun Type")))
        m_pdoGunType->Bind(CDataInfo::kTypeInt, nullptr, 1, 1);
}

void CAcuSensorPage::DeleteDataObjects()
{
    // The pointers are cleared before the group the objects were made in is deleted, so none is
    // left pointing into a deleted group.
    m_pdoCoefficients = m_pdoRating = m_pdoSeries = m_pdoOffset = m_pdoReading = nullptr;
    m_pdoDate = m_pdoTemperature = m_pdoGunSerial = m_pdoGunType = nullptr;
    DeletePageGroup();
}

void CAcuSensorPage::CreateControls()
{
    // The callbacks get the page as an integer and cast it back to CBaseSensorPage, which works
    // because that is this class's first and only base.
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    auto edit = [this, self](CDataObject* object, int id, int cell, bool callback) {
        auto* control = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, cell));
        if (control && callback) {
            // The callback runs StoreSensor after an edit. The series, offset, reading, date and
            // temperature are made without it, so a change in those fields does not write the
            // entry.
            control->SetCallback(&CBaseSensorPage::EditCallback, self);
            control->SetEnterOptions(1, 0, 1);
        }
    };
    auto units = [this](CDataObject* object, int id) {
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, id, this, 0);
    };
    for (int i = 0; i < 6; ++i)
        edit(m_pdoCoefficients, kCoefficientIds[i], i, true);
    edit(m_pdoRating, IDC_RATING, 0, true);
    units(m_pdoRating, IDC_RATING_UNIT);
    edit(m_pdoSeries, IDC_SERIES, 0, false);
    edit(m_pdoOffset, IDC_OFFSET, 0, false);
    units(m_pdoOffset, IDC_OFFSET_UNIT);
    edit(m_pdoReading, IDC_READING, 0, false);
    units(m_pdoReading, IDC_READING_UNIT);
    edit(m_pdoDate, IDC_DATE, 0, false);
    edit(m_pdoTemperature, IDC_TEMP, 0, false);
    units(m_pdoTemperature, IDC_TEMP_UNIT);
    for (auto [id, value] : {std::pair{int{IDC_EXPLOSION}, 0}, std::pair{int{IDC_IMPLOSION}, 1}}) {
        auto* button = dynamic_cast<CExButton*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), m_pdoGunType, id, this, 0));
        if (button) {
            button->SetButtonValueInt(value, value == 0);
            button->SetCallback(&CBaseSensorPage::EditCallback, self);
        }
    }
    edit(m_pdoGunSerial, IDC_GUN_SERIAL, 0, true);
    RefreshControls();
}

void CAcuSensorPage::RefreshObject(CDataObject* object)
{
    if (object)
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

// Works in a fixed order: the entry's values first, then the gun's, then the refresh.
// m_nRangeClass has to be set before EnableControls, which asks IsCompensated.
void CAcuSensorPage::ShowSensor()
{
    CSensor_Mgr* sensors = Sensors();
    if (m_pSensor) {
        for (int i = 0; i < 6; ++i)
            SetCell(m_pdoCoefficients, m_pSensor->GetCoefficient(i), i);
        SetCell(m_pdoOffset, m_pSensor->GetZeroOffset());
        if (m_pdoDate)
            m_pdoDate->SetText(m_pSensor->FormatCalibrationDate("%c"));
        const int32_t rating = m_pSensor->GetPressureRating();
        // The rating is an integer in the entry and a double on the page, so its missing marker
        // has to be translated and not just converted.
        SetCell(m_pdoRating, rating == kMissingInt ? kMissing : rating);
        m_nRangeClass = m_pSensor->GetRangeClass();
        if (sensors) {
            // The entry and the manager agree on the gun: an entry without its own settings
            // takes the manager's, otherwise the manager takes the entry's.
            if (m_pSensor->GetGunSerialNo().empty())
                m_pSensor->SetGunSerialNo(sensors->GetGunSerialNo());
            else
                sensors->SetGunSerialNo(m_pSensor->GetGunSerialNo());
            if (m_pSensor->GetGunPulse() == kMissingInt) {
                if (sensors->GetGunType() != 0)
                    m_pSensor->SetImplosionPulse();
                else
                    m_pSensor->SetExplosionPulse();
            } else {
                sensors->SetGunType(m_pSensor->GetGunPulse());
            }
        }
    } else {
        for (int i = 0; i < 6; ++i)
            SetCell(m_pdoCoefficients, kMissing, i);
        SetCell(m_pdoOffset, kMissing);
        if (m_pdoDate)
            m_pdoDate->SetText({});
        m_nRangeClass = kMissingInt;
    }
    if (sensors) {
        if (m_pdoGunSerial)
            m_pdoGunSerial->SetText(sensors->GetGunSerialNo());
        if (m_pdoGunType && m_pdoGunType->GetDataInfo())
            m_pdoGunType->GetDataInfo()->SetInt(sensors->GetGunType(), 0, 0);
    }
    // A reading belongs to the transducer it was calculated for; dropping it keeps an old average
    // from being taken as the new entry's offset.
    m_dPresentPressure = kMissing;
    RefreshControls();
    EnableControls();
    if (const auto* sheet = dynamic_cast<const CSetupSheet*>(GetParentSheet()))
        sheet->RefreshAcquireButton();
}

void CAcuSensorPage::EnableControls()
{
    const bool sensor = m_pSensor != nullptr;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    for (int id : {int{IDC_C1}, int{IDC_C2}, int{IDC_C3}, int{IDC_RATING}, int{IDC_ZERO}})
        enable(id, sensor);
    // The last three coefficients are open only for range classes 3 and 6; class 2, for example,
    // leaves them disabled and hides the temperature fields.
    for (int id : {int{IDC_C4}, int{IDC_C5}, int{IDC_C6}})
        enable(id, sensor && IsCompensated());
    for (int id : {int{IDC_TEMP_LABEL}, int{IDC_TEMP}, int{IDC_TEMP_UNIT}})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(IsCompensated() ? SW_SHOW : SW_HIDE);
}

// Copies the coefficients, the rating and the gun's settings together, whichever control called
// back. The offset is not among them; TakeZeroOffset writes that.
void CAcuSensorPage::StoreSensor()
{
    CSensor_Mgr* sensors = Sensors();
    if (sensors) {
        if (m_pdoGunSerial)
            sensors->SetGunSerialNo(m_pdoGunSerial->GetText());
        int32_t type = 0;
        if (m_pdoGunType && m_pdoGunType->GetDataInfo() && m_pdoGunType->GetDataInfo()->GetInt(type, 0, 0))
            sensors->SetGunType(type);
    }
    if (!m_pSensor)
        return;
    for (int i = 0; i < 6; ++i)
        m_pSensor->SetCoefficient(i, Cell(m_pdoCoefficients, i));
    const double rating = Cell(m_pdoRating);
    // Rounded to a whole number, so 1500.6 is stored as 1501; a missing value becomes the integer
    // missing marker.
    m_pSensor->SetPressureRating(rating == kMissing ? kMissingInt : static_cast<int32_t>(std::lround(rating)));
    if (sensors) {
        m_pSensor->SetGunSerialNo(sensors->GetGunSerialNo());
        if (sensors->GetGunType() != 0)
            m_pSensor->SetImplosionPulse();
        else
            m_pSensor->SetExplosionPulse();
    }
}

void CAcuSensorPage::BuildZeroAcqSet()
{
    // The rate is also the number of samples in one average, so ProcessZeroData needs 250 samples
    // on a K3 and 30 otherwise, a second's worth in both cases.
    m_dSampleRate = IsK3() ? 250.0 : 30.0;
    DropZeroSet();
    m_pZeroSet = std::make_unique<CAcqSet>("PressureZero");
    const bool measured = livezero::AddExcitation(*m_pZeroSet, m_dSampleRate);
    if (IsCompensated())
        livezero::AddBridge(*m_pZeroSet, kTemperatureChannel, "BRIDGETEMP", m_dSampleRate, measured);
    livezero::AddBridge(*m_pZeroSet, kPressureChannel, "PRESSURE", m_dSampleRate, measured);
}

void CAcuSensorPage::ProcessZeroData()
{
    // A new average replaces the shown one only if it moved by more than this. With 0.1 and a
    // shown pressure of 12.0, an average of 12.05 is ignored and 12.2 is shown.
    const double tolerance = IsK3() ? 0.01 : 0.1;
    CChannel* pressure = m_pZeroSet ? m_pZeroSet->FindChannelById(kPressureChannel) : nullptr;
    if (!pressure)
        return;
    int32_t n = std::min(pressure->GetSignalAvailable(), kReadMost);
    if (n <= 0)
        return;
    bool changed = false;
    if (m_pSensor && m_pSensor->IsCalibrated()) {
        std::vector<double> p(static_cast<size_t>(n)), t(static_cast<size_t>(n), kMissing);
        const int32_t rangeClass = m_pSensor->GetRangeClass();
        if (rangeClass == 3 || rangeClass == 6) {
            CChannel* temperature = m_pZeroSet->FindChannelById(kTemperatureChannel);
            const int32_t available = temperature ? temperature->GetSignalAvailable() : 0;
            // Compensation needs both signals, so nothing is read from the pressure channel until
            // the temperature has samples too.
            if (available <= 0)
                return;
            // Cut to the shorter signal so that each pressure is paired with a temperature: 40 and
            // 35 available give at most 35 pairs.
            n = std::min(n, available);
            n = std::min(pressure->ReadSignal(p.data(), n), temperature->ReadSignal(t.data(), n));
            for (int32_t i = 0; i < n; ++i) {
                double degrees = kMissing;
                p[static_cast<size_t>(i)] = rangeClass == 3
                    ? m_pSensor->CalcPressureTempCompB(p[static_cast<size_t>(i)], t[static_cast<size_t>(i)], degrees)
                    : m_pSensor->CalcPressureTempCompA(p[static_cast<size_t>(i)], t[static_cast<size_t>(i)], degrees);
                t[static_cast<size_t>(i)] = degrees;
            }
        } else {
            n = pressure->ReadSignal(p.data(), n);
            for (int32_t i = 0; i < n; ++i)
                p[static_cast<size_t>(i)] = m_pSensor->CalcPressure(p[static_cast<size_t>(i)]);
        }
        // A one-second average: the samples beyond a second's worth in this tick are dropped.
        for (int32_t i = 0; i < n && m_nSamples < m_dSampleRate; ++i) {
            // At 30 samples a second, with 20 already summed and 25 new ones, the first 10
            // complete the average and the other 15 are dropped.
            m_dPressureSum += p[static_cast<size_t>(i)];
            if (t[static_cast<size_t>(i)] != kMissing)
                m_dTemperatureSum += t[static_cast<size_t>(i)];
            ++m_nSamples;
        }
        if (m_nSamples >= m_dSampleRate) {
            const double averageP = m_dPressureSum / m_nSamples;
            const double averageT = m_dTemperatureSum / m_nSamples;
            if (m_dPresentPressure == kMissing || std::fabs(m_dPresentPressure - averageP) > tolerance) {
                m_dPresentPressure = averageP;
                // Without compensation no temperature was summed, so the average is 0 and the
                // shown temperature stays as it was. The temperature is also renewed only together
                // with a pressure that moved.
                if (averageT > 0.0)
                    m_dPresentTemperature = averageT;
                changed = true;
            }
            m_dPressureSum = m_dTemperatureSum = 0.0;
            m_nSamples = 0;
        }
    } else {
        m_dPresentPressure = kMissing;
        m_dPresentTemperature = kMissing;
        changed = true;
    }
    if (changed) {
        RefreshObject(m_pdoReading);
        RefreshObject(m_pdoTemperature);
    }
}

BOOL CAcuSensorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ZERO && HIWORD(wParam) == BN_CLICKED) {
        OnZeroButton();
        return TRUE;
    }
    return CBaseSensorPage::OnCommand(wParam, lParam);
}

void CAcuSensorPage::OnZeroButton()
{
    if (!m_pSensor || !m_pSensor->IsCalibrated()) {
        MessageBox(kNotCalibrated, {}, MB_OK | MB_ICONWARNING);
        return;
    }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    // A background acquisition that this page did not start is left alone, and the button does
    // nothing.
    if (!m_bRunning && da->IsBkgndRunning())
        return;
    const bool connected = da->IsConnected() != 0;
    const bool acquiring = da->IsAcqRunning() != 0;
    // The same button serves two steps: while this page's own acquisition runs it takes the
    // offset, and while another one runs it only shows the note.
    if (connected && acquiring) {
        if (m_bRunning)
            TakeZeroOffset();
        else
            MessageBox(StringTable::Load(IDS_ACQUIRING), {}, MB_OK);
        return;
    }
    if (!connected) {
        if (!ConnectAndZero())
            return;
        // The new connection also zeroed the hardware, so earlier readings and a half-filled
        // average no longer apply.
        m_dPresentPressure = kMissing;
        m_dPresentTemperature = kMissing;
        m_dPressureSum = m_dTemperatureSum = 0.0;
        m_nSamples = 0;
    }
    StartZeroAcquisition();
}

void CAcuSensorPage::TakeZeroOffset()
{
    if (m_dPresentPressure == kMissing) {
        m_pSensor->SetZeroOffset(0.0);
    } else {
        const double c1 = m_pSensor->GetCoefficient(1);
        const double limit = c1 != kMissing ? 0.2 * c1 : 100.01;
        // The warning does not stop the step: the offset is stored and dated all the same.
        if (std::fabs(m_dPresentPressure) > limit)
            MessageBox(kOffsetTooLarge, {}, MB_OK | MB_ICONWARNING);
        m_pSensor->SetZeroOffset(m_dPresentPressure);
    }
    // Only the entry in memory changes here; the base class saves the sensors when the page is
    // left.
    m_pSensor->SetCalibrationDate(CTime::GetCurrentTime());
    if (m_pdoDate)
        m_pdoDate->SetText(m_pSensor->FormatCalibrationDate("%c"));
    SetCell(m_pdoOffset, m_pSensor->GetZeroOffset());
    RefreshObject(m_pdoDate);
    RefreshObject(m_pdoOffset);
}
