#pragma once
// Root of the classes that carry a run-time class record, can be created by class name and
// serialise themselves through an archive.
//
// Beside each class:
//   class CChannel : public CObject { DECLARE_SERIAL(CChannel) ... };
//   IMPLEMENT_SERIAL(CChannel, CObject, 1)        // in CChannel.cpp
// DECLARE_DYNAMIC/IMPLEMENT_DYNAMIC give a record only, DECLARE_DYNCREATE/IMPLEMENT_DYNCREATE
// add creation by name; IMPLEMENT_SERIAL adds the schema number that archives check.
#include "platform/core/CRuntimeClass.h"

class CArchive;

class CObject {
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* ThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                                                    \
public:                                                                                         \
    static const CRuntimeClass class##cls;                                                      \
    static const CRuntimeClass* ThisClass() { return &class##cls; }                             \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }

#define DECLARE_DYNCREATE(cls)                                                                  \
    DECLARE_DYNAMIC(cls)                                                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define IMPLEMENT_RUNTIMECLASS_(cls, base, schema, factory)                                     \
    constinit const CRuntimeClass cls::class##cls = {#cls, schema, factory, RUNTIME_CLASS(base)};

#define IMPLEMENT_DYNAMIC(cls, base) IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                                                          \
    CObject* cls::CreateObject() { return new cls; }                                            \
    IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, &cls::CreateObject)                              \
    static const CClassRegistrar s_register##cls(RUNTIME_CLASS(cls));

#define IMPLEMENT_SERIAL(cls, base, schema)                                                     \
    CObject* cls::CreateObject() { return new cls; }                                            \
    IMPLEMENT_RUNTIMECLASS_(cls, base, schema, &cls::CreateObject)                              \
    static const CClassRegistrar s_register##cls(RUNTIME_CLASS(cls));
