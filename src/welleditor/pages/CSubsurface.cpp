/*
 * Shows the tubulars, gas separator and pump assembly of a well, with five pumps side by side.
 * OnInitDialog binds each control to its data object and, for the three pipe ODs and the separator
 * box, adds static callbacks that lead back to the page. An OD change resets that pipe to nominal
 * values and then updates its button; the separator box switches the three separator fields on or
 * off. The pipe work is written once for tubing, casing and liner and takes the Pipe value as its
 * argument. Pipe data is changed in the current well's record.
 */
#include "welleditor/pages/CSubsurface.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <array>

namespace {

// The control ID of a pipe's table button and the two captions it can show.
struct PipeButton {
    int id;
    const char* table;
    const char* idCaption;
};

// The liner leaves the switch and is served by the last return, so the function returns a value on
// every path, whatever it is given.
PipeButton ButtonOf(CSubsurface::Pipe pipe)
{
    switch (pipe) {
    case CSubsurface::Pipe::Tubing: return {CSubsurface::IDC_TUBING_TABLE, "Tubing Table...", "Tubing ID..."};
    case CSubsurface::Pipe::Casing: return {CSubsurface::IDC_CASING_TABLE, "Casing Table...", "Casing ID..."};
    case CSubsurface::Pipe::Liner: break;
    }
    return {CSubsurface::IDC_LINER_TABLE, "Liner Table...", "Liner ID..."};
}

}  // namespace

CSubsurface::CSubsurface() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "SubSurface";
}

// Field positions are dialog units in two columns, with the pump table across the full width below
// them. Only controls that other code has to find carry an ID; plain captions have 0.
DialogTemplate CSubsurface::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Subsurface");
    constexpr int kL = 68, kE = 44, kX = 12, kButtonX = 162;
    Item(t, 0, K::GroupBox, " [Alt-&1]  Tubulars", 5, 3, 210, 141);
    Field(t, IDC_TUBING_OD_LABEL, "Tubing OD", IDC_TUBING_OD, IDC_TUBING_OD_UNIT, kX, 14, kL, kE);
    Item(t, IDC_TUBING_TABLE, K::PushButton, "Tubing Table...", kButtonX, 13, 50, 13);
    Field(t, 0, "Ave. Joint Length", IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT, kX, 30, kL, kE);
    Field(t, 0, "Sliding Sleeve", IDC_SLIDING_SLEEVE, IDC_SLIDING_SLEEVE_UNIT, kX, 46, kL, kE);
    Field(t, IDC_CASING_OD_LABEL, "Casing OD", IDC_CASING_OD, IDC_CASING_OD_UNIT, kX, 62, kL, kE);
    Item(t, IDC_CASING_TABLE, K::PushButton, "Casing Table...", kButtonX, 61, 50, 13);
    Field(t, 0, "Liner OD", IDC_LINER_OD, IDC_LINER_OD_UNIT, kX, 78, kL, kE);
    Item(t, IDC_LINER_TABLE, K::PushButton, "Liner Table...", kButtonX, 77, 50, 13);
    Field(t, 0, "Top of Liner", IDC_TOP_OF_LINER, IDC_TOP_OF_LINER_UNIT, kX, 94, kL, kE);
    Field(t, 0, "PBTD", IDC_PBTD, IDC_PBTD_UNIT, kX, 110, kL, kE);
    Field(t, 0, "KB Correction", IDC_KB, IDC_KB_UNIT, kX, 126, kL, kE);

    constexpr int kR = 226;
    Item(t, 0, K::GroupBox, "[Alt-&4]  Gas Separator", 220, 3, 205, 72);
    Item(t, IDC_SEPARATOR_USED, K::CheckBox, "Gas Separator Used", kR, 12, 100, 10);
    Field(t, 0, "Type", IDC_SEPARATOR_TYPE, 0, kR, 25, 40, 90);
    Field(t, 0, "Length", IDC_SEPARATOR_LENGTH, IDC_SEPARATOR_LENGTH_UNIT, kR, 40, 40, kE);
    Field(t, 0, "Depth", IDC_SEPARATOR_DEPTH, IDC_SEPARATOR_DEPTH_UNIT, kR, 55, 40, kE);
    // No unit control here: the unit is the fixed text placed beside the field, and OnInitDialog
    // accordingly binds this value with a unit of 0.
    Field(t, 0, "Tubing Discharge Temperature", IDC_DISCHARGE_TEMP, 0, kR, 79, 106, 40);
    Item(t, 0, K::Static, "deg F", kR + 149, 81, 24, 9);

    Item(t, 0, K::GroupBox, "[Alt-&3]  Pump Assembly", 220, 94, 205, 50);
    Field(t, 0, "Installation Date", IDC_INSTALL_DATE, 0, kR, 103, kL, 60);
    Field(t, IDC_PUMP_DEPTH_LABEL, "Pump Intake Depth", IDC_PUMP_DEPTH, IDC_PUMP_DEPTH_UNIT, kR, 116, kL, kE);
    Field(t, 0, "PIP Gage", IDC_PIP_GAGE, IDC_PIP_GAGE_UNIT, kR, 129, kL, kE);

    Item(t, 0, K::GroupBox, "[Alt-&2] Pump Configuration", 5, 148, 420, 118);
    // Five columns of 60 with a gap of 2, so pump p starts at 112 + 62p. The third pump is at 236,
    // and the fifth ends at 420, just inside the group box, whose right edge is at 425.
    constexpr int kColX = 112, kColW = 60;
    const char* columns[] = {"Top Pump", "Pump 2", "Pump 3", "Pump 4", "Pump 5"};
    for (int p = 0; p < 5; ++p)
        Item(t, 0, K::Static, columns[p], kColX + p * (kColW + 2), 157, kColW, 9);
    // Each row pairs a caption with an array of five control IDs, one for each pump from the top
    // down. The arrays must have five entries, as the loop below does not check.
    const struct {
        const char* label;
        const int* ids;
    } rows[] = {{"Pump Manufacturer", kPumpManufacturer},
                {"Pump Description/Series", kPumpDescription},
                {"Serial Number", kPumpSerial},
                {"Stage Count", kPumpStages},
                {"Pump Housing", kPumpHousing}};
    // Rows are 14 apart, from 167 to 223, which leaves y at 237 after the last one; the total
    // length field below is placed at 239 to follow on. A sixth row would run into it.
    int y = 167;
    for (const auto& row : rows) {
        Item(t, 0, K::Static, row.label, kX, y + 2, kColX - kX - 2, 9);
        for (int p = 0; p < 5; ++p)
            Item(t, row.ids[p], K::Edit, "", kColX + p * (kColW + 2), y, kColW, 12);
        y += 14;
    }
    Field(t, 0, "Total Length of Pump Assembly", IDC_PUMP_TOTAL_LENGTH, IDC_PUMP_TOTAL_LENGTH_UNIT, kX, 239, 112, 44);
    Item(t, IDC_SHROUD_USED, K::CheckBox, "Shroud Used", 260, 240, 80, 10);
    Item(t, IDC_DEVIATED, K::PushButton, "Deviated Wellbore ...", 64, kButtonY, 90, 14);
    return t;
}

