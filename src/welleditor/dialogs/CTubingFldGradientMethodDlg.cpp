/*
 * Lets the operator choose between a tubing fluid gradient computed from the well record and one
 * typed in. The computed value lives in a dialog member behind a temporary data object, while the
 * entered one is bound straight to the catalogue's object. A click goes from OnCommand to
 * SetMethod, which writes the method text into the record, and ShowMethod then reads it back to
 * set the buttons. The record is thus the only holder of the choice, and the dialog has no
 * separate mode flag.
 */
#include "welleditor/dialogs/CTubingFldGradientMethodDlg.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/well/CWellData.h"
#include "platform/ui/controls/CButton.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"

namespace {

CWellData* Well() { return currentwell::Record(); }

}  // namespace

CTubingFldGradientMethodDlg::CTubingFldGradientMethodDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CTubingFldGradientMethodDlg::~CTubingFldGradientMethodDlg() { OnDestroy(); }

DialogTemplate CTubingFldGradientMethodDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Tubing Fluid Gradient Method";
    t.cx = 290;
    t.cy = 104;
    // The calculated value is shown but cannot be typed over; the entered one is enabled or
    // disabled by ShowMethod.
    t.items = {
        {IDC_CALC, K::RadioButton, "Use Value Calculated From Production Information", 0, 8, 8, 200, 12},
        {IDC_CALC_VALUE, K::Edit, "", ES_READONLY, 212, 8, 40, 12},
        {IDC_CALC_UNIT, K::Static, "", 0, 256, 10, 28, 9},
        {IDC_ENTERED, K::RadioButton, "Use Entered Value", 0, 8, 26, 200, 12},
        {IDC_ENTERED_VALUE, K::Edit, "", 0, 212, 26, 40, 12},
        {IDC_ENTERED_UNIT, K::Static, "", 0, 256, 28, 28, 9},
        {IDC_NOTE, K::Static, "", 0, 8, 46, 274, 30},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 232, 84, 50, 14},
    };
    return t;
}

BOOL CTubingFldGradientMethodDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWellData* wd = Well();
    // Computed once at opening and not refreshed while the dialog is up. No well gives the same
    // missing marker that the note below tests for.
    m_dCalcGradient = wd ? wd->CalcLiquidGradient() : CDataInfo::kMissingDouble;
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CTubingFldGradientMethodDlg", ""));
    m_pdoCalcTbgGrdntMthd = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoCalcTbgGrdntMthd", "");
    // The object works on the address of a dialog member, so it must be gone before the dialog is.
    // OnDestroy sees to that.
    m_pdoCalcTbgGrdntMthd->Bind(CDataInfo::kTypeDouble, &m_dCalcGradient, 1, 1);
    m_pdoCalcTbgGrdntMthd->SetUnit("PSI_FT", "PSI_FT");
    // Three decimals: a gradient of 0.4331 reads 0.433.
    if (m_pdoCalcTbgGrdntMthd->GetDataInfo())
        m_pdoCalcTbgGrdntMthd->GetDataInfo()->SetFormat("%.3f");
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoCalcTbgGrdntMthd, IDC_CALC_VALUE, this, 0);
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoCalcTbgGrdntMthd, IDC_CALC_UNIT, this, 0);
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr(); catalogue && catalogue->m_pdoUserTbgGrdntMthd) {
        if (auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(
                RUNTIME_CLASS(CExEdit), catalogue->m_pdoUserTbgGrdntMthd, IDC_ENTERED_VALUE, this, 0)))
            e->SetEnterOptions(1, 0, 1);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), catalogue->m_pdoUserTbgGrdntMthd,
                                            IDC_ENTERED_UNIT, this, 0);
    }
    if (m_dCalcGradient == CDataInfo::kMissingDouble)
        SetDlgItemText(IDC_NOTE, "NOTE: Oil or Water Production is needed to calculate Fluid Gradient!");
    // Comes last because ShowMethod sends the only update broadcast of the opening, and the
    // controls must be bound by then.
    ShowMethod();
    return TRUE;
}

void CTubingFldGradientMethodDlg::ShowMethod()
{
    CWellData* wd = Well();
    // Only the exact text "Calc" counts as calculated. No well, or a method with other text,
    // selects the entered value, so one button is checked and the other is not.
    const bool calculated = wd && wd->GetTubingGradientMethod() == "Calc";
    if (CWnd* entered = GetDlgItem(IDC_ENTERED_VALUE))
        entered->EnableWindow(calculated ? FALSE : TRUE);
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(IDC_CALC)))
        b->SetCheck(calculated ? BST_CHECKED : BST_UNCHECKED);
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(IDC_ENTERED)))
        b->SetCheck(calculated ? BST_UNCHECKED : BST_CHECKED);
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CTubingFldGradientMethodDlg::SetMethod(const char* method)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (CWellData* wd = Well()) {
        wd->SetTubingGradientMethod(method);
        currentwell::MarkChanged();
    }
    if (session)
        session->SetChanged();
    // Redraws from the record, not from the clicked button: with no well, a click on the
    // calculated choice falls back to the entered one.
    ShowMethod();
}

BOOL CTubingFldGradientMethodDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both choices are consumed here; other commands, OK among them, go on to CDialog.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CALC) {
        SetMethod("Calc");
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ENTERED) {
        SetMethod("User Entered");
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTubingFldGradientMethodDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

// Order matters: the controls bound to the data object go first, then the pointer to it, then the
// group it was created in. It runs on WM_DESTROY and again from the destructor, where the second
// pass finds a null pointer and an empty group.
void CTubingFldGradientMethodDlg::OnDestroy()
{
    CControlManager::DeleteControlsOf(this);
    m_pdoCalcTbgGrdntMthd = nullptr;
    m_pGroup.reset();
}
