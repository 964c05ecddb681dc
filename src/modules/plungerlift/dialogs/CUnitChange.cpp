/*
 * Two parallel text tables, indexed by the unit number, serve the popup menu and the label. A
 * choice is only reported to the owner, so the label changes when the owner calls SetUnit.
 */
#include "modules/plungerlift/dialogs/CUnitChange.h"

namespace {

constexpr const char* kMenuTexts[] = {"h:m:s", "hours", "mins", "secs", "points", "h:m:s clock"};
// Same order as the menu texts; only entry 5 differs, so units 0 and 5 read alike on the label.
constexpr const char* kLabelTexts[] = {"h:m:s", "hours", "mins", "secs", "points", "h:m:s"};
constexpr int kUnits = 6;

} // namespace

CUnitChange::CUnitChange(CWnd* owner, int labelId, int unit)
    : CLabelPopup(owner, labelId, {std::begin(kMenuTexts), std::end(kMenuTexts)}, kFirstCommand)
{
    SetUnit(unit);
}

std::string CUnitChange::MenuText(int unit)
{
    return unit >= 0 && unit < kUnits ? kMenuTexts[unit] : "";
}

std::string CUnitChange::LabelText(int unit)
{
    return unit >= 0 && unit < kUnits ? kLabelTexts[unit] : "";
}

void CUnitChange::SetUnit(int unit)
{
    // Stored before the range check, so GetUnit returns whatever was passed even when the label
    // keeps its text.
    m_nUnit = unit;
    if (unit < 0 || unit >= kUnits)
        return;
    if (CWnd* label = Label())
        label->SetWindowText(kLabelTexts[unit]);
}

void CUnitChange::OnChosen(int unit)
{
    if (m_pOwner)
        m_pOwner->PostMessage(kUnitMessage, static_cast<WPARAM>(unit), 0);
}
