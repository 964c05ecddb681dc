#include "framework/controls/CExEdit.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "platform/core/TextUtil.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CExEdit, CObject)

CExEdit::~CExEdit()
{
    CControlManager::RemoveControl(this);
}

void CExEdit::SetEnterOptions(int commits, int passesOn, int asTab)
{
    m_bEnterCommits = commits;
    m_bEnterPassesOn = passesOn;
    m_bEnterAsTab = asTab;
}

void CExEdit::Refresh()
{
    SetWindowText(m_pDataObject ? m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue) : std::string());
}

bool CExEdit::IsChanged() const
{
    if (!m_pDataObject)
        return false;
    return GetWindowText() != m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue);
}

int CExEdit::Commit(int showBox, int beep)
{
    if (!IsWindowEnabled() || CControlManager::IsBusy() || !m_pDataObject)
        return 1;
    // A field showing what its data holds was not edited: nothing to check or store.
    if (!IsChanged())
        return 1;
    std::string text = text::Trim(GetWindowText());
    const CControlManager::BusyScope busy;
    if (!m_pDataObject->Validate(text, showBox, beep)) {
        SetFocus();
        return 0;
    }
    if (text::Trim(m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue)) != text) {
        m_pDataObject->SetText(text, m_nIndex);
        m_pDataObject->SetModified(1);
        CControlManager::Broadcast(m_pDataObject, WM_DO_UPDATE, nullptr, 1);
    }
    return 1;
}

int CExEdit::CommitChange(int showBox, int beep)
{
    if (CControlManager::IsBusy() || !IsWindowEnabled() || !IsChanged())
        return 1;
    const int committed = Commit(showBox, beep);
    if (committed)
        FireCallback();
    return committed;
}

bool CExEdit::TakesOnlyIntegers() const
{
    const CDataInfoCommon* store = m_pDataObject ? m_pDataObject->GetDataInfo() : nullptr;
    const int code = store ? store->GetTypeCode() : 0;
    return code == CDataInfo::kTypeInt || code == CDataInfo::kTypeShort;
}

LRESULT CExEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DO_BIND:
        BindTo(this, *reinterpret_cast<const BindInfo*>(lParam));
        // A field that had the focus before it was taken over gets no focus message.
        if (CWnd::GetFocus() == this)
            CControlManager::SetFocusControl(this);
        return 0;
    case WM_DO_UPDATE:
        Refresh();
        return 0;
    case WM_DO_COMMIT:
        return CommitChange(LOWORD(wParam), HIWORD(wParam));
    case WM_SETFOCUS:
        CControlManager::SetFocusControl(this);
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (IsWindowVisible())
            CommitChange(1, 1);
        return result;
    }
    case WM_CHAR:
        if (TakesOnlyIntegers() && wParam >= 0x21 && wParam <= 0x7F &&
            !std::strchr("+-0123456789", static_cast<int>(wParam)))
            return 0; // dropped: the widget never sees the key
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CExEdit::PreTranslateMessage(MSG* msg)
{
    if (m_bEnterCommits && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        text::EqualsNoCase(GetClassName(), "edit") && GetDlgCtrlID() && !CControlManager::IsBusy()) {
        const int committed = CommitChange(1, 1);
        // A refused value keeps the key (and the focus) in the field. A committed one that is
        // not passed on stops here, unless Enter moves on as Tab does: the Tab that replaces
        // it never reaches the dialog's default button either.
        if (!committed || (!m_bEnterPassesOn && !m_bEnterAsTab))
            return TRUE;
    }
    if (m_bEnterAsTab && msg->wParam == VK_RETURN)
        msg->wParam = VK_TAB;
    return CEdit::PreTranslateMessage(msg);
}

BOOL CExEdit::OnChildNotify(UINT code)
{
    // Dialogs hear of committed changes through the callback, not of every keystroke.
    if (code == EN_CHANGE)
        return TRUE;
    return CEdit::OnChildNotify(code);
}
