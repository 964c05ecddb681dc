/*
 * Creates, fills and deletes groups of data objects for the analyses. An analysis makes a group,
 * adds items bound to its own variables, and later gives the group back through DeleteGroup. A
 * failed creation shows as null, and AddItem accepts a null group by returning null itself.
 */
#include "modules/dynamometer/analysis/AnalysisItems.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"

namespace analysisitems {

CGroupObject* CreateGroup(const std::string& name, const std::string& caption)
{
    return CDataManager::CreateGroup(nullptr, name, caption);
}

void DeleteGroup(CGroupObject*& group, const std::string& name)
{
    if (!group)
        return;
    // A group in the tree is the tree's to delete once the tree has been shut down.
    CGroupObject* root = CDataManager::GetRoot();
    // A group without a parent belongs to the caller and is deleted directly. One with a parent is
    // deleted only if the root still holds this very object under the name, not merely another of
    // the same name.
    if (!group->GetParent() || (root && root->FindChild(name) == group))
        delete group;
    group = nullptr;
}

CDataObject* AddItem(CGroupObject* group, const std::string& name, const std::string& caption, int typeCode,
                     void* storage, const ItemSpec& spec, int rows, int cols)
{
    if (!group)
        return nullptr;
    CDataObject* object = CDataManager::CreateDataObject(group, name, caption);
    if (!object)
        return nullptr;
    object->Bind(typeCode, storage, rows, cols);
    if (spec.unit)
        object->SetUnit(spec.unit, spec.category ? spec.category : spec.unit);
    if (spec.format)
        object->SetFormatInfo(new CFormatInfo(spec.format));
    return object;
}

} // namespace analysisitems
