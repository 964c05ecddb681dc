/*
 * Binds the gas inputs of a plunger-lift analysis to a dialog and works out its acoustic velocity
 * or gravity by one of three methods. The method string in the analysis steers everything:
 * ShowMethodControls shows the controls that fit it, then calls SwitchGravitySource, which ends in
 * Calculate. Edits go into the analysis itself, so there is no separate copy to accept or throw
 * away on closing. OnInitDialog has to create the group, the binder and the bindings before the
 * first ShowMethodControls.
 */
#include "modules/plungerlift/dialogs/CPLiftCalcAcuVelDlg.h"

#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using D = CCalcAcuVelDlg;
using GC = CGasComposition;

// A value at or below the missing marker, a NaN or an infinity counts as not there.
bool Has(double v) { return v > kMissingValue && std::isfinite(v); }

// Null without a session; Retrieve and Update then do nothing.
CWellData* SessionWell()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

// The composition table's edits (C6+ last, worked out) and their labels.
constexpr int kComponentEdits[] = {2788, 2801, 2802, 2790, 2792, 2794, 2796, 2803};
// These ids are used only to show and hide the labels, while the edits above are also bound by
// index in OnInitDialog.
constexpr int kComponentLabels[] = {1763, 1765, 1767, 2789, 2791, 2793, 2795, 1774};

// Which methods show a group of controls.
enum Shown : unsigned { kGravity = 1, kComposition = 2, kUser = 4 };
// The methods are bits, so one group can serve several. kGravity | kComposition is 3: it shares a
// bit with kComposition (2) and is shown, but none with kUser (4) and is hidden.
struct Group {
    unsigned methods;
    std::vector<int> ids;
};

// Built on the first call and kept for the life of the program. An id that is in no group, such as
// the warning's, is not touched by the loop in ShowMethodControls.
const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = [] {
        std::vector<Group> g{
            {kGravity, {D::IDC_GRAVITY_LABEL, D::IDC_GRAVITY, D::IDC_GRAVITY_AIR}},
            {kGravity | kComposition,
             {2598, D::IDC_SURFACE_TEMP, D::IDC_SURFACE_TEMP_UNIT, 2606, D::IDC_BH_TEMP, D::IDC_BH_TEMP_UNIT, 2541,
              D::IDC_PRESSURE, D::IDC_PRESSURE_UNIT, D::IDC_CO2_LABEL, D::IDC_CO2, D::IDC_N2_LABEL, D::IDC_N2,
              D::IDC_H2S_LABEL, D::IDC_H2S, D::IDC_NOTE, D::IDC_RESULT_VELOCITY_LABEL, D::IDC_RESULT_VELOCITY,
              D::IDC_RESULT_VELOCITY_UNIT}},
            {kComposition, {D::IDC_TOTAL_LABEL, D::IDC_TOTAL, 2665, 2667}},
            {kComposition | kUser, {D::IDC_RESULT_GRAVITY_LABEL, D::IDC_RESULT_GRAVITY, D::IDC_RESULT_GRAVITY_AIR}},
            {kUser,
             {D::IDC_USER_VELOCITY_LABEL, D::IDC_USER_VELOCITY, D::IDC_USER_VELOCITY_UNIT, D::IDC_USE_WELL_GRAVITY,
              D::IDC_WELL_GRAVITY_LABEL, D::IDC_WELL_GRAVITY, D::IDC_WELL_GRAVITY_AIR}},
        };
        // The composition table takes its ids from the two arrays above, so an id changed there is
        // also shown and hidden correctly.
        Group table{kComposition, {}};
        table.ids.insert(table.ids.end(), std::begin(kComponentEdits), std::end(kComponentEdits));
        table.ids.insert(table.ids.end(), std::begin(kComponentLabels), std::end(kComponentLabels));
        g.push_back(std::move(table));
        return g;
    }();
    return groups;
}

} // namespace

