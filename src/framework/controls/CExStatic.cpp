/*
 * Shows the text of one bound data cell in a label, refreshed on each update message, and answers
 * every commit request with 1 so that a label never holds up a commit.
 */
#include "framework/controls/CExStatic.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"

IMPLEMENT_DYNCREATE(CExStatic, CObject)

CExStatic::~CExStatic()
{
    CControlManager::RemoveControl(this);
}

void CExStatic::Refresh()
{
    // Without a data object the label is emptied.
    SetWindowText(m_pDataObject ? m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue) : std::string());
}

LRESULT CExStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DO_BIND:
        BindTo(this, *reinterpret_cast<const BindInfo*>(lParam));
        return 0;
    case WM_DO_UPDATE:
        Refresh();
        return 0;
    case WM_DO_COMMIT:
        return 1; // nothing typed, nothing to refuse
    default:
        return CStatic::WindowProc(message, wParam, lParam);
    }
}
