/*
 * Runs a modal dialog that edits one analysis in place: the inputs are bound straight to its depth
 * settings and gas data, so nothing is held back for a final save. The velocityInput string picks
 * the method, and ShowMethodControls shows the matching controls, then passes through
 * UpdateUserGasGravity to CalculateVelocity. That method checks the input, has the analysis
 * compute when the input allows it, and refreshes the bound controls. Retrieve and Update copy gas
 * data between the analysis and the session's well record. Leaving the dialog is refused while the
 * composition method holds an invalid composition.
 */
#include "modules/acoustic/dialogs/CCalcAcuVelDlg.h"

#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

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

#include <cmath>

namespace {

using D = CCalcAcuVelDlg;
using GC = CGasComposition;

// These lists group control ids by the method that needs them, and ShowMethodControls shows or
// hides each group as a whole. A new method-specific control must join a list, or it stays visible
// under the other methods.
const std::initializer_list<int> kGravityInput = {D::IDC_GRAVITY_LABEL, D::IDC_GRAVITY, D::IDC_GRAVITY_AIR};
// The composition table: edits, their labels, the total and its rules.
constexpr int kComponentEdits[] = {2788, 2801, 2802, 2790, 2792, 2794, 2796, 2803};
// Runs parallel to kComponentEdits and kComponentNames: the same index means the same gas in all
// three, and in kTable in OnInitDialog. Reordering one alone would put an edit beside the wrong
// label or value.
constexpr int kComponentLabels[] = {1763, 1765, 1767, 2789, 2791, 2793, 2795, 1774};
constexpr const char* kComponentNames[] = {"%C1", "%C2", "%C3", "%IC4", "%NC4", "%IC5", "%NC5", "%C6+"};
const std::initializer_list<int> kTotal = {D::IDC_TOTAL, D::IDC_TOTAL_LABEL, 2665, 2667};
// Shared by the gravity and composition methods. The bare numbers are the captions for surface
// temperature, bottomhole temperature and pressure in MakeTemplate.
const std::initializer_list<int> kConditions = {D::IDC_SURFACE_TEMP, D::IDC_SURFACE_TEMP_UNIT, D::IDC_BH_TEMP,
                                                D::IDC_BH_TEMP_UNIT,  D::IDC_PRESSURE,          D::IDC_PRESSURE_UNIT,
                                                D::IDC_CO2,           D::IDC_H2S,               D::IDC_N2,
                                                D::IDC_CO2_LABEL,     D::IDC_H2S_LABEL,         D::IDC_N2_LABEL,
                                                2598,                 2606,                     2541,
                                                D::IDC_NOTE};
// Occupies the same area of the dialog as kConditions, so the two lists must not be visible
// together.
const std::initializer_list<int> kUserInput = {D::IDC_USER_VELOCITY_LABEL, D::IDC_USER_VELOCITY,
                                               D::IDC_USER_VELOCITY_UNIT, D::IDC_USE_WELL_GRAVITY,
                                               D::IDC_WELL_GRAVITY_LABEL, D::IDC_WELL_GRAVITY,
                                               D::IDC_WELL_GRAVITY_AIR};
// A subset of kUserInput: the whole user group is shown or hidden together, while these three are
// also enabled or greyed by the check box.
const std::initializer_list<int> kWellGravity = {D::IDC_WELL_GRAVITY_LABEL, D::IDC_WELL_GRAVITY,
                                                 D::IDC_WELL_GRAVITY_AIR};
// Hidden for the gravity method, where the gravity is itself the input.
const std::initializer_list<int> kResultGravity = {D::IDC_RESULT_GRAVITY_LABEL, D::IDC_RESULT_GRAVITY,
                                                   D::IDC_RESULT_GRAVITY_AIR};
// Hidden for the user method, where the velocity is itself the input.
const std::initializer_list<int> kResultVelocity = {D::IDC_RESULT_VELOCITY_LABEL, D::IDC_RESULT_VELOCITY,
                                                    D::IDC_RESULT_VELOCITY_UNIT};

// Null when there is no session, or whatever the session returns for its well, so callers test the
// result before use.
CWellData* SessionWell()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

// Tells an entered number from the missing marker. A NaN fails the comparison, and positive
// infinity is caught by isfinite.
bool Has(double v) { return v > kMissingValue && std::isfinite(v); }

} // namespace

