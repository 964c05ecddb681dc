/*
 * Shows the constant torque of a power record and works it out again from values the operator
 * edits. A commit refreshes the torque alone, while activating the page refreshes all bound
 * controls. A button can replace the average power with the mean taken from the record.
 */
#include "modules/dynamometer/power/sheet/CPwrConstPowerPage.h"

#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"

CPwrConstPowerPage::CPwrConstPowerPage()
    : CPwrAnalPage((pwranal::Register(), kTemplate), pwranal::kTabConstPower, kHelpContext)
{
}

BOOL CPwrConstPowerPage::OnInitDialog()
{
    CPwrAnalPage::OnInitDialog();
    // These three inputs are editable, and a commit in any of them reaches RecalcConstantTorque();
    // the torque is bound as output only.
    BindValue("s_pdoPowerAvg", IDC_POWER, IDC_POWER_UNIT, true);
    BindValue("s_pdpDriverSystemEfficiency", IDC_EFFICIENCY, 0, true);
    BindValue("RPM", IDC_RPM, 0, true);
    BindValue("ConstTorque", IDC_TORQUE, IDC_TORQUE_UNIT);
    // Calculated before the first refresh, so the torque control opens with a result for the
    // present inputs.
    RecalcConstantTorque();
    RefreshAll();
    return TRUE;
}

BOOL CPwrConstPowerPage::OnSetActive()
{
    const BOOL result = CPwrAnalPage::OnSetActive();
    if (m_pAnalysis) {
        m_pAnalysis->CalcConstantTorque();
        m_pAnalysis->BindDataObjects();
    }
    RefreshAll();
    return result;
}

void CPwrConstPowerPage::RecalcConstantTorque()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->CalcConstantTorque();
    RefreshItem("ConstTorque");
}

void CPwrConstPowerPage::OnCalcFromPowerData()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->SetAveragePower(m_pAnalysis->GetMeanPower());
    RefreshItem("s_pdoPowerAvg");
}

BOOL CPwrConstPowerPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_FROM_DATA) {
        OnCalcFromPowerData();
        return TRUE;
    }
    return CPwrAnalPage::OnCommand(wParam, lParam);
}
