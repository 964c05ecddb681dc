/*
 * Runs the parts the transducer pages have in common: choosing, creating and deleting entries of
 * one sensor kind, saving them, and starting and stopping the live reading for the zero offset. A
 * derived page sets the sensor kind and mutex name and overrides the empty hooks that show, store
 * and measure. OnInitDialog makes the data objects and controls, and OnSetActive reads the chosen
 * entry again whenever the page comes to the front. StartZeroAcquisition registers a tick that
 * leads through OnLiveTick to the derived ProcessZeroData, until StopLiveReading takes it away.
 */
#include "setup/sheet/CBaseSensorPage.h"

#include "setup/sheet/CNewSensorDlg.h"
#include "setup/sheet/CSensorDeleteDlg.h"
#include "setup/sheet/SetupTemplates.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CExCombo.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/ui/resources/StringTable.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace {

CSensor_Mgr* Sensors()
{
    return CSensor_Mgr::GetSensor_Mgr();
}

} // namespace

namespace {
// The page takes its template when it is made, so the Setup step's templates are added first.
int RegisteredTemplate(int templateId)
{
    setuptemplates::Register();
    return templateId;
}
} // namespace

CBaseSensorPage::CBaseSensorPage(int templateId, UINT captionId)
    : CSetupPage(RegisteredTemplate(templateId), captionId)
{
    StringTable::AddMissing({
        {IDS_NO_CONNECTION, "NOTE:\n Tarnivo Connection Attempt Failed."},
        {IDS_ACQUIRING, "NOTE:\n Tarnivo is currently acquiring data.\nData acquisition must be stopped before "
                        "recalibration is allowed."},
    });
}

namespace {

CBaseSensorPage::CheckStartingHook& CheckStarting()
{
    static CBaseSensorPage::CheckStartingHook hook;
    return hook;
}

} // namespace

void CBaseSensorPage::SetCheckStartingHook(CheckStartingHook hook)
{
    CheckStarting() = std::move(hook);
}

bool CBaseSensorPage::ConnectAndZero()
{
    if (const CheckStartingHook& hook = CheckStarting())
        hook(m_strSensorKind);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->StartQZ()) {
        MessageBox(StringTable::Load(IDS_NO_CONNECTION), {}, MB_OK);
        return false;
    }
    // Qt keeps override cursors on a stack, so the set and the restore around ZeroHardware have to
    // stay paired or the wait cursor would remain.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    da->ZeroHardware();
    QApplication::restoreOverrideCursor();
    return true;
}

void CBaseSensorPage::StartZeroAcquisition()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    BuildZeroAcqSet();
    // A failure at any of these steps returns before the tick is registered, and leaves m_bRunning
    // and the button's caption as they were.
    if (!da || !da->ProgramAcqInfo(m_pZeroSet.get()) || !da->StartAcq())
        return;
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Register(&CBaseSensorPage::LiveTickCallback, this, CSCH_Mgr::kKeyNewData);
    m_bRunning = 1;
    SetZeroCaption(GetZeroRunningText());
}

// The derived part is already gone here, so virtual calls reach this class's own versions; a
// derived page has to stop its live reading in its own destructor.
CBaseSensorPage::~CBaseSensorPage()
{
    End();
    DropZeroSet();
    DeletePageGroup();
}

CGroupObject* CBaseSensorPage::CreatePageGroup(const std::string& name, const std::string& caption)
{
    // An older group goes before one of the same name is added under the root.
    DeletePageGroup();
    m_pGroup.reset(CDataManager::CreateGroup(CDataManager::GetRoot(), name, caption));
    if (!m_pGroup)
        return nullptr;
    m_pdoSerialNumber = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoSerialNumber", "Serail Number");
    if (m_pdoSerialNumber)
        m_pdoSerialNumber->Bind(CDataInfo::kTypeStr, nullptr, 1, 1);
    return m_pGroup.get();
}

void CBaseSensorPage::DeletePageGroup()
{
    m_pdoSerialNumber = nullptr;
    m_pGroup.reset();
}