CPLiftCalcAcuVelDlg::CPLiftCalcAcuVelDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// The destructor body runs before the members are destroyed, so the bound controls go while the
// binder and the group with its data objects still exist.
CPLiftCalcAcuVelDlg::~CPLiftCalcAcuVelDlg() { CControlManager::DeleteControlsOf(this); }

DialogTemplate CPLiftCalcAcuVelDlg::MakeTemplate()
{
    // The acoustic dialog's controls without its liquid-level results, the results moved left.
    DialogTemplate t = CCalcAcuVelDlg::MakeTemplate();
    t.id = IDD;
    t.caption = "Gas Properties";
    const int dropped[] = {2819, D::IDC_LIQUID_DEPTH, D::IDC_LIQUID_DEPTH_UNIT, 2806, D::IDC_TIME, D::IDC_TIME_UNIT};
    std::erase_if(t.items, [&](const DialogItem& item) { return std::ranges::find(dropped, item.id) != std::end(dropped); });
    // Retrieve and Update get this dialog's own ids, the ones OnCommand tests for. The position
    // test picks the row of results by its height in the template: an item at y 240 and x 200
    // moves to x 50, one at y 260 stays.
    for (DialogItem& item : t.items) {
        switch (item.id) {
        case D::IDC_BY_GRAVITY: item.text = "Enter Gas Specific Gravity"; break;
        case D::IDC_BY_COMPOSITION: item.text = "Enter Gas Compositional Analysis"; break;
        case D::IDC_BY_USER: item.text = "Enter Acoustic Velocity"; break;
        case D::IDC_RETRIEVE: item.id = IDC_RETRIEVE; break;
        case D::IDC_UPDATE: item.id = IDC_UPDATE; break;
        default: break;
        }
        if (item.y >= 230 && item.y < 260)
            item.x -= 150;
    }
    return t;
}

// Empty without an analysis, which matches no method: every group is then hidden and OnCancel
// closes without a check.
std::string CPLiftCalcAcuVelDlg::Method() const { return m_pAnalysis ? m_pAnalysis->m_strAVGasMethod : std::string(); }

BOOL CPLiftCalcAcuVelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CPLiftTestAnalysis* a = m_pAnalysis;
    // Only a missing pressure gets a default, so a value entered earlier survives reopening. The
    // default is the mean of the two averages, cut (not rounded) to two decimals: 100.127 and 50.5
    // give 75.3135, stored as 75.31. If either average is missing, the pressure stays missing.
    if (a && !Has(a->m_dAVPressure)) {
        a->CalcCurrentValues(1);
        if (Has(a->m_dAvgPBHP) && Has(a->m_dAvgCasingPressure))
            a->m_dAVPressure =
                std::trunc((a->m_dAvgPBHP + a->m_dAvgCasingPressure) / 2.0 * 100.0) / 100.0;
    }
    // Set before the radio buttons are bound, so that one of them matches the string.
    if (a && a->m_strAVGasMethod.empty())
        a->m_strAVGasMethod = "GasGravity";
    // The dialog owns this group through m_pGroup, and the three data objects below are created
    // under it. The fallback makes sure there is a group to hand to CreateDataObject.
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CPLiftCalcAcuVelDlg", "Calculate Acoustic Velocity"));
    if (!m_pGroup)
        m_pGroup = std::make_unique<CGroupObject>("CPLiftCalcAcuVelDlg", "Calculate Acoustic Velocity");
    CDataObject* method = CDataManager::CreateDataObject(m_pGroup.get(), "METHOD_SELCTION", "Method Selection");
    CDataObject* pressure = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoPressure", "Pressure");
    CDataObject* source = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoUserEnteredOpt", "");
    m_pBinder = std::make_unique<CAcuBinder>(this);
    CAcuBinder& b = *m_pBinder;
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        b.BindEdit(catalogue->m_pdoSurfaceTemp, D::IDC_SURFACE_TEMP, D::IDC_SURFACE_TEMP_UNIT);
        b.BindEdit(catalogue->m_pdoBHTemp, D::IDC_BH_TEMP, D::IDC_BH_TEMP_UNIT);
    }
    if (a) {
        // Bound by address to the analysis's own string, the one Method() reads, so a radio click
        // is already in the analysis when ShowMethodControls runs. The analysis must therefore
        // live as long as these bindings.
        if (method)
            method->Bind(CDataInfo::kTypeStr, &a->m_strAVGasMethod, 1, 1);
        if (pressure) {
            pressure->Bind(CDataInfo::kTypeDouble, &a->m_dAVPressure, 1, 1);
            pressure->SetUnit("PSIG", "PSIG");
        }
        if (source)
            source->Bind(CDataInfo::kTypeStr, &a->m_strAVGravitySource, 1, 1);
        // Input and result gravity show four decimals: 0.65 appears as 0.6500.
        for (const char* name : {"m_pdoInputAVGasGravity", "m_pdoMethAVGasGravity"})
            if (CDataObject* gravity = a->FindDataObject(name))
                gravity->SetFormatInfo(new CFormatInfo("%.4f"));
        auto calc = [this] { Calculate(); };
        b.BindRadios(method,
                     {{D::IDC_BY_GRAVITY, "GasGravity"}, {D::IDC_BY_COMPOSITION, "GasComposition"}, {D::IDC_BY_USER, "User"}},
                     [this] { ShowMethodControls(); });
        b.BindEnterEdit(pressure, D::IDC_PRESSURE, D::IDC_PRESSURE_UNIT, calc);
        b.BindEnterEdit(a->FindDataObject("m_pdoInputAVGasGravity"), D::IDC_GRAVITY, 0, calc);
        b.BindEnterEdit(a->FindDataObject("m_pdoInputAVAcousticVel"), D::IDC_USER_VELOCITY, D::IDC_USER_VELOCITY_UNIT,
                        calc);
        // The results are bound without a callback; Calculate brings them up to date through
        // RefreshAll.
        b.BindEdit(a->FindDataObject("m_pdoMethAVGasGravity"), D::IDC_RESULT_GRAVITY);
        b.BindEdit(a->FindDataObject("m_pdoMethAVAcousticVel"), D::IDC_RESULT_VELOCITY, D::IDC_RESULT_VELOCITY_UNIT);
        static constexpr GC::Component kTable[] = {GC::C1, GC::C2, GC::C3, GC::IC4, GC::NC4, GC::IC5, GC::NC5, GC::C6Plus};
        // Edits and components pair by index, so kTable and kComponentEdits must keep the same
        // order: index 0 is C1 in edit 2788, index 7 is C6Plus in edit 2803.
        for (int i = 0; i < 8; ++i)
            b.BindEnterEdit(a->m_GasComposition.GetDataObject(kTable[i]), kComponentEdits[i], 0, calc);
        // These three controls are remembered because ShowMethodControls binds them to other data
        // objects when the method changes.
        m_pCO2 = b.BindEnterEdit(a->m_GasImpurities.GetCO2Object(), D::IDC_CO2, 0, calc);
        m_pH2S = b.BindEnterEdit(a->m_GasImpurities.GetH2SObject(), D::IDC_H2S, 0, calc);
        m_pN2 = b.BindEnterEdit(a->m_GasImpurities.GetN2Object(), D::IDC_N2, 0, calc);
        if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            b.BindEnterEdit(catalogue->m_pdoSG_Gas, D::IDC_WELL_GRAVITY, 0, calc);
        // The box works with these two strings instead of a number, and SwitchGravitySource
        // compares the source with "WellFile".
        if (auto* check = dynamic_cast<CExCheckBox*>(
                b.BindCheck(source, D::IDC_USE_WELL_GRAVITY, [this] { SwitchGravitySource(); })))
            check->SetCheckStrings("WellFile", "Calc");
    }
    SetDlgItemText(D::IDC_TOTAL, "");
    // Comes last, since it rebinds the impurity edits made above and runs the first calculation.
    ShowMethodControls();
    return TRUE;
}

