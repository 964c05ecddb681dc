#pragma once
// A map from text to text, keys compared exactly (with case). Iteration runs in key order, so
// it is the same on every run and every machine.
// Serialize writes and reads the archive's string-map form: a count, then each key followed
// by its value.
#include <map>
#include <string>

class CArchive;

class CMapStringToString {
public:
    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }

    bool Lookup(const std::string& key, std::string& value) const;
    void SetAt(const std::string& key, const std::string& value) { m_map[key] = value; }
    bool RemoveKey(const std::string& key) { return m_map.erase(key) > 0; }
    void RemoveAll() { m_map.clear(); }

    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }
    bool operator==(const CMapStringToString&) const = default;

    // Loading replaces the contents; a key read twice keeps its last value.
    void Serialize(CArchive& ar);

private:
    std::map<std::string, std::string> m_map;
};
