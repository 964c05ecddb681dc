/*
 * Lets the operator choose between default and entered values for the fluid mix and the liquid
 * percentage. OnInitDialog binds the radio buttons straight to the option integers in the
 * analysis's m_Pressures and hooks each pair to the method that enables its edits. A committed
 * water value passes through UpdateOilFromWater, which derives the oil share and refreshes the
 * controls. OnOK then turns options and entered values into the calc fractions.
 */
#include "modules/acoustic/dialogs/CLiqBelowTubularDlg.h"

#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/CalcMissing.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"

CLiqBelowTubularDlg::CLiqBelowTubularDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CLiqBelowTubularDlg::~CLiqBelowTubularDlg()
{
    // Controls go before the group, because they are bound to data objects created in it.
    // m_pBinder is destroyed only after this body has run.
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

// Static because the constructor passes the result to CDialog before this object is fully built.
DialogTemplate CLiqBelowTubularDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "WORKSHEET: Liquid Below Tubing";
    t.cx = 250;
    t.cy = 180;
    t.items = {
        {4086, K::Static,
         "NOTE: Use the following inputs to describe the fluid located between the tubular intake and the formation.",
         0, 8, 6, 234, 18},
        {4081, K::GroupBox, "Fluid Composition Below Tubular Intake", 0, 6, 28, 238, 58},
        {IDC_WATER_DEFAULT, K::RadioButton, "[Default] Assume 100% Water below tubular", WS_GROUP, 12, 40, 200, 10},
        {IDC_WATER_ENTERED, K::RadioButton, "User Entered", 0, 12, 54, 60, 10},
        {-1, K::Static, "Oil", 0, 80, 56, 14, 8},
        {IDC_OIL, K::Edit, "", ES_READONLY | ES_RIGHT, 96, 54, 30, 12},
        {-1, K::Static, "%", 0, 128, 56, 8, 8},
        {-1, K::Static, "Water", 0, 140, 56, 22, 8},
        {IDC_WATER, K::Edit, "", ES_RIGHT, 164, 54, 30, 12},
        {-1, K::Static, "%", 0, 196, 56, 8, 8},
        {4082, K::GroupBox, "% Liquid Below Tubular Intake", 0, 6, 90, 238, 58},
        {IDC_LIQUID_DEFAULT, K::RadioButton, "[Default] Use Calculated the liquid %", WS_GROUP, 12, 102, 200, 10},
        {IDC_LIQUID_ENTERED, K::RadioButton, "User Entered", 0, 12, 116, 60, 10},
        {-1, K::Static, "% Liquid", 0, 80, 118, 30, 8},
        {IDC_LIQUID, K::Edit, "", ES_RIGHT, 112, 116, 30, 12},
        {-1, K::Static, "%", 0, 144, 118, 8, 8},
        {IDC_UNUSED, K::Edit, "", ES_READONLY, 160, 116, 30, 12},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 126, 158, 54, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 188, 158, 54, 14},
    };
    return t;
}

BOOL CLiqBelowTubularDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGroup = CDataManager::CreateGroup(nullptr, "CLiqBelowTubularDlg", "CLiqBelowTubularDlg");
    // CreateGroup may give null; the plain group then takes its place, so the data objects below
    // still have a parent and the destructor has one object to delete.
    if (!m_pGroup)
        m_pGroup = new CGroupObject("CLiqBelowTubularDlg", "CLiqBelowTubularDlg");
    m_pBinder = std::make_unique<CAcuBinder>(this);
    if (CQFTestAnalysis* a = m_pAnalysis) {
        CDataObject* waterCut = CDataManager::CreateDataObject(m_pGroup, "m_pdoWaterCutOption", "");
        CDataObject* liquid = CDataManager::CreateDataObject(m_pGroup, "m_pdoLiquidPrecentOption", "");
        if (waterCut)
            waterCut->Bind(CDataInfo::kTypeInt, &a->m_Pressures.useEnteredSplit, 1, 1);
        if (liquid)
            liquid->Bind(CDataInfo::kTypeInt, &a->m_Pressures.useEnteredLiquid, 1, 1);
        CAcuBinder& b = *m_pBinder;
        b.BindRadios(waterCut, {{IDC_WATER_DEFAULT, "0"}, {IDC_WATER_ENTERED, "1"}}, [this] { UpdateWaterCutControls(); });
        b.BindRadios(liquid, {{IDC_LIQUID_DEFAULT, "0"}, {IDC_LIQUID_ENTERED, "1"}}, [this] { UpdateLiquidControls(); });
        // Oil gets a plain binding and a read-only edit because it follows from the water value.
        b.BindEdit(a->FindDataObject("m_pdoFractionOilStreamBelowPump"), IDC_OIL);
        b.BindEnterEdit(a->FindDataObject("m_pdoFractionWaterStreamBelowPump"), IDC_WATER, 0,
                        [this] { UpdateOilFromWater(); });
        b.BindEnterEdit(a->FindDataObject("m_pdoLiqFractionBelowPump"), IDC_LIQUID, 0, {});
    }
    // Run once by hand so that the edits match the options already stored in the analysis. Without
    // an analysis both calls disable their edits.
    UpdateWaterCutControls();
    UpdateLiquidControls();
    m_pBinder->Refresh();
    return TRUE;
}

void CLiqBelowTubularDlg::UpdateWaterCutControls()
{
    const bool entered = m_pAnalysis && m_pAnalysis->m_Pressures.useEnteredSplit == 1;
    for (int id : {IDC_OIL, IDC_WATER})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(entered);
}

void CLiqBelowTubularDlg::UpdateLiquidControls()
{
    if (CWnd* item = GetDlgItem(IDC_LIQUID))
        item->EnableWindow(m_pAnalysis && m_pAnalysis->m_Pressures.useEnteredLiquid == 1);
}

void CLiqBelowTubularDlg::UpdateOilFromWater()
{
    if (!m_pAnalysis)
        return;
    CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
    // The two shares add up to 100: water 30 gives oil 70. Missing water makes oil missing too, so
    // no stale share stays beside it.
    p.enteredOil = calc::IsValue(p.enteredWater) ? 100.0 - p.enteredWater : kMissingValue;
    if (m_pBinder)
        m_pBinder->Refresh();
}

void CLiqBelowTubularDlg::OnOK()
{
    CDialog::OnOK();
    if (!m_pAnalysis)
        return;
    CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
    // Any option value other than 1 counts as the default, 0 oil and 100 water.
    if (p.useEnteredSplit == 1) {
        p.calcOilFraction = p.enteredOil;
        p.calcWaterFraction = p.enteredWater;
    } else {
        p.calcOilFraction = 0.0;
        p.calcWaterFraction = 100.0;
    }
    // The default option stores a missing value, so a percentage from an earlier OK does not
    // linger.
    p.calcLiquidFraction = p.useEnteredLiquid == 1 ? p.enteredLiquid : kMissingValue;
}

LRESULT CLiqBelowTubularDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Drops the bound controls as the window goes; the destructor repeats the call, which covers a
    // dialog whose window was never created.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}