CCalcAcuVelDlg::CCalcAcuVelDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// The bound controls go first, because they refer to data objects created in m_pGroup; deleting
// the group earlier would leave them pointing at freed objects.
CCalcAcuVelDlg::~CCalcAcuVelDlg()
{
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

DialogTemplate CCalcAcuVelDlg::MakeTemplate()
{
    using K = DialogItemKind;
    // Read-only, right-aligned style for values that are shown but not typed here, such as
    // temperatures, the total and results.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Acoustic Velocity Determination";
    t.cx = 400;
    t.cy = 320;
    t.items = {
        {-1, K::GroupBox, "[Alt-&1] Method", 0, 4, 2, 392, 48},
        {IDC_BY_GRAVITY, K::RadioButton, "Calculate From Gas Specific Gravity", WS_GROUP, 10, 14, 200, 10},
        {IDC_BY_COMPOSITION, K::RadioButton, "Calculate From Gas Compositional Analysis", 0, 10, 25, 200, 10},
        {IDC_BY_USER, K::RadioButton, "Enter Known Value of Acoustic Velocity", 0, 10, 36, 200, 10},
        {2598, K::Static, "Surface Temp", 0, 8, 58, 60, 8},
        {IDC_SURFACE_TEMP, K::Edit, "", kValue, 70, 56, 40, 12},
        {IDC_SURFACE_TEMP_UNIT, K::Static, "deg F", 0, 112, 58, 24, 8},
        {2606, K::Static, "Bottomhole Temp", 0, 8, 72, 60, 8},
        {IDC_BH_TEMP, K::Edit, "", kValue, 70, 70, 40, 12},
        {IDC_BH_TEMP_UNIT, K::Static, "deg F", 0, 112, 72, 24, 8},
        {2541, K::Static, "Pressure", 0, 8, 86, 56, 8},
        {IDC_PRESSURE, K::Edit, "", ES_RIGHT, 70, 84, 40, 12},
        {IDC_PRESSURE_UNIT, K::Static, "psig", 0, 112, 86, 24, 8},
        {IDC_GRAVITY_LABEL, K::Static, "Gas Gravity", 0, 8, 104, 56, 8},
        {IDC_GRAVITY, K::Edit, "", ES_RIGHT, 70, 102, 40, 12},
        {IDC_GRAVITY_AIR, K::Static, "Air = 1", 0, 112, 104, 30, 8},
        {IDC_CO2_LABEL, K::Static, "%CO2", 0, 8, 122, 30, 8},
        {IDC_CO2, K::Edit, "", ES_RIGHT, 40, 120, 34, 12},
        {IDC_H2S_LABEL, K::Static, "%H2S", 0, 80, 122, 30, 8},
        {IDC_H2S, K::Edit, "", ES_RIGHT, 110, 120, 34, 12},
        {IDC_N2_LABEL, K::Static, "%N2", 0, 150, 122, 24, 8},
        {IDC_N2, K::Edit, "", ES_RIGHT, 174, 120, 34, 12},
        {IDC_NOTE, K::Static, "Note: Acoustic Velocity is calculated at entered\r\npressure and average temperature.",
         SS_NOPREFIX, 8, 138, 200, 18},
        {IDC_USER_VELOCITY_LABEL, K::Static, "Acoustic Velocity", 0, 8, 58, 64, 8},
        {IDC_USER_VELOCITY, K::Edit, "", ES_RIGHT, 74, 56, 44, 12},
        {IDC_USER_VELOCITY_UNIT, K::Static, "ft/sec", 0, 120, 58, 30, 8},
        {IDC_USE_WELL_GRAVITY, K::CheckBox,
         "Use Gas Gravity Entered In Well Data, Otherwise Use Gas Gravity Calculated From Entered Acoustic Velocity "
         "(shown in Results below)   ",
         0, 8, 74, 210, 28},
        {IDC_WELL_GRAVITY_LABEL, K::Static, "Gas Gravity", 0, 8, 108, 50, 8},
        {IDC_WELL_GRAVITY, K::Edit, "", kValue, 60, 106, 40, 12},
        {IDC_WELL_GRAVITY_AIR, K::Static, "Air = 1", 0, 102, 108, 30, 8},
        {IDC_TOTAL_LABEL, K::Static, "Total", 0, 300, 160, 30, 8},
        {IDC_TOTAL, K::Edit, "", kValue, 334, 158, 40, 12},
        {2665, K::Static, "", 0, 334, 154, 40, 1},
        {2667, K::Static, "", 0, 334, 171, 40, 1},
        {-1, K::GroupBox, "Results", 0, 4, 220, 392, 58},
        {2819, K::Static, "Liquid Level Depth", 0, 10, 234, 70, 8},
        {IDC_LIQUID_DEPTH, K::Edit, "", kValue, 82, 232, 44, 12},
        {IDC_LIQUID_DEPTH_UNIT, K::Static, "ft", 0, 128, 234, 20, 8},
        {2806, K::Static, "Time to Liquid Level", 0, 10, 250, 70, 8},
        {IDC_TIME, K::Edit, "", kValue, 82, 248, 44, 12},
        {IDC_TIME_UNIT, K::Static, "sec", 0, 128, 250, 20, 8},
        {IDC_RESULT_GRAVITY_LABEL, K::Static, "Gas Gravity", 0, 160, 234, 60, 8},
        {IDC_RESULT_GRAVITY, K::Edit, "", kValue, 222, 232, 44, 12},
        {IDC_RESULT_GRAVITY_AIR, K::Static, "Air = 1", 0, 268, 234, 30, 8},
        {IDC_RESULT_VELOCITY_LABEL, K::Static, "Acoustic Velocity", 0, 160, 250, 60, 8},
        {IDC_RESULT_VELOCITY, K::Edit, "", kValue, 222, 248, 44, 12},
        {IDC_RESULT_VELOCITY_UNIT, K::Static, "ft/sec", 0, 268, 250, 30, 8},
        {IDC_WARNING, K::Static, "", SS_NOPREFIX, 8, 160, 286, 56},
        {IDC_RETRIEVE, K::PushButton, "Retrieve", 0, 8, 298, 60, 14},
        {IDC_UPDATE, K::PushButton, "Update", 0, 74, 298, 60, 14},
        {IDC_CALCULATE, K::PushButton, "&Calculate", BS_DEFPUSHBUTTON, 250, 298, 66, 14},
        {IDC_DONE, K::PushButton, "&Done", 0, 324, 298, 66, 14},
    };
    // The composition table, a column right of the conditions.
    for (int i = 0; i < 8; ++i) {
        // Rows are 12 units apart: row 0 sits at y 58 and row 7 at 142. With a height of 11 the
        // last one ends at 153, just above the rule at 154 and the total at 158.
        const int y = 58 + 12 * i;
        t.items.push_back({kComponentLabels[i], K::Static, kComponentNames[i], 0, 300, y + 2, 30, 8});
        // Row 7, C6+, is read-only because it is calculated as the remainder of the other
        // components.
        t.items.push_back({kComponentEdits[i], K::Edit, "", i == 7 ? kValue : DWORD{ES_RIGHT}, 334, y, 40, 11});
    }
    return t;
}

// Empty without an analysis. An empty name matches none of the three methods, so the method groups
// are hidden and no calculation branch is taken.
std::string CCalcAcuVelDlg::Method() const { return m_pAnalysis ? m_pAnalysis->m_Depth.velocityInput : std::string(); }

// Prepares the data objects first, then binds the controls to them, and last calls
// ShowMethodControls, which needs those bindings and performs the first calculation.
BOOL CCalcAcuVelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CQFTestAnalysis* a = m_pAnalysis;
    // A pressure already stored is kept; the surface pressure only fills a missing one. The cast
    // cuts it to two decimals without rounding, so 123.456 becomes 12345 and then 123.45.
    if (a && !Has(a->m_Depth.inputPressure)) {
        const double p = a->GetSurfacePressure();
        if (Has(p))
            a->m_Depth.inputPressure = static_cast<int>(p * 100.0) / 100.0;
    }
    m_pGroup = CDataManager::CreateGroup(nullptr, "CCalcAcuVelDlg", "Calculate Acoustic Velocity");
    // The group is created directly if the manager returns none, so the data objects below still
    // have a parent.
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CCalcAcuVelDlg", "Calculate Acoustic Velocity");
    CDataObject* method = CDataManager::CreateDataObject(m_pGroup, "METHOD_SELCTION", "Method Selection");
    CDataObject* pressure = CDataManager::CreateDataObject(m_pGroup, "m_pdoPressure", "Pressure");
    CDataObject* source = CDataManager::CreateDataObject(m_pGroup, "m_pdoUserEnteredOpt", "");
    // Binding points the objects at the analysis' own fields, so an edit changes the analysis at
    // once. The analysis must therefore outlive the bound controls.
    if (a) {
        if (method)
            method->Bind(CDataInfo::kTypeStr, &a->m_Depth.velocityInput, 1, 1);
        if (pressure) {
            pressure->Bind(CDataInfo::kTypeDouble, &a->m_Depth.inputPressure, 1, 1);
            pressure->SetUnit("PSIG", "PRESSURE_G_A");
        }
        if (source)
            source->Bind(CDataInfo::kTypeStr, &a->m_Depth.gravitySubMethod, 1, 1);
        // Four decimals match the precision of the low-gravity message. Both objects belong to the
        // analysis, not to m_pGroup, so the format is set on the analysis' own objects.
        for (const char* name : {"m_pdoInputAVGasGravity", "m_pdoMethAVGasGravity"})
            if (CDataObject* gravity = a->FindDataObject(name))
                gravity->SetFormatInfo(new CFormatInfo("%.4f"));
    }

    m_pBinder = std::make_unique<CAcuBinder>(this);
    CAcuBinder& b = *m_pBinder;
    // Passed to the editable inputs as their commit action. It captures this, so the binder must
    // not outlive the dialog.
    auto calc = [this] { CalculateVelocity(); };
    // The strings are the values kept in velocityInput and compared literally in
    // ShowMethodControls, CalculateVelocity and OnCancel; they must be changed together.
    b.BindRadios(a ? method : nullptr,
                 {{IDC_BY_GRAVITY, "GasGravity"}, {IDC_BY_COMPOSITION, "GasComposition"}, {IDC_BY_USER, "User"}},
                 [this] { ShowMethodControls(); });
    // Temperatures and the well's gravity come from the well data catalogue and are for display
    // here, so they are bound without a recalculation.
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        b.BindEdit(catalogue->m_pdoSurfaceTemp, IDC_SURFACE_TEMP, IDC_SURFACE_TEMP_UNIT);
        b.BindEdit(catalogue->m_pdoBHTemp, IDC_BH_TEMP, IDC_BH_TEMP_UNIT);
        b.BindEdit(catalogue->m_pdoSG_Gas, IDC_WELL_GRAVITY);
    }
    if (a) {
        b.BindEnterEdit(pressure, IDC_PRESSURE, IDC_PRESSURE_UNIT, calc);
        b.BindEnterEdit(a->FindDataObject("m_pdoInputAVGasGravity"), IDC_GRAVITY, 0, calc);
        GC& gas = a->GetGasComposition();
        CGasImpurities& own = a->GetOwnGasImpurities();
        // The three controls are kept because ShowMethodControls later binds them to other data
        // objects when the method changes.
        m_pCO2 = b.BindEnterEdit(own.GetCO2Object(), IDC_CO2, 0, calc);
        m_pH2S = b.BindEnterEdit(own.GetH2SObject(), IDC_H2S, 0, calc);
        m_pN2 = b.BindEnterEdit(own.GetN2Object(), IDC_N2, 0, calc);
        // Must follow the order of kComponentEdits, since the loop pairs both by index.
        static constexpr GC::Component kTable[] = {GC::C1, GC::C2, GC::C3, GC::IC4, GC::NC4, GC::IC5, GC::NC5, GC::C6Plus};
        for (int i = 0; i < 8; ++i) {
            // C6+ gets a plain binding with no commit action, because its edit is read-only and
            // its value follows from the other seven.
            if (i == 7)
                b.BindEdit(gas.GetDataObject(kTable[i]), kComponentEdits[i]);
            else
                b.BindEnterEdit(gas.GetDataObject(kTable[i]), kComponentEdits[i], 0, calc);
        }
        b.BindEnterEdit(a->FindDataObject("m_pdoInputAVAcousticVel"), IDC_USER_VELOCITY, IDC_USER_VELOCITY_UNIT, calc);
        // The check box exchanges these two strings with gravitySubMethod, and
        // UpdateUserGasGravity looks for "WellFile" to enable the well gravity.
        if (auto* check = dynamic_cast<CExCheckBox*>(b.BindCheck(source, IDC_USE_WELL_GRAVITY, [this] { UpdateUserGasGravity(); })))
            check->SetCheckStrings("WellFile", "Calc");
        b.BindEdit(a->FindDataObject("m_pdoMainDepthToLiqLev"), IDC_LIQUID_DEPTH, IDC_LIQUID_DEPTH_UNIT);
        b.BindEdit(a->FindDataObject("m_pdoMainTimeToLiqLev"), IDC_TIME, IDC_TIME_UNIT);
        b.BindEdit(a->FindDataObject("m_pdoMethAVGasGravity"), IDC_RESULT_GRAVITY);
        b.BindEdit(a->FindDataObject("m_pdoMethAVAcousticVel"), IDC_RESULT_VELOCITY, IDC_RESULT_VELOCITY_UNIT);
    }
    // The total is plain text rather than a bound value; CalculateVelocity fills it when the
    // composition method is in use.
    SetDlgItemText(IDC_TOTAL, "");
    ShowMethodControls();
    return TRUE;
}

