/*
 * Shows the compressor, flow line and plunger controller data of the current well, and keeps the
 * flow line's ID in step with its OD. OnInitDialog first shows or hides the controller groups and
 * then binds the fields, both by the answer of HasController. Most fields go through the data
 * objects of CWellDataDO_Mgr, but the flow line ID has no field here and is written straight into
 * the current well's record. It changes in two ways: a new OD looks it up, and the pipe selection
 * dialog sets it together with the OD. Both ways end by bringing the flow line button up to date.
 */
#include "welleditor/pages/CPLiftSurfaceEqpPage.h"

#include "framework/controls/CExEdit.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/PipeFields.h"
#include "welleditor/pagekit/WellPageKit.h"

namespace {

// The four controller groups with every control in them.
constexpr std::initializer_list<int> kControllerControls = {
    3963, 3978, 1461, 3979, 3976, 3977, 1566, 1409, 1355, 1326, 1368, 1357, 1328, 1370, 1359, 1330,
    1372, 1466, 1468, 3980, 1472, 1395, 1543, 1551, 1554, 3981, 1562, 1404, 1555, 1365, 1332, 1374,
};

}  // namespace

CPLiftSurfaceEqpPage::CPLiftSurfaceEqpPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Surface Equipment";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CPLiftSurfaceEqpPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Surface Equipment");
    // Shared measures of the left column: label width, edit width and left edge. Labels here have
    // the ID 0 because they are never shown or hidden one by one.
    constexpr int kL = 76, kE = 50, kX = 12;
    Item(t, 0, K::GroupBox, "Compressor", 5, 3, 212, 110);
    Field(t, 0, "Power Rating:", IDC_POWER_RATING, IDC_POWER_RATING_UNIT, kX, 14, kL, kE);
    Field(t, 0, "Capacity:", IDC_CAPACITY, IDC_CAPACITY_UNIT, kX, 30, kL, kE);
    Field(t, 0, "Discharge Pressure:", IDC_DISCHARGE, IDC_DISCHARGE_UNIT, kX, 46, kL, kE);
    Field(t, 0, "Suction Pressure:", IDC_SUCTION, IDC_SUCTION_UNIT, kX, 62, kL, kE);
    Field(t, 0, "MFG/Comment:", IDC_COMPRESSOR_MFG, 0, kX, 78, kL, 110);
    Field(t, 0, "Sales Line Pressure:", IDC_SALES_LINE, IDC_SALES_LINE_UNIT, kX, 94, kL, kE);
    Item(t, 0, K::GroupBox, "Flow Line", 5, 117, 212, 96);
    Field(t, 0, "OD:", IDC_FLOW_OD, IDC_FLOW_OD_UNIT, kX, 128, kL, kE);
    Item(t, IDC_FLOW_TABLE, K::PushButton, "Flow Line Table...", 156, 127, 58, 13);
    Field(t, 0, "Length:", IDC_FLOW_LENGTH, IDC_FLOW_LENGTH_UNIT, kX, 144, kL, kE);
    Field(t, 0, "Material:", IDC_FLOW_MATERIAL, 0, kX, 160, kL, 110);
    Field(t, 0, "Elevation Change:", IDC_FLOW_ELEVATION, IDC_FLOW_ELEVATION_UNIT, kX, 176, kL, kE);
    Field(t, 0, "Inlet Pressure:", IDC_FLOW_INLET, IDC_FLOW_INLET_UNIT, kX, 192, kL, kE);

    // The right column holds the controller groups. Its labels carry real IDs, as
    // kControllerControls has to name them for hiding; a control added here needs its ID in that
    // list too, or it stays visible on gas-lift and flowing wells.
    constexpr int kR = 228;
    Item(t, IDC_CONTROLLER_GROUP, K::GroupBox, "Plunger Controller Settings", 220, 3, 205, 46);
    Field(t, 3976, "Mfg:", IDC_CTRL_MFG, 0, kR, 14, 50, 120);
    Field(t, 1566, "Type:", IDC_CTRL_TYPE, 0, kR, 30, 50, 120);
    Item(t, IDC_CYCLE_GROUP, K::GroupBox, "Plunger Cycle Times", 220, 53, 205, 62);
    Field(t, 1355, "Unloading:", IDC_UNLOADING, IDC_UNLOADING_UNIT, kR, 64, 60, kE);
    Field(t, 1357, "Afterflow:", IDC_AFTERFLOW, IDC_AFTERFLOW_UNIT, kR, 80, 60, kE);
    Field(t, 1359, "Shut-In:", IDC_SHUT_IN, IDC_SHUT_IN_UNIT, kR, 96, 60, kE);
    Item(t, IDC_PRESSURES_GROUP, K::GroupBox, "Surface Producing Pressures", 220, 119, 205, 56);
    // Min and Max head two columns of edits 44 wide. With kR at 228, Min runs from 278 to 322, Max
    // from 326 to 370, and the unit text starts at 374.
    Item(t, 1468, K::Static, "Min", kR + 50, 129, 44, 9);
    Item(t, 1472, K::Static, "Max", kR + 98, 129, 44, 9);
    Item(t, 1466, K::Static, "Tubing:", kR, 141, 48, 9);
    Item(t, IDC_TUBING_MIN, K::Edit, "", kR + 50, 139, 44, 12);
    Item(t, IDC_TUBING_MAX, K::Edit, "", kR + 98, 139, 44, 12);
    Item(t, IDC_TUBING_UNIT, K::Static, "", kR + 146, 141, 40, 9);
    Item(t, 1551, K::Static, "Casing:", kR, 157, 48, 9);
    Item(t, IDC_CASING_MIN, K::Edit, "", kR + 50, 155, 44, 12);
    // Read-only because BindControls ties it to the same data object as the Min field.
    Item(t, IDC_CASING_MAX, K::Edit, "", kR + 98, 155, 44, 12, ES_READONLY);
    Item(t, IDC_CASING_UNIT, K::Static, "", kR + 146, 157, 40, 9);
    Item(t, IDC_VELOCITY_GROUP, K::GroupBox, "Plunger Velocity", 220, 179, 205, 30);
    Field(t, 1365, "Unloading:", IDC_VELOCITY, IDC_VELOCITY_UNIT, kR, 190, 60, kE);
    return t;
}

