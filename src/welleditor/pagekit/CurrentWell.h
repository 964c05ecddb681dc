#pragma once
// The session's current well record as the well-data dialogs edit it.
#include "app/session/CSession_Mgr.h"
#include "framework/data/CGroupObject.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace currentwell {

// The record the dialogs edit; none without a session or an open well.
inline CWellData* Record()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

// A change made past the catalogue's own objects still counts as a change of the well file.
inline void MarkChanged()
{
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr(); catalogue && catalogue->GetGroup())
        catalogue->GetGroup()->SetModified(1);
}

}  // namespace currentwell
