/*
 * Edits the gas description of the current well, either as an entered gravity or as a composition,
 * and checks that the numbers fit together. OnInitDialog binds the fields to data objects of the
 * well and the catalogue, then calls UpdateMethod, which shows the fields of the chosen method and
 * rebinds the three impurity fields to match. Changes to the typed values call back into
 * CheckGasGravity, which leaves its verdict in m_strNote; an empty note means acceptable. OnOK
 * commits the focused field first, checks a composition again, and then stores the BHP option.
 */
#include "welleditor/dialogs/CGasAnalysisDlg.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
using GC = CGasComposition;

CWellData* Well() { return currentwell::Record(); }

// These three arrays run parallel to kComponentEdits in the header: index i is one component
// throughout, so an entry added or moved in one must be added or moved in the others.
const GC::Component kShownComponents[7] = {GC::C1, GC::C2, GC::C3, GC::IC4, GC::NC4, GC::IC5, GC::NC5};
const char* const kComponentLabels[7] = {"%C1", "%C2", "%C3", "%IC4", "%NC4", "%IC5", "%NC5"};
const int kComponentLabelIds[7] = {1763, 1765, 1767, 2789, 2791, 2793, 2795};

// Shown only with the entered gravity, and only with the composition.
const int kEnteredOnly[] = {1598, 1597, 1600};
// The impurity fields 2976 to 2978 stand in neither list because both methods use them;
// UpdateMethod changes what they are bound to instead.
const int kCompositionOnly[] = {1764, 1766, 1768, 2979, 2980, 2981, 2982, 1776, 1763, 1765, 1767, 2789, 2791,
                                2793, 2795, 1774, 4096, 4097, 2589, 2592, 1599, 1601, 1602};

}  // namespace

CGasAnalysisDlg::CGasAnalysisDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CGasAnalysisDlg::~CGasAnalysisDlg() { OnDestroy(); }

DialogTemplate CGasAnalysisDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Gas Analysis";
    t.cx = 340;
    t.cy = 312;
    t.items = {
        {IDC_ENTERED, K::RadioButton, "&Enter Gas Gravity", 0, 8, 8, 120, 12},
        {IDC_COMPOSITION, K::RadioButton, "&Gas Composition values used to calculate Gas Gravity", 0, 8, 22, 284, 12},
        {1597, K::Static, "Gas gravity", 0, 20, 42, 60, 9},
        {IDC_GRAVITY, K::Edit, "", 0, 84, 40, 50, 12},
        {1600, K::Static, "Air = 1", 0, 138, 42, 40, 9},
        {4096, K::GroupBox, "", 0, 8, 56, 284, 2},
        {1774, K::Static, "%C6+", 0, 20, 166, 40, 9},
        {IDC_C6, K::Edit, "", ES_READONLY, 64, 164, 50, 12},
        {4097, K::GroupBox, "", 0, 8, 180, 284, 2},
        {2592, K::Static, "Total", 0, 20, 188, 40, 9},
        {IDC_TOTAL, K::Edit, "", ES_READONLY, 64, 186, 50, 12},
        {1601, K::Static, "Gas Gravity calculated from Composition Values", 0, 20, 204, 196, 9},
        {IDC_CALC_GRAVITY, K::Edit, "", ES_READONLY, 218, 202, 46, 12},
        {1602, K::Static, "Air = 1", 0, 268, 204, 28, 9},
        {0, K::Static, "%CO2", 0, 156, 64, 40, 9},
        {IDC_CO2, K::Edit, "", 0, 200, 62, 50, 12},
        {0, K::Static, "%N2", 0, 156, 78, 40, 9},
        {IDC_N2, K::Edit, "", 0, 200, 76, 50, 12},
        {0, K::Static, "%H2S", 0, 156, 92, 40, 9},
        {IDC_H2S, K::Edit, "", 0, 200, 90, 50, 12},
        {IDC_NOTE, K::Edit, "", ES_READONLY | ES_MULTILINE, 8, 218, 324, 58},
        {IDC_USE_FOR_BHP, K::CheckBox,
         "Use gas properties input on this gas analysis dialog for pressure calculations on the BHP tab", 0, 8,
         278, 324, 12},
        {IDOK, K::PushButton, "&OK", BS_DEFPUSHBUTTON, 282, 294, 50, 14},
    };
    for (int i = 0; i < 7; ++i) {
        // Rows are 14 units apart, from 62 to 146, and so end above the C6+ field at 164.
        const int y = 62 + 14 * i;
        t.items.push_back({kComponentLabelIds[i], K::Static, kComponentLabels[i], 0, 20, y + 2, 40, 9});
        t.items.push_back({kComponentEdits[i], K::Edit, "", 0, 64, y, 50, 12});
    }
    return t;
}

