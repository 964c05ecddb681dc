/*
 * Holds a tree node's name, caption, modified flag and link to its group; the setters only store
 * values, so joining a group goes through CGroupObject::AddChild.
 */
#include "framework/data/CBaseObject.h"

#include "framework/data/CGroupObject.h"

IMPLEMENT_DYNCREATE(CBaseObject, CObject)

CBaseObject::CBaseObject() = default;

CBaseObject::CBaseObject(const std::string& name, const std::string& caption)
    : m_strCaption(caption), m_strName(name) {}

CBaseObject::~CBaseObject() {
    // The group would otherwise keep a pointer to a deleted node. Nodes without a parent skip
    // this.
    if (m_pParent) m_pParent->RemoveChild(this);
}

void CBaseObject::SetCaption(const std::string& caption) { m_strCaption = caption; }
std::string CBaseObject::GetCaption() const { return m_strCaption; }
void CBaseObject::SetName(const std::string& name) { m_strName = name; }
std::string CBaseObject::GetName() const { return m_strName; }
void CBaseObject::SetParent(CGroupObject* parent) { m_pParent = parent; }
CGroupObject* CBaseObject::GetParent() const { return m_pParent; }
void CBaseObject::SetModified(int flag) { m_bModified = flag; }
int CBaseObject::IsModified() const { return m_bModified; }
