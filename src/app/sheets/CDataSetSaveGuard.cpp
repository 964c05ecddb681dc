#include "app/sheets/CDataSetSaveGuard.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "model/test/CDataSet.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

void CDataSetSaveGuard::Watch(CDataSet* dataSet)
{
    m_pDataSet = dataSet;
    m_opened = Snapshot(dataSet);
}

std::vector<uint8_t> CDataSetSaveGuard::Snapshot(CDataSet* dataSet)
{
    if (!dataSet)
        return {};
    try {
        return CArchive::StoredForm(*dataSet);
    } catch (...) {
        return {};
    }
}

bool CDataSetSaveGuard::HasChanged() const { return m_pDataSet && Snapshot(m_pDataSet) != m_opened; }

CDataSetSaveGuard::Outcome CDataSetSaveGuard::SaveIfChanged(CSession_Mgr* session) const
{
    // A data set closed or replaced while the sheet was up is no longer the sheet's to save.
    if (!session || !m_pDataSet || session->GetDataSet() != m_pDataSet)
        return Outcome::NotOurs;
    if (!HasChanged())
        return Outcome::Unchanged;
    const COleDateTime stamp = m_pDataSet->GetBuildStamp();
    if (stamp.GetStatus() == COleDateTime::valid && stamp.GetValue() > GetBuildDateTime().GetValue()) {
        const std::string question =
            text::Format(kLaterBuildQuestion, stamp.Format("Build: %b %d %Y -- %X").c_str());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return Outcome::Declined;
    }
    if (session->SaveDataSet(0, 0))
        return Outcome::Saved;
    // A failed write has told its cause already; a save that never had the lock has not.
    const CDataSet_Mgr* files = session->GetDataSet_Mgr();
    if (!files || files->GetLastFailure().empty())
        AfxMessageBox(kSaveFailed, MB_OK | MB_ICONERROR);
    return Outcome::Failed;
}
