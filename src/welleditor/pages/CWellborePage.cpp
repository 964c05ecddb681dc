/*
 * Builds the page for tubulars, pump and rod string, binds its controls to the current well's data
 * objects and keeps three computed totals. The totals are doubles of the page, shown through data
 * objects in a group the page owns, so OnInitDialog has to create that group before BindControls
 * runs. Later edits return through static callbacks that cast their argument back to the page: rod
 * and pump depth changes end in UpdateRodTotals, changed tubing and casing diameters in a pipe
 * reset. DeleteGroup undoes the set-up, controls before group.
 */
#include "welleditor/pages/CWellborePage.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "model/well/CRodDataBase.h"
#include "model/well/CWellData.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/PageHints.h"
#include "welleditor/pagekit/PipeFields.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kRodDiameters[] = {0.5,   0.625, 0.75, 0.8125, 0.875, 0.9375, 1.0,   1.0625, 1.125, 1.25,
                                    1.375, 1.5,   1.625, 1.75, 1.875,  2.0,   2.125,  2.25, 2.5};

// Turns the callback argument back into the page. BindControls makes the number from a
// CWellborePage pointer, so this cast has to name the same class; a number made from a base class
// pointer could hold another address.
CWellborePage* Page(intptr_t page)
{
    return reinterpret_cast<CWellborePage*>(page);
}

}  // namespace

CWellborePage::CWellborePage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Wellbore";
    m_nHelpContextId = kHelpContext;
}

CWellborePage::~CWellborePage()
{
    DeleteGroup();
}

