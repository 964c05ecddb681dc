/*
 * Looks up texts by key and streams the map as a count followed by key and value pairs.
 */
#include "platform/core/collections/CMapStringToString.h"

#include "platform/core/archive/CArchive.h"

bool CMapStringToString::Lookup(const std::string& key, std::string& value) const
{
    auto it = m_map.find(key);
    if (it == m_map.end())
        return false;
    value = it->second;
    return true;
}

void CMapStringToString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_map.size()));
        for (const auto& [key, value] : m_map)
            ar << key << value;
        return;
    }
    m_map.clear();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, 2);  // every entry has at least two length bytes
    for (uint32_t i = 0; i < count; ++i) {
        // The key needs its own statement: in a single assignment the right side is evaluated
        // first, so the value would be read as the key.
        std::string key = ar.ReadString();
        m_map[key] = ar.ReadString();
    }
}
