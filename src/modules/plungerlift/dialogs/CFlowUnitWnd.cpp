/*
 * Offers the three flow units through the base popup and keeps the chosen index, the label text
 * and the page in step.
 */
#include "modules/plungerlift/dialogs/CFlowUnitWnd.h"

namespace {

constexpr const char* kTexts[] = {"Mscf/D", "Scf Cum/Cyc", "Scf Cum/Day"};
constexpr int kUnits = 3;

} // namespace

CFlowUnitWnd::CFlowUnitWnd(CWnd* page, int labelId, int unit)
    : CLabelPopup(page, labelId, {std::begin(kTexts), std::end(kTexts)}, kFirstCommand)
{
    SetUnit(unit);
}

std::string CFlowUnitWnd::UnitText(int unit)
{
    return unit >= 0 && unit < kUnits ? kTexts[unit] : "";
}

void CFlowUnitWnd::SetUnit(int unit)
{
    m_nUnit = unit;
    if (unit >= 0 && unit < kUnits)
        if (CWnd* label = Label())
            label->SetWindowText(kTexts[unit]);
}

void CFlowUnitWnd::OnChosen(int unit)
{
    // Posted, not sent, so the label and m_nUnit are already updated when the page handles it.
    if (m_pOwner)
        m_pOwner->PostMessage(kUnitMessage, static_cast<WPARAM>(unit), 0);
    SetUnit(unit);
}
