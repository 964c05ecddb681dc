#pragma once
// The run-time class record of a CObject-derived class: its name, schema number, factory and
// base class. Records are constant-initialised (plain data), so they exist before any static
// constructor runs; the name registry that archives use is built on first use.
#include <cstdint>
#include <string_view>
#include <vector>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    uint32_t m_wSchema;                   // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();      // null: not dynamically creatable
    const CRuntimeClass* m_pBaseClass;    // null only for CObject

    static constexpr uint32_t kNoSchema = 0xFFFF;

    // A new object of this class, or null when the class has no factory.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != kNoSchema; }

    // Registered classes by exact (case-sensitive) name; null when unknown.
    static const CRuntimeClass* FromName(std::string_view name);
    static CObject* CreateObject(std::string_view name);

    // Adds a class to the name registry; a second registration of the same record is ignored,
    // and a different record under a taken name is refused (false).
    static bool Register(const CRuntimeClass* cls);
    static std::vector<const CRuntimeClass*> RegisteredClasses();  // in registration order
};

// Registers a record from a static initialiser (used by IMPLEMENT_DYNCREATE/IMPLEMENT_SERIAL).
struct CClassRegistrar {
    explicit CClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};