// The test lets the public methods be called before OnInitDialog has made the binder.
void CPLiftCalcAcuVelDlg::RefreshAll()
{
    if (m_pBinder)
        m_pBinder->Refresh();
}

void CPLiftCalcAcuVelDlg::ShowMethodControls()
{
    const std::string m = Method();
    // The comparison is exact; any other string gives 0, which shares no bit with a group and
    // hides them all.
    const unsigned shown = m == "GasGravity" ? kGravity : m == "GasComposition" ? kComposition : m == "User" ? kUser : 0u;
    if (m_pAnalysis) {
        // The impurity edits edit the gravity method's impurities or the composition's own.
        GC& gas = m_pAnalysis->m_GasComposition;
        CGasImpurities& own = m_pAnalysis->m_GasImpurities;
        // Composition and impurities each hold their own CO2, H2S and N2, so switching the method
        // changes which numbers the edits show and loses neither set. The order in bindings must
        // match that in ids.
        const bool composition = shown == kComposition;
        const std::pair<CBoundControl*, CDataObject*> bindings[] = {
            {m_pCO2, composition ? gas.GetDataObject(GC::CO2) : own.GetCO2Object()},
            {m_pH2S, composition ? gas.GetDataObject(GC::H2S) : own.GetH2SObject()},
            {m_pN2, composition ? gas.GetDataObject(GC::N2) : own.GetN2Object()}};
        const int ids[] = {D::IDC_CO2, D::IDC_H2S, D::IDC_N2};
        for (int i = 0; i < 3; ++i)
            if (auto* control = dynamic_cast<CWnd*>(bindings[i].first))
                CControlManager::BindControl(control, bindings[i].second, ids[i], this, 0);
    }
    for (const Group& group : Groups())
        for (int id : group.ids)
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow((group.methods & shown) ? SW_SHOW : SW_HIDE);
    // The warning is in no group. Calculate shows or hides it for the composition method, so the
    // other methods have to hide it here.
    if (shown != kComposition)
        if (CWnd* warning = GetDlgItem(D::IDC_WARNING))
            warning->ShowWindow(SW_HIDE);
    SwitchGravitySource();
}

// The well gravity can be edited only with the "User" method and the source "WellFile". The
// recalculation at the end also serves ShowMethodControls, which relies on it after a change of
// method.
void CPLiftCalcAcuVelDlg::SwitchGravitySource()
{
    const bool wellFile = Method() == "User" && m_pAnalysis && m_pAnalysis->m_strAVGravitySource == "WellFile";
    for (int id : {D::IDC_WELL_GRAVITY_LABEL, D::IDC_WELL_GRAVITY, D::IDC_WELL_GRAVITY_AIR})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(wellFile ? TRUE : FALSE);
    Calculate();
}

// Leaves the reason for a failure in m_strMessage, which Calculate puts in the warning and
// OnCancel in a message box. Without an analysis it returns false and leaves the message as it
// was.
bool CPLiftCalcAcuVelDlg::CheckComposition()
{
    if (!m_pAnalysis)
        return false;
    const bool passes = CCalcAcuVelDlg::CheckComposition(m_pAnalysis->m_GasComposition, m_strMessage);
    RefreshAll();
    return passes;
}

