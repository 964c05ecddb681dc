#pragma once
// A node of the data-object tree: a name under which its parent group holds it, a caption
// shown to the user, and a modified flag. Deleting a node takes it out of its group.
#include "platform/core/CObject.h"

#include <string>

class CGroupObject;

class CBaseObject : public CObject {
    DECLARE_DYNCREATE(CBaseObject)
public:
    CBaseObject();
    CBaseObject(const std::string& name, const std::string& caption);
    ~CBaseObject() override;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    virtual void SetCaption(const std::string& caption);
    virtual std::string GetCaption() const;
    // The key in the parent group; set it before the node is added to a group.
    virtual void SetName(const std::string& name);
    virtual std::string GetName() const;
    // The group that holds this node (not owned); set by CGroupObject::AddChild.
    virtual void SetParent(CGroupObject* parent);
    virtual CGroupObject* GetParent() const;
    virtual void SetModified(int flag);
    virtual int IsModified() const;

private:
    std::string m_strCaption;
    std::string m_strName;
    CGroupObject* m_pParent = nullptr;
    int m_bModified = 0;
};
