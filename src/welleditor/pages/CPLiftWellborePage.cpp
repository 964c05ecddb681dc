/*
 * Shows the tubulars of the current well and, where there is one, its plunger. OnInitDialog hides
 * or shows the plunger's controls, binds the fields to the data objects of CWellDataDO_Mgr and
 * then sets the state of the standing valve's description. Later changes arrive by two routes:
 * static callbacks run when a tubing or casing OD or the SV box changes, and OnCommand answers the
 * buttons, most of which open a dialog. The callbacks and the pipe selection work on the record
 * from currentwell::Record, while the fields show the data objects, so the handlers refresh what
 * they have changed.
 */
#include "welleditor/pages/CPLiftWellborePage.h"

#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "model/well/CWellData.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CCalcAvgJointDlg.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/pages/ConditionsForm.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/PipeFields.h"
#include "welleditor/pagekit/WellPageKit.h"

namespace {

// Every control of the plunger: its group, the seating nipple and the plunger's fields.
constexpr std::initializer_list<int> kPlungerControls = {
    3982, 1508, 1377, 1512, 3976, 3977, 1566, 1409, 1446, 1342, 1501, 1458, 1450, 1453, 3537, 3538, 3748, 3955, 3986, 3987,
};

}  // namespace

CPLiftWellborePage::CPLiftWellborePage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Wellbore";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CPLiftWellborePage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Wellbore");
    // Label width, edit width, left edge and the left edge of the buttons. A field's unit text has
    // to fit between the end of its edit, 12 + 74 + 46 = 132, and the button at 158.
    constexpr int kL = 74, kE = 46, kX = 12, kButtonX = 158;
    Item(t, 0, K::GroupBox, "Tubulars", 5, 3, 212, 158);
    Field(t, 1442, "Tubing OD: ", IDC_TUBING_OD, IDC_TUBING_OD_UNIT, kX, 14, kL, kE);
    Item(t, IDC_TUBING_TABLE, K::PushButton, "Tubing Table....", kButtonX, 13, 56, 13);
    Field(t, 1495, "Casing OD: ", IDC_CASING_OD, IDC_CASING_OD_UNIT, kX, 30, kL, kE);
    Item(t, IDC_CASING_TABLE, K::PushButton, "Casing Table...", kButtonX, 29, 56, 13);
    Field(t, 1499, "Ave. Joint Length:", IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT, kX, 46, kL, kE);
    Item(t, IDC_CALC_JOINT, K::PushButton, "Calc...", kButtonX, 45, 56, 13);
    Field(t, 0, "Anchor Depth:", IDC_ANCHOR, IDC_ANCHOR_UNIT, kX, 62, kL, kE);
    Field(t, 0, "KB Correction:", IDC_KB, IDC_KB_UNIT, kX, 78, kL, kE);
    Field(t, 1518, "Tubing Intake Depth:", IDC_INTAKE, IDC_INTAKE_UNIT, kX, 94, kL, kE);
    Field(t, 0, "Packer Depth:", IDC_PACKER, IDC_PACKER_UNIT, kX, 110, kL, kE);
    Item(t, 0, K::Static, "Tubing Roughness:", kX, 128, kL - 2, 9);
    // The height of 60 includes the list that drops down.
    Item(t, IDC_ROUGHNESS, K::ComboBox, "", kX + kL, 126, 100, 60, CBS_DROPDOWNLIST);
    // Placed among the tubulars, yet its label, edit and unit are listed in kPlungerControls, so
    // the row disappears together with the plunger group and is bound only when HasPlunger is
    // true.
    Field(t, IDC_SN_LABEL, "SN Depth:", IDC_SN_DEPTH, IDC_SN_DEPTH_UNIT, kX, 142, kL, kE);
    Item(t, IDC_DEVIATED, K::PushButton, "Deviated Wellbore ...", kX, 168, 90, 14);

    constexpr int kR = 228;
    Item(t, IDC_PLUNGER_GROUP, K::GroupBox, "Plunger", 220, 3, 205, 130);
    Field(t, 3976, "MFR:", IDC_MFR, 0, kR, 14, 70, 110);
    Field(t, 1566, "Type:", IDC_TYPE, 0, kR, 30, 70, 110);
    Field(t, 1446, "Plunger OD:", IDC_PLUNGER_OD, IDC_PLUNGER_OD_UNIT, kR, 46, 70, kE);
    Field(t, 1458, "Weight:", IDC_WEIGHT, IDC_WEIGHT_UNIT, kR, 62, 70, kE);
    // Read-only, because the date is entered through the button beside it, which opens EditDate.
    Field(t, 3537, "Installation Date:", IDC_INSTALL_DATE, 0, kR, 78, 70, 60, ES_READONLY);
    Item(t, IDC_INSTALL_DATE_BUTTON, K::PushButton, "...", kR + 133, 77, 16, 13);
    Item(t, IDC_SV, K::CheckBox, "SV", kR, 96, 40, 10);
    // Starts disabled; UpdateStandingValve enables it when the record says that there is a
    // standing valve.
    Field(t, 3986, "Standing Valve", IDC_SV_DESCRIPTION, 0, kR, 110, 70, 110, WS_DISABLED);
    return t;
}

