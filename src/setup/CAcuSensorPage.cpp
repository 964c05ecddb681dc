/*
 * Setup page for the "QF" transducer, built on CBaseSensorPage, which it gives the sensor kind,
 * the lock name and the wording of the zero offset controls. ShowSensor refreshes the controls
 * first and then enables the zero button to suit the chosen sensor.
 */
#include "setup/CAcuSensorPage.h"


#include "instrument/CSensor_Mgr.h"
#include "platform/ui/StringTable.h"

CAcuSensorPage::CAcuSensorPage(int templateId, UINT captionId) : CBaseSensorPage(templateId, captionId)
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
    // Stopped here because virtual calls made from the base destructor no longer reach this
    // class's overrides.
    StopLiveReading();
}

std::string CAcuSensorPage::GetZeroIdleText() { return StringTable::Load(IDS_ZERO_IDLE); }
std::string CAcuSensorPage::GetZeroRunningText() { return StringTable::Load(IDS_ZERO_RUNNING); }
std::string CAcuSensorPage::GetZeroNoteText() { return StringTable::Load(IDS_ZERO_NOTE); }

void CAcuSensorPage::CreateDataObjects()
{
    CreatePageGroup("CAcuSensorPage", "ACCU Module Sensor");
}

void CAcuSensorPage::DeleteDataObjects()
{
    DeletePageGroup();
}

void CAcuSensorPage::EnableControls()
{
    // Without a chosen sensor there is nothing to zero, so the button is greyed.
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->EnableWindow(m_pSensor != nullptr);
}

void CAcuSensorPage::ShowSensor()
{
    RefreshControls();
    EnableControls();
}
