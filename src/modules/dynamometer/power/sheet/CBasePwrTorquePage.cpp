/*
 * Runs the torque page as a cycle: a button or a committed value changes the analysis, and the
 * graph, captions, advice and bound controls are then brought up to date from it. Results reach
 * the controls through data objects bound by key, so handlers change the analysis and broadcast
 * instead of writing to the edits. Recalculate() balances afresh and labels the results Balanced,
 * while StepCounterbalance() alters the present balance and labels them Adjusted. Derived pages
 * supply the advice word.
 */
#include "modules/dynamometer/power/sheet/CBasePwrTorquePage.h"

#include "modules/dynamometer/graphs/power/CPwrTorqueGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"
#include "platform/ui/controls/CButton.h"

// The comma operator runs Register(), drops its result and yields templateId, so registration is
// done before the base constructor is entered. A captionId of 0 selects the default power torque
// tab.
CBasePwrTorquePage::CBasePwrTorquePage(int templateId, UINT captionId)
    : CPwrAnalPage((pwranal::Register(), templateId), captionId ? captionId : pwranal::kTabPowerTorque, kHelpContext)
{
}

std::unique_ptr<CBaseGraph> CBasePwrTorquePage::MakeGraph()
{
    return std::make_unique<CPwrTorqueGraph>(m_pAnalysis);
}

int CBasePwrTorquePage::GetStepMultiplier() const
{
    return m_pAnalysis ? m_pAnalysis->GetMarkerStepMultiplier() : 0;
}

void CBasePwrTorquePage::SetStepMultiplier(int multiplier)
{
    if (m_pAnalysis)
        m_pAnalysis->SetMarkerStepMultiplier(multiplier);
}

BOOL CBasePwrTorquePage::OnInitDialog()
{
    CPwrAnalPage::OnInitDialog();
    if (m_pAnalysis) {
        if (CWnd* formula = GetDlgItem(IDC_FORMULA))
            formula->SetWindowText(m_pAnalysis->FormatTorqueFormula());
        // The check box is the inverse of the stored flag: KeepSV 0 means calculated and shows
        // checked, any other value means typed and shows unchecked.
        if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_CALC_SV)))
            check->SetCheck(m_pAnalysis->GetKeepSV() == 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    // The efficiency and the speed variation are the editable values here; committing either one
    // reaches Recalculate() through OnValueCommitted().
    BindValue("s_pdoEfficiency", IDC_EFFICIENCY, 0, true);
    BindValue("s_pdoSpeedVariation", IDC_SV, 0, true);
    BindValue("s_pdoSPM", IDC_SPM, 0);
    BindValue("s_pdoMeaUpStrokePeak", IDC_MEA_UP, IDC_TORQUE_UNIT);
    BindValue("s_pdoMeaDwnStrokePeak", IDC_MEA_DOWN, 0);
    BindValue("s_pdoMeaTorqueMarker", IDC_MARKER, 0);
    BindValue("s_pdoAdjUpStrokePeak", IDC_ADJ_UP, 0);
    BindValue("s_pdoAdjDwnStrokePeak", IDC_ADJ_DOWN, 0);
    BindValue("s_pdoCBChangeForBalance", IDC_CB_CHANGE, 0);
    BindValue("m_pdoGearboxRating", IDC_GEARBOX, IDC_GEARBOX_UNIT);
    UpdateSpeedVariationEdit();
    return TRUE;
}

BOOL CBasePwrTorquePage::OnSetActive()
{
    // The base call comes first because it may switch m_pAnalysis to another stroke's analysis;
    // balancing before it could work on the stroke left behind.
    const BOOL result = CPwrAnalPage::OnSetActive();
    if (m_pAnalysis) {
        m_pAnalysis->BindDataObjects();
        m_pAnalysis->BalanceCounterbalance();
    }
    // The graph shows the balance just made.
    ShowGraph();
    RefreshTorqueDisplay();
    RefreshItem("s_pdoMeaTorqueMarker");
    // Balancing again replaces any stepped change, so the captions must leave their Adjusted
    // wording.
    ShowBalancedCaptions();
    return result;
}