DialogTemplate CWellborePage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Wellbore");
    constexpr int kL = 70, kE = 48, kX = 12, kButtonX = 164;
    Item(t, 0, K::GroupBox, " [Alt-&1]  Tubulars", 5, 3, 212, 92);
    Field(t, 1442, "Tubing OD", IDC_TUBING_OD, IDC_TUBING_OD_UNIT, kX, 14, kL, kE);
    Item(t, IDC_TUBING_TABLE, K::PushButton, "Tubing Table...", kButtonX, 13, 50, 13);
    Field(t, 1495, "Casing OD", IDC_CASING_OD, IDC_CASING_OD_UNIT, kX, 30, kL, kE);
    Item(t, IDC_CASING_TABLE, K::PushButton, "Casing Table...", kButtonX, 29, 50, 13);
    Field(t, 1499, "Ave. Joint Length", IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT, kX, 46, kL, kE);
    Field(t, 0, "KB Correction", IDC_KB, IDC_KB_UNIT, kX, 62, kL, kE);
    Field(t, 0, "Anchor Depth", IDC_ANCHOR, IDC_ANCHOR_UNIT, kX, 78, kL, kE);

    constexpr int kR = 228;
    Item(t, 0, K::GroupBox, "[Alt-&3]  Pump ", 220, 3, 205, 58);
    Item(t, 1513, K::Static, "Plunger Dia.", kR, 16, kL - 2, 9);
    Item(t, IDC_PLUNGER_DIA, K::ComboBox, "", kR + kL, 14, kE + 8, 80, CBS_DROPDOWN);
    Item(t, IDC_PLUNGER_DIA_UNIT, K::Static, "", kR + kL + kE + 11, 16, 30, 9);
    Field(t, 1523, "Pump Intake", IDC_PUMP_DEPTH, IDC_PUMP_DEPTH_UNIT, kR, 30, kL, kE);
    Item(t, IDC_ROD_CHECK, K::Static, "", kR, 47, 190, 9);
    Item(t, 0, K::GroupBox, "[Alt-&4]  Polished Rod ", 220, 64, 205, 31);
    Item(t, 1533, K::Static, "Diameter", kR, 77, kL - 2, 9);
    Item(t, IDC_POLISHED_ROD, K::ComboBox, "", kR + kL, 75, kE + 8, 80, CBS_DROPDOWNLIST);
    Item(t, IDC_POLISHED_ROD_UNIT, K::Static, "", kR + kL + kE + 11, 77, 30, 9);

    Item(t, 0, K::GroupBox, "[Alt-&2]  Rod String ", 5, 99, 420, 106);
    constexpr int kColX = 62, kColW = 54, kStep = 57;
    const std::array<std::pair<int, const char*>, kTapers> headers = {
        {{1471, "Top Taper"}, {1475, "Taper 2"}, {1478, "Taper 3"}, {1480, "Taper 4"}, {1482, "Taper 5"}, {1484, "Taper 6"}}};
    for (int i = 0; i < kTapers; ++i)
        Item(t, headers[i].first, K::Static, headers[i].second, kColX + i * kStep, 109, kColW, 9);
    Item(t, 1447, K::Static, "Rod Type", kX, 121, 48, 9);
    Item(t, 0, K::Static, "Length", kX, 137, 48, 9);
    Item(t, 1465, K::Static, "Diameter", kX, 153, 48, 9);
    Item(t, 0, K::Static, "Weight", kX, 169, 48, 9);
    for (int i = 0; i < kTapers; ++i) {
        const int x = kColX + i * kStep;
        Item(t, kRodTypes[i], K::ComboBox, "", x, 119, kColW, 80, CBS_DROPDOWNLIST);
        Item(t, kRodLengths[i], K::Edit, "", x, 135, kColW, 12);
        Item(t, kRodDias[i], K::ComboBox, "", x, 151, kColW, 80, CBS_DROPDOWN);
        Item(t, kRodWeights[i], K::Edit, "", x, 167, kColW, 12, ES_READONLY);
    }
    // The unit column follows the last taper: 62 + 6 * 57 - 1 = 403. With its width of 22 it ends
    // at 425, exactly the right edge of the group box (5 + 420), so wider columns or a seventh
    // taper would run out of the box.
    constexpr int kUnitX = kColX + kTapers * kStep - 1;
    Item(t, IDC_LENGTH_UNIT, K::Static, "", kUnitX, 137, 22, 9);
    Item(t, IDC_DIAMETER_UNIT, K::Static, "", kUnitX, 153, 22, 9);
    Item(t, IDC_WEIGHT_UNIT, K::Static, "", kUnitX, 169, 22, 9);
    Field(t, 2454, "Damp &Up", IDC_DAMP_UP, 0, kX, 186, 48, 40);
    Field(t, 2456, "Damp &Down", IDC_DAMP_DOWN, 0, 130, 186, 50, 40);

    Item(t, 0, K::GroupBox, "[Alt-&5]  Rod Totals", 5, 208, 420, 30);
    Field(t, 0, "True Vertical Depth:", IDC_ROD_TVD, IDC_ROD_TVD_UNIT, kX, 220, 72, 44, ES_READONLY);
    Field(t, 0, "Total Rod Length:", IDC_TOTAL_LENGTH, IDC_TOTAL_LENGTH_UNIT, 160, 220, 62, 44, ES_READONLY);
    Field(t, 0, "Total Rod Weight:", IDC_TOTAL_WEIGHT, IDC_TOTAL_WEIGHT_UNIT, 298, 220, 62, 40, ES_READONLY);
    Item(t, IDC_DEVIATED, K::PushButton, "Deviated Wellbore ...", 64, kButtonY, 90, 14);
    return t;
}

BOOL CWellborePage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    DeleteGroup();
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "WBGRP", "Wellbore"));
    // Ties a data object to one of the page's doubles. UpdateRodTotals writes the double and then
    // refreshes the object, so the cell must be a member that lives as long as the object, not a
    // local.
    auto make = [this](const char* name, const char* caption, double* cell, const char* unit, const char* category) {
        CDataObject* o = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        o->Bind(CDataInfo::kTypeDouble, cell, 1, 1);
        o->SetUnit(unit, category);
        return o;
    };
    m_pdoTaperSum = make("TAPERSUM", "Taper Sum", &m_dTaperSum, "FT", "FT");
    m_pdoTaperSumWeight = make("TAPERSUMWEIGHT", "Taper Sum Weight", &m_dTaperSumWeight, "LB", "LB");
    m_pdoRodTVD = make("m_pdoRodTVD", "Rod TVD", &m_dRodTVD, "FT", "WELL_DEPTH");
    BindControls();
    UpdateRodTotals();
    UpdateRodTaperTable();
    wellpage::RefreshPage(this);
    pagehints::AddSaveHint(*this, 21514);
    // 1499 is the id that MakeTemplate gives the "Ave. Joint Length" label. The hint is attached
    // through it, so a changed label id has to be changed here too.
    pagehints::AddDataHints(*this, {{1499, 21509}});
    return TRUE;
}

