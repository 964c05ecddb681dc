/*
 * Fills a site from the running session; the folder or the data-set name stays empty when its
 * manager is absent.
 */
#include "modules/transient/shots/CShotFileSite.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"

CShotFileSite CShotFileSite::FromSession()
{
    CShotFileSite site;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return site;
    if (CWS_Mgr* ws = session->GetWS_Mgr(); ws && ws->HasGroup())
        site.folder = ws->GetGroupPath();
    if (CDataSet_Mgr* ds = session->GetDataSet_Mgr())
        site.dataSetFileName = ds->GetFileName();
    // The open well file's record comes first; the session's record serves only when there is
    // none.
    if (CBWF_Mgr* bwf = session->GetBWF_Mgr(); bwf && bwf->GetWellData())
        site.wellData = bwf->GetWellData();
    else
        site.wellData = session->GetWellData();
    return site;
}
