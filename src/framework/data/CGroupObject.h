#pragma once
// A node that holds and owns child nodes by exact (case-sensitive) name. Deleting a group
// deletes its whole subtree. Clearing a group's modified flag clears its subtree; a group is
// modified when its own flag is set or any node below it is modified.
#include "framework/data/CBaseObject.h"
#include "platform/core/collections/CMapStringToOb.h"

class CGroupObject : public CBaseObject {
    DECLARE_DYNCREATE(CGroupObject)
public:
    CGroupObject();
    CGroupObject(const std::string& name, const std::string& caption);
    ~CGroupObject() override;

    void SetModified(int flag) override;
    int IsModified() const override;
    // The child of that exact name in this group only, or none.
    virtual CBaseObject* FindChild(const std::string& name) const;

    // Takes the node under its name and becomes its parent: 1. 0 and nothing changed when a
    // child of that name exists, or when the node already has a group or holds this group.
    int AddChild(CBaseObject* node);
    // Drops the node's entry and forgets the node's parent; 1 when an entry was removed.
    // Called by the node's destructor.
    int RemoveChild(CBaseObject* node);

    int GetChildCount() const { return m_mapChildren.GetCount(); }
    // Children by name, in name order.
    const CMapStringToOb& GetChildren() const { return m_mapChildren; }

private:
    CMapStringToOb m_mapChildren;
};
