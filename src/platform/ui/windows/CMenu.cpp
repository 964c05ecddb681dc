/*
 * Builds a popup menu as a plain item list and creates the QMenu only while it is being shown.
 * TrackPopupMenu gets the choice from a script or from the user, then returns it or sends it to
 * the owner. CreatePopupMenu has to come before AppendMenu and TrackPopupMenu, which fail without
 * it.
 */
#include "platform/ui/windows/CMenu.h"

#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QGuiApplication>
#include <QMenu>

BOOL CMenu::CreatePopupMenu()
{
    m_items.clear();
    m_created = true;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const std::string& text)
{
    if (!m_created)
        return FALSE;
    m_items.push_back({flags, id, text});
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    const BOOL was = m_created;
    m_items.clear();
    m_created = false;
    return was;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    if (!m_created)
        return FALSE;
    UINT chosen = 0;
    // An active script comes before the platform check, so it can choose on the offscreen platform
    // too. Without a script, that platform shows nothing and chosen stays 0.
    if (UiScript* script = UiScript::Active()) {
        std::vector<std::pair<UINT, std::string>> shown;
        for (const Item& item : m_items) {
            if (!(item.flags & MF_SEPARATOR))
                shown.emplace_back(item.id, item.text);
        }
        chosen = script->TakeMenu(std::move(shown), CPoint{x, y});
    } else if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMenu menu(owner ? owner->GetWidget() : nullptr);
        for (const Item& item : m_items) {
            if (item.flags & MF_SEPARATOR) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setData(item.id);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            if (item.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        // Blocks until the menu closes; a dismissed menu gives null and leaves chosen at 0.
        if (QAction* action = menu.exec(QPoint(x, y)))
            chosen = action->data().toUInt();
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && owner)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}