BOOL CGasAnalysisDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWellData* wd = Well();
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    const auto self = reinterpret_cast<intptr_t>(this);
    // Makes a bound edit whose changes lead to CheckGasGravity. Gives null when there is no object
    // or the control is not a CExEdit, so code that keeps the result must test it.
    auto edit = [this, self](CDataObject* o, int id, int passesOn) -> CWnd* {
        if (!o)
            return nullptr;
        auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), o, id, this, 0));
        if (e) {
            e->SetEnterOptions(1, passesOn, 1);
            e->SetCallback(&CGasAnalysisDlg::OnValueChanged, self);
        }
        return e;
    };
    if (catalogue && catalogue->m_pdoUserEnteredSG) {
        // Both radio buttons are bound to the same object, which holds 1 for the entered gravity
        // and 0 for the composition.
        for (auto [id, value] : {std::pair{IDC_ENTERED, "1"}, std::pair{IDC_COMPOSITION, "0"}}) {
            auto* b = dynamic_cast<CExButton*>(CControlManager::CreateBoundControl(
                RUNTIME_CLASS(CExButton), catalogue->m_pdoUserEnteredSG, id, this, 0));
            if (b) {
                b->SetButtonValue(value, id == IDC_ENTERED ? 1 : 0);
                b->SetCallback(&CGasAnalysisDlg::OnMethodChanged, self);
            }
        }
        edit(catalogue->m_pdoSG_Gas, IDC_GRAVITY, 0);
    }
    if (wd) {
        GC& gas = wd->GetGasComposition();
        for (int i = 0; i < 7; ++i)
            edit(gas.GetDataObject(kShownComponents[i]), kComponentEdits[i], 0);
        // C6+ gets no callback: its field is read-only, and CheckGasGravity works the value out
        // through CalcC6Plus.
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), gas.GetDataObject(GC::C6Plus), IDC_C6, this, 0);
        // Kept because UpdateMethod rebinds these three. The composition's objects are just the
        // first binding; the UpdateMethod call below picks the ones that fit the method.
        m_pImpurityEdits[0] = edit(gas.GetDataObject(GC::CO2), IDC_CO2, 0);
        m_pImpurityEdits[1] = edit(gas.GetDataObject(GC::N2), IDC_N2, 0);
        m_pImpurityEdits[2] = edit(gas.GetDataObject(GC::H2S), IDC_H2S, 0);
    }
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    SetDlgItemText(IDC_TOTAL, "");
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_USE_FOR_BHP)))
        box->SetCheck(wd && wd->GetUseGasAnalysisForBHP() ? BST_CHECKED : BST_UNCHECKED);
    UpdateMethod();
    return TRUE;
}

bool CGasAnalysisDlg::IsEnteredMethod() const
{
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    CDataObject* method = catalogue ? catalogue->m_pdoUserEnteredSG : nullptr;
    // Without a stored choice the entered gravity is the method, the same as a stored 1.
    if (!method || !method->GetDataInfo() || !method->GetDataInfo()->HasValue(0, 0))
        return true;
    int32_t value = 1;
    method->GetDataInfo()->GetInt(value, 0, 0);
    return value != 0;
}

