#include "framework/DataFramework.h"

#include "framework/CControlManager.h"
#include "framework/CDataManager.h"
#include "framework/CUnitsManager.h"

void InitDataFramework()
{
    CDataManager::CreateRoot();
    CUnitsManager::CreateUnitsManager();
    CControlManager::CreateControlManager();
}

void ShutdownDataFramework()
{
    CDataManager::DeleteDataManager();
    CUnitsManager::DeleteUnitsManager();
    CControlManager::DeleteControlManager();
}
