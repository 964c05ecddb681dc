#pragma once
// The data-object groups the dynamometer module's analyses own: made under the root of the
// data-object tree, filled with bound items, and deleted again without touching a tree that
// has been shut down first.
#include <string>

class CDataObject;
class CGroupObject;

namespace analysisitems {

// A group of that name and caption; a second group of a name already in the tree is made
// outside it, and so is every group while the data framework is not running.
CGroupObject* CreateGroup(const std::string& name, const std::string& caption);
// Deletes the group with its items while it is still the tree's or its own; null afterwards.
void DeleteGroup(CGroupObject*& group, const std::string& name);

struct ItemSpec {
    const char* unit = nullptr;      // storage unit key; none: no unit
    const char* category = nullptr;  // shown category; the unit's name when none
    const char* format = nullptr;    // print format; none: the default
};
// One item bound to the storage (null: its own cells) of the type code with rows x cols.
CDataObject* AddItem(CGroupObject* group, const std::string& name, const std::string& caption, int typeCode,
                     void* storage, const ItemSpec& spec = {}, int rows = 1, int cols = 1);

} // namespace analysisitems
