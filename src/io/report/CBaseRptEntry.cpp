/*
 * Keeps the tree in which each node owns its children, so pointers to nodes stay good as siblings
 * are added and end with DeleteChildren. Choosing a node touches that node alone, while clearing
 * goes down through ClearSelection.
 */
#include "io/report/CBaseRptEntry.h"

CBaseRptEntry::CBaseRptEntry(std::string key, std::string label, bool selected)
    : m_bSelected(selected), m_strLabel(std::move(label)), m_strKey(std::move(key))
{
    if (m_strLabel.empty())
        m_strLabel = m_strKey;
}

CBaseRptEntry* CBaseRptEntry::AddChild(const std::string& key, const std::string& label, bool selected)
{
    // An existing child keeps its label and flag, so a caller can add the same keys again without
    // losing what the user chose.
    if (CBaseRptEntry* child = FindChild(key))
        return child;
    m_Children.push_back(std::make_unique<CBaseRptEntry>(key, label, selected));
    return m_Children.back().get();
}

CBaseRptEntry* CBaseRptEntry::FindChild(const std::string& key) const
{
    for (const auto& child : m_Children)
        if (child->m_strKey == key)
            return child.get();
    return nullptr;
}

void CBaseRptEntry::SetChildSelected(bool selected, const std::string& key)
{
    // An unknown key changes nothing.
    CBaseRptEntry* child = FindChild(key);
    if (!child)
        return;
    if (selected)
        child->m_bSelected = true;
    else
        child->ClearSelection();
}

// Clears the node itself and then its whole subtree, so no descendant stays chosen below a cleared
// node.
void CBaseRptEntry::ClearSelection()
{
    m_bSelected = false;
    for (const auto& child : m_Children)
        child->ClearSelection();
}

std::vector<CBaseRptEntry*> CBaseRptEntry::GetChildren(bool selected) const
{
    std::vector<CBaseRptEntry*> children;
    for (const auto& child : m_Children)
        if (child->m_bSelected == selected)
            children.push_back(child.get());
    return children;
}
