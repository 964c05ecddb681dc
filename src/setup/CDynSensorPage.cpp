/*
 * Setup page for the "DYNA" transducer, whose zero offset wording depends on whether the chosen
 * sensor is a PRT or not. IsPRT makes that choice for the button captions and the note, and
 * ShowSensor applies them after the base class has refreshed the controls.
 */
#include "setup/CDynSensorPage.h"


#include "instrument/CSensor_Mgr.h"
#include "model/CSensor.h"
#include "platform/ui/StringTable.h"

CDynSensorPage::CDynSensorPage(int templateId, UINT captionId) : CBaseSensorPage(templateId, captionId)
{
    m_strSensorKind = CSensor_Mgr::kRoleDYNA;
    m_strMutexName = "CAcuSensorPage"; // one lock for both transducer pages
    m_nHelpContextId = kHelpContext;
    StringTable::AddMissing({
        {IDS_ZERO_IDLE, "[Alt-&3]  Obtain Zero Offset"},
        {IDS_ZERO_RUNNING, "[Alt-&3]  Update Zero Offset with Present Reading"},
        {IDS_NOTE_PRT, "NOTE: Connect unloaded Polished Rod Transducer to cable and Verify output.  Unloaded output "
                       "should be between 10 - 20 mV/ V."},
        {IDS_NOTE_LOAD_CELL,
         "NOTE: Zero Offset should be obtained with transducer under no load and attached to cable."},
    });
}

CDynSensorPage::~CDynSensorPage()
{
    // Done while the object is still a whole CDynSensorPage; in the base destructor its overrides
    // are out of reach.
    StopLiveReading();
}

bool CDynSensorPage::IsPRT() const
{
    // False also when no sensor is chosen, so the captions then fall back to the zero offset
    // wording.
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
    // IsPRT can't tell "no sensor" from "load cell", so the empty case is handled first.
    if (!m_pSensor)
        return {};
    return StringTable::Load(IsPRT() ? IDS_NOTE_PRT : IDS_NOTE_LOAD_CELL);
}

void CDynSensorPage::CreateDataObjects()
{
    CreatePageGroup("CDynSensorPage", "DYN Module Sensor");
}

void CDynSensorPage::DeleteDataObjects()
{
    DeletePageGroup();
}

void CDynSensorPage::EnableControls()
{
    if (CWnd* zero = GetDlgItem(IDC_ZERO))
        zero->EnableWindow(m_pSensor != nullptr);
}

void CDynSensorPage::ShowSensor()
{
    RefreshControls();
    EnableControls();
    if (CWnd* note = GetDlgItem(IDC_ZERO_NOTE))
        note->SetWindowText(GetZeroNoteText());
    // Both texts follow the chosen sensor, so they are set again at each showing; the button goes
    // back to its idle caption.
    SetZeroCaption(GetZeroIdleText());
}
