/*
 * Covers a label with a widget that takes the clicks and pops up a menu of time units under the
 * mouse. A choice is not applied here: it is posted to the owner, and the label and the kept unit
 * change when SetUnit is called.
 */
#include "modules/plungerlift/CUnitChange.h"

#include "platform/ui/CMenu.h"

#include <QWidget>

namespace {

// This table and the next are both indexed by unit and must keep the same order and kUnits
// entries; they differ in unit 5, whose menu text adds "clock".
constexpr const char* kMenuTexts[] = {"h:m:s", "hours", "mins", "secs", "points", "h:m:s clock"};
constexpr const char* kLabelTexts[] = {"h:m:s", "hours", "mins", "secs", "points", "h:m:s"};
constexpr int kUnits = 6;

} // namespace

CUnitChange::CUnitChange(CWnd* owner, int labelId, int unit) : m_pOwner(owner), m_nLabelId(labelId)
{
    CWnd* label = owner ? owner->GetDlgItem(labelId) : nullptr;
    if (label && label->GetWidget()) {
        auto* target = new QWidget(label->GetWidget());
        // Transparent: the label paints its text, the target only takes the clicks.
        target->setAttribute(Qt::WA_NoSystemBackground);
        target->setAutoFillBackground(false);
        target->setCursor(Qt::PointingHandCursor);
        // The target is the label's child, so the label's own rectangle, which starts at 0,0,
        // covers it whole.
        target->setGeometry(label->GetWidget()->rect());
        target->show();
        Own(target, IDC_POPUP);
    }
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
    // The number is kept even when it is outside 0 to 5; the label then keeps its old text.
    m_nUnit = unit;
    if (unit < 0 || unit >= kUnits || !m_pOwner)
        return;
    if (CWnd* label = m_pOwner->GetDlgItem(m_nLabelId))
        label->SetWindowText(kLabelTexts[unit]);
}

LRESULT CUnitChange::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        CMenu menu;
        menu.CreatePopupMenu();
        for (int u = 0; u < kUnits; ++u)
            menu.AppendMenu(MF_STRING, kFirstCommand + static_cast<UINT>(u), kMenuTexts[u]);
        // Each half of lParam is a signed 16-bit client coordinate, hence the casts to short; the
        // menu is placed in screen coordinates.
        const CPoint at = ClientToScreen(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        menu.TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, this);
        menu.DestroyMenu();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CUnitChange::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Undoes the numbering of the menu: "mins" was added as kFirstCommand + 2 and reaches the
    // owner as wParam 2.
    if (id >= kFirstCommand && id < kFirstCommand + kUnits) {
        // The owner sets the unit and calls SetUnit; the popup keeps its own until then.
        if (m_pOwner)
            m_pOwner->PostMessage(kUnitMessage, id - kFirstCommand, 0);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CUnitChange::OnPaint(QPainter& /*painter*/)
{
    return true;  // nothing drawn: the label shows through
}