void CWellborePage::BindControls()
{
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return;
    using namespace wellpage;
    const auto self = reinterpret_cast<intptr_t>(this);
    // A unit id of 0 means that the field has no unit label, as with the two damping factors. The
    // callback is set once the edit exists and gets the page as its argument.
    auto bind = [&](CDataObject* object, int edit, int unit, CBoundControl::ChangeCallback callback = nullptr) {
        CExEdit* e = BindEdit(this, object, edit);
        if (e && callback)
            e->SetCallback(callback, self);
        if (unit)
            BindUnit(this, object, unit);
    };
    bind(c->m_pdoTbgOD, IDC_TUBING_OD, IDC_TUBING_OD_UNIT, &OnTubingODChanged);
    bind(c->m_pdoCsgOD, IDC_CASING_OD, IDC_CASING_OD_UNIT, &OnCasingODChanged);
    bind(c->m_pdoAvgJointLength, IDC_JOINT_LENGTH, IDC_JOINT_LENGTH_UNIT);
    bind(c->m_pdoKellyBushing, IDC_KB, IDC_KB_UNIT);
    bind(c->m_pdoAnchorDepth, IDC_ANCHOR, IDC_ANCHOR_UNIT);
    if (CExCombo* plunger = BindCombo(this, c->m_pdoPlungerDia, IDC_PLUNGER_DIA)) {
        // The first call, with a null buffer, returns the number of sizes and so the length of the
        // vector; the second call fills it. The polished rod sizes are fetched the same way.
        std::vector<double> sizes(static_cast<std::size_t>(GetPlungerSizes(nullptr, 0)));
        GetPlungerSizes(sizes.data(), static_cast<int>(sizes.size()));
        plunger->SetListDoubles(sizes.data(), static_cast<int>(sizes.size()));
    }
    BindUnit(this, c->m_pdoPlungerDia, IDC_PLUNGER_DIA_UNIT);
    bind(c->m_pdoPumpDepth, IDC_PUMP_DEPTH, IDC_PUMP_DEPTH_UNIT, &OnPumpDepth);
    if (CExCombo* polished = BindCombo(this, c->m_pdoPolishRodDia, IDC_POLISHED_ROD)) {
        std::vector<double> sizes(static_cast<std::size_t>(GetPolishedRodSizes(nullptr, 0)));
        GetPolishedRodSizes(sizes.data(), static_cast<int>(sizes.size()));
        polished->SetListDoubles(sizes.data(), static_cast<int>(sizes.size()));
    }
    BindUnit(this, c->m_pdoPolishRodDia, IDC_POLISHED_ROD_UNIT);

    // Rod types: "NONE" first, standing for a taper without a rod.
    std::vector<std::string> names = {"NONE"};
    // Entry i is the value behind the name shown at i, so the two lists must grow in step. For
    // rods from the catalogue both hold the same text; the first pair alone differs.
    std::vector<std::string> values = {""};
    if (const CRodDataBase* rods = CRodDataBase::GetRodDataBase()) {
        CStringArray catalogue;
        rods->GetRodNames(catalogue);
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            names.push_back(catalogue.GetAt(i));
            values.push_back(catalogue.GetAt(i));
        }
    }
    for (int i = 0; i < kTapers; ++i) {
        // The six type combos share one data object, and the index i picks the taper. A changed
        // type runs the taper table, since it can open or close the tapers below; a changed length
        // or diameter needs just the totals. If the control is not a CExCombo the cast gives null,
        // and that taper gets no type list or callback.
        if (auto* type = dynamic_cast<CExCombo*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), c->m_pdoRodType, kRodTypes[i], this, i))) {
            type->SetListStrings(names);
            type->SetValueListStrings(values);
            type->SetCallback(&OnTaperTable, self);
        }
        if (CExEdit* length = BindEdit(this, c->m_pdoRodLength, kRodLengths[i], i))
            length->SetCallback(&OnTotals, self);
        if (CExCombo* dia = BindCombo(this, c->m_pdoRodDia, kRodDias[i], i)) {
            dia->SetListDoubles(kRodDiameters, static_cast<int>(std::size(kRodDiameters)));
            dia->SetCallback(&OnTotals, self);
        }
        BindEdit(this, c->m_pdoRodWeight, kRodWeights[i], i);
    }
    BindUnit(this, c->m_pdoRodLength, IDC_LENGTH_UNIT);
    BindUnit(this, c->m_pdoRodDia, IDC_DIAMETER_UNIT);
    BindUnit(this, c->m_pdoRodWeight, IDC_WEIGHT_UNIT);
    bind(c->m_pdoDampUp, IDC_DAMP_UP, 0);
    bind(c->m_pdoDampDown, IDC_DAMP_DOWN, 0);
    bind(m_pdoRodTVD, IDC_ROD_TVD, IDC_ROD_TVD_UNIT);
    if (CWnd* tvd = GetDlgItem(IDC_ROD_TVD))
        tvd->ModifyStyle(0, ES_READONLY);
    bind(m_pdoTaperSum, IDC_TOTAL_LENGTH, IDC_TOTAL_LENGTH_UNIT);
    bind(m_pdoTaperSumWeight, IDC_TOTAL_WEIGHT, IDC_TOTAL_WEIGHT_UNIT);
}

