/*
 * Starts and stops the framework's shared managers; the tree goes first at shutdown because data
 * objects call the control manager from their destructors.
 */
#include "framework/data/DataFramework.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/units/CUnitsManager.h"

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
