/*
 * Looks up object pointers by text key without inserting anything on a miss.
 */
#include "platform/core/collections/CMapStringToOb.h"

// Leaves value untouched on a miss; the result tells a stored null from an absent key, which Find
// cannot.
bool CMapStringToOb::Lookup(const std::string& key, CObject*& value) const
{
    auto it = m_map.find(key);
    if (it == m_map.end())
        return false;
    value = it->second;
    return true;
}

CObject* CMapStringToOb::Find(const std::string& key) const
{
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

bool CMapStringToOb::First(std::string& key, CObject*& value) const
{
    if (m_map.empty())
        return false;
    key = m_map.begin()->first;
    value = m_map.begin()->second;
    return true;
}
