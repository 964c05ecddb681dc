/*
 * Shows fourteen card values, each with a switch for displaying or applying it. OnInitDialog takes
 * the values from the analysis into m_values, sets the switches from the profile and the analysis,
 * and binds a value box and a unit box per row. OnCommand handles the two switches that affect
 * other parts of the dialog at once, and OnOK writes the switches back. Rows, boxes and values are
 * matched by position alone, and without an analysis the dialog fills in and stores nothing.
 */
#include "modules/dynamometer/dialogs/CDynaCardOptionsDlg.h"

#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/MissingValue.h"

namespace {

// One row of the dialog. The unit and format go to the data item that feeds both the value box and
// the unit box.
struct ValueRow {
    const char* name;
    const char* unit;
    const char* format;
    int sw;            // the switch beside it
    const char* text;  // the switch's text
};

// The fourteen values in their order on the dialog.
constexpr ValueRow kRows[CDynaCardOptionsDlg::kValues] = {
    {"m_pdoRodStrecth", "LB_IN", "%.0f", CDynaCardOptionsDlg::IDC_ROD_STRETCH_ON_CARD, "Rod/Tubing Stretch On Surface Card"},
    {"m_pdoTubingStrecth", "LB_IN", "%.0f", CDynaCardOptionsDlg::IDC_TUBING_STRETCH, "Tubing Stretch on Pump Card"},
    {"m_pdoTVMeasuredLoad", "LB", "%.0f", CDynaCardOptionsDlg::IDC_MEASURED_TV, "Measured Load (TV)"},
    {"m_pdoSVMeasuredLoad", "LB", "%.0f", CDynaCardOptionsDlg::IDC_MEASURED_SV, "Measured Load (SV)"},
    {"m_pdoWfrFo", "LB", "%.0f", CDynaCardOptionsDlg::IDC_WRF_PLUS_FO, "Calculated Buoyant Rod Weight + Fluid Max"},
    {"m_pdoWfr", "LB", "%.0f", CDynaCardOptionsDlg::IDC_WRF, "Calculated Buoyant Rod Weight"},
    {"m_pdoFoMax", "LB", "%.0f", CDynaCardOptionsDlg::IDC_FO_MAX, "Fo Max Line"},
    {"m_pdoFoCalcQF", "LB", "%.0f", CDynaCardOptionsDlg::IDC_FO_FROM_QF, "Fo Calculated From PIP of Fluid Level Analysis"},
    {"m_pdoFoCalcValve", "LB", "%.0f", CDynaCardOptionsDlg::IDC_FO_FROM_VALVE, "Fo Calculated From Valve Check Analysis"},
    {"m_pdoZeroLoad", "LB", "%.0f", CDynaCardOptionsDlg::IDC_ZERO_LOAD, "Zero Load Line"},
    {"m_pdoPumpFillage", "IN", "%.0f", CDynaCardOptionsDlg::IDC_PUMP_FILLAGE, "Pump Fillage Line"},
    {"m_pdoGasFree", "IN", "%.1f", CDynaCardOptionsDlg::IDC_GAS_FREE, "Display Gas Free Pump Fillage Line"},
    {"m_pdoAdjustGas", "BBL_D", "%.1f", CDynaCardOptionsDlg::IDC_ADJUST_GAS, "Adjust Pump Displacement for Gas in Pump"},
    {"m_pdoAdjustTime", "PERCENT", "%.1f", CDynaCardOptionsDlg::IDC_ADJUST_TIME, "Adjust Pump Displacement for Run Time of"},
};

// Turns thousands of pounds into pounds, 12.5 into 12500. The missing marker passes through
// unscaled, because a multiplied marker would be shown as a real load.
double Pounds(double klb) { return klb == kMissingValue ? kMissingValue : klb * 1000.0; }

} // namespace

// Control ids in the order of kRows. They do not follow one another, so a row added or moved there
// needs the same change in both lists and in TakeValues.
const std::array<int, CDynaCardOptionsDlg::kValues> CDynaCardOptionsDlg::kValueBoxes = {
    3730, 3737, 3742, 3750, 3752, 3755, 3759, 3761, 3775, 3765, 3767, 1617, 3769, 3770};
const std::array<int, CDynaCardOptionsDlg::kValues> CDynaCardOptionsDlg::kUnitBoxes = {
    4006, 4007, 4008, 4009, 4010, 4011, 4012, 4013, 4014, 4015, 4016, 2872, 4021, 4023};

CDynaCardOptionsDlg::CDynaCardOptionsDlg(CWnd* parent, CProfileMgr* profile)
    : CDialog(MakeTemplate(), parent), m_pProfile(profile ? profile : CProfileMgr::GetProfileMgr())
{
    // The values count as missing until TakeValues has run.
    m_values.fill(kMissingValue);
}

CDynaCardOptionsDlg::~CDynaCardOptionsDlg()
{
    // The controls are bound to the group's items, so they are deleted first. The items in turn
    // point into m_values, which still exists while this body runs.
    CControlManager::DeleteControlsOf(this);
    analysisitems::DeleteGroup(m_pGroup, kGroupName);
}

