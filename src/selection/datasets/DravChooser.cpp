/*
 * Switches the workspace's show-shot-files preference off, or does nothing when there is no
 * session manager.
 */
#include "selection/datasets/DravChooser.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"

namespace dravchooser {

void HideShotFiles()
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->GetWS_Mgr()->SetShowDravFiles(0);
}

} // namespace dravchooser