bool CWellborePage::UpdateRodTotals()
{
    CWellData* well = currentwell::Record();
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!well || !c)
        return true;
    std::string text;
    bool result = false;
    m_dTaperSumWeight = kMissingValue;
    CRodString& rods = well->GetRodString();
    // Has to come before the loop, which reads the load of each taper that this call works out
    // from the survey.
    rods.CalcDeviationLoads(&well->GetDeviatedWellbore());
    double length = 0;
    double weight = 0;
    bool counted = false;
    for (int i = 0; i < kTapers && rods.IsTaperValid(i); ++i) {
        length += rods.GetTaperLength(i);
        // A rod the catalogue does not know has no weight, and then neither has the string.
        const double load = rods.GetTaperDeviationLoad(i);
        // A missing load sticks: loads of 4000, missing and 2000 give a missing weight, not 6000.
        // The length goes on adding up.
        weight = load == kMissingValue || weight == kMissingValue ? kMissingValue : weight + load;
        counted = true;
    }
    const double tvd = well->GetDeviatedWellbore().MDtoTVD(length);
    // Without a pump depth there is nothing to compare, so the result stays false and the note
    // stays empty. A missing bushing correction, by contrast, counts as 0.
    if (well->m_pdoPumpDepth != kMissingValue) {
        const double kb = well->m_pdoKellyBushing != kMissingValue ? well->m_pdoKellyBushing : 0.0;
        // Positive when the rods reach below the pump. With a correction of 15, rods of 5000 and a
        // pump at 5250, d is -235 and the string is too short; with the pump at 5200, d is -185
        // and it passes. A difference of exactly 200 passes too.
        const double d = kb + length - well->m_pdoPumpDepth;
        if (d > kRodLengthTolerance)
            text = kTooLong;
        else if (-d > kRodLengthTolerance)
            text = kTooShort;
        else
            result = true;
    }
    if (!counted)
        return true;
    m_dTaperSum = length;
    m_dTaperSumWeight = weight;
    m_dRodTVD = tvd;
    // Set after a passed check as well, where the empty text wipes out the note of an earlier one.
    SetDlgItemText(IDC_ROD_CHECK, text);
    for (CDataObject* object : {m_pdoTaperSum, m_pdoTaperSumWeight, c->m_pdoRodWeight, m_pdoRodTVD})
        wellpage::RefreshObject(object);
    return result;
}

// Goes down the tapers: a type combo is enabled while the taper above has a type, the other three
// fields when their own taper has one. With types in tapers 1 and 2, taper 3 offers its type combo
// alone and tapers 4 to 6 are disabled, even if one of them still has a type stored. Without a
// well just the first type combo is enabled. The result is that of UpdateRodTotals.
bool CWellborePage::UpdateRodTaperTable()
{
    const CWellData* well = currentwell::Record();
    bool open = true;  // every taper above had a rod type
    for (int i = 0; i < kTapers; ++i) {
        const bool hasType = open && well && !well->GetRodString().GetTaperGrade(i).empty();
        if (CWnd* type = GetDlgItem(kRodTypes[i]))
            type->EnableWindow(open ? TRUE : FALSE);
        for (int id : {kRodLengths[i], kRodDias[i], kRodWeights[i]})
            if (CWnd* field = GetDlgItem(id))
                field->EnableWindow(hasType ? TRUE : FALSE);
        open = hasType;
    }
    return UpdateRodTotals();
}