DialogTemplate CDynaCardOptionsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select Display Options for Dynamometer Cards";
    t.cx = 330;
    t.cy = 258;
    t.items.push_back({IDC_ONE_GRAPH, K::CheckBox, "Surface and Pump Cards on One Plot", 0, 8, 6, 200, 10});
    int y = 22;
    for (int i = 0; i < kValues; ++i) {
        // These three rows are created hidden, not left out: their switches are still loaded,
        // checked and written back like the others. They are the last three rows, so hiding them
        // leaves no gap between visible ones.
        const bool hidden = kRows[i].sw == IDC_GAS_FREE || kRows[i].sw == IDC_ADJUST_GAS || kRows[i].sw == IDC_ADJUST_TIME;
        t.items.push_back({kRows[i].sw, K::CheckBox, kRows[i].text, 0, 8, y, 196, 10, hidden});
        t.items.push_back({kValueBoxes[static_cast<size_t>(i)], K::Edit, "", ES_READONLY | ES_RIGHT, 208, y - 1, 50, 11, hidden});
        t.items.push_back({kUnitBoxes[static_cast<size_t>(i)], K::Static, "", 0, 262, y + 1, 24, 8, hidden});
        // Rows are 14 units apart, with 10 more after the two stretch rows: the rows start at 22,
        // 36, 60, 74 and the last one at 214, above the buttons at 236.
        y += i == 1 ? 24 : 14;
    }
    t.items.push_back({IDC_STRETCH_LABEL, K::Static, "(Kr)", 0, 288, 23, 38, 8});
    t.items.push_back({IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 92, 236, 60, 14});
    t.items.push_back({IDCANCEL, K::PushButton, "Cancel", 0, 178, 236, 60, 14});
    return t;
}

// Needs an analysis; OnInitDialog tests for one before calling. The calculations run before the
// list below is filled, because the list reads the stretch constants through their getters.
void CDynaCardOptionsDlg::TakeValues()
{
    CDynTestAnalysis* a = m_pAnalysis;
    a->CalcFoFromFluidLevel();
    a->GetFoFromValve();
    a->GetValveLoads();
    a->CalcTubingStretchConstant();
    a->CalcCombinedStretchConstant();
    CStrokeAnalysis* stroke = a->GetCurrentStroke();
    // Assigns in the order of kRows; positions 0 and 1 must stay Kr and Kt, since OnCommand
    // refreshes them by index. Only the valve loads and the two rod weight loads go through
    // Pounds; the others are kept as returned. The zero load line is always 0. With no current
    // stroke the last four values are missing.
    m_values = {a->GetKr(),
                a->GetKt(),
                Pounds(a->GetValveTVLoad()),
                Pounds(a->GetValveSVLoad()),
                Pounds(a->GetBuoyantRodWeightPlusFoMax()),
                Pounds(a->GetBuoyantRodWeight()),
                a->GetFoMax(),
                a->CalcFoFromFluidLevel(),
                a->GetFoFromValve(),
                0.0,
                stroke ? stroke->GetFillagePosition() : kMissingValue,
                // Where the fillage line would stand were the gas in the pump free liquid.
                stroke ? stroke->GetEffectivePlungerStroke() : kMissingValue,
                stroke ? stroke->GetPumpDisplacement() : kMissingValue,
                stroke ? stroke->GetRunTimePercent() : kMissingValue};
}

void CDynaCardOptionsDlg::SetStretchLabel()
{
    // The doubled ampersand appears as a single one, because a static control takes a lone & as
    // the mark of a shortcut key.
    SetDlgItemText(IDC_STRETCH_LABEL, m_pAnalysis && m_pAnalysis->IsTubingUnanchored() ? "(Kr && Kt)" : "(Kr)");
}

// Tells the bound controls to show their values again; needed whenever m_values is changed from
// code.
void CDynaCardOptionsDlg::Refresh() { CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1); }