// Prepares the inputs of the chosen method, lets the analysis calculate, then refreshes the
// controls. A composition that fails its check shows the warning but does not stop the
// calculation.
void CPLiftCalcAcuVelDlg::Calculate()
{
    CPLiftTestAnalysis* a = m_pAnalysis;
    if (!a)
        return;
    const std::string m = Method();
    if (m == "GasComposition") {
        const bool passes = CheckComposition();
        SetDlgItemText(D::IDC_WARNING, passes ? std::string() : m_strMessage);
        if (CWnd* warning = GetDlgItem(D::IDC_WARNING))
            warning->ShowWindow(passes ? SW_HIDE : SW_SHOW);
        const double total = a->m_GasComposition.GetTotal();
        SetDlgItemText(D::IDC_TOTAL, Has(total) ? text::Format("%.2f", total) : std::string());
    } else if (m == "GasGravity") {
        // Missing impurities become zero before the calculation, and in the analysis itself, so
        // the edits show 0 afterwards. A missing CO2 with an H2S of 0.5 and a missing N2 is stored
        // as 0, 0.5 and 0.
        CGasImpurities& i = a->m_GasImpurities;
        i.Set(Has(i.GetCO2()) ? i.GetCO2() : 0.0, Has(i.GetH2S()) ? i.GetH2S() : 0.0, Has(i.GetN2()) ? i.GetN2() : 0.0);
    }
    (void)a->CalcAVFromGasMethod();
    // The comparisons with == work only while the search stores exactly these literals; a gravity
    // of 0.55 or 4 gives no note.
    if (m == "User") {
        // The velocity search stops at these two gravities when the real one lies outside 0.55 to 4.
        if (a->m_dMethAVGasGravity == 0.55001)
            AfxMessageBox(kLowClampNote, MB_OK | MB_ICONINFORMATION);
        else if (a->m_dMethAVGasGravity == 4.00001)
            AfxMessageBox(kHighClampNote, MB_OK | MB_ICONINFORMATION);
    }
    RefreshAll();
}

// Overwrites the entered gravity, composition and impurities with the well's. The method becomes
// gravity or composition, never "User"; the pressure and the entered velocity are not copied.
void CPLiftCalcAcuVelDlg::Retrieve()
{
    CWellData* well = SessionWell();
    if (!m_pAnalysis || !well)
        return;
    m_pAnalysis->m_dInputAVGasGravity = well->GetEnteredGasGravity();
    m_pAnalysis->m_GasComposition.CopyFrom(&well->GetGasComposition());
    m_pAnalysis->m_GasImpurities.CopyFrom(&well->GetGasImpurities());
    m_pAnalysis->m_strAVGasMethod = well->IsUserEnteredSG() ? "GasGravity" : "GasComposition";
    ShowMethodControls();
    RefreshAll();
}

void CPLiftCalcAcuVelDlg::Update()
{
    CWellData* well = SessionWell();
    if (!m_pAnalysis || !well)
        return;
    // The method, the pressure and the velocity stay in the analysis and are not written to the
    // well.
    well->SetEnteredGasGravity(m_pAnalysis->m_dInputAVGasGravity);
    well->GetGasComposition().CopyFrom(&m_pAnalysis->m_GasComposition);
    well->GetGasImpurities().CopyFrom(&m_pAnalysis->m_GasImpurities);
    // Sent after all three writes, so a receiver that reads the well finds the new values
    // complete.
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

BOOL CPLiftCalcAcuVelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CALCULATE: Calculate(); return TRUE;
        case IDC_RETRIEVE: Retrieve(); return TRUE;
        case IDC_UPDATE: Update(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CPLiftCalcAcuVelDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bound controls go while the window is being destroyed, ahead of the destructor, which
    // makes the same call for a dialog that never got this message.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}

// Enter alone only commits the field it was typed in.
void CPLiftCalcAcuVelDlg::OnOK() {}

// This is the Done button, whose id is IDCANCEL, so Escape comes here too. A composition that
// fails its check keeps the dialog open; the other methods close without a test. Nothing is
// undone, hence IDOK.
void CPLiftCalcAcuVelDlg::OnCancel()
{
    if (Method() == "GasComposition" && !CheckComposition()) {
        AfxMessageBox(m_strMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
