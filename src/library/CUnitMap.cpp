#include "library/CUnitMap.h"

#include "library/CUnit.h"
#include "platform/core/archive/CArchive.h"

// Stored under the class library's map name and schema 0.
CObject* CUnitMap::CreateObject() { return new CUnitMap; }
constinit const CRuntimeClass CUnitMap::classCUnitMap = {"CMapStringToOb", 0, &CUnitMap::CreateObject,
                                                         RUNTIME_CLASS(CObject)};
static const CClassRegistrar s_registerCUnitMap(RUNTIME_CLASS(CUnitMap));

namespace {
// The manufacturer map (read first, as the top level), class maps, API maps: no deeper.
constexpr int kMaxDepth = 3;
thread_local int t_depth = 0;

struct DepthGuard {
    explicit DepthGuard(const CArchive& ar)
    {
        if (++t_depth > kMaxDepth) {
            --t_depth;
            throw CArchiveException(CArchiveException::badClass, ar.GetFileName());
        }
    }
    ~DepthGuard() { --t_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

CObject* CUnitMap::Find(const std::string& key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second.get();
}

CUnitMap* CUnitMap::FindMap(const std::string& key) const
{
    CObject* o = Find(key);
    return o && o->IsKindOf(RUNTIME_CLASS(CUnitMap)) ? static_cast<CUnitMap*>(o) : nullptr;
}

CUnit* CUnitMap::FindUnit(const std::string& key) const
{
    CObject* o = Find(key);
    return o && o->IsKindOf(RUNTIME_CLASS(CUnit)) ? static_cast<CUnit*>(o) : nullptr;
}

CUnitMap* CUnitMap::GetOrAddMap(const std::string& key)
{
    if (CUnitMap* map = FindMap(key))
        return map;
    auto map = std::make_unique<CUnitMap>();
    CUnitMap* raw = map.get();
    m_entries[key] = std::move(map);
    return raw;
}

CObject* CUnitMap::Add(const std::string& key, std::unique_ptr<CObject> value)
{
    if (!value || m_entries.count(key))
        return nullptr;
    CObject* raw = value.get();
    m_entries.emplace(key, std::move(value));
    return raw;
}

bool CUnitMap::Remove(const std::string& key) { return m_entries.erase(key) > 0; }

void CUnitMap::RemoveAll() { m_entries.clear(); }

int CUnitMap::GetKeys(CStringArray& keys) const
{
    keys.RemoveAll();
    for (const auto& [key, value] : m_entries)
        keys.Add(key);
    return keys.GetSize();
}

bool CUnitMap::IsUnitTree() const
{
    for (const auto& [mfg, classes] : m_entries) {
        if (!classes || !classes->IsKindOf(RUNTIME_CLASS(CUnitMap)))
            return false;
        for (const auto& [cls, apis] : static_cast<const CUnitMap&>(*classes).m_entries) {
            if (!apis || !apis->IsKindOf(RUNTIME_CLASS(CUnitMap)))
                return false;
            for (const auto& [api, unit] : static_cast<const CUnitMap&>(*apis).m_entries)
                if (!unit || !unit->IsKindOf(RUNTIME_CLASS(CUnit)))
                    return false;
        }
    }
    return true;
}

void CUnitMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_entries.size()));
        for (const auto& [key, value] : m_entries) {
            ar << key;
            ar.WriteObject(value.get());
        }
        return;
    }
    DepthGuard guard(ar);
    m_entries.clear();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, 3);  // a key's length byte and a two-byte tag at least
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = ar.ReadString();
        // The manufacturer and class maps hold maps, the API maps hold units.
        const CRuntimeClass* required = t_depth < kMaxDepth ? RUNTIME_CLASS(CUnitMap) : RUNTIME_CLASS(CUnit);
        std::unique_ptr<CObject> value(ar.ReadObject(required));
        if (!value)
            throw CArchiveException(CArchiveException::badClass, ar.GetFileName());
        m_entries[key] = std::move(value);
    }
}
