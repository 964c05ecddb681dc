/*
 * Puts up two rows, top and bottom, each with an edit and a unit label bound to the well
 * catalogue's producing-interval objects. OnInitDialog binds the controls over the template's
 * items, then broadcasts an update. The dialog keeps no copy of the values, so closing it has
 * nothing to write back.
 */
#include "welleditor/dialogs/CProdIntervalDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "welldata/CWellDataDO_Mgr.h"

CProdIntervalDlg::CProdIntervalDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// Covers a dialog deleted without WM_DESTROY having reached WindowProc; otherwise this repeats the
// release done there.
CProdIntervalDlg::~CProdIntervalDlg() { CControlManager::DeleteControlsOf(this); }

DialogTemplate CProdIntervalDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Producing Interval";
    t.cx = 160;
    t.cy = 70;
    t.items = {
        {0, K::Static, "&Top:", 0, 8, 10, 36, 9},
        {IDC_TOP, K::Edit, "", 0, 46, 8, 64, 12},
        {IDC_TOP_UNIT, K::Static, "", 0, 114, 10, 30, 9},
        {0, K::Static, "&Bottom:", 0, 8, 28, 36, 9},
        {IDC_BOTTOM, K::Edit, "", 0, 46, 26, 64, 12},
        {IDC_BOTTOM_UNIT, K::Static, "", 0, 114, 28, 30, 9},
        {IDOK, K::PushButton, "Done", BS_DEFPUSHBUTTON, 102, 50, 50, 14},
    };
    return t;
}

BOOL CProdIntervalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        for (auto [object, edit, unit] : {std::tuple{catalogue->m_pdoProducingIntervalTop, IDC_TOP, IDC_TOP_UNIT},
                                          std::tuple{catalogue->m_pdoProducingIntervalBottom, IDC_BOTTOM, IDC_BOTTOM_UNIT}}) {
            // A catalogue object that is null leaves its own row unbound; the other row is still
            // set up.
            if (!object)
                continue;
            if (auto* e = dynamic_cast<CExEdit*>(
                    CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, edit, this, 0)))
                e->SetEnterOptions(1, 0, 1);
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unit, this, 0);
        }
    }
    // Must follow the loop, because controls created later would miss this update.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

LRESULT CProdIntervalDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Releases the bound controls before the base class handles the destruction.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}