void CGasAnalysisDlg::UpdateMethod()
{
    const bool entered = IsEnteredMethod();
    for (int id : kEnteredOnly)
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(entered ? SW_SHOW : SW_HIDE);
    for (int id : kCompositionOnly)
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(entered ? SW_HIDE : SW_SHOW);
    // CO2, N2 and H2S have one set of objects in the impurities and another in the composition.
    // Switching the method points the fields at the other set; nothing is copied between them
    // here.
    if (CWellData* wd = Well()) {
        GC& gas = wd->GetGasComposition();
        CGasImpurities& imp = wd->GetGasImpurities();
        CDataObject* targets[3] = {entered ? imp.GetCO2Object() : gas.GetDataObject(GC::CO2),
                                   entered ? imp.GetN2Object() : gas.GetDataObject(GC::N2),
                                   entered ? imp.GetH2SObject() : gas.GetDataObject(GC::H2S)};
        const int ids[3] = {IDC_CO2, IDC_N2, IDC_H2S};
        for (int i = 0; i < 3; ++i)
            if (m_pImpurityEdits[i])
                CControlManager::BindControl(m_pImpurityEdits[i], targets[i], ids[i], this, 0);
    }
    CheckGasGravity();
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// Rebuilds the note from nothing on each call. With the composition it also fills the total and
// the calculated gravity, which go blank when the composition is missing or overfull. With no
// current well the note stays empty and the result is 1.
int CGasAnalysisDlg::CheckGasGravity()
{
    CWellData* wd = Well();
    m_strNote.clear();
    if (wd && !IsEnteredMethod()) {
        GC& gas = wd->GetGasComposition();
        const double c6 = gas.CalcC6Plus();
        std::string total, gravity;
        // The missing mark has to be sorted out before the range test. A slightly negative C6+ is
        // tolerated: -0.1 still gives a total, -0.3 gives the note.
        if (c6 == kMissing) {
            m_strNote = kNoComposition;
        } else if (c6 < -0.2) {
            m_strNote = kOverfull;
        } else {
            // g starts as missing, so the gravity field stays blank if no value comes back. p and
            // t are not used afterwards.
            double g = kMissing, p = 0, t = 0;
            gas.CalcGasProperties(g, p, t);
            if (g != kMissing)
                gravity = text::Format("%.4f", g);
            total = text::Format("%5.2f", gas.SumWithoutC6() + c6);
        }
        SetDlgItemText(IDC_TOTAL, total);
        SetDlgItemText(IDC_CALC_GRAVITY, gravity);
        CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    } else if (wd) {
        CGasImpurities& imp = wd->GetGasImpurities();
        const double totalImpurities = imp.GetTotal();
        const double co2 = imp.GetCO2(), h2s = imp.GetH2S(), n2 = imp.GetN2();
        const double entered = wd->GetEnteredGasGravity();
        if (totalImpurities <= 100) {
            // A mean weighted by percent, with the rest of the gas counted at 0.5531. For 10% CO2
            // and 5% N2 it is 85 * 0.5531 / 100 + 5 * 0.9655 / 100 + 10 * 1.5176 / 100 = 0.6702,
            // so an entered 0.65 brings up the note.
            const double lowest = (100 - co2 - n2 - h2s) * 0.5531 / 100 + h2s * 1.1752 / 100 + n2 * 0.9655 / 100 +
                                  co2 * 1.5176 / 100;
            if (entered != kMissing && entered < lowest)
                m_strNote = text::Format(
                    "The %.4f Gas Gravity you entered to calculate acoustic\r\n velocity is too low.  If the gas "
                    "contains \r\n%.1f%% CO2, %.1f%%N2, and %.1f%%H2S,\r\nthen the Gas Gravityyou entered should be\r\n"
                    "greater than %.4f.  \r\nPlease correct entered data.",
                    entered, co2, n2, h2s, lowest);
        }
    }
    SetDlgItemText(IDC_NOTE, m_strNote);
    if (CWnd* note = GetDlgItem(IDC_NOTE))
        note->ShowWindow(m_strNote.empty() ? SW_HIDE : SW_SHOW);
    return m_strNote.empty() ? 1 : 0;
}

int CGasAnalysisDlg::OnMethodChanged(intptr_t self, int)
{
    reinterpret_cast<CGasAnalysisDlg*>(self)->UpdateMethod();
    return 1;
}

int CGasAnalysisDlg::OnValueChanged(intptr_t self, int)
{
    reinterpret_cast<CGasAnalysisDlg*>(self)->CheckGasGravity();
    return 1;
}

void CGasAnalysisDlg::OnOK()
{
    // A value still being typed has to be committed before the check; a refusal keeps the dialog
    // open.
    if (!CControlManager::CommitFocusControl(1, 1))
        return;
    // Only a composition can hold OK back here. A note on a low entered gravity is a warning, and
    // the dialog still closes.
    if (!IsEnteredMethod() && CheckGasGravity() == 0) {
        AfxMessageBox(m_strNote, MB_OK);
        return;
    }
    // The bound values are in the record by now, so the option is the one value written here. The
    // record is marked changed even if nothing was edited.
    if (CWellData* wd = Well()) {
        auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_USE_FOR_BHP));
        wd->SetUseGasAnalysisForBHP(box && box->GetCheck() == BST_CHECKED ? 1 : 0);
        currentwell::MarkChanged();
    }
    CDialog::OnOK();
}

LRESULT CGasAnalysisDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CGasAnalysisDlg::OnDestroy()
{
    CControlManager::DeleteControlsOf(this);
    // Cleared so that a later UpdateMethod does not rebind deleted controls.
    for (CWnd*& e : m_pImpurityEdits)
        e = nullptr;
}