// Without a current well the answer is true, so the controller groups are shown. With one, it is
// false for a gas-lift or a flowing well and true for the rest.
bool CPLiftSurfaceEqpPage::HasController() const
{
    const CWellData* well = currentwell::Record();
    return !well || (!well->IsGasLift() && !well->IsFlowingWell());
}

BOOL CPLiftSurfaceEqpPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    // Has to use the same condition as the binding in BindControls, so that the groups that are
    // shown are also the ones that are bound.
    wellpage::ShowControls(this, kControllerControls, HasController());
    BindControls();
    return TRUE;
}

// Does nothing without the data object manager, which leaves the controls unbound. Otherwise it
// binds row by row and refreshes the page once at the end, after all the bindings exist.
void CPLiftSurfaceEqpPage::BindControls()
{
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return;
    using namespace wellpage;
    // One data object with the control IDs of its edit and its unit text; a unit of 0 means that
    // the field has no unit text of its own.
    struct Row {
        CDataObject* object;
        int edit, unit;
    };
    // Returns the edit so that a caller can hang a callback on it; the loops below ignore the
    // result.
    auto bind = [this](const Row& row) {
        CExEdit* edit = BindPlainEdit(this, row.object, row.edit);
        if (row.unit)
            BindUnit(this, row.object, row.unit);
        return edit;
    };
    for (const Row& row : {Row{c->m_pdoPowerRating, IDC_POWER_RATING, IDC_POWER_RATING_UNIT},
                           Row{c->m_pdoCapacity, IDC_CAPACITY, IDC_CAPACITY_UNIT},
                           Row{c->m_pdoDischargePressure, IDC_DISCHARGE, IDC_DISCHARGE_UNIT},
                           Row{c->m_pdoSuctionPressure, IDC_SUCTION, IDC_SUCTION_UNIT},
                           Row{c->m_pdoCompressorMfg, IDC_COMPRESSOR_MFG, 0},
                           Row{c->m_pdoSalesLinePressure, IDC_SALES_LINE, IDC_SALES_LINE_UNIT}})
        bind(row);
    // Bound outside the loops because it alone needs a change callback. The null test matters,
    // since the result of the binding may not be an edit.
    if (CExEdit* od = bind({c->m_pdoFlowLineOD, IDC_FLOW_OD, IDC_FLOW_OD_UNIT}))
        od->SetCallback(&OnFlowLineODChanged, reinterpret_cast<intptr_t>(this));
    for (const Row& row : {Row{c->m_pdoFlowLineLength, IDC_FLOW_LENGTH, IDC_FLOW_LENGTH_UNIT},
                           Row{c->m_pdoFlowLineMaterial, IDC_FLOW_MATERIAL, 0},
                           Row{c->m_pdoFlowLineElevationChange, IDC_FLOW_ELEVATION, IDC_FLOW_ELEVATION_UNIT},
                           Row{c->m_pdoFlowLineInletPressure, IDC_FLOW_INLET, IDC_FLOW_INLET_UNIT}})
        bind(row);
    if (HasController()) {
        for (const Row& row : {Row{c->m_pdoPLCtrlMfg, IDC_CTRL_MFG, 0},
                               Row{c->m_pdoPLCtrlType, IDC_CTRL_TYPE, 0},
                               Row{c->m_pdoUnloading, IDC_UNLOADING, IDC_UNLOADING_UNIT},
                               Row{c->m_pdoAfterflow, IDC_AFTERFLOW, IDC_AFTERFLOW_UNIT},
                               Row{c->m_pdoShut_In, IDC_SHUT_IN, IDC_SHUT_IN_UNIT},
                               Row{c->m_pdoTubMinPressure, IDC_TUBING_MIN, IDC_TUBING_UNIT},
                               Row{c->m_pdoTubMaxPressure, IDC_TUBING_MAX, 0},

                               // Read-only: the cycle's casing pressure is one value, the Min's.
                               Row{c->m_pdoCasMinPressure, IDC_CASING_MAX, 0},
                               Row{c->m_pdoPLVelUnloading, IDC_VELOCITY, IDC_VELOCITY_UNIT}})
            bind(row);
        // The same object as the read-only Max above, this time on the Min field and with the unit
        // text that the casing row shares.
        bind({c->m_pdoCasMinPressure, IDC_CASING_MIN, IDC_CASING_UNIT});
    }
    RefreshPage(this);
}

