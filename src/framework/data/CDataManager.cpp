/*
 * Creates tree nodes from their runtime class and keeps the one manager and root group in two
 * file-level pointers. CreateRoot must run before nodes can be attached to the root; CreateGroup
 * and CreateDataObject both go through CreateNode.
 */
#include "framework/data/CDataManager.h"

#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"

IMPLEMENT_DYNCREATE(CDataManager, CObject)

namespace {

// The framework's process-wide references: the data manager and the root it owns.
CDataManager* g_pDataManager = nullptr;
CGroupObject* g_pRoot = nullptr;

} // namespace

CDataManager::CDataManager() = default;

CDataManager::~CDataManager() {
    CGroupObject* root = g_pRoot;
    // Cleared before the delete, so code running while the tree is torn down gets null from
    // GetRoot, not a half-deleted group.
    g_pRoot = nullptr;
    delete root;
    if (g_pDataManager == this) g_pDataManager = nullptr;
}

void CDataManager::CreateRoot() {
    if (!g_pDataManager) g_pDataManager = new CDataManager;
    if (!g_pRoot) g_pRoot = new CGroupObject("Root", "Root");
}

CGroupObject* CDataManager::GetRoot() { return g_pRoot; }

CDataManager* CDataManager::GetDataManager() { return g_pDataManager; }

void CDataManager::DeleteDataManager() {
    CDataManager* manager = g_pDataManager;
    g_pDataManager = nullptr;
    delete manager;
}

CBaseObject* CDataManager::CreateNode(CGroupObject* parent, const CRuntimeClass* cls, const std::string& name,
                                      const std::string& caption) {
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CBaseObject))) return nullptr;
    CObject* object = cls->CreateObject();
    auto* node = dynamic_cast<CBaseObject*>(object);
    if (!node) {
        // Also reached when CreateObject returned null, where the delete does nothing.
        delete object;
        return nullptr;
    }
    // The name is the key in the group, so it must be set before AddChild.
    node->SetName(name);
    node->SetCaption(caption);
    if (parent) parent->AddChild(node);
    return node;
}

CGroupObject* CDataManager::CreateGroup(CGroupObject* parent, const std::string& name, const std::string& caption) {
    // The cast holds because CreateNode returns either null or an object of the class passed in.
    return static_cast<CGroupObject*>(
        CreateNode(parent ? parent : g_pRoot, RUNTIME_CLASS(CGroupObject), name, caption));
}

CDataObject* CDataManager::CreateDataObject(CGroupObject* parent, const std::string& name, const std::string& caption) {
    return static_cast<CDataObject*>(
        CreateNode(parent ? parent : g_pRoot, RUNTIME_CLASS(CDataObject), name, caption));
}