// True without a current well, so that the full page is shown, and false for gas-lift and flowing
// wells. Showing and binding both ask this method and must go on agreeing.
bool CPLiftWellborePage::HasPlunger() const
{
    const CWellData* well = currentwell::Record();
    return !well || (!well->IsGasLift() && !well->IsFlowingWell());
}

BOOL CPLiftWellborePage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    ShowPlungerControls();
    BindControls();
    // Reads the record and not the controls, so it gives a definite state even if BindControls
    // stopped early for want of the data object manager.
    UpdateStandingValve();
    return TRUE;
}

void CPLiftWellborePage::ShowPlungerControls()
{
    wellpage::ShowControls(this, kPlungerControls, HasPlunger());
}

// Each data object is tied to an edit and, under the next ID, to its unit text. Only the two ODs,
// and the SV box when there is a plunger, get callbacks, as other controls depend on them. The
// refresh comes last so that it finds all bindings in place.
void CPLiftWellborePage::BindControls()
{
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return;
    using namespace wellpage;
    // The callbacks are static, so they receive the page in this integer form and cast it back.
    const auto self = reinterpret_cast<intptr_t>(this);
    BindUnit(this, c->m_pdoTbgOD, IDC_TUBING_OD_UNIT);
    BindUnit(this, c->m_pdoCsgOD, IDC_CASING_OD_UNIT);
    if (CExEdit* od = BindPlainEdit(this, c->m_pdoTbgOD, IDC_TUBING_OD))
        od->SetCallback(&OnTubingODChanged, self);
    if (CExEdit* od = BindPlainEdit(this, c->m_pdoCsgOD, IDC_CASING_OD))
        od->SetCallback(&OnCasingODChanged, self);
    // These rows need no callback, so a table does; a further depth with a unit only takes one
    // more line.
    const struct {
        CDataObject* object;
        int edit, unit;
    } tubulars[] = {{c->m_pdoAvgJointLength, IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT},
                    {c->m_pdoAnchorDepth, IDC_ANCHOR, IDC_ANCHOR_UNIT},
                    {c->m_pdoKellyBushing, IDC_KB, IDC_KB_UNIT},
                    {c->m_pdoPumpDepth, IDC_INTAKE, IDC_INTAKE_UNIT},
                    {c->m_pdoPackerDepth, IDC_PACKER, IDC_PACKER_UNIT}};
    for (const auto& row : tubulars) {
        BindEdit(this, row.object, row.edit);
        BindUnit(this, row.object, row.unit);
    }
    if (CExCombo* roughness = BindCombo(this, c->m_pdoTubingRoughness, IDC_ROUGHNESS))
        roughness->SetListStrings({"0.00000 No Friction", "0.00005 New Pipe", "0.00012 Rough Pipe"});
    // The same condition as in ShowPlungerControls: on a well without a plunger these controls are
    // hidden and stay unbound.
    if (HasPlunger()) {
        BindEdit(this, c->m_pdoSNDepth, IDC_SN_DEPTH);
        BindUnit(this, c->m_pdoSNDepth, IDC_SN_DEPTH_UNIT);
        BindEdit(this, c->m_pdoPlungerMFR, IDC_MFR);
        BindEdit(this, c->m_pdoPlungerType, IDC_TYPE);
        BindEdit(this, c->m_pdoPlungerOD, IDC_PLUNGER_OD);
        BindUnit(this, c->m_pdoPlungerOD, IDC_PLUNGER_OD_UNIT);
        BindEdit(this, c->m_pdoPlungerWeight, IDC_WEIGHT);
        BindUnit(this, c->m_pdoPlungerWeight, IDC_WEIGHT_UNIT);
        BindEdit(this, c->m_pdoPlungerInstallDate, IDC_INSTALL_DATE);
        if (CExCheckBox* sv = BindCheck(this, c->m_pdoPlungerSV, IDC_SV))
            sv->SetCallback(&OnStandingValve, self);
        BindEdit(this, c->m_pdoPlungerStandingValeDesc, IDC_SV_DESCRIPTION);
    }
    RefreshPage(this);
}