BOOL CPLiftSurfaceEqpPage::OnSetActive()
{
    const BOOL result = CWFBasePropertyPage::OnSetActive();
    // The ID is derived again only after an OD change, so an ID picked in the pipe selection
    // stays.
    UpdateFlowLineButton();
    return result;
}

// Hands over the address of the OD in the record, or null when there is no current well, together
// with the two captions the button can carry.
void CPLiftSurfaceEqpPage::UpdateFlowLineButton()
{
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, IDC_FLOW_TABLE, well ? &well->m_pdoFlowLineOD : nullptr, "Flow Line Table...",
                                   "Flow Line ID...");
}

// Runs after a change of the OD, with the page passed as an integer by SetCallback.
int CPLiftSurfaceEqpPage::OnFlowLineODChanged(intptr_t page, int)
{
    auto* self = reinterpret_cast<CPLiftSurfaceEqpPage*>(page);
    if (CWellData* well = currentwell::Record()) {
        // The old ID belongs to the old OD, so it is dropped first. If the OD was emptied, it
        // stays missing; otherwise the pipe table supplies the ID that goes with the new OD. The
        // well is marked as changed in both cases.
        well->m_pdoFlowLineID = kMissingValue;
        if (well->m_pdoFlowLineOD != kMissingValue) {
            well->m_pdoFlowLineID = LookupPipeID(well->m_pdoFlowLineOD);
            wellpage::RefreshPage(self);
        }
        currentwell::MarkChanged();
    }
    // Outside the record test, so the button is brought up to date even when there is no current
    // well.
    self->UpdateFlowLineButton();
    return 1;
}

// The dialog works on its own copies of OD and ID. Only OK writes them back, both together, so
// that the pair stays matched; after Cancel the record is as it was and not marked as changed. The
// record pointer is fetched before the dialog opens and used after it closes, so the well must not
// be replaced in between.
void CPLiftSurfaceEqpPage::OnFlowLineTable()
{
    if (CWellData* well = currentwell::Record()) {
        CPipeSelectionDlg dlg(this);
        dlg.m_nTableKind = CPipeSelectionDlg::kFlowLine;
        dlg.m_dOD = well->m_pdoFlowLineOD;
        dlg.m_dID = well->m_pdoFlowLineID;
        if (dlg.DoModal() == IDOK) {
            well->m_pdoFlowLineOD = dlg.m_dOD;
            well->m_pdoFlowLineID = dlg.m_dID;
            currentwell::MarkChanged();
            wellpage::RefreshPage(this);
        }
    }
    UpdateFlowLineButton();
}

BOOL CPLiftSurfaceEqpPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both halves are tested because the control ID and the notification code share wParam. A
    // handled click returns TRUE and does not go on to the base class.
    if (LOWORD(wParam) == IDC_FLOW_TABLE && HIWORD(wParam) == BN_CLICKED) {
        OnFlowLineTable();
        return TRUE;
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}
