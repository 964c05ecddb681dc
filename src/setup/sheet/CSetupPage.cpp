#include "setup/sheet/CSetupPage.h"

#include "framework/CControlManager.h"

CSetupPage::CSetupPage(int templateId, UINT captionId) : CBase_Page(templateId, captionId) {}

CSetupPage::~CSetupPage()
{
    End();
}

BOOL CSetupPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    m_bInFront = true;
    return result;
}

BOOL CSetupPage::OnKillActive()
{
    const BOOL left = CBase_Page::OnKillActive();
    if (left)
        m_bInFront = false;
    return left;
}

LRESULT CSetupPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY)
        End();
    return result;
}

void CSetupPage::End()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    const bool inFront = m_bInFront;
    m_bInFront = false;
    OnEnd(inFront);
    CControlManager::DeleteControlsOf(this);
    OnControlsGone();
}

void CSetupPage::OnEnd(bool) {}

void CSetupPage::OnControlsGone() {}
