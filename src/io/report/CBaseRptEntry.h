#pragma once
// One node of the report wizard's selection tree: the root's children are the groups, theirs
// the wells, theirs the data-set files. A node has its key among its siblings, the label the
// lists show and whether it is chosen; the tree only grows while the wizard is open.
#include <memory>
#include <string>
#include <vector>

class CBaseRptEntry {
public:
    CBaseRptEntry() = default;
    CBaseRptEntry(std::string key, std::string label, bool selected);
    virtual ~CBaseRptEntry() = default;
    CBaseRptEntry(const CBaseRptEntry&) = delete;
    CBaseRptEntry& operator=(const CBaseRptEntry&) = delete;

    // The child with that key, left as it is, or a new one at the end (labelled by the key
    // when the label is empty).
    CBaseRptEntry* AddChild(const std::string& key, const std::string& label, bool selected);
    // The first child whose key is the text exactly, or null.
    CBaseRptEntry* FindChild(const std::string& key) const;
    // Sets the flag of the child with that key; clearing it clears every descendant too.
    void SetChildSelected(bool selected, const std::string& key);
    // The children whose flag is the given one, in child order.
    std::vector<CBaseRptEntry*> GetChildren(bool selected) const;
    size_t GetChildCount() const { return m_Children.size(); }
    void DeleteChildren() { m_Children.clear(); }

    bool m_bSelected = false;
    std::string m_strLabel;
    std::string m_strKey;

private:
    void ClearSelection();

    std::vector<std::unique_ptr<CBaseRptEntry>> m_Children;
};