BOOL CDynaCardOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pAnalysis)
        return TRUE;
    // The values are taken before the boxes are bound and refreshed, so the first display already
    // has them.
    TakeValues();
    const CProfileMgr* p = m_pProfile;
    if (p) {
        CheckDlgButton(IDC_ONE_GRAPH, p->GetOneGraph());
        CheckDlgButton(IDC_MEASURED_TV, p->GetMeasuredTV());
        CheckDlgButton(IDC_MEASURED_SV, p->GetMeasuredSV());
        CheckDlgButton(IDC_WRF_PLUS_FO, p->GetWrfPlusFo());
        CheckDlgButton(IDC_WRF, p->GetWrf());
        CheckDlgButton(IDC_FO_MAX, p->GetFoMaxLine());
        CheckDlgButton(IDC_FO_FROM_QF, p->GetFoCalcFromQF());
        CheckDlgButton(IDC_FO_FROM_VALVE, p->GetFoCalcFromValve());
        CheckDlgButton(IDC_ZERO_LOAD, p->GetZeroLoad());
        CheckDlgButton(IDC_PUMP_FILLAGE, p->GetPumpFillage());
        CheckDlgButton(IDC_GAS_FREE, p->GetGasFree());
        // The two adjustments count only while the gas free switch is on. If it is off they show
        // unchecked and disabled, even when the profile has them set, and OK then stores them as
        // off.
        CheckDlgButton(IDC_ADJUST_GAS, p->GetGasFree() && p->GetAdjustForGas());
        CheckDlgButton(IDC_ADJUST_TIME, p->GetGasFree() && p->GetAdjustForTime());
        if (CWnd* w = GetDlgItem(IDC_ADJUST_GAS))
            w->EnableWindow(p->GetGasFree() ? TRUE : FALSE);
        if (CWnd* w = GetDlgItem(IDC_ADJUST_TIME))
            w->EnableWindow(p->GetGasFree() ? TRUE : FALSE);
    }
    // The two stretch switches belong to the analysis, not the profile, so they are set even when
    // there is no profile.
    CheckDlgButton(IDC_ROD_STRETCH_ON_CARD, m_pAnalysis->GetStretchOnSurfaceCard());
    CheckDlgButton(IDC_TUBING_STRETCH, m_pAnalysis->IsTubingUnanchored());
    SetStretchLabel();
    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    // Each row gets one item that points at its element of m_values, and both boxes are bound to
    // that item. If the group could not be made no row is bound; if one item fails only its row is
    // left out.
    for (int i = 0; m_pGroup && i < kValues; ++i) {
        CDataObject* object = analysisitems::AddItem(m_pGroup, kRows[i].name, kRows[i].name, CDataInfo::kTypeDouble,
                                                     &m_values[static_cast<size_t>(i)],
                                                     {kRows[i].unit, kRows[i].unit, kRows[i].format});
        if (!object)
            continue;
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, kValueBoxes[static_cast<size_t>(i)], this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, kUnitBoxes[static_cast<size_t>(i)], this, 0);
    }
    Refresh();
    return TRUE;
}

BOOL CDynaCardOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_pAnalysis) {
        // The setting goes into the analysis at the click, not at OK, so that the stretch
        // constants can be worked out again and shown. The calls keep the order used in
        // TakeValues, and only the first two values are taken anew.
        if (LOWORD(wParam) == IDC_TUBING_STRETCH) {
            m_pAnalysis->SetTubingUnanchored(IsDlgButtonChecked(IDC_TUBING_STRETCH) == BST_CHECKED ? 1 : 0);
            m_pAnalysis->CalcTubingStretchConstant();
            m_pAnalysis->CalcCombinedStretchConstant();
            m_values[0] = m_pAnalysis->GetKr();
            m_values[1] = m_pAnalysis->GetKt();
            SetStretchLabel();
            Refresh();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_GAS_FREE) {
            // Switching gas free on also checks the gas adjustment and leaves the run time
            // adjustment for the user to choose. Switching it off clears both and disables them,
            // so a disabled box is not saved as on.
            const int on = IsDlgButtonChecked(IDC_GAS_FREE);
            CheckDlgButton(IDC_ADJUST_GAS, on);
            CheckDlgButton(IDC_ADJUST_TIME, BST_UNCHECKED);
            for (int id : {IDC_ADJUST_GAS, IDC_ADJUST_TIME})
                if (CWnd* w = GetDlgItem(id))
                    w->EnableWindow(on ? TRUE : FALSE);
            Refresh();
            return TRUE;
        }
    }
    // Other clicks, among them OK and Cancel, are left to the base class; the remaining switches
    // are only read in OnOK.
    return CDialog::OnCommand(wParam, lParam);
}

void CDynaCardOptionsDlg::OnOK()
{
    if (m_pAnalysis) {
        // Reduces a button's state to 1 or 0, the form the setters are given.
        const auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; };
        CProfileMgr* p = m_pProfile;
        if (p)
            p->SetOneGraph(on(IDC_ONE_GRAPH));
        // These two go to the analysis and do not depend on a profile, which is why the profile is
        // tested separately before and after them.
        m_pAnalysis->SetStretchOnSurfaceCard(on(IDC_ROD_STRETCH_ON_CARD));
        m_pAnalysis->SetTubingUnanchored(on(IDC_TUBING_STRETCH));
        if (p) {
            p->SetMeasuredTV(on(IDC_MEASURED_TV));
            p->SetMeasuredSV(on(IDC_MEASURED_SV));
            p->SetWrfPlusFo(on(IDC_WRF_PLUS_FO));
            p->SetWrf(on(IDC_WRF));
            p->SetFoMaxLine(on(IDC_FO_MAX));
            p->SetFoCalcFromQF(on(IDC_FO_FROM_QF));
            p->SetFoCalcFromValve(on(IDC_FO_FROM_VALVE));
            p->SetZeroLoad(on(IDC_ZERO_LOAD));
            p->SetPumpFillage(on(IDC_PUMP_FILLAGE));
            p->SetGasFree(on(IDC_GAS_FREE));
            p->SetAdjustForGas(on(IDC_ADJUST_GAS));
            p->SetAdjustForTime(on(IDC_ADJUST_TIME));
        }
    }
    CDialog::OnOK();
}
