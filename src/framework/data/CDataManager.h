#pragma once
// The factory of the data-object tree. The program has one data manager, which owns the
// root group "Root"; every group and data object is created through it under a parent group
// (the root when none is given). Used from the user-interface thread only.
#include "platform/core/CObject.h"

#include <string>

class CBaseObject;
class CDataObject;
class CGroupObject;

class CDataManager : public CObject {
    DECLARE_DYNCREATE(CDataManager)
public:
    CDataManager();
    // Deletes the root group and with it the whole tree.
    ~CDataManager() override;
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    // Creates the data manager and the root group (name and caption "Root") when missing.
    static void CreateRoot();
    static CGroupObject* GetRoot();
    static CDataManager* GetDataManager();
    static void DeleteDataManager();

    // A new object of the class (which must derive from CBaseObject) with the name and
    // caption, added to the parent. When the parent already holds that name, or there is no
    // parent, the node is returned without a parent and is the caller's to delete. None when
    // the class cannot be created.
    static CBaseObject* CreateNode(CGroupObject* parent, const CRuntimeClass* cls, const std::string& name,
                                   const std::string& caption);
    // CreateNode of a CGroupObject; no parent means the root group.
    static CGroupObject* CreateGroup(CGroupObject* parent, const std::string& name, const std::string& caption);
    // CreateNode of a CDataObject; no parent means the root group.
    static CDataObject* CreateDataObject(CGroupObject* parent, const std::string& name, const std::string& caption);
};
