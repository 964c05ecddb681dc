/*
 * Holds the items of one group through unique_ptr, so a pointer handed out by AddItem or GetItem
 * stays good while the list grows.
 */
#include "io/exportconfig/CSelectedGroupInfo.h"

#include <algorithm>

// A key already present is added a second time, and FindItem then returns the first of the two.
CSelectedTestInfo* CSelectedGroupInfo::AddItem(const std::string& key)
{
    m_Items.push_back(std::make_unique<CSelectedTestInfo>(key));
    m_Items.back()->SetGroup(m_strName);
    return m_Items.back().get();
}

int CSelectedGroupInfo::FindItem(const std::string& key) const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->GetKey() == key)
            return static_cast<int>(i);
    return -1;
}

CSelectedTestInfo* CSelectedGroupInfo::GetItem(int index) const
{
    // The -1 of a failed FindItem gives null here.
    return index >= 0 && index < GetItemCount() ? m_Items[static_cast<size_t>(index)].get() : nullptr;
}

int CSelectedGroupInfo::CountSelected() const
{
    return static_cast<int>(std::count_if(m_Items.begin(), m_Items.end(), [](const auto& i) { return i->IsSelected(); }));
}
