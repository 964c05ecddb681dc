/*
 * Keeps the single report print manager behind a file-local pointer: a second create returns the
 * existing object, and delete resets the pointer to null.
 */
#include "io/batchprint/CPrint_Mgr.h"

namespace {

CPrint_Mgr* g_pPrint_Mgr = nullptr;

} // namespace

CPrint_Mgr* CPrint_Mgr::CreatePrint_Mgr()
{
    if (!g_pPrint_Mgr)
        g_pPrint_Mgr = new CPrint_Mgr();
    return g_pPrint_Mgr;
}

void CPrint_Mgr::DeletePrint_Mgr()
{
    delete g_pPrint_Mgr;
    g_pPrint_Mgr = nullptr;
}

CPrint_Mgr* CPrint_Mgr::GetPrint_Mgr()
{
    return g_pPrint_Mgr;
}
