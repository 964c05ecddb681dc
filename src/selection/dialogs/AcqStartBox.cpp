/*
 * Starts the acquisition through the instrument manager and turns any result other than Started
 * into a warning box, returning false once it is closed.
 */
#include "selection/dialogs/AcqStartBox.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace acqstart {

bool StartOrTell(CDA_Mgr& da, CAcqSet* set)
{
    const CDA_Mgr::AcqStartResult started = da.StartAcquisition(set);
    if (started == CDA_Mgr::AcqStartResult::Started)
        return true;
    AfxMessageBox(CDA_Mgr::AcqStartFailureText(started), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace acqstart
