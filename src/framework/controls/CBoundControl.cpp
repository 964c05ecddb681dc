#include "framework/controls/CBoundControl.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"

int CBoundControl::SetCallback(ChangeCallback callback, intptr_t userData)
{
    m_pfnCallback = callback;
    m_nUserData = userData;
    return 1;
}

void CBoundControl::BindTo(CWnd* self, const BindInfo& info)
{
    m_pDataObject = info.pDataObject;
    m_nIndex = info.nIndex;
    RegisterUnder(self, info.pParent, info.pDataObject);
}

void CBoundControl::RegisterUnder(CWnd* self, CWnd* parent, CDataObject* dataObject)
{
    if (parent)
        CControlManager::RegisterControl(parent, self);
    if (!dataObject)
        return;
    CControlManager::RegisterControl(dataObject, self);
    if (const void* category = dataObject->GetCategory())
        CControlManager::RegisterControl(category, self);
}

void CBoundControl::FireCallback() const
{
    if (m_pfnCallback)
        m_pfnCallback(m_nUserData, kReasonCommitted);
}
