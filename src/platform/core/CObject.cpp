#include "platform/core/CObject.h"

constinit const CRuntimeClass CObject::classCObject = {"CObject", CRuntimeClass::kNoSchema, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
