/*
 * Connects a window's controls to values stored outside this class, by way of one data-object
 * group. Create has to come first, because BindOne makes nothing without a group. Release undoes
 * everything, and Create calls it so that an object can be used again for another window.
 */
#include "modules/gda/CGdaBoundGroup.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"

void CGdaBoundGroup::Create(CWnd* window, const char* owner, const char* name)
{
    Release();
    m_pWindow = window;
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(nullptr, owner, name);
}

CWnd* CGdaBoundGroup::BindOne(const Value& v)
{
    CDataObject* object = m_pGroup ? CDataManager::CreateDataObject(m_pGroup, v.name, v.caption) : nullptr;
    if (!object)
        return nullptr;
    // The object works on the address in v.storage, so that variable must stay in place until
    // Release.
    object->Bind(v.typeCode, v.storage, 1, 1);
    return CControlManager::CreateBoundControl(v.controlClass, object, v.controlId, m_pWindow, 0);
}

void CGdaBoundGroup::Bind(std::initializer_list<Value> values)
{
    for (const Value& v : values)
        (void)BindOne(v);
}

void CGdaBoundGroup::BindRangeEdit(int controlId, CBoundControl::ChangeCallback callback, intptr_t userData)
{
    const Value range{"m_pdoRequestedDataLength", "GDA AllChannels Delta Time", 5, &m_strRequested, controlId,
                      RUNTIME_CLASS(CExEdit)};
    // Also null when no control was made, in which case there is nothing to set up.
    if (auto* edit = dynamic_cast<CExEdit*>(BindOne(range))) {
        edit->SetEnterOptions(1, 1, 1);
        edit->SetCallback(callback, userData);
    }
}

void CGdaBoundGroup::Refresh() const
{
    if (m_pWindow)
        CControlManager::Broadcast(m_pWindow, WM_DO_UPDATE, nullptr, 1);
}

void CGdaBoundGroup::Release()
{
    // The controls go first because they are bound to objects of the group. Clearing both pointers
    // makes a second call, such as the destructor's, harmless.
    if (m_pWindow)
        CControlManager::DeleteControlsOf(m_pWindow);
    m_pWindow = nullptr;
    delete m_pGroup;
    m_pGroup = nullptr;
}