// Without the data object manager nothing is bound, and the enable rule is not applied either.
BOOL CSubsurface::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return TRUE;
    using namespace wellpage;
    const auto self = reinterpret_cast<intptr_t>(this);
    // Binds the edit, then the callback if one is given, then the unit text unless its ID is 0.
    // The callback is skipped if no edit came back.
    auto bind = [&](CDataObject* value, int edit, int unit, CBoundControl::ChangeCallback callback = nullptr) {
        CExEdit* e = BindEdit(this, value, edit);
        if (e && callback)
            e->SetCallback(callback, self);
        if (unit)
            BindUnit(this, value, unit);
    };
    bind(c->m_pdoTbgOD, IDC_TUBING_OD, IDC_TUBING_OD_UNIT, &OnTubingOd);
    bind(c->m_pdoAvgJointLength, IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT);
    bind(c->m_pdoSlidingSleeve, IDC_SLIDING_SLEEVE, IDC_SLIDING_SLEEVE_UNIT);
    bind(c->m_pdoCsgOD, IDC_CASING_OD, IDC_CASING_OD_UNIT, &OnCasingOd);
    bind(c->m_pdoLinerOD, IDC_LINER_OD, IDC_LINER_OD_UNIT, &OnLinerOd);
    bind(c->m_pdoTopofLiner, IDC_TOP_OF_LINER, IDC_TOP_OF_LINER_UNIT);
    bind(c->m_pdoPBTD, IDC_PBTD, IDC_PBTD_UNIT);
    bind(c->m_pdoKellyBushing, IDC_KB, IDC_KB_UNIT);
    bind(c->m_pdoPumpInstallDate, IDC_INSTALL_DATE, 0);
    bind(c->m_pdoPumpDepth, IDC_PUMP_DEPTH, IDC_PUMP_DEPTH_UNIT);
    bind(c->m_pdoPIPGage, IDC_PIP_GAGE, IDC_PIP_GAGE_UNIT);
    if (CExCheckBox* used = BindCheck(this, c->m_pdoGasSeparatorUsed, IDC_SEPARATOR_USED))
        used->SetCallback(&OnSeparatorUsed, self);
    bind(c->m_pdoGasSeparatorType, IDC_SEPARATOR_TYPE, 0);
    bind(c->m_pdoGasSeparatorLength, IDC_SEPARATOR_LENGTH, IDC_SEPARATOR_LENGTH_UNIT);
    bind(c->m_pdoGasSeparatorDepth, IDC_SEPARATOR_DEPTH, IDC_SEPARATOR_DEPTH_UNIT);
    bind(c->m_pdoTubingDischargeTemp, IDC_DISCHARGE_TEMP, 0);
    // Rows are properties and columns are pumps, in the same order as the ID arrays below. The two
    // tables are matched by position alone: row 3, column 1 pairs m_pdoPumpStageCt2 with
    // kPumpStages[1]. Changing the order in one without the other would put values into the wrong
    // fields.
    const std::array<std::array<CDataObject*, 5>, 5> pumps = {{
        {c->m_pdoPumpManf1, c->m_pdoPumpManf2, c->m_pdoPumpManf3, c->m_pdoPumpManf4, c->m_pdoPumpManf5},
        {c->m_pdoPumpDesc1, c->m_pdoPumpDesc2, c->m_pdoPumpDesc3, c->m_pdoPumpDesc4, c->m_pdoPumpDesc5},
        {c->m_pdoPumpSerial1, c->m_pdoPumpSerial2, c->m_pdoPumpSerial3, c->m_pdoPumpSerial4, c->m_pdoPumpSerial5},
        {c->m_pdoPumpStageCt1, c->m_pdoPumpStageCt2, c->m_pdoPumpStageCt3, c->m_pdoPumpStageCt4,
         c->m_pdoPumpStageCt5},
        {c->m_pdoPumpHousing1, c->m_pdoPumpHousing2, c->m_pdoPumpHousing3, c->m_pdoPumpHousing4,
         c->m_pdoPumpHousing5},
    }};
    const int* const ids[] = {kPumpManufacturer, kPumpDescription, kPumpSerial, kPumpStages, kPumpHousing};
    for (std::size_t row = 0; row < pumps.size(); ++row)
        for (std::size_t p = 0; p < 5; ++p)
            bind(pumps[row][p], ids[row][p], 0);
    bind(c->m_pdoPumpTotalLength, IDC_PUMP_TOTAL_LENGTH, IDC_PUMP_TOTAL_LENGTH_UNIT);
    BindCheck(this, c->m_pdoShroudUsed, IDC_SHROUD_USED);
    RefreshPage(this);
    // Comes after the refresh because the rule reads the tick from the check box itself and not
    // from the record.
    ApplyEnableRule();
    return TRUE;
}

