/*
 * Readies the instrument when the page is shown and works out how long the setup shot is recorded.
 * The sheet's first pass over its pages leaves the instrument alone, and a single-shot build-up
 * that is still running gets a note instead of a start. The recorded shot is handed over by
 * CSetupShotPage.
 */
#include "modules/transient/acquisition/CLLTAcqShotPage.h"

#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"
#include "modules/transient/acquisition/TransientTemplates.h"

#include <algorithm>
#include <cmath>

CLLTAcqShotPage::CLLTAcqShotPage() : CLLTAcqShotPage(kTemplate, transienttemplates::kSetupShotCaption) {}

CLLTAcqShotPage::CLLTAcqShotPage(int templateId, UINT captionId) : CSetupShotPage(templateId, captionId)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CLLTAcqShotPage::OnInitDialog()
{
    // Cleared before the base call, so the flags are already zero while it runs.
    m_bShowPressure = 0;
    m_bShowWellState = 0;
    m_bBuildUp = 0;
    CBaseShotAcqPage::OnInitDialog();
    return TRUE;
}

void CLLTAcqShotPage::ShowShotInstructions() { SetInstructions(kInstructions); }

bool CLLTAcqShotPage::IsSheetVisiting() const
{
    // A missing sheet, or one of another type, counts as not visiting.
    const auto* sheet = dynamic_cast<const CLLTModuleAcqSheet*>(GetBaseSheet());
    return sheet && sheet->IsVisiting();
}

BOOL CLLTAcqShotPage::OnSetActive()
{
    const BOOL result = CBaseShotAcqPage::OnSetActive();
    EnableItem(IDC_FIRE, FALSE);
    if (!IsSheetVisiting()) {
        if (SingleShotBuildUpHolds(true))
            SetInstructions(CDravAcqCtrlPage::kBuildUpNote);
        else
            StartInstrument(kInitializingText, kNotRespondingText);
    }
    EnableNavButtons(1);
    return result;
}

int CLLTAcqShotPage::CalcRecordLength()
{
    const double rate = kShotRate;
    const int shortest = static_cast<int>(std::trunc(2.5 * rate));
    const CLLTMgr* manager = GetManager();
    const CLLTTestAnalysis* analysis = manager ? manager->GetTestAnalysis() : nullptr;
    // A blank, zero or negative time falls back to the base's length. At 1000 samples a second,
    // say, 1 s gives 1000 and is raised to 2500, while 10 s gives 10000.
    if (analysis && analysis->m_dAcqTime != kMissingValue && analysis->m_dAcqTime > 0.0)
        return std::max(static_cast<int>(std::trunc(analysis->m_dAcqTime * rate)), shortest);
    return std::max(CBaseShotAcqPage::CalcRecordLength(), shortest);
}