// The edit accepts typing only while KeepSV is 1; without an analysis it is disabled.
void CBasePwrTorquePage::UpdateSpeedVariationEdit()
{
    if (CWnd* sv = GetDlgItem(IDC_SV))
        sv->EnableWindow(m_pAnalysis && m_pAnalysis->GetKeepSV() == 1 ? TRUE : FALSE);
}

// A label the template lacks is skipped, so a derived page's template may leave any of them out.
void CBasePwrTorquePage::SetCaptions(const char* up, const char* down, const char* change)
{
    for (auto [id, text] : {std::pair{int{IDC_ADJ_UP_LABEL}, up}, std::pair{int{IDC_ADJ_DOWN_LABEL}, down},
                            std::pair{int{IDC_CB_CHANGE_LABEL}, change}})
        if (CWnd* label = GetDlgItem(id))
            label->SetWindowText(text);
}

void CBasePwrTorquePage::ShowAdjustedCaptions()
{
    SetCaptions("Adjusted Upstroke Peak", "Adjusted Downstroke Peak", "Counter Balance Change For Adjusted Torque");
}

void CBasePwrTorquePage::ShowBalancedCaptions()
{
    SetCaptions("Balanced Upstroke Peak", "Balanced Downstroke Peak", "Counter Balance Change For Balanced Torque");
}

// RefreshCurves() returning false is the signal that the graph must be created again; otherwise
// its window stays. Advice and values are refreshed in either case, even when the page has no
// graph.
void CBasePwrTorquePage::RefreshTorqueDisplay()
{
    // A counterbalance change can swing the balanced torque beyond the scale: the graph is
    // built again on the new curves then.
    if (auto* graph = dynamic_cast<CPwrTorqueGraph*>(m_pGraph.get()); graph && !graph->RefreshCurves())
        ShowGraph();
    ShowAdvice();
    RefreshAll();
}

// Reached from Balance, the speed variation check box, a committed value and a change of stroke.
// Balancing comes last so that it follows the newly calculated speed variation and measured
// torque, and the display is updated only after all three.
void CBasePwrTorquePage::Recalculate()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->CalcSpeedVariation();
    m_pAnalysis->CalcMeasuredTorque();
    m_pAnalysis->BalanceCounterbalance();
    ShowGraph();
    ShowAdvice();
    ShowBalancedCaptions();
    RefreshAll();
}

// The direction is 1 for right and -1 for left. The analysis moves first, then the graph's line
// follows it in place, and only the marker's torque is broadcast because the peaks do not depend
// on this step.
void CBasePwrTorquePage::MoveMarker(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->MoveMarker(direction);
    if (auto* graph = dynamic_cast<CPwrTorqueGraph*>(m_pGraph.get()))
        graph->MoveMarkerLine();
    RefreshItem("s_pdoMeaTorqueMarker");
}

// Unlike MoveMarker(), this takes a flag and not a sign: 1 increases and 0 decreases.
void CBasePwrTorquePage::StepCounterbalance(int increase)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->StepCounterbalance(increase);
    RefreshTorqueDisplay();
    ShowAdjustedCaptions();
    RefreshAll();
}

void CBasePwrTorquePage::OnCalcSpeedVariation()
{
    auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_CALC_SV));
    if (!m_pAnalysis || !check)
        return;
    // The new mode is stored before Recalculate() so that the speed variation is worked out under
    // it.
    m_pAnalysis->SetKeepSV(check->GetCheck() == BST_CHECKED ? 0 : 1);
    UpdateSpeedVariationEdit();
    Recalculate();
}

BOOL CBasePwrTorquePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_RIGHT:
        MoveMarker(1);
        return TRUE;
    case IDC_LEFT:
        MoveMarker(-1);
        return TRUE;
    case IDC_INCREASE:
        StepCounterbalance(1);
        return TRUE;
    case IDC_DECREASE:
        StepCounterbalance(0);
        return TRUE;
    case IDC_BALANCE:
        Recalculate();
        return TRUE;
    case IDC_CALC_SV:
        OnCalcSpeedVariation();
        return TRUE;
    default:
        // Commands not handled here, such as a selection in the stroke list, go to the base page.
        return CPwrAnalPage::OnCommand(wParam, lParam);
    }
}
