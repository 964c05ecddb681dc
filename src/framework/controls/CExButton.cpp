#include "framework/controls/CExButton.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "platform/core/TextUtil.h"

IMPLEMENT_DYNCREATE(CExButton, CObject)

CExButton::~CExButton()
{
    CControlManager::RemoveControl(this);
}

int CExButton::SetButtonValue(const std::string& text, int setWhenEmpty)
{
    m_strButtonValue = text;
    m_bSetWhenEmpty = setWhenEmpty;
    return 1;
}

int CExButton::SetButtonValueInt(int value, int setWhenEmpty)
{
    return SetButtonValue(text::Format("%d", value), setWhenEmpty);
}

void CExButton::Refresh()
{
    m_bReady = 1;
    if (!m_pDataObject || m_strButtonValue.empty())
        return;
    const CDataInfoCommon* store = m_pDataObject->GetDataInfo();
    bool checked = false;
    if (store && store->HasValue(m_nIndex, 0)) {
        checked = m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue) == m_strButtonValue;
    } else if (m_bSetWhenEmpty) {
        // The default choice fills the missing value; that is a change the record must save.
        m_pDataObject->SetText(m_strButtonValue, m_nIndex);
        m_pDataObject->SetModified(1);
        checked = true;
    }
    SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

int CExButton::StoreText(const std::string& value)
{
    if (!IsWindowEnabled() || CControlManager::IsBusy() || !m_pDataObject)
        return 1;
    const std::string text = text::Trim(value);
    const CControlManager::BusyScope busy;
    if (text::Trim(m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue)) != text) {
        m_pDataObject->SetText(text, m_nIndex);
        m_pDataObject->SetModified(1);
        CControlManager::Broadcast(m_pDataObject, WM_DO_UPDATE, nullptr, 1);
    }
    return 1;
}

int CExButton::Commit()
{
    return StoreText(m_strButtonValue);
}

LRESULT CExButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DO_BIND:
        BindTo(this, *reinterpret_cast<const BindInfo*>(lParam));
        return 0;
    case WM_DO_UPDATE:
        Refresh();
        return 0;
    case WM_DO_COMMIT:
        return Commit();
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

BOOL CExButton::OnChildNotify(UINT code)
{
    if (code != BN_CLICKED)
        return CButton::OnChildNotify(code);
    // Dialogs hear of the change through the callback, never of the click itself.
    if (m_bReady) {
        Commit();
        FireCallback();
    }
    return TRUE;
}
