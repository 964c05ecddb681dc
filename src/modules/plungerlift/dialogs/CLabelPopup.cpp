/*
 * Lays a clear widget over a label and turns a press on it into a menu choice. WindowProc builds
 * the menu anew at each left press, with this window as the receiver of its command. OnCommand
 * turns the command id back into an index for OnChosen.
 */
#include "modules/plungerlift/dialogs/CLabelPopup.h"

#include "platform/ui/windows/CMenu.h"

#include <QWidget>

CLabelPopup::CLabelPopup(CWnd* owner, int labelId, std::vector<std::string> choices, UINT firstCommand)
    : m_pOwner(owner), m_nLabelId(labelId), m_choices(std::move(choices)), m_nFirstCommand(firstCommand)
{
    CWnd* label = Label();
    if (label && label->GetWidget()) {
        auto* target = new QWidget(label->GetWidget());
        // Transparent: the label paints its text, the target only takes the clicks.
        target->setAttribute(Qt::WA_NoSystemBackground);
        target->setAutoFillBackground(false);
        target->setCursor(Qt::PointingHandCursor);
        target->setGeometry(label->GetWidget()->rect());
        target->show();
        Own(target, IDC_POPUP);
    }
}

CWnd* CLabelPopup::Label() const
{
    return m_pOwner ? m_pOwner->GetDlgItem(m_nLabelId) : nullptr;
}

LRESULT CLabelPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        CMenu menu;
        menu.CreatePopupMenu();
        for (size_t k = 0; k < m_choices.size(); ++k)
            menu.AppendMenu(MF_STRING, m_nFirstCommand + static_cast<UINT>(k), m_choices[k]);
        // The message gives the point relative to the target, the menu wants it on the screen. The
        // cast to short keeps the sign: 0xFFFE becomes -2, not 65534.
        const CPoint at = ClientToScreen(CPoint{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        menu.TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, this);
        menu.DestroyMenu();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CLabelPopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // With a first command of 100 and three choices, ids 100 to 102 are taken and 101 gives choice
    // 1.
    if (id >= m_nFirstCommand && id < m_nFirstCommand + m_choices.size()) {
        OnChosen(static_cast<int>(id - m_nFirstCommand));
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CLabelPopup::OnPaint(QPainter& /*painter*/)
{
    return true;  // nothing drawn: the label shows through
}
