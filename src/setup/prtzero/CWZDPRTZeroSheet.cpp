/*
 * Builds the wizard's pages, gives them one shared acquisition set and keeps that acquisition
 * going while the dialog is open. DoModal refuses to open without a chosen sensor; OnInitDialog
 * then builds the set, hands it to the pages and starts the driver. StopAcquisition ends the run
 * from DoModal or from the destructor, whichever comes first. The pages receive plain pointers to
 * a set the sheet owns, so they have to go before it.
 */
#include "setup/prtzero/CWZDPRTZeroSheet.h"

#include "setup/sheet/CDynSensorPage.h"
#include "setup/prtzero/CPRTAccelCheckPage.h"
#include "setup/prtzero/CPRTConnectPage.h"
#include "setup/prtzero/CPRTSpeedOMeterPage.h"
#include "setup/prtzero/CPRTWarningPage.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

namespace {

// The caption's string, added before the sheet reads it.
UINT Caption()
{
    StringTable::AddMissing({{CWZDPRTZeroSheet::IDS_CAPTION, "(unused)"}});
    return CWZDPRTZeroSheet::IDS_CAPTION;
}

} // namespace

CWZDPRTZeroSheet::CWZDPRTZeroSheet(CWnd* parent, int speedometerOnly)
    : CPropertySheet(Caption(), parent),
      m_bSpeedometerOnly(speedometerOnly)
{
    // With speedometerOnly nonzero these three pointers stay null, so later code tests them before
    // use; the gauge page exists in both modes.
    if (!m_bSpeedometerOnly) {
        m_pWarning = std::make_unique<CPRTWarningPage>();
        m_pConnect = std::make_unique<CPRTConnectPage>();
        m_pAccelCheck = std::make_unique<CPRTAccelCheckPage>();
        AddPage(m_pWarning.get());
        AddPage(m_pConnect.get());
        AddPage(m_pAccelCheck.get());
    }
    m_pSpeedOMeter = std::make_unique<CPRTSpeedOMeterPage>(m_bSpeedometerOnly);
    AddPage(m_pSpeedOMeter.get());
    SetWizardMode();
}

CWZDPRTZeroSheet::~CWZDPRTZeroSheet()
{
    // The window goes first, while the pages and the set it works with still exist.
    if (IsWindow())
        DestroyWindow();
    StopAcquisition();
    // The pages go before the sheet, and the driver lets go of the set before it goes.
    for (CPropertyPage* page :
         {static_cast<CPropertyPage*>(m_pSpeedOMeter.get()), static_cast<CPropertyPage*>(m_pAccelCheck.get()),
          static_cast<CPropertyPage*>(m_pConnect.get()), static_cast<CPropertyPage*>(m_pWarning.get())})
        if (page)
            RemovePage(page);
    m_pSpeedOMeter.reset();
    m_pAccelCheck.reset();
    m_pConnect.reset();
    m_pWarning.reset();
    if (m_pSet)
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->ReleaseAcqSet(m_pSet.get());
}

INT_PTR CWZDPRTZeroSheet::DoModal()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    // The orientation check scales by the chosen transducer's calibration: without one there
    // is nothing to install.
    if (!sensors || !sensors->GetSelectedSensor(CSensor_Mgr::kRoleDYNA)) {
        AfxMessageBox(kNoSensor, MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
    const INT_PTR result = CPropertySheet::DoModal();
    StopAcquisition();
    return result;
}

void CWZDPRTZeroSheet::StopAcquisition()
{
    // The flag makes a second call do nothing: DoModal stops the run and the destructor calls here
    // again.
    if (!m_bAcquiring)
        return;
    m_bAcquiring = false;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopAcq(); // the link stays up for the acquisition sheet
}

void CWZDPRTZeroSheet::BuildAcqSet()
{
    // The driver must let go of the previous set before the assignment below destroys it.
    if (m_pSet)
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->ReleaseAcqSet(m_pSet.get());
    m_pSet = std::make_unique<CAcqSet>("PRTZero");
    if (CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr())
        m_pSet->SetSensor(sensors->CloneSelectedSensor(CSensor_Mgr::kRoleDYNA));
    CDynSensorPage::AddLoadChannels(*m_pSet);
}

BOOL CWZDPRTZeroSheet::OnInitDialog()
{
    BuildAcqSet();
    // The pages get the set before the base class initialises the dialog, so a page brought up
    // there already has it.
    if (m_pConnect)
        m_pConnect->SetAcqSet(m_pSet.get());
    if (m_pAccelCheck)
        m_pAccelCheck->SetAcqSet(m_pSet.get());
    m_pSpeedOMeter->SetAcqSet(m_pSet.get());
    const BOOL result = CPropertySheet::OnInitDialog();
    // Without data the pages simply show nothing new.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        (void)da->StartQZ();
        (void)da->ProgramAcqInfo(m_pSet.get());
        (void)da->StartAcq();
        // Set whatever the three calls returned, so that StopAcquisition also ends a start that
        // only partly succeeded.
        m_bAcquiring = true;
    }
    return result;
}