// Takes the tick from the record, so as a callback it relies on the new value having been stored
// before it runs. Without a current well the description is disabled.
void CPLiftWellborePage::UpdateStandingValve()
{
    const CWellData* well = currentwell::Record();
    if (CWnd* description = GetDlgItem(IDC_SV_DESCRIPTION))
        description->EnableWindow(well && well->m_pdoPlungerSV != 0 ? TRUE : FALSE);
}

// Passes the address of the OD, or null without a well, and both captions that the button may
// show. UpdateCasingButton does the same for the casing.
void CPLiftWellborePage::UpdateTubingButton()
{
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, IDC_TUBING_TABLE, well ? &well->m_pdoTbgOD : nullptr, "Tubing Table....",
                                   "Tubing ID...");
}

void CPLiftWellborePage::UpdateCasingButton()
{
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, IDC_CASING_TABLE, well ? &well->m_pdoCsgOD : nullptr, "Casing Table...",
                                   "Casing ID...");
}

// The reset comes before the button update, so the button is judged on the renewed record. The
// false keeps the pipe's weight, where CSubsurface passes true.
int CPLiftWellborePage::OnTubingODChanged(intptr_t page, int)
{
    if (CWellData* well = currentwell::Record())
        pipefields::ResetToNominal(*well, pipefields::Pipe::Tubing, false);
    reinterpret_cast<CPLiftWellborePage*>(page)->UpdateTubingButton();
    return 1;
}

int CPLiftWellborePage::OnCasingODChanged(intptr_t page, int)
{
    if (CWellData* well = currentwell::Record())
        pipefields::ResetToNominal(*well, pipefields::Pipe::Casing, false);
    reinterpret_cast<CPLiftWellborePage*>(page)->UpdateCasingButton();
    return 1;
}

// The description is usable only while SV is ticked, so each change of the box applies the rule
// again.
int CPLiftWellborePage::OnStandingValve(intptr_t page, int)
{
    reinterpret_cast<CPLiftWellborePage*>(page)->UpdateStandingValve();
    return 1;
}

BOOL CPLiftWellborePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        // Fetched once for all cases but possibly null, so each case that uses it tests it.
        CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
        switch (LOWORD(wParam)) {
        case IDC_TUBING_TABLE:
        case IDC_CASING_TABLE: {
            const bool tubing = LOWORD(wParam) == IDC_TUBING_TABLE;
            CWellData* well = currentwell::Record();
            // The order of the tests counts: the selection needs a well, and it still opens
            // without the data object manager, which is needed only for the refresh. The OD field
            // is refreshed only if the selection reports true.
            if (well && pipefields::RunSelection(*well, tubing ? pipefields::Pipe::Tubing : pipefields::Pipe::Casing, this) && c)
                wellpage::RefreshObject(tubing ? c->m_pdoTbgOD : c->m_pdoCsgOD);
            // Done whatever the selection returned, including when there is no current well.
            if (tubing)
                UpdateTubingButton();
            else
                UpdateCasingButton();
            return TRUE;
        }
        case IDC_CALC_JOINT: {
            CCalcAvgJointDlg dlg(this);
            dlg.DoModal();
            // The whole page is refreshed without looking at how the dialog was closed.
            wellpage::RefreshPage(this);
            return TRUE;
        }
        case IDC_INSTALL_DATE_BUTTON:
            // Without the manager there is no date to edit, but the click still counts as handled.
            if (c)
                conditionsform::EditDate(this, c->m_pdoPlungerInstallDate, "Plunger");
            return TRUE;
        case IDC_DEVIATED: {
            CDeviatedWellboreDlg dlg(this);
            dlg.DoModal();
            return TRUE;
        }
        default: break;
        }
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}
