/*
 * Shows the unit of a data object and lets a click change it for the whole category. ShowUnitPopup
 * lists the allowed units and keeps their keys in m_menuKeys; the chosen command comes back
 * through OnCommand, and ChooseUnit turns it into a unit again. The keys must therefore outlive
 * the popup and are cleared only after a choice or when the next popup is built.
 */
#include "framework/controls/CUnitsCtrl.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "platform/ui/windows/CMenu.h"

IMPLEMENT_DYNCREATE(CUnitsCtrl, CObject)

CUnitsCtrl::~CUnitsCtrl()
{
    CControlManager::RemoveControl(this);
}

void CUnitsCtrl::Bind(CDataObject* dataObject, int, CWnd* parent)
{
    m_pDataObject = dataObject;
    CBoundControl::RegisterUnder(this, parent, dataObject);
    MakeClickable();
}

void CUnitsCtrl::MakeClickable()
{
    if (!(GetStyle() & SS_NOTIFY))
        ModifyStyle(0, SS_NOTIFY);
    // There may be no widget yet when the label is bound, so this runs again on WM_CREATE and
    // WM_SHOWWINDOW.
    if (QWidget* widget = GetWidget())
        widget->setCursor(CControlManager::GetUnitCursor());
}

void CUnitsCtrl::Refresh()
{
    SetWindowText(m_pDataObject ? m_pDataObject->GetText(0, CDataObject::kTextUnit) : std::string());
}

void CUnitsCtrl::ShowUnitPopup()
{
    // Text still being edited was typed in the current unit, so it has to be stored before that
    // unit changes.
    if (!CControlManager::CommitFocusControl(1, 1))
        return;
    CUnitsCategory* category = m_pDataObject ? m_pDataObject->GetCategory() : nullptr;
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    if (!category || !units)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    m_menuKeys.clear();
    CUnitsManager::UnitPosition position = 0;
    while (const CUnits* unit = units->NextUnitOfCategory(position, category->GetCategoryId())) {
        // Only the commands that can be chosen are offered.
        if (static_cast<int>(m_menuKeys.size()) == kMaxUnitCommands)
            break;
        if (!category->IsAllowed(unit))
            continue;
        m_menuKeys.push_back(unit->GetKey());
        // The command is the key's position plus one, as the key was just added: the third allowed
        // unit gets command 3 and sits at index 2.
        menu.AppendMenu(MF_STRING, static_cast<UINT>(m_menuKeys.size()), unit->GetName());
    }
    const CRect rect = GetWindowRect();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left, rect.bottom, this);
    menu.DestroyMenu();
}

void CUnitsCtrl::ChooseUnit(int command)
{
    CUnitsCategory* category = m_pDataObject ? m_pDataObject->GetCategory() : nullptr;
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    // OnCommand has checked that the command lies within m_menuKeys. A key that no longer finds a
    // unit changes nothing.
    CUnits* unit = units ? units->FindUnit(m_menuKeys[static_cast<std::size_t>(command - 1)]) : nullptr;
    if (category && unit) {
        category->SetUnit(unit);
        // The category is the target, so controls of its other data objects show the new unit too.
        CControlManager::Broadcast(category, WM_DO_UPDATE, nullptr, 1);
        m_pDataObject->FireUnitChanged();
    }
    m_menuKeys.clear();
}

BOOL CUnitsCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int command = LOWORD(wParam);
    if (command >= 1 && command <= kMaxUnitCommands) {
        // A command in the unit range without a matching key is still consumed and does not reach
        // CStatic.
        if (command <= static_cast<int>(m_menuKeys.size()))
            ChooseUnit(command);
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}

LRESULT CUnitsCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DO_BIND: {
        const auto* info = reinterpret_cast<const BindInfo*>(lParam);
        Bind(info->pDataObject, info->nControlId, info->pParent);
        return 0;
    }
    case WM_DO_UPDATE:
        Refresh();
        return 0;
    case WM_DO_COMMIT:
        return 1;
    case WM_LBUTTONDOWN:
        ShowUnitPopup();
        return 0;
    case WM_SETCURSOR:
        if (QWidget* widget = GetWidget())
            widget->setCursor(CControlManager::GetUnitCursor());
        return TRUE;
    case WM_CREATE:
    case WM_SHOWWINDOW:
        MakeClickable();
        break;
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
