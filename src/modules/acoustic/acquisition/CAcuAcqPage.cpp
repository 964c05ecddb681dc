/*
 * Adds to the shared shot page what the acoustic test needs before and after the shot. OnSetActive
 * checks the instrument and the transducer and, if both will do, posts the message that starts the
 * monitor and enables FIRE. The base class then runs the shot and calls OnShotRecorded, which
 * starts the pressure build-up and after that offers the test for saving. A saved test leaves the
 * page; one that was not saved stays while the page goes back to monitoring.
 */
#include "modules/acoustic/acquisition/CAcuAcqPage.h"

#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "framework/AppMessages.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/datetime/CTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

#include <cmath>
#include <vector>

CAcuAcqPage::CAcuAcqPage() : CBaseShotAcqPage(kDefaultTemplate, 0) {}

CAcuAcqPage::CAcuAcqPage(int templateId, UINT captionId) : CBaseShotAcqPage(templateId, captionId) {}

BOOL CAcuAcqPage::OnInitDialog()
{
    // The base method reads the pressure and well-state flags to decide which controls to hide, so
    // they are set before it is called. m_bBuildUp is read later, when CreateShotTest builds the
    // test.
    m_bShowPressure = 1;
    m_bBuildUp = 1;
    m_bShowWellState = 1;
    CBaseShotAcqPage::OnInitDialog();
    return TRUE;
}

void CAcuAcqPage::ShowShotInstructions()
{
    SetInstructions("First  - Charge the gas gun.\r\nSecond - Close the gas gun bleed valve.\r\nThird  - Open the "
                    "casing valve between the gas gun and the well.\r\nFourth - Close the casing valve to the "
                    "flowline.\r\n\r\nPressure transducer and electronics require \r\n20 seconds to stabilize.\r\nFor "
                    "best pressure data, wait 20 seconds before proceeding.\r\n\r\nPress [FIRE SHOT] button, or enter "
                    "Alt-S, to Fire Acoustic Pulse.");
}

BOOL CAcuAcqPage::OnSetActive()
{
    const BOOL result = CBaseShotAcqPage::OnSetActive();
    EnableItem(IDC_FIRE, FALSE);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A build-up the operator chose to keep holds the instrument.
    if (da && da->IsBkgndRunning()) {
        SetInstructions(kBuildUpBusyText);
        return result;
    }
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor(CSensor_Mgr::kRoleQF) : nullptr;
    // No selected transducer is not an error: the shot can go ahead without pressure. One that is
    // selected but has no coefficients stops the start here.
    if (sensor && !sensor->IsCalibrated()) {
        SetInstructions(kMissingCoefficientsText);
    } else {
        SetInstructions(kInitializingText);
        if (da && da->StartQZ()) {
            PostReadyToFire();
            return result;
        }
        SetInstructions(kNotRespondingText);
    }
    // Reached after missing coefficients and after a failed StartQZ; in both cases FIRE stays
    // disabled.
    SetItemText(IDC_GRAPH_FRAME, kErrorBanner);
    return result;
}

void CAcuAcqPage::AcquireShot() { StepShot(); }

void CAcuAcqPage::OnShotRecorded()
{
    if (m_pPressureSensor) {
        auto process = std::make_unique<CPresBUBkgrndAcq>();
        CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        bool started = false;
        if (process->Init(m_pShotTest.get()) && da) {
            // The manager owns the process from here on, so a failed start is cleared through the
            // manager and not through the local pointer, which is now empty.
            da->SetBkgndProcess(std::move(process));
            started = da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp) != 0;
            if (!started) {
                // Nothing was recorded: the process goes without finishing the test.
                da->DeleteBkgndProcess();
                m_pShotTest->SetBkgndAcqFlag(0);
            }
        }
        if (started) {
            ShowBkgndPressureText();
            m_nState = kBuildUpRunning;
            SetItemText(IDC_FIRE, kAbortBuildUpText);
        } else {
            AfxMessageBox(kBuildUpStartFailed, MB_OK);
        }
    }
    // CopyTraceToShot has already put the trace into the test, so the secondary set is no longer
    // needed.
    DeleteSecondarySet();
    // Comes last because the build-up above is set up on m_pShotTest, which a successful save
    // takes away from the page.
    OfferSave();
}

void CAcuAcqPage::OfferSave()
{
    CSaveAcquiredDataSetDlg dlg(this);
    dlg.SetModuleKey("ACCOUSTIC");
    dlg.SetTest(m_pShotTest.get());
    (void)dlg.DoModal();
    switch (dlg.GetOutcome()) {
    case CSaveAcquiredDataSetDlg::Outcome::Saved:
    case CSaveAcquiredDataSetDlg::Outcome::NoTest: {
        WriteDeterminationDate();
        // The data set owns the test now.
        (void)TakeShotTest().release();
        SetFocus();
        if (CWnd* fire = GetDlgItem(IDC_FIRE))
            fire->SetFocus();
        const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
        // With advanced analysis switched on, or without a base sheet, the program stays at this
        // step.
        if (!(profile && profile->GetAdvAnalysis()))
            if (CBasePropertySheet* sheet = GetBaseSheet())
                sheet->GetHost().mainWindow.PostMessage(appmsg::kGoToStep, 0, 4);
        return;
    }
    case CSaveAcquiredDataSetDlg::Outcome::NotSaved:
    case CSaveAcquiredDataSetDlg::Outcome::Declined:
        break;
    }
    // The test stays with the page until the next shot; the build-up it started has no file
    // to go to.
    const bool notSaved = dlg.GetOutcome() == CSaveAcquiredDataSetDlg::Outcome::NotSaved;
    if (m_nState == kBuildUpRunning)
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->StopBkgnd();
    BackToMonitor();
    // BackToMonitor writes the shot instructions into the same box, so this text has to follow it.
    if (notSaved)
        SetInstructions(kNotSavedText);
}

void CAcuAcqPage::WriteDeterminationDate()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (!well)
        return;
    const std::string today = CTime::GetCurrentTime().Format("%m/%d/%Y");
    // The exact text Producing selects the producing fields; every other state is written as
    // static.
    if (m_strWellState == "Producing") {
        well->m_pdoProducingBHPDate = today;
        well->m_pdoProducingBHPMethod = "Acoustic";
    } else {
        well->m_pdoStaticBHPDate = today;
        well->m_pdoStaticBHPMethod = "Acoustic";
    }
    well->SetModified(1);
}
