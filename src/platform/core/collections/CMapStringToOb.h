#pragma once
// A map from text (compared exactly, with case) to CObject pointers that it does not own.
// Iteration runs in key order, so it is the same on every run and every machine.
#include <map>
#include <string>

class CObject;

class CMapStringToOb {
public:
    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }

    bool Lookup(const std::string& key, CObject*& value) const;
    CObject* Find(const std::string& key) const;  // null when absent
    void SetAt(const std::string& key, CObject* value) { m_map[key] = value; }
    bool RemoveKey(const std::string& key) { return m_map.erase(key) > 0; }
    void RemoveAll() { m_map.clear(); }

    // The first entry in iteration order; false when empty.
    bool First(std::string& key, CObject*& value) const;

    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

private:
    std::map<std::string, CObject*> m_map;
};
