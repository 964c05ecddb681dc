#include "model/analysis/CAnalysisRegistry.h"

#include "model/analysis/CTestAnalysis.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// An absent sub-type stands for every sub-type of the type.
using Key = std::pair<std::string, std::optional<std::string>>;

struct Registry {
    std::mutex lock;
    std::map<Key, CAnalysisRegistry::Factory> factories;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

bool Insert(Key key, CAnalysisRegistry::Factory factory)
{
    if (!factory)
        return false;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.factories.emplace(std::move(key), std::move(factory)).second;
}

void Erase(const Key& key)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.factories.erase(key);
}

CAnalysisRegistry::Factory Find(const std::string& type, const std::string& subType)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.factories.find(Key{type, subType});
    if (it == r.factories.end())
        it = r.factories.find(Key{type, std::nullopt});
    return it == r.factories.end() ? CAnalysisRegistry::Factory() : it->second;
}

} // namespace

bool CAnalysisRegistry::Register(const std::string& type, const std::string& subType, Factory factory)
{
    return Insert(Key{type, subType}, std::move(factory));
}

bool CAnalysisRegistry::RegisterAnySubType(const std::string& type, Factory factory)
{
    return Insert(Key{type, std::nullopt}, std::move(factory));
}

void CAnalysisRegistry::Unregister(const std::string& type, const std::string& subType)
{
    Erase(Key{type, subType});
}

void CAnalysisRegistry::UnregisterAnySubType(const std::string& type)
{
    Erase(Key{type, std::nullopt});
}

CAnalysisRegistry::Factory CAnalysisRegistry::Replace(const std::string& type, const std::string& subType,
                                                     Factory factory)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const Key key{type, subType};
    Factory previous;
    if (auto it = r.factories.find(key); it != r.factories.end()) {
        previous = std::move(it->second);
        r.factories.erase(it);
    }
    if (factory)
        r.factories.emplace(key, std::move(factory));
    return previous;
}

bool CAnalysisRegistry::IsKnown(const std::string& type, const std::string& subType)
{
    return static_cast<bool>(Find(type, subType));
}

std::unique_ptr<CTestAnalysis> CAnalysisRegistry::Create(const std::string& type, const std::string& subType,
                                                         CTest* test, const CAnalysis& holder)
{
    // Called outside the lock: a factory may itself look at the registry.
    Factory factory = Find(type, subType);
    return factory ? factory(test, holder) : nullptr;
}