std::string CBaseSensorPage::GetZeroIdleText() { return {}; }
std::string CBaseSensorPage::GetZeroRunningText() { return {}; }
std::string CBaseSensorPage::GetZeroNoteText() { return {}; }
void CBaseSensorPage::EnableControls() {}
void CBaseSensorPage::ShowSensor() {}
void CBaseSensorPage::StoreSensor() {}
void CBaseSensorPage::CreateControls() {}
void CBaseSensorPage::CreateDataObjects() {}
void CBaseSensorPage::DeleteDataObjects() {}
void CBaseSensorPage::BuildZeroAcqSet() {}
void CBaseSensorPage::ProcessZeroData() {}
void CBaseSensorPage::InitNewSensor() {}

void CBaseSensorPage::SetInitialFocus()
{
    if (CWnd* item = GetDlgItem(m_pSensor ? IDC_FIRST_COEFFICIENT : IDC_SENSOR))
        item->SetFocus();
}

void CBaseSensorPage::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CBaseSensorPage::SetZeroCaption(const std::string& text)
{
    if (CWnd* button = GetDlgItem(IDC_ZERO))
        button->SetWindowText(text);
}

void CBaseSensorPage::DropZeroSet()
{
    if (!m_pZeroSet)
        return;
    // The driver lets go of the set before it is deleted, so it is not left working with a set
    // that is gone.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ReleaseAcqSet(m_pZeroSet.get());
    m_pZeroSet.reset();
}

BOOL CBaseSensorPage::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    m_pMutex = std::make_unique<CMutex>(false, m_strMutexName);
    // Comes before the combo box, which is bound to the serial number object that CreatePageGroup
    // makes.
    CreateDataObjects();
    CSensor_Mgr* sensors = Sensors();
    if (m_pdoSerialNumber) {
        m_pdoSerialNumber->SetText(sensors ? sensors->GetSelectedSensorName(m_strSensorKind) : std::string());
        m_pCombo = dynamic_cast<CExCombo*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), m_pdoSerialNumber, IDC_SENSOR, this, 0));
    }
    FillSensorList();
    if (m_pCombo)
        m_pCombo->SetCallback(&CBaseSensorPage::ComboCallback, reinterpret_cast<intptr_t>(this));
    CreateControls();
    if (CWnd* note = GetDlgItem(IDC_ZERO_NOTE))
        note->SetWindowText(GetZeroNoteText());
    return FALSE;
}

BOOL CBaseSensorPage::OnSetActive()
{
    const BOOL result = CSetupPage::OnSetActive();
    CSensor_Mgr* sensors = Sensors();
    if (m_pdoSerialNumber)
        m_pdoSerialNumber->SetText(sensors ? sensors->GetSelectedSensorName(m_strSensorKind) : std::string());
    // Read again on each activation, because the choice can have changed while another page was in
    // front.
    m_pSensor = sensors ? sensors->GetSelectedSensor(m_strSensorKind) : nullptr;
    ShowSensor();
    SetZeroCaption(GetZeroIdleText());
    SetInitialFocus();
    FillSensorList();
    RefreshControls();
    return result;
}

BOOL CBaseSensorPage::OnKillActive()
{
    StopLiveReading();
    (void)SaveSensors();
    return CSetupPage::OnKillActive();
}

void CBaseSensorPage::OnEnd(bool inFront)
{
    StopLiveReading();
    // A page that is not in front was already saved by OnKillActive when it lost the front.
    if (inFront)
        (void)SaveSensors();
}

void CBaseSensorPage::OnControlsGone()
{
    m_pCombo = nullptr;
    // From the destructor this reaches only the base's, which leaves the group to DeletePageGroup.
    DeleteDataObjects();
    m_pdoSerialNumber = nullptr;
}

BOOL CBaseSensorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CREATE: OnCreateNew(); return TRUE;
        case IDC_DELETE: OnDelete(); return TRUE;
        default: break;
        }
    }
    return CSetupPage::OnCommand(wParam, lParam);
}

void CBaseSensorPage::FillSensorList()
{
    m_shownList.clear();
    m_valueList.clear();
    if (const CSensor_Mgr* sensors = Sensors()) {
        CStringArray names;
        sensors->GetSensorNames(m_strSensorKind, names);
        for (int i = 0; i < names.GetSize(); ++i)
            m_shownList.push_back(names[i]);
        // The entries in order of their names, as a sorted list shows them; "NONE" leads.
        std::sort(m_shownList.begin(), m_shownList.end());
        m_valueList = m_shownList;
    }
    // Added after the sort so that it stays on top, and added to both lists so that equal indexes
    // match. Names B7 and A3 give NONE, A3, B7 to show and an empty string, A3, B7 as values.
    m_shownList.insert(m_shownList.begin(), kNone);
    m_valueList.insert(m_valueList.begin(), std::string());
    if (m_pCombo) {
        m_pCombo->SetListStrings(m_shownList);
        m_pCombo->SetValueListStrings(m_valueList);
    }
}

