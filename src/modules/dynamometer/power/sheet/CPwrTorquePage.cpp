/*
 * Extends the torque page with an editable counterweight weight, the distance to move it and a
 * word for the direction.
 */
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"

#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

CPwrTorquePage::CPwrTorquePage(int templateId, UINT captionId) : CBasePwrTorquePage(templateId, captionId) {}

BOOL CPwrTorquePage::OnInitDialog()
{
    CBasePwrTorquePage::OnInitDialog();
    BindValue("m_pdoWeightOfCounterBalance", IDC_WEIGHT, IDC_WEIGHT_UNIT, true);
    BindValue("s_pdoDistChangeForBalance", IDC_DISTANCE, IDC_DISTANCE_UNIT);
    // Sent again here because the two values above were bound after the base class had set up its
    // own.
    RefreshAll();
    return TRUE;
}

// Called by the base page after each balance or step; without an analysis the word is cleared.
void CPwrTorquePage::ShowAdvice()
{
    if (CWnd* word = GetDlgItem(IDC_MOVEMENT))
        word->SetWindowText(m_pAnalysis ? m_pAnalysis->GetMovementWord() : std::string());
}
