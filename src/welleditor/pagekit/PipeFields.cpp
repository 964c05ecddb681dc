/*
 * Maps a pipe of the well record to four pointers, so that the same code can serve tubing, casing
 * and liner. ResetToNominal and RunSelection write through those pointers straight into the record
 * they are given, then mark the current well as changed.
 */
#include "welleditor/pagekit/PipeFields.h"

#include "app/session/CProfileMgr.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/pagekit/CurrentWell.h"

namespace pipefields {

Fields Of(CWellData& well, Pipe pipe)
{
    switch (pipe) {
    case Pipe::Tubing: return {&well.m_pdoTbgOD, &well.m_pdTbgWeight, &well.m_pdoTbgID, &well.m_nTubingIdMode};
    case Pipe::Casing: return {&well.m_pdoCsgOD, &well.m_pdoCsgWeight, &well.m_pdoCsgID, &well.m_nCasingIdMode};
    case Pipe::Liner: break;
    }
    // Liner breaks out of the switch to reach this line, so a value outside the enum also gets
    // usable pointers, those of the liner.
    return {&well.m_pdoLinerOD, &well.m_dLinerWeight, &well.m_dLinerID, &well.m_nLinerIdMode};
}

void ResetToNominal(CWellData& well, Pipe pipe, bool clearWeight)
{
    const Fields f = Of(well, pipe);
    *f.idMode = CPipeSelectionDlg::kModeDefault;
    *f.id = kMissingValue;
    // The ID was set to missing just above, so a missing OD leaves it that way and the weight
    // stays as it was, even with clearWeight.
    if (*f.od != kMissingValue) {
        *f.id = LookupPipeID(*f.od);
        if (clearWeight)
            *f.weight = kMissingValue;
    }
    currentwell::MarkChanged();
}

void RefreshTableButton(CWnd* page, int buttonId, const double* od, const char* table, const char* idCaption)
{
    CWnd* button = page ? page->GetDlgItem(buttonId) : nullptr;
    if (!button)
        return;
    button->SetWindowText(od && *od != kMissingValue ? idCaption : table);
    button->ShowWindow(SW_SHOW);
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (!profile || !profile->GetAdvAnalysis())
        button->ShowWindow(SW_HIDE);
}

bool RunSelection(CWellData& well, Pipe pipe, CWnd* parent)
{
    const Fields f = Of(well, pipe);
    CPipeSelectionDlg dlg(parent);
    dlg.m_nTableKind = pipe == Pipe::Tubing ? CPipeSelectionDlg::kTubing : CPipeSelectionDlg::kCasing;
    dlg.m_dOD = *f.od;
    dlg.m_dWeight = *f.weight;
    dlg.m_dID = *f.id;
    dlg.m_nSelIDMode = *f.idMode;
    // The dialog works on copies, so a cancel leaves the record unchanged and unmarked.
    if (dlg.DoModal() != IDOK)
        return false;
    *f.od = dlg.m_dOD;
    *f.weight = dlg.m_dWeight;
    *f.id = dlg.m_dID;
    *f.idMode = dlg.m_nSelIDMode;
    currentwell::MarkChanged();
    return true;
}

}  // namespace pipefields