// Fits the damping factors to the new depth while both equal the default within 1e-7. If either
// differs, both stay as they are, so entered values survive, and so do values derived from an
// earlier depth once they have left the default. The length check follows because it depends on
// the depth.
void CWellborePage::OnPumpDepthChanged()
{
    CWellData* well = currentwell::Record();
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (well && c) {
        CRodString& rods = well->GetRodString();
        const double def = CRodString::kDefaultDamping;
        if (std::fabs(rods.GetDampUp() - def) < 1e-7 && std::fabs(rods.GetDampDown() - def) < 1e-7) {
            const double damping =
                well->m_pdoPumpDepth != kMissingValue ? CWellData::DampingForPumpDepth(well->m_pdoPumpDepth) : def;
            rods.SetDamping(damping, damping);
            wellpage::RefreshObject(c->m_pdoDampUp);
            wellpage::RefreshObject(c->m_pdoDampDown);
        }
    }
    UpdateRodTotals();
}

void CWellborePage::UpdateTubingButton()
{
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, IDC_TUBING_TABLE, well ? &well->m_pdoTbgOD : nullptr, "Tubing Table...",
                                   "Tubing ID...");
}

void CWellborePage::UpdateCasingButton()
{
    CWellData* well = currentwell::Record();
    pipefields::RefreshTableButton(this, IDC_CASING_TABLE, well ? &well->m_pdoCsgOD : nullptr, "Casing Table...",
                                   "Casing ID...");
}

// The reset comes before the button, so that the button is refreshed from the pipe data as the
// reset leaves them.
int CWellborePage::OnTubingODChanged(intptr_t page, int)
{
    if (CWellData* well = currentwell::Record())
        pipefields::ResetToNominal(*well, pipefields::Pipe::Tubing, true);
    Page(page)->UpdateTubingButton();
    return 1;
}

int CWellborePage::OnCasingODChanged(intptr_t page, int)
{
    if (CWellData* well = currentwell::Record())
        pipefields::ResetToNominal(*well, pipefields::Pipe::Casing, true);
    Page(page)->UpdateCasingButton();
    return 1;
}

int CWellborePage::OnPumpDepth(intptr_t page, int)
{
    Page(page)->OnPumpDepthChanged();
    return 1;
}

int CWellborePage::OnTotals(intptr_t page, int)
{
    Page(page)->UpdateRodTotals();
    return 1;
}

int CWellborePage::OnTaperTable(intptr_t page, int)
{
    Page(page)->UpdateRodTaperTable();
    return 1;
}

// When the selection returns true, the broadcast tells the bound controls to show the changed pipe
// data. The button is refreshed in either case.
void CWellborePage::OnPipeTable(bool tubing)
{
    if (CWellData* well = currentwell::Record();
        well && pipefields::RunSelection(*well, tubing ? pipefields::Pipe::Tubing : pipefields::Pipe::Casing, this))
        CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
    if (tubing)
        UpdateTubingButton();
    else
        UpdateCasingButton();
}

// The warning does not hold the user on the page: the base class alone decides whether it may be
// left. The check runs afresh here and does not rely on the last edit.
BOOL CWellborePage::OnKillActive()
{
    if (!UpdateRodTotals())
        AfxMessageBox(StringTable::Load(IDS_ROD_LENGTH_WARNING), MB_OK | MB_ICONWARNING);
    return CWFBasePropertyPage::OnKillActive();
}

BOOL CWellborePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TUBING_TABLE: OnPipeTable(true); return TRUE;
        case IDC_CASING_TABLE: OnPipeTable(false); return TRUE;
        case IDC_DEVIATED: {
            CDeviatedWellboreDlg dlg(this);
            dlg.DoModal();
            // The survey feeds both the rod loads and the true vertical depth, so the totals are
            // recomputed however the dialog was closed. The result is dropped here, as the warning
            // waits until the page is left.
            UpdateRodTotals();
            return TRUE;
        }
        default: break;
        }
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

// Runs before the group is built, when the window is destroyed and in the destructor, so it has to
// work with nothing left to free. The three pointers do not own their objects and would dangle
// once the group is gone, hence the null.
void CWellborePage::DeleteGroup()
{
    // The controls bound to the group's objects go first.
    CControlManager::DeleteControlsOf(this);
    m_pGroup.reset();
    m_pdoTaperSum = m_pdoTaperSumWeight = m_pdoRodTVD = nullptr;
}

LRESULT CWellborePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWFBasePropertyPage::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY)
        DeleteGroup();
    return result;
}
