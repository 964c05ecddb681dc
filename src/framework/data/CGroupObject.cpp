#include "framework/data/CGroupObject.h"

IMPLEMENT_DYNCREATE(CGroupObject, CBaseObject)

CGroupObject::CGroupObject() = default;

CGroupObject::CGroupObject(const std::string& name, const std::string& caption) : CBaseObject(name, caption) {}

CGroupObject::~CGroupObject() {
    // One child at a time from the front: a child's destructor may delete others of ours.
    std::string name;
    CObject* child = nullptr;
    while (m_mapChildren.First(name, child)) {
        m_mapChildren.RemoveKey(name);
        auto* node = static_cast<CBaseObject*>(child);
        node->SetParent(nullptr);
        delete node;
    }
}

void CGroupObject::SetModified(int flag) {
    CBaseObject::SetModified(flag);
    if (flag != 0) return;
    for (const auto& entry : m_mapChildren) static_cast<CBaseObject*>(entry.second)->SetModified(0);
}

int CGroupObject::IsModified() const {
    if (const int own = CBaseObject::IsModified()) return own;
    for (const auto& entry : m_mapChildren)
        if (const int flag = static_cast<CBaseObject*>(entry.second)->IsModified()) return flag;
    return 0;
}

CBaseObject* CGroupObject::FindChild(const std::string& name) const {
    return static_cast<CBaseObject*>(m_mapChildren.Find(name));
}

int CGroupObject::AddChild(CBaseObject* node) {
    if (!node) return 0;
    const std::string name = node->GetName();
    if (m_mapChildren.Find(name)) return 0;
    // A node has one owner, and a group never holds itself or a group above it.
    if (node->GetParent()) return 0;
    for (const CBaseObject* up = this; up; up = up->GetParent())
        if (up == node) return 0;
    m_mapChildren.SetAt(name, node);
    node->SetParent(this);
    return 1;
}

int CGroupObject::RemoveChild(CBaseObject* node) {
    if (!node) return 0;
    const std::string name = node->GetName();
    if (m_mapChildren.Find(name) != node) {
        // Renamed while held: find the entry by the node itself.
        bool found = false;
        std::string key;
        for (const auto& entry : m_mapChildren) {
            if (entry.second == node) {
                key = entry.first;
                found = true;
                break;
            }
        }
        if (!found) return 0;
        m_mapChildren.RemoveKey(key);
    } else {
        m_mapChildren.RemoveKey(name);
    }
    if (node->GetParent() == this) node->SetParent(nullptr);
    return 1;
}
