/*
 * Connects a wizard page to the scheduler. StartTicks registers the static TickCallback with the
 * page as its argument, and each call goes on to the derived page's OnTick. The m_bTicking flag
 * makes starting and stopping repeatable, so the several ways of leaving a page can follow one
 * another harmlessly.
 */
#include "setup/prtzero/CPRTLivePage.h"

#include "setup/sheet/LiveZeroKit.h"

#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"

#include <algorithm>
#include <cstdio>

CPRTLivePage::CPRTLivePage(DialogTemplate dialogTemplate) : CPropertyPage(std::move(dialogTemplate)) {}

CPRTLivePage::~CPRTLivePage()
{
    // The scheduler holds a bare pointer to the page, so the registration must end before the
    // object does.
    StopTicks();
}

BOOL CPRTLivePage::OnSetActive()
{
    StartTicks();
    return CPropertyPage::OnSetActive();
}

BOOL CPRTLivePage::OnKillActive()
{
    StopTicks();
    return CPropertyPage::OnKillActive();
}

void CPRTLivePage::OnCancel()
{
    StopTicks();
}

LRESULT CPRTLivePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        StopTicks();
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CPRTLivePage::StartTicks()
{
    if (m_bTicking)
        return;
    // Without a scheduler the flag stays false, and the next activation tries again.
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr()) {
        sch->Register(&CPRTLivePage::TickCallback, this, CSCH_Mgr::kKeyNewData);
        m_bTicking = true;
    }
}

void CPRTLivePage::StopTicks()
{
    if (!m_bTicking)
        return;
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr())
        sch->Unregister(&CPRTLivePage::TickCallback, this);
    m_bTicking = false;
}

void CPRTLivePage::TickCallback(void* page)
{
    if (page)
        static_cast<CPRTLivePage*>(page)->OnTick();
}

CChannel* CPRTLivePage::FindChannel(int32_t channelId) const
{
    return m_pSet ? m_pSet->FindChannelById(channelId) : nullptr;
}

std::vector<double> CPRTLivePage::ReadNew(int32_t channelId) const
{
    return livezero::ReadNew(m_pSet, channelId, kReadMost);
}

// The format must take exactly one double; text beyond 63 characters is cut off.
void CPRTLivePage::SetText(int controlId, const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    if (CWnd* item = GetDlgItem(controlId))
        item->SetWindowText(text);
}