void CBaseSensorPage::OnSensorChosen()
{
    // The running set and its average were made for the previous entry, so they end before
    // m_pSensor changes.
    if (m_bRunning)
        StopLiveReading();
    const std::string serial = m_pdoSerialNumber ? m_pdoSerialNumber->GetText() : std::string();
    CSensor_Mgr* sensors = Sensors();
    // The empty value behind "NONE" removes the kind's choice.
    m_pSensor = sensors ? sensors->SelectSensor(m_strSensorKind.c_str(), serial.empty() ? nullptr : serial.c_str())
                        : nullptr;
    ShowSensor();
}

void CBaseSensorPage::OnCreateNew()
{
    StopLiveReading();
    CNewSensorDlg dlg(this);
    dlg.SetSensorKind(m_strSensorKind);
    CSensor_Mgr* sensors = Sensors();
    if (dlg.DoModal() == IDOK && sensors) {
        const std::string serial = dlg.GetSerialNumber();
        m_pSensor = sensors->CreateSensor(serial, m_strSensorKind);
        sensors->SelectSensor(m_strSensorKind, serial);
        if (m_pdoSerialNumber)
            m_pdoSerialNumber->SetText(serial);
        FillSensorList();
        // The starting values go in before ShowSensor so that it displays them. Saving comes last
        // because ShowSensor may itself complete the entry, as the acoustic page does with the
        // gun's settings.
        InitNewSensor();
        ShowSensor();
        RefreshControls();
        // Kept at once: a transducer must not live only in memory until the page is left.
        (void)SaveSensors();
    }
    SetInitialFocus();
}

void CBaseSensorPage::OnDelete()
{
    // Stopped first, so that no tick uses an entry the dialog is about to delete.
    StopLiveReading();
    CSensorDeleteDlg dlg(this);
    dlg.SetSensorKind(m_strSensorKind);
    dlg.DoModal();
    // m_pSensor may point to a deleted entry until it is read again below, so nothing in between
    // may use it.
    FillSensorList();
    // The chosen entry may have gone with another module's delete: read the choice again.
    CSensor_Mgr* sensors = Sensors();
    m_pSensor = sensors ? sensors->GetSelectedSensor(m_strSensorKind) : nullptr;
    ShowSensor();
    (void)SaveSensors();
    SetInitialFocus();
}

void CBaseSensorPage::OnLiveTick()
{
    // The mutex exists only after OnInitDialog, and the wait is limited to kTickLockMs so that a
    // tick cannot block for long.
    if (!m_pMutex || !m_pMutex->Lock(kTickLockMs))
        return; // another page holds the readings; the next tick tries again
    ProcessZeroData();
    m_pMutex->Unlock();
}

void CBaseSensorPage::StopLiveReading()
{
    // Only a page that started the reading stops the driver, so leaving an idle page does not end
    // another module's acquisition. StopQZ is the counterpart of StartQZ in ConnectAndZero. The
    // caption is reset in both cases.
    if (m_bRunning) {
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
            da->StopAcq();
            da->StopQZ();
        }
        // Only this page's tick goes; other windows keep their registrations.
        if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
            sch->Unregister(&CBaseSensorPage::LiveTickCallback, this);
    }
    SetZeroCaption(GetZeroIdleText());
    m_bRunning = 0;
}

// The scheduler and the controls call back through static functions, so this one and the two below
// get their page from the argument they were registered with.
void CBaseSensorPage::LiveTickCallback(void* page)
{
    if (page)
        static_cast<CBaseSensorPage*>(page)->OnLiveTick();
}

int CBaseSensorPage::ComboCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CBaseSensorPage*>(page)->OnSensorChosen();
    return 1;
}

// Stores the whole page through the derived StoreSensor, whichever control called.
int CBaseSensorPage::EditCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CBaseSensorPage*>(page)->StoreSensor();
    return 1;
}
