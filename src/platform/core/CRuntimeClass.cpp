#include "platform/core/CRuntimeClass.h"

#include <mutex>
#include <string>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<const CRuntimeClass*> classes;
};

// Function-local so that registrations from any static initialiser find it built.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    for (const CRuntimeClass* c : r.classes)
        if (name == c->m_lpszClassName)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(std::string_view name)
{
    const CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

bool CRuntimeClass::Register(const CRuntimeClass* cls)
{
    if (!cls || !cls->m_lpszClassName)
        return false;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    for (const CRuntimeClass* c : r.classes) {
        if (c == cls)
            return true;
        if (std::string_view(c->m_lpszClassName) == cls->m_lpszClassName)
            return false;
    }
    r.classes.push_back(cls);
    return true;
}

std::vector<const CRuntimeClass*> CRuntimeClass::RegisteredClasses()
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    return r.classes;
}
