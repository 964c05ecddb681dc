/*
 * Creates a CDataObject through its runtime class, puts it under a unique_ptr at once, then binds
 * the caller's double before setting the range; the caller owns the result.
 */
#include "model/well/GasDataObjects.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/datainfo/CValidationInfo.h"

std::unique_ptr<CDataObject> MakeGasPercentObject(const std::string& key, const std::string& caption, double* member)
{
    std::unique_ptr<CDataObject> object(static_cast<CDataObject*>(
        CDataManager::CreateNode(nullptr, RUNTIME_CLASS(CDataObject), key, caption)));
    object->Bind(CDataInfo::kTypeDouble, member, 1, 1);
    object->SetRange(0.0, 100.0, CValidationInfo::kLimitError);
    return object;
}
