/*
 * Lays out and binds a "Current Conditions" page, for plunger lift or for other wells, and asks
 * for the date that belongs to a changed value. Bind ties the controls that MakeTemplate creates
 * to the well's data objects. When a bottom hole pressure or a production rate changes, its
 * callback posts WM_VERIFY_DATE with a number for the date concerned; DatePrompts::OnVerifyDate
 * takes that number and opens the date dialog through EditDate. The numbers 1, 2 and 3 mean the
 * static, producing and production dates throughout, so they have to change together.
 */
#include "welleditor/pages/ConditionsForm.h"

#include "app/sheets/CBase_Page.h"
#include "framework/controls/CBoundControl.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CEditDateTimeDlg.h"
#include "welleditor/dialogs/CGasAnalysisDlg.h"
#include "welleditor/dialogs/CProdIntervalDlg.h"
#include "welleditor/pagekit/PageHints.h"
#include "welleditor/pagekit/WellPageKit.h"

namespace conditionsform {

namespace {

using I = Ids;

// Posts the message instead of opening the dialog at once, so the change callback returns first
// and the modal dialog starts later from the message queue. The result is 1 even without a page.
int PostDate(CWnd* page, WPARAM which)
{
    if (page)
        page->PostMessage(WM_VERIFY_DATE, which, 0);
    return 1;
}
int PostStaticDate(intptr_t page, int) { return PostDate(reinterpret_cast<CWnd*>(page), 1); }
int PostProducingDate(intptr_t page, int) { return PostDate(reinterpret_cast<CWnd*>(page), 2); }
int PostProductionDate(intptr_t page, int) { return PostDate(reinterpret_cast<CWnd*>(page), 3); }

}  // namespace

// Both kinds use the same ids for the controls they share, which lets Bind treat them alike. They
// differ in the standard conditions, present for plunger lift alone, in the gradient button,
// absent there, and in the grouping of the casing pressure buildup.
DialogTemplate MakeTemplate(int id, Kind kind)
{
    using namespace wellpage;
    const bool plunger = kind == Kind::PlungerLift;
    DialogTemplate t = Frame(id, "Current Conditions");
    constexpr int kL = 82, kE = 52, kLeft = 12, kRight = 228;
    // The right-hand groups have room for the longer unit names ("Sp.Gr.H2O", "deg.API").
    constexpr int kRightUnit = 56;
    Item(t, 0, K::GroupBox, "Pressure  [Alt-&1]", 5, 3, 212, 136);
    Field(t, I::IDC_STATIC_BHP_LABEL, "Static BHP", I::IDC_STATIC_BHP, I::IDC_STATIC_BHP_UNIT, kLeft, 14, kL, kE);
    Item(t, 0, K::Static, "Static BHP Method", kLeft, 30, kL - 2, 9);
    Item(t, I::IDC_STATIC_METHOD, K::ComboBox, "", kLeft + kL, 28, 70, 80, CBS_DROPDOWN);
    // The date fields are read-only: a date changes through EditDate, reached from the "..."
    // button beside it or from the prompt after a changed value.
    Field(t, 0, "Static BHP Date", I::IDC_STATIC_DATE, 0, kLeft, 44, kL, kE + 8, ES_READONLY);
    Item(t, I::IDC_STATIC_DATE_BUTTON, K::PushButton, "...", kLeft + kL + kE + 11, 43, 16, 13);
    Field(t, I::IDC_PRODUCING_BHP_LABEL, "Producing BHP", I::IDC_PRODUCING_BHP, I::IDC_PRODUCING_BHP_UNIT, kLeft, 62,
          kL, kE);
    Item(t, 0, K::Static, "Producing BHP Method", kLeft, 78, kL - 2, 9);
    Item(t, I::IDC_PRODUCING_METHOD, K::ComboBox, "", kLeft + kL, 76, 70, 80, CBS_DROPDOWN);
    Field(t, 0, "Producing BHP Date", I::IDC_PRODUCING_DATE, 0, kLeft, 92, kL, kE + 8, ES_READONLY);
    Item(t, I::IDC_PRODUCING_DATE_BUTTON, K::PushButton, "...", kLeft + kL + kE + 11, 91, 16, 13);
    Field(t, I::IDC_DATUM_DEPTH_LABEL, "Formation Depth", I::IDC_DATUM_DEPTH, I::IDC_DATUM_DEPTH_UNIT, kLeft, 108, kL,
          kE);
    Item(t, 0, K::Static, "Producing Interval", kLeft, 124, kL - 2, 9);
    Item(t, I::IDC_INTERVAL, K::PushButton, "Edit Interval...", kLeft + kL, 122, 70, 13);

    if (plunger) {
        Item(t, 0, K::GroupBox, "Surface Producing Pressures [Alt-&2]", 5, 142, 212, 78);
        Field(t, I::IDC_TUBING_PRESSURE_LABEL, "Tubing", I::IDC_TUBING_PRESSURE, I::IDC_TUBING_PRESSURE_UNIT, kLeft,
              154, kL, kE);
        Field(t, 0, "Casing", I::IDC_CASING_PRESSURE, I::IDC_CASING_PRESSURE_UNIT, kLeft, 170, kL, kE);
        Field(t, 0, "Change In Pressure", I::IDC_DELTA_PRESSURE, I::IDC_DELTA_PRESSURE_UNIT, kLeft, 186, kL, kE);
        Field(t, 0, "Over - Change In Time", I::IDC_DELTA_TIME, I::IDC_DELTA_TIME_UNIT, kLeft, 202, kL, kE);
    } else {
        Item(t, 0, K::GroupBox, "Surface Producing Pressures [Alt-&2]", 5, 142, 212, 46);
        Field(t, I::IDC_TUBING_PRESSURE_LABEL, "Tubing", I::IDC_TUBING_PRESSURE, I::IDC_TUBING_PRESSURE_UNIT, kLeft,
              154, kL, kE);
        Field(t, 0, "Casing", I::IDC_CASING_PRESSURE, I::IDC_CASING_PRESSURE_UNIT, kLeft, 170, kL, kE);
        Item(t, 0, K::GroupBox, "Casing Pressure Buildup:  ( dP / dT )", 5, 191, 212, 46);
        Field(t, 0, "Change In Pressure", I::IDC_DELTA_PRESSURE, I::IDC_DELTA_PRESSURE_UNIT, kLeft, 203, kL, kE);
        Field(t, 0, "Over - Change In Time", I::IDC_DELTA_TIME, I::IDC_DELTA_TIME_UNIT, kLeft, 219, kL, kE);
    }

    Item(t, 0, K::GroupBox, "Production [Alt-&3]", 221, 3, 204, 80);
    Field(t, I::IDC_OIL_LABEL, plunger ? "Oil/Condensate:" : "Oil", I::IDC_OIL, I::IDC_OIL_UNIT, kRight, 14, 60, kE);
    Field(t, I::IDC_WATER_LABEL, plunger ? "Water:" : "Water", I::IDC_WATER, I::IDC_WATER_UNIT, kRight, 30, 60, kE);
    Field(t, I::IDC_GAS_LABEL, plunger ? "Gas:" : "Gas", I::IDC_GAS, I::IDC_GAS_UNIT, kRight, 46, 60, kE);
    Field(t, 0, plunger ? "Date:" : "Date", I::IDC_PRODUCTION_DATE, 0, kRight, 64, 60, kE + 8, ES_READONLY);
    Item(t, I::IDC_PRODUCTION_DATE_BUTTON, K::PushButton, "...", kRight + 60 + kE + 11, 63, 16, 13);

    Item(t, 0, K::GroupBox, "Temperatures [Alt-&4]", 221, 86, 204, 46);
    Field(t, I::IDC_SURFACE_TEMP_LABEL, plunger ? "Surface:" : "Surface", I::IDC_SURFACE_TEMP, I::IDC_SURFACE_TEMP_UNIT,
          kRight, 98, 60, kE);
    Field(t, I::IDC_BH_TEMP_LABEL, plunger ? "Bottom Hole:" : "Bottom Hole", I::IDC_BH_TEMP, I::IDC_BH_TEMP_UNIT, kRight,
          114, 60, kE);

    // Running top of the right-hand column. For plunger lift the extra box moves it from 135 to
    // 184, so the fluid box ends at 230 and the gas analysis button sits at 237. Otherwise the
    // fluid box starts at 135 and the buttons sit at 188 and 206. The Alt number in the fluid
    // caption moves from 5 to 6 with the extra box.
    int y = 135;
    if (plunger) {
        Item(t, 0, K::GroupBox, "Standard Conditions [Alt-&5]", 221, y, 204, 46);
        Field(t, 0, "Temperature:", I::IDC_STANDARD_TEMP, I::IDC_STANDARD_TEMP_UNIT, kRight, y + 12, 60, kE);
        Field(t, 0, "Pressure:", I::IDC_STANDARD_PRESSURE, I::IDC_STANDARD_PRESSURE_UNIT, kRight, y + 28, 60, kE);
        y += 49;
    }
    Item(t, 0, K::GroupBox, plunger ? "Fluid Properties [Alt-&6]" : "Fluid Properties [Alt-&5]", 221, y, 204, 46);
    Field(t, I::IDC_OIL_API_LABEL, plunger ? "Oil/Condensate:" : "Oil", I::IDC_OIL_API, I::IDC_OIL_API_UNIT, kRight,
          y + 12, 60, kE, 0, kRightUnit);
    Field(t, I::IDC_WATER_SG_LABEL, plunger ? "Water:" : "Water", I::IDC_WATER_SG, I::IDC_WATER_SG_UNIT, kRight,
          y + 28, 60, kE, 0, kRightUnit);
    y += 53;
    Item(t, I::IDC_GAS_ANALYSIS, K::PushButton, "Gas Analysis ...", kRight, y, 90, 14);
    if (!plunger)
        Item(t, I::IDC_GRADIENT, K::PushButton, "Tubing Fluid Gradient...", kRight, y + 18, 90, 14);
    return t;
}

// Needs the page's controls to exist, made from the template of the same kind. Without the data
// object manager it returns at once, and the page gets neither bindings nor hints.
void Bind(CBase_Page& page, Kind kind)
{
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return;
    using namespace wellpage;
    // Cast to CWnd first because the date callbacks turn the number back into a CWnd pointer.
    // Taken straight from the CBase_Page pointer, the address could differ if CWnd were not its
    // first base.
    const auto self = reinterpret_cast<intptr_t>(static_cast<CWnd*>(&page));
    const std::string methods = StringTable::Load(IDS_METHODS);
    auto bind = [&](CDataObject* value, int edit, int unit, CBoundControl::ChangeCallback callback = nullptr) {
        CExEdit* e = BindEdit(&page, value, edit);
        if (e && callback)
            e->SetCallback(callback, self);
        if (unit)
            BindUnit(&page, value, unit);
    };
    bind(c->m_pdoStaticBHP, I::IDC_STATIC_BHP, I::IDC_STATIC_BHP_UNIT, &PostStaticDate);
    SetComboListFromString(BindCombo(&page, c->m_pdoStaticBHPMethod, I::IDC_STATIC_METHOD), methods);
    bind(c->m_pdoStaticBHPDate, I::IDC_STATIC_DATE, 0);
    bind(c->m_pdoProducingBHP, I::IDC_PRODUCING_BHP, I::IDC_PRODUCING_BHP_UNIT, &PostProducingDate);
    SetComboListFromString(BindCombo(&page, c->m_pdoProducingBHPMethod, I::IDC_PRODUCING_METHOD), methods);
    bind(c->m_pdoProducingBHPDate, I::IDC_PRODUCING_DATE, 0);
    bind(c->m_pdoDatumDepth, I::IDC_DATUM_DEPTH, I::IDC_DATUM_DEPTH_UNIT);
    // The three rates share one production date, so a change to any of them posts the same number,
    // 3.
    bind(c->m_pdoBOPD, I::IDC_OIL, I::IDC_OIL_UNIT, &PostProductionDate);
    bind(c->m_pdoBWPD, I::IDC_WATER, I::IDC_WATER_UNIT, &PostProductionDate);
    bind(c->m_pdoMCF, I::IDC_GAS, I::IDC_GAS_UNIT, &PostProductionDate);
    bind(c->m_pdoProductionDate, I::IDC_PRODUCTION_DATE, 0);
    bind(c->m_pdoSurfaceTemp, I::IDC_SURFACE_TEMP, I::IDC_SURFACE_TEMP_UNIT);
    bind(c->m_pdoBHTemp, I::IDC_BH_TEMP, I::IDC_BH_TEMP_UNIT);
    bind(c->m_pdoTbgPressure, I::IDC_TUBING_PRESSURE, I::IDC_TUBING_PRESSURE_UNIT);
    bind(c->m_pdoCsgPressure, I::IDC_CASING_PRESSURE, I::IDC_CASING_PRESSURE_UNIT);
    bind(c->m_pdoDeltaPressure, I::IDC_DELTA_PRESSURE, I::IDC_DELTA_PRESSURE_UNIT);
    bind(c->m_pdoDeltaTime, I::IDC_DELTA_TIME, I::IDC_DELTA_TIME_UNIT);
    bind(c->m_pdoOilAPI, I::IDC_OIL_API, I::IDC_OIL_API_UNIT);
    bind(c->m_pdoSG_Water, I::IDC_WATER_SG, I::IDC_WATER_SG_UNIT);
    // These controls exist in the plunger lift template alone.
    if (kind == Kind::PlungerLift) {
        bind(c->m_pdoStandardPress, I::IDC_STANDARD_PRESSURE, I::IDC_STANDARD_PRESSURE_UNIT);
        bind(c->m_pdoStandardTemp, I::IDC_STANDARD_TEMP, I::IDC_STANDARD_TEMP_UNIT);
    }
    RefreshPage(&page);

    pagehints::AddSaveHint(page, IDS_SAVE_HINT);
    pagehints::AddDataHints(page, {{I::IDC_DATUM_DEPTH_LABEL, 21499},
                                   {I::IDC_OIL_LABEL, 21500},
                                   {I::IDC_WATER_LABEL, 21501},
                                   {I::IDC_GAS_LABEL, 21502},
                                   {I::IDC_SURFACE_TEMP_LABEL, 21503},
                                   {I::IDC_BH_TEMP_LABEL, 21504},
                                   {I::IDC_TUBING_PRESSURE_LABEL, 21505},
                                   {I::IDC_OIL_API_LABEL, 21507},
                                   {I::IDC_WATER_SG_LABEL, 21508}});
}

// Lets the user edit a date as text and writes it back on OK; a cancelled dialog leaves the object
// untouched. OK marks the object modified even if the text is the same as before. The refresh
// comes last, so that the read-only field shows the new text.
void EditDate(CWnd* parent, CDataObject* date, const std::string& name)
{
    if (!date)
        return;
    CEditDateTimeDlg dlg(parent);
    dlg.m_strLabel = name;
    dlg.m_strDate = date->GetText(0, CDataObject::kTextValue);
    if (dlg.DoModal() != IDOK)
        return;
    date->SetText(dlg.m_strDate);
    date->SetModified(1);
    wellpage::RefreshObject(date);
}

void DatePrompts::OnVerifyDate(CWnd* page, WPARAM which)
{
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return;
    switch (which) {
    case 1: EditDate(page, c->m_pdoStaticBHPDate, "Static BHP"); break;
    case 2: EditDate(page, c->m_pdoProducingBHPDate, "Producing BHP"); break;
    case 3:
        // Entering new oil, water and gas rates posts three messages, but once the first dialog
        // has closed, later ones are ignored for the life of this object. The flag is set after a
        // cancel too. The two pressure dates have no such flag and are asked for after each
        // change.
        if (!m_bProductionDateAsked) {
            EditDate(page, c->m_pdoProductionDate, "Production");
            m_bProductionDateAsked = true;
        }
        break;
    default: break;
    }
}

// Returns true when the id was dealt with and false to leave it to the caller, as happens with the
// gradient button. It gets no notification code, so telling clicks from other notifications is up
// to the caller.
bool DatePrompts::OnCommand(CWnd* page, int id)
{
    switch (id) {
    case I::IDC_STATIC_DATE_BUTTON: page->PostMessage(WM_VERIFY_DATE, 1, 0); return true;
    case I::IDC_PRODUCING_DATE_BUTTON: page->PostMessage(WM_VERIFY_DATE, 2, 0); return true;
    // Opens the dialog directly, because a posted 3 would be ignored once the production prompt
    // has been shown and the button would then do nothing. The flag is left alone, so the first
    // rate change afterwards still asks.
    case I::IDC_PRODUCTION_DATE_BUTTON:
        if (CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            EditDate(page, c->m_pdoProductionDate, "Production");
        return true;
    case I::IDC_GAS_ANALYSIS: {
        CGasAnalysisDlg dlg(page);
        dlg.DoModal();
        return true;
    }
    case I::IDC_INTERVAL: {
        CProdIntervalDlg dlg(page);
        dlg.DoModal();
        return true;
    }
    default: return false;
    }
}

}  // namespace conditionsform
