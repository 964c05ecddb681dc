#include "framework/controls/CControlManager.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CUnitsCtrl.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/windows/InputGuard.h"

#include <QCoreApplication>

#include <vector>

namespace {
CControlManager* g_pControlManager = nullptr;
} // namespace

CControlManager::CControlManager()
    // The unit labels are clickable; the hand says so.
    : m_cursor(Qt::PointingHandCursor)
{
    if (QCoreApplication::instance())
        m_pHook = std::make_unique<InputGuard>([] { return MsgFilterHookProc(); });
}

CControlManager::~CControlManager()
{
    m_pHook.reset();
    m_registry.clear();
    m_all.clear();
    m_parents.clear();
    if (g_pControlManager == this)
        g_pControlManager = nullptr;
}

CControlManager* CControlManager::GetControlManager()
{
    return g_pControlManager;
}

CControlManager* CControlManager::CreateControlManager()
{
    if (!g_pControlManager)
        g_pControlManager = new CControlManager;
    return g_pControlManager;
}

void CControlManager::DeleteControlManager()
{
    delete g_pControlManager;
    g_pControlManager = nullptr;
}

void CControlManager::RegisterControl(const void* key, CWnd* control)
{
    CControlManager* m = g_pControlManager;
    if (!m || !control)
        return;
    m->m_registry[key].insert(control);
    m->m_all.insert(control);
}

void CControlManager::UnregisterControl(CWnd* control)
{
    CControlManager* m = g_pControlManager;
    if (!m)
        return;
    for (auto it = m->m_registry.begin(); it != m->m_registry.end();) {
        it->second.erase(control);
        if (it->second.empty())
            it = m->m_registry.erase(it);
        else
            ++it;
    }
    m->m_all.erase(control);
}

void CControlManager::RemoveControl(CWnd* control)
{
    CControlManager* m = g_pControlManager;
    if (!m)
        return;
    m->m_parents.erase(control);
    UnregisterControl(control);
    if (m->m_pFocusControl == control)
        m->m_pFocusControl = nullptr;
}

void CControlManager::ForgetDataObject(const CDataObject* dataObject)
{
    CControlManager* m = g_pControlManager;
    if (!m || !dataObject)
        return;
    const auto it = m->m_registry.find(dataObject);
    if (it == m->m_registry.end())
        return;
    const std::set<CWnd*> bound = std::move(it->second);
    m->m_registry.erase(it);
    for (CWnd* control : bound) {
        if (auto* boundControl = dynamic_cast<CBoundControl*>(control))
            boundControl->Unbind(dataObject);
        else if (auto* units = dynamic_cast<CUnitsCtrl*>(control))
            units->Unbind(dataObject);
    }
}

void CControlManager::Broadcast(const void* key, UINT message, CWnd* skip, int send)
{
    CControlManager* m = g_pControlManager;
    if (!m)
        return;
    std::vector<CWnd*> targets;
    if (!key) {
        targets.assign(m->m_all.begin(), m->m_all.end());
    } else {
        std::set<CWnd*> gathered;
        for (const void* k : {static_cast<const void*>(nullptr), key}) {
            auto it = m->m_registry.find(k);
            if (it == m->m_registry.end())
                continue;
            for (CWnd* control : it->second) {
                if (control != skip && control->IsWindow())
                    gathered.insert(control);
            }
        }
        targets.assign(gathered.begin(), gathered.end());
    }
    for (CWnd* control : targets) {
        // A refresh may tear down other controls (a page rebuilding itself): only those still
        // registered are reached.
        if (g_pControlManager != m || !m->m_all.count(control) || !control->IsWindow())
            continue;
        if (send)
            control->SendMessage(message, 0, 0);
        else
            control->PostMessage(message, 0, 0);
    }
}

LRESULT CControlManager::BindControl(CWnd* control, CDataObject* dataObject, int controlId, CWnd* parent,
                                     int index)
{
    if (!control)
        return 0;
    BindInfo info{parent, controlId, dataObject, index};
    return control->SendMessage(WM_DO_BIND, 0, reinterpret_cast<LPARAM>(&info));
}

CWnd* CControlManager::CreateBoundControl(const CRuntimeClass* cls, CDataObject* dataObject, int controlId,
                                          CWnd* parent, int index)
{
    CObject* object = cls ? cls->CreateObject() : nullptr;
    auto* control = dynamic_cast<CWnd*>(object);
    if (!control) {
        delete object;
        return nullptr;
    }
    control->SubclassDlgItem(controlId, parent);
    BindControl(control, dataObject, controlId, parent, index);
    if (CControlManager* m = g_pControlManager)
        m->m_parents[control] = parent;
    return control;
}

void CControlManager::DeleteControlsOf(CWnd* parent)
{
    CControlManager* m = g_pControlManager;
    if (!m)
        return;
    std::vector<CWnd*> doomed;
    for (auto it = m->m_parents.begin(); it != m->m_parents.end();) {
        if (it->second == parent) {
            doomed.push_back(it->first);
            it = m->m_parents.erase(it);
        } else {
            ++it;
        }
    }
    // Each destructor takes its control out of the registry.
    for (CWnd* control : doomed)
        delete control;
}

void CControlManager::SetBusy(int flag)
{
    if (g_pControlManager)
        g_pControlManager->m_bBusy = flag;
}

int CControlManager::IsBusy()
{
    return g_pControlManager ? g_pControlManager->m_bBusy : 0;
}

void CControlManager::SetFocusControl(CWnd* control)
{
    if (g_pControlManager)
        g_pControlManager->m_pFocusControl = control;
}

CWnd* CControlManager::GetFocusControl()
{
    return g_pControlManager ? g_pControlManager->m_pFocusControl : nullptr;
}

int CControlManager::CommitFocusControl(int showBox, int beep)
{
    CControlManager* m = g_pControlManager;
    if (!m || !m->m_pFocusControl || !m->m_pFocusControl->IsWindow() || m->m_bBusy)
        return 1;
    return static_cast<int>(m->m_pFocusControl->SendMessage(
        WM_DO_COMMIT, MAKEWPARAM(showBox ? 1u : 0u, beep ? 1u : 0u), 0));
}

int CControlManager::MsgFilterHookProc()
{
    return CommitFocusControl(1, 1);
}

QCursor CControlManager::GetUnitCursor()
{
    return g_pControlManager ? g_pControlManager->m_cursor : QCursor(Qt::PointingHandCursor);
}

std::size_t CControlManager::GetKeyCount()
{
    return g_pControlManager ? g_pControlManager->m_registry.size() : 0;
}

std::size_t CControlManager::GetControlCount(const void* key)
{
    if (!g_pControlManager)
        return 0;
    auto it = g_pControlManager->m_registry.find(key);
    return it == g_pControlManager->m_registry.end() ? 0 : it->second.size();
}

std::size_t CControlManager::GetRegisteredCount()
{
    return g_pControlManager ? g_pControlManager->m_all.size() : 0;
}

bool CControlManager::HasEmptySets()
{
    if (!g_pControlManager)
        return false;
    for (const auto& entry : g_pControlManager->m_registry) {
        if (entry.second.empty())
            return true;
    }
    return false;
}

std::size_t CControlManager::GetOwnedCount()
{
    return g_pControlManager ? g_pControlManager->m_parents.size() : 0;
}
