#include "instrument/CDriverRegistry.h"

#include "instrument/CBaseDrvr.h"

#include <map>
#include <mutex>

namespace {
struct Table {
    std::mutex lock;
    std::map<std::string, CDriverRegistry::Factory> factories;
};

// Built on first use: drivers register from static initialisers in any order.
Table& Drivers()
{
    static Table table;
    return table;
}
} // namespace

bool CDriverRegistry::Register(const std::string& name, Factory factory)
{
    if (!factory)
        return false;
    Table& t = Drivers();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.factories.emplace(name, std::move(factory)).second;
}

void CDriverRegistry::Unregister(const std::string& name)
{
    Table& t = Drivers();
    std::lock_guard<std::mutex> guard(t.lock);
    t.factories.erase(name);
}

CDriverRegistry::Factory CDriverRegistry::Exchange(const std::string& name, Factory factory)
{
    Table& t = Drivers();
    std::lock_guard<std::mutex> guard(t.lock);
    Factory previous;
    auto it = t.factories.find(name);
    if (it != t.factories.end()) {
        previous = std::move(it->second);
        t.factories.erase(it);
    }
    if (factory)
        t.factories.emplace(name, std::move(factory));
    return previous;
}

bool CDriverRegistry::IsKnown(const std::string& name)
{
    Table& t = Drivers();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.factories.count(name) != 0;
}

std::unique_ptr<CBaseDrvr> CDriverRegistry::Create(const std::string& name, const WindowHandle& notifyWindow)
{
    Factory factory;
    {
        Table& t = Drivers();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.factories.find(name);
        if (it == t.factories.end())
            return nullptr;
        factory = it->second;
    }
    return factory(notifyWindow);
}
