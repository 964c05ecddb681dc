#pragma once
// One level of the pumping-unit library tree: manufacturer -> class map, class -> API map,
// API designation -> CUnit. It owns its values and streams as the class library's
// string-to-object map does (a count, then each key and its value as a tagged object), under
// that map's class name, so library files keep their layout.
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include <map>
#include <memory>
#include <string>

class CUnit;

class CUnitMap : public CObject {
    DECLARE_SERIAL(CUnitMap)
public:
    CUnitMap() = default;
    CUnitMap(const CUnitMap&) = delete;
    CUnitMap& operator=(const CUnitMap&) = delete;
    ~CUnitMap() override = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    CObject* Find(const std::string& key) const;
    CUnitMap* FindMap(const std::string& key) const;  // null when absent or not a map
    CUnit* FindUnit(const std::string& key) const;    // null when absent or not a unit
    // The map under key, made when missing (a value of another kind is replaced).
    CUnitMap* GetOrAddMap(const std::string& key);
    // Files value under key unless the key is taken; returns it, or null (value deleted).
    CObject* Add(const std::string& key, std::unique_ptr<CObject> value);
    bool Remove(const std::string& key);  // deletes the value
    void RemoveAll();                     // deletes every value and everything below it
    void Swap(CUnitMap& other) { m_entries.swap(other.m_entries); }

    // Empties keys, then appends every key in the map's order; returns their number.
    int GetKeys(CStringArray& keys) const;

    // True when this map is a manufacturer map: maps of maps of units, nothing else.
    bool IsUnitTree() const;

    const std::map<std::string, std::unique_ptr<CObject>>& Entries() const { return m_entries; }

    // Loading replaces the entries. A value that is neither a map nor a unit, a null value or
    // maps nested deeper than a library has are refused with CArchiveException.
    void Serialize(CArchive& ar) override;

private:
    std::map<std::string, std::unique_ptr<CObject>> m_entries;
};
