/*
 * Fills the controls that the RotaFlex unit adds to the base torque page. Three values are bound
 * by name when the dialog opens, the unit type is read afresh at each activation, and ShowAdvice
 * writes the change word.
 */
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"

#include "model/well/CWellData.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

CRotoFlexPwrTorquePage::CRotoFlexPwrTorquePage(int templateId, UINT captionId)
    : CBasePwrTorquePage(templateId, captionId)
{
}

BOOL CRotoFlexPwrTorquePage::OnInitDialog()
{
    CBasePwrTorquePage::OnInitDialog();
    BindValue("s_pdoChainRatio", IDC_CHAIN_RATIO, 0, true);
    BindValue("s_pdoCBDistance", IDC_CW_DISTANCE, IDC_CW_DISTANCE_UNIT, true);
    BindValue("s_pdoCBChangeRotaFlex", IDC_WEIGHT, IDC_WEIGHT_UNIT);
    // Comes after the three bindings so that they are refreshed together with those of the base
    // page.
    RefreshAll();
    return TRUE;
}

BOOL CRotoFlexPwrTorquePage::OnSetActive()
{
    const BOOL result = CBasePwrTorquePage::OnSetActive();
    const CWellData* well = m_pAnalysis ? m_pAnalysis->GetWellData() : nullptr;
    // With no analysis there is no well, and the text is emptied rather than left as it was.
    if (CWnd* type = GetDlgItem(IDC_UNIT_TYPE))
        type->SetWindowText(well ? well->GetBeamPump().GetUnitType() : std::string());
    return result;
}

void CRotoFlexPwrTorquePage::ShowAdvice()
{
    if (CWnd* word = GetDlgItem(IDC_CHANGE_WORD))
        word->SetWindowText(m_pAnalysis ? m_pAnalysis->GetChangeWord() : std::string());
}