// Ids with no matching control are skipped, so a list may safely be applied even if an item is
// absent.
void CCalcAcuVelDlg::Show(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCalcAcuVelDlg::Enable(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

void CCalcAcuVelDlg::RefreshAll()
{
    if (m_pBinder)
        m_pBinder->Refresh();
}

// Windows counts a child as visible only when its parents are visible too, so this also returns
// false while the dialog itself is hidden.
bool CCalcAcuVelDlg::IsWarningShown() const
{
    const CWnd* warning = GetDlgItem(IDC_WARNING);
    return warning && warning->IsWindowVisible();
}

// Brings the dialog in line with the current method: rebinds the impurity edits, switches the
// control groups and recalculates. Call it after any change to velocityInput made in code, as
// Retrieve does.
void CCalcAcuVelDlg::ShowMethodControls()
{
    const std::string m = Method();
    if (m_pAnalysis) {
        // The three impurity edits show the impurities of the method's own gas description.
        GC& gas = m_pAnalysis->GetGasComposition();
        // The gravity method has its own impurities, apart from the CO2, H2S and N2 of the
        // composition. Without the switch, typing in one method would alter the other's data.
        CGasImpurities& own = m_pAnalysis->GetOwnGasImpurities();
        const bool composition = m == "GasComposition";
        const std::pair<CBoundControl*, CDataObject*> bindings[] = {
            {m_pCO2, composition ? gas.GetDataObject(GC::CO2) : own.GetCO2Object()},
            {m_pH2S, composition ? gas.GetDataObject(GC::H2S) : own.GetH2SObject()},
            {m_pN2, composition ? gas.GetDataObject(GC::N2) : own.GetN2Object()}};
        const int ids[] = {IDC_CO2, IDC_H2S, IDC_N2};
        for (int i = 0; i < 3; ++i)
            if (auto* control = dynamic_cast<CWnd*>(bindings[i].first))
                CControlManager::BindControl(control, bindings[i].second, ids[i], this, 0);
    }
    const bool gravity = m == "GasGravity", composition = m == "GasComposition", user = m == "User";
    Show(kGravityInput, gravity);
    for (int i = 0; i < 8; ++i)
        Show({kComponentEdits[i], kComponentLabels[i]}, composition);
    Show(kTotal, composition);
    Show(kConditions, gravity || composition);
    Show(kUserInput, user);
    Show(kResultGravity, composition || user);
    Show(kResultVelocity, gravity || composition);
    // Clears a warning left from another method. The recalculation below shows it again if the
    // gravity method has a reason of its own.
    if (!composition)
        Show({IDC_WARNING}, false);
    UpdateUserGasGravity();
    RefreshAll();
}

// Also the last step of every method change, so the recalculation at its end runs even when the
// check box plays no part.
void CCalcAcuVelDlg::UpdateUserGasGravity()
{
    const bool wellFile = m_pAnalysis && m_pAnalysis->m_Depth.gravitySubMethod == "WellFile";
    Enable(kWellGravity, Method() == "User" && wellFile);
    CalculateVelocity();
}

// A mixture's gravity is the average of its parts weighted by percentage, and the part that is not
// an impurity is taken as the lightest hydrocarbon, methane, at 0.5531. With 2 % CO2, 1 % N2 and
// no H2S: (97 * 0.5531 + 0.9655 + 2 * 1.5176) / 100 = 0.5765. Arguments are percentages with
// missing values already turned into 0.
double CCalcAcuVelDlg::MinimumGasGravity(double co2, double h2s, double n2)
{
    return ((100.0 - co2 - n2 - h2s) * 0.5531 + h2s * 1.1752 + n2 * 0.9655 + co2 * 1.5176) / 100.0;
}

// Works through CalcC6Plus, whose result is the remainder to 100, so a negative remainder means
// the other components add up to too much.
bool CCalcAcuVelDlg::CheckComposition(CGasComposition& gas, std::string& message)
{
    const double c6 = gas.CalcC6Plus();
    if (!Has(c6)) {
        message = kNoCompositionMessage;
        return false;
    }
    // Sums are of typed decimals: 100.2 must pass however the additions round.
    if (c6 < -0.2 - 1e-9) {
        message = kOverfullMessage;
        return false;
    }
    message.clear();
    return true;
}

// Not a pure check: it replaces m_strMessage and updates C6+ in the analysis. The refresh makes
// the new C6+ visible whether the caller is CalculateVelocity or OnCancel.
bool CCalcAcuVelDlg::ValidateComposition()
{
    if (!m_pAnalysis)
        return false;
    const bool passes = CheckComposition(m_pAnalysis->GetGasComposition(), m_strMessage);
    RefreshAll();
    return passes;
}

// Two flags decide the outcome: warn shows the message, proceed lets the analysis calculate. A
// gravity that is too low sets only warn, so results still appear, while impurities or components
// above their limit also stop the calculation.
void CCalcAcuVelDlg::CalculateVelocity()
{
    // Preset for the case of impurities above 100 %; the other branches overwrite it. Whether it
    // is displayed depends on warn alone.
    m_strMessage = kOverfullMessage;
    bool warn = false;
    bool proceed = true;
    const std::string m = Method();
    CQFTestAnalysis* a = m_pAnalysis;
    if (a && m == "GasGravity") {
        const CGasImpurities& i = a->GetOwnGasImpurities();
        // Missing impurities count as 0, since the missing marker would otherwise distort the sum
        // and the minimum.
        const double co2 = Has(i.GetCO2()) ? i.GetCO2() : 0.0, h2s = Has(i.GetH2S()) ? i.GetH2S() : 0.0,
                     n2 = Has(i.GetN2()) ? i.GetN2() : 0.0;
        if (co2 + h2s + n2 <= 100.0) {
            const double minimum = MinimumGasGravity(co2, h2s, n2);
            const double entered = a->m_Depth.inputGravity;
            // An empty gravity gives no warning here. With no impurities the minimum is 0.5531, so
            // 0.5500 warns and 0.6000 does not.
            if (Has(entered) && entered < minimum) {
                m_strMessage = text::Format(kLowGravityMessage, entered, co2, n2, h2s, minimum);
                warn = true;
            }
        } else {
            proceed = false;
            warn = true;
        }
    } else if (a && m == "GasComposition") {
        if (!ValidateComposition()) {
            proceed = false;
            warn = true;
        }
        // Read after the validation, which recalculates C6+; reading it earlier could show the
        // total from before the edit.
        const double total = a->GetGasComposition().GetTotal();
        SetDlgItemText(IDC_TOTAL, Has(total) ? text::Format("%.2f", total) : std::string());
    }
    // The return value is dropped because the results are shown through the bound data objects,
    // which the refresh at the end redraws.
    if (a && proceed)
        (void)a->CalcDepthFromVelocity();
    SetDlgItemText(IDC_WARNING, warn ? m_strMessage : std::string());
    Show({IDC_WARNING}, warn);
    RefreshAll();
}

// Overwrites the analysis' gravity, composition and impurities with the well's, then selects the
// gravity or composition method according to how the well's gravity was given. A user-entered
// velocity method is thereby left, and ShowMethodControls recalculates.
void CCalcAcuVelDlg::Retrieve()
{
    CWellData* well = SessionWell();
    if (!m_pAnalysis || !well)
        return;
    m_pAnalysis->m_Depth.inputGravity = well->GetEnteredGasGravity();
    m_pAnalysis->GetGasComposition().CopyFrom(&well->GetGasComposition());
    m_pAnalysis->GetOwnGasImpurities().CopyFrom(&well->GetGasImpurities());
    m_pAnalysis->m_Depth.velocityInput = well->IsUserEnteredSG() ? "GasGravity" : "GasComposition";
    ShowMethodControls();
    RefreshAll();
}

// The reverse of Retrieve for the gas data, but the chosen method is not written to the well.
void CCalcAcuVelDlg::Update()
{
    CWellData* well = SessionWell();
    if (!m_pAnalysis || !well)
        return;
    well->SetEnteredGasGravity(m_pAnalysis->m_Depth.inputGravity);
    well->GetGasComposition().CopyFrom(&m_pAnalysis->GetGasComposition());
    well->GetGasImpurities().CopyFrom(&m_pAnalysis->GetOwnGasImpurities());
    // Tells other bound controls to reread their data, as the well record was changed behind their
    // back.
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

BOOL CCalcAcuVelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CALCULATE: CalculateVelocity(); return TRUE;
        case IDC_RETRIEVE: Retrieve(); return TRUE;
        case IDC_UPDATE: Update(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The bound controls are removed while the window is being destroyed. The destructor makes the
// same call for a dialog whose window never got this message.
LRESULT CCalcAcuVelDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}

// Enter alone only commits the field it was typed in.
void CCalcAcuVelDlg::OnOK() {}

// Done carries the Cancel id, so it arrives here. An invalid composition keeps the dialog open
// with the reason; the other methods close without a check. The inputs are already in the
// analysis, so there is nothing to undo and the result is IDOK.
void CCalcAcuVelDlg::OnCancel()
{
    if (Method() == "GasComposition" && !ValidateComposition()) {
        AfxMessageBox(m_strMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