BOOL CSubsurface::OnSetActive()
{
    const BOOL result = CWFBasePropertyPage::OnSetActive();
    RefreshPipeButton(Pipe::Liner);
    return result;
}

// Looks up the button and captions for the pipe and hands over a pointer to its OD in the record,
// or null when there is no current well.
void CSubsurface::RefreshPipeButton(Pipe pipe)
{
    const PipeButton b = ButtonOf(pipe);
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, b.id, well ? pipefields::Of(*well, pipe).od : nullptr, b.table, b.idCaption);
}

// Resets the record first and updates the button afterwards, so that the button reflects the new
// values. The last argument is true here, while the plunger-lift wellbore page passes false to
// keep the weight.
void CSubsurface::ApplyDiameterRule(Pipe pipe)
{
    if (CWellData* well = currentwell::Record())
        pipefields::ResetToNominal(*well, pipe, true);
    RefreshPipeButton(pipe);
}

// The cast gives null if the control is absent or is not a CExCheckBox; the fields are then
// disabled, just as for an empty box. Their contents are left alone, so ticking the box again
// brings back the same entries.
void CSubsurface::ApplyEnableRule()
{
    auto* used = dynamic_cast<CExCheckBox*>(GetDlgItem(IDC_SEPARATOR_USED));
    const BOOL enable = used && used->GetCheck() ? TRUE : FALSE;
    for (int id : {IDC_SEPARATOR_TYPE, IDC_SEPARATOR_LENGTH, IDC_SEPARATOR_DEPTH})
        if (CWnd* field = GetDlgItem(id))
            field->EnableWindow(enable);
}

// The result of the selection is not looked at: the update message goes out after a cancelled
// dialog as well. It is broadcast and not aimed at one field, since a selection can change more
// than the OD. The button is brought up to date last, with or without a well.
void CSubsurface::OnPipeTable(Pipe pipe)
{
    if (CWellData* well = currentwell::Record()) {
        pipefields::RunSelection(*well, pipe, this);
        CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
    }
    RefreshPipeButton(pipe);
}

// The three OD callbacks differ only in the pipe they name. Each turns the integer back into the
// page that OnInitDialog registered, so the page must still exist when a bound control reports a
// change.
int CSubsurface::OnTubingOd(intptr_t page, int)
{
    reinterpret_cast<CSubsurface*>(page)->ApplyDiameterRule(Pipe::Tubing);
    return 1;
}

int CSubsurface::OnCasingOd(intptr_t page, int)
{
    reinterpret_cast<CSubsurface*>(page)->ApplyDiameterRule(Pipe::Casing);
    return 1;
}

int CSubsurface::OnLinerOd(intptr_t page, int)
{
    reinterpret_cast<CSubsurface*>(page)->ApplyDiameterRule(Pipe::Liner);
    return 1;
}

// Runs on each change of the box and applies the same rule as the opening of the page.
int CSubsurface::OnSeparatorUsed(intptr_t page, int)
{
    reinterpret_cast<CSubsurface*>(page)->ApplyEnableRule();
    return 1;
}

BOOL CSubsurface::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks are handled here. Other notifications from the same buttons, and clicks on other
    // controls, fall through to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TUBING_TABLE: OnTubingTable(); return TRUE;
        case IDC_CASING_TABLE: OnCasingTable(); return TRUE;
        case IDC_LINER_TABLE: OnLinerTable(); return TRUE;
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
