/*
 * Decides, each time the setup-shot page is activated, whether the instrument may be started, and
 * otherwise shows what stands in the way. For a shot, SampleReadings takes the transducer's
 * pressure and temperature into members of their own and StoreReadings writes them to the shot
 * entry, so sampling has to come first.
 */
#include "modules/transient/acquisition/CDravAcqShotPage.h"

#include "app/session/CSession_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/acquisition/TransientTemplates.h"

CDravAcqShotPage::CDravAcqShotPage() : CDravAcqShotPage(kTemplate, transienttemplates::kSetupShotCaption) {}

CDravAcqShotPage::CDravAcqShotPage(int templateId, UINT captionId) : CSetupShotPage(templateId, captionId)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CDravAcqShotPage::OnInitDialog()
{
    m_bShowPressure = 1;
    m_bShowWellState = 0;
    m_bBuildUp = 0;
    CBaseShotAcqPage::OnInitDialog();
    return TRUE;
}

void CDravAcqShotPage::ShowShotInstructions() { SetInstructions(kInstructions); }

bool CDravAcqShotPage::IsSheetVisiting() const
{
    const auto* sheet = dynamic_cast<const CDravModuleAcqSheet*>(GetBaseSheet());
    return sheet && sheet->IsVisiting();
}

BOOL CDravAcqShotPage::OnSetActive()
{
    const BOOL result = CBaseShotAcqPage::OnSetActive();
    // Disabled before the checks, since several paths below end without starting the instrument.
    EnableItem(IDC_FIRE, FALSE);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    // A depth under 0.01, such as 0, counts as not entered. With a depth present but the sheet
    // still visiting its pages, neither branch runs, so the visit does not start the instrument.
    if (!well || well->GetFormationDepth(0) < 0.01) {
        SetInstructions(kNoFormationDepth);
    } else if (!IsSheetVisiting()) {
        SetItemText(IDC_GRAPH_FRAME, "");
        CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
        const CSensor* sensor = sensors ? sensors->GetSelectedSensor(CSensor_Mgr::kRoleQF) : nullptr;
        if (SingleShotBuildUpHolds(true))
            SetInstructions(CDravAcqCtrlPage::kBuildUpNote);
        else if (sensor && !sensor->IsCalibrated())
            SetInstructions(kMissingCoefficientsText);
        else
            StartInstrument(kInitializingText, kNotRespondingText);
    }
    EnableNavButtons(1);
    return result;
}

void CDravAcqShotPage::ClearReadings()
{
    // Clears the displayed pair only; the values sampled for a shot stay until the next
    // SampleReadings.
    CSetupShotPage::ClearReadings();
    m_dPressure = m_dTemperature = CDataInfo::kMissingDouble;
}

void CDravAcqShotPage::SampleReadings()
{
    // Reset first, so that without an instrument manager the entry receives missing values and not
    // those of the previous shot.
    m_dShotPressure = m_dShotTemperature = CDataInfo::kMissingDouble;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        (void)da->SamplePressureSensor(m_dShotPressure, m_dShotTemperature);
}

void CDravAcqShotPage::StoreReadings(CShotEntry& entry)
{
    entry.SetCasingPressure(m_dShotPressure);
    entry.SetTransducerTemp(m_dShotTemperature);
}
