/*
 * Keeps the front state of a setup page and runs its shutdown once. Activation sets the flag and a
 * successful leave clears it. Window destruction and the destructor both lead to End, which hands
 * the flag to the derived page's hook. SaveSensors is the shared write for derived pages.
 */
#include "setup/sheet/CSetupPage.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "instrument/CSensor_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CSetupPage::CSetupPage(int templateId, UINT captionId) : CBase_Page(templateId, captionId) {}

CSetupPage::~CSetupPage()
{
    // Virtual calls now reach only this class's empty hooks; after a derived destructor has called
    // End, this does nothing.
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
    // Set before the hooks run, so a nested call to End returns at once.
    m_bEnded = true;
    const bool inFront = m_bInFront;
    m_bInFront = false;
    OnEnd(inFront);
    CControlManager::DeleteControlsOf(this);
    OnControlsGone();
}

void CSetupPage::OnEnd(bool) {}

void CSetupPage::OnControlsGone() {}

bool CSetupPage::SaveSensors()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    if (!sensors)
        return false;
    if (sensors->Save()) {
        // Success rearms the message: two failures in a row show one box, and a failure after a
        // good save shows another.
        m_bSensorSaveTold = false;
        return true;
    }
    if (!m_bSensorSaveTold) {
        m_bSensorSaveTold = true;
        const std::string& cause = sensors->GetLastFailure();
        AfxMessageBox(text::Format(CSession_Mgr::kSaveFailedFormat, sensors->GetFilePath().c_str(),
                                   cause.empty() ? "unknown cause" : cause.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}
