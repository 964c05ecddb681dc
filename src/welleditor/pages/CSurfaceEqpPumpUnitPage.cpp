/*
 * Edits a beam pump's surface unit, torque option, prime mover and power cost on one property
 * page, and ties the unit to a shared library. The unit's choice runs down a chain: manufacturers
 * fill classes, classes fill API designations, and the API leads to ApplyLibraryUnit, which brings
 * geometry and strokes into the well. A select flag travels along: true picks entries and
 * overwrites the well's unit, false fills the lists around the values already there. Library units
 * are filed only while this page holds the in-use mark, taken on activation and returned on
 * leaving; the files themselves are written when the page goes.
 */
#include "welleditor/pages/CSurfaceEqpPumpUnitPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CValidationInfo.h"
#include "library/CLibMgr.h"
#include "library/CUnit.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CCounterWeightDlg.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/PageHints.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <algorithm>
#include <cstring>

namespace {

CWellDataDO_Mgr* Catalogue()
{
    return CWellDataDO_Mgr::GetWellDataDO_Mgr();
}

// A null object reads as an empty text, so callers can treat an absent object and an unfilled
// field alike.
std::string TextOf(const CDataObject* object)
{
    return object ? object->GetText(0, CDataObject::kTextValue) : std::string();
}

std::vector<std::string> Strings(const CStringArray& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Puts the values into the "%s" marks from left to right: "%s of %s" with {"A", "B"} becomes "A of
// B". Surplus values are dropped and surplus marks stay in the text. The search restarts at the
// beginning for each value, so the order of the values must follow the text.
std::string Fill(std::string text, std::initializer_list<std::string> values)
{
    for (const std::string& value : values)
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

// Stores the text as the user's choice would.
void Store(CDataObject* object, const std::string& text)
{
    // An unchanged text returns before the modified flag is set, so refilling a list with the same
    // choice leaves the object unflagged.
    if (!object || TextOf(object) == text)
        return;
    object->SetText(text);
    object->SetModified(1);
}

// The controls of an electric motor, with their labels and the power cost.
constexpr std::initializer_list<int> kElectricControls = {
    2726, 1380, 1371, 1386, 1401, 1392, 1205, 1222, 1209, 1227, 1239, 1232, 1415, 1429, 1417, 1431, 1420, 1214, 1423, 1217,
};

// The well's geometry kind follows a class the geometry knows by name ("Mark II", ...); the
// class text of any other class stays as it is.
void SyncGeometryKind(const std::string& cls)
{
    CWellData* well = currentwell::Record();
    // The name is turned into a kind and back again. Only a class that returns under its own name
    // is one the geometry knows; for others the kind found here is not used and the well keeps its
    // present one.
    const int32_t kind = CBeamPump::GeometryKindFromName(cls);
    if (well && !cls.empty() && CBeamPump::GetGeometryName(kind) == cls)
        well->GetBeamPump().SetGeometryKind(kind);
}

CSurfaceEqpPumpUnitPage* Page(intptr_t page)
{
    // The number must come from a pointer of exactly this class, as BindControls passes it; a base
    // class pointer could give a different address.
    return reinterpret_cast<CSurfaceEqpPumpUnitPage*>(page);
}

}  // namespace

CSurfaceEqpPumpUnitPage::CSurfaceEqpPumpUnitPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Surface Equipment";
    m_nHelpContextId = kHelpContext;
}

CSurfaceEqpPumpUnitPage::~CSurfaceEqpPumpUnitPage()
{
    // Covers a page that goes without WM_DESTROY. After a save at that message, m_bReleased
    // prevents a second one here.
    ReleaseLibrary(true);
}

DialogTemplate CSurfaceEqpPumpUnitPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Surface Equipment");
    constexpr int kL = 74, kE = 50, kX = 12;
    Item(t, 0, K::GroupBox, "[Alt-&1]   Surface Unit ", 5, 3, 212, 112);
    Item(t, 1297, K::Static, "Manufacturer", kX, 16, kL - 2, 9);
    Item(t, IDC_MFG, K::ComboBox, "", kX + kL, 14, 120, 100, CBS_DROPDOWNLIST);
    Item(t, 1443, K::Static, "Unit Class", kX, 32, kL - 2, 9);
    Item(t, IDC_CLASS, K::ComboBox, "", kX + kL, 30, 120, 100, CBS_DROPDOWNLIST);
    Item(t, 1312, K::Static, "API", kX, 48, kL - 2, 9);
    Item(t, IDC_API, K::ComboBox, "", kX + kL, 46, 120, 100, CBS_DROPDOWNLIST);
    Item(t, 1318, K::Static, "Stroke Length", kX, 64, kL - 2, 9);
    Item(t, IDC_STROKE, K::ComboBox, "", kX + kL, 62, kE + 10, 100, CBS_DROPDOWN);
    // The unit text starts at 12 + 74 + 50 + 13 = 149, three units right of the combo, which
    // begins at 86 and is 60 wide. A change to the combo's width has to be repeated here.
    Item(t, IDC_STROKE_UNIT, K::Static, "", kX + kL + kE + 13, 64, 30, 9);
    Item(t, 2630, K::Static, "Rotation", kX, 80, kL - 2, 9);
    Item(t, 4033, K::GroupBox, "", kX + kL - 2, 74, 90, 18);
    // WS_GROUP starts a new radio group and the next button goes without it, which keeps the
    // rotation choice apart from the torque option and motor type choices.
    Item(t, IDC_CW, K::RadioButton, "CW", kX + kL + 2, 80, 36, 10, WS_GROUP);
    Item(t, IDC_CCW, K::RadioButton, "CCW", kX + kL + 42, 80, 40, 10);
    Field(t, 1458, "Weight Of Counter Weights", IDC_CW_WEIGHT, IDC_CW_WEIGHT_UNIT, kX, 97, 100, 44);

    Item(t, 0, K::GroupBox, "For Net Torque Calculations Use:", 5, 119, 212, 70);
    Item(t, IDC_OPTION_EFFECT, K::RadioButton, "Counter Balance Effect (Weights level) ", kX, 130, 150, 10, WS_GROUP);
    Item(t, IDC_CB_EFFECT, K::Edit, "", kX + 10, 142, 60, 12);
    Item(t, IDC_CB_EFFECT_UNIT, K::Static, "", kX + 74, 144, 30, 9);
    Item(t, IDC_OPTION_MOMENT, K::RadioButton, "Counter Balance Moment (Existing)", kX, 158, 150, 10);
    Item(t, IDC_CBM, K::Edit, "", kX + 10, 170, 60, 12);
    Item(t, IDC_CBM_UNIT, K::Static, "", kX + 74, 172, 40, 9);
    Item(t, IDC_COUNTER_WEIGHTS, K::PushButton, "Counter Weights...", 134, 169, 76, 14);

    constexpr int kR = 228;
    Item(t, 0, K::GroupBox, "[Alt-&2]   Prime Mover ", 220, 3, 205, 72);
    // The motor type's frame sits below the group's title line, not across it.
    Item(t, 1348, K::Static, "Motor Type:", kR, 18, 60, 9);
    Item(t, 4034, K::GroupBox, "", kR + 60, 12, 100, 18);
    Item(t, IDC_ELECTRIC, K::RadioButton, "Electric", kR + 64, 18, 44, 10, WS_GROUP);
    Item(t, IDC_GAS, K::RadioButton, "Gas", kR + 112, 18, 40, 10);
    Field(t, 1353, "Motor Rating", IDC_RATING, IDC_RATING_UNIT, kR, 33, 60, kE);
    Field(t, 1193, "Run Time", IDC_RUN_TIME, IDC_RUN_TIME_UNIT, kR, 47, 60, kE);
    Field(t, 0, "MFG/Comment", IDC_MOTOR_COMMENT, 0, kR, 61, 60, 130);

    Item(t, 0, K::GroupBox, "(Alt-&3) Electric Motor Parameters ", 220, 79, 205, 78);
    // The labels in this box have ids of their own because UpdateMotorControls disables them
    // together with their fields; a control added here also needs its ids in kElectricControls.
    Field(t, 1371, "Full Load", IDC_FULL_LOAD, 0, kR, 89, 66, 40);
    Item(t, 1386, K::Static, "Amps", kR + 109, 91, 22, 9);
    Field(t, 1429, "Rated RPM", IDC_RATED_RPM, 0, kR, 104, 66, 40);
    Field(t, 1431, "Synchronous RPM", IDC_SYNC_RPM, 0, kR, 119, 66, 40);
    Field(t, 1392, "Voltage", IDC_VOLTAGE, 0, kR, 134, 66, 40);
    Item(t, 1214, K::Static, "Hz", kR + 134, 91, 14, 9);
    Item(t, IDC_HZ, K::ComboBox, "", kR + 152, 89, 42, 60, CBS_DROPDOWNLIST);
    Item(t, 1217, K::Static, "Phase", kR + 126, 106, 24, 9);
    Item(t, IDC_PHASE, K::ComboBox, "", kR + 152, 104, 42, 60, CBS_DROPDOWNLIST);

    Item(t, IDC_POWER_COST_GROUP, K::GroupBox, "(Alt-&4) Power Cost ", 220, 161, 205, 46);
    Field(t, 1222, "Consumption", IDC_CONSUMPTION, 0, kR, 172, 60, kE);
    Item(t, 1209, K::Static, "$/kW-hr", kR + 60 + kE + 3, 174, 40, 9);
    Field(t, 1239, "Demand", IDC_DEMAND, IDC_DEMAND_UNIT, kR, 188, 60, kE);
    return t;
}

BOOL CSurfaceEqpPumpUnitPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    BindControls();
    pagehints::AddSaveHint(*this, 21514);
    // The hints hang on the ids of the labels beside the fields, except the last, which hangs on
    // the radio button because that carries its own text.
    pagehints::AddDataHints(*this, {{1297, 21515}, {1443, 21516}, {1312, 21517}, {1318, 21510}, {1353, 21511},
                                    {IDC_OPTION_EFFECT, 21512}});
    return TRUE;
}

void CSurfaceEqpPumpUnitPage::BindControls()
{
    CWellDataDO_Mgr* c = Catalogue();
    if (!c)
        return;
    using namespace wellpage;
    const auto self = reinterpret_cast<intptr_t>(this);
    auto libraryCombo = [&](CDataObject* object, int id, CBoundControl::ChangeCallback callback) {
        CExCombo* combo = BindCombo(this, object, id);
        if (combo) {
            // A drop-down list can show only a text it contains, so the list starts with the
            // well's own value. OnSetActive replaces it with the library's entries.
            combo->SetListStrings({TextOf(object)});
            combo->SetCallback(callback, self);
        }
        return combo;
    };
    m_pMfg = libraryCombo(c->m_pdoMFG, IDC_MFG, &OnManufacturer);
    m_pClass = libraryCombo(c->m_pdoClass, IDC_CLASS, &OnClass);
    m_pApi = libraryCombo(c->m_pdoAPI, IDC_API, &OnApi);
    // This combo also accepts typed lengths, so it gets no library callback; SetStrokeChoices
    // supplies its list and limits.
    m_pStroke = BindCombo(this, c->m_pdoMeasuredStrokeLength, IDC_STROKE);
    if (m_pStroke)
        m_pStroke->SetListObject(c->m_pdoMeasuredStrokeLength);
    BindUnit(this, c->m_pdoMeasuredStrokeLength, IDC_STROKE_UNIT);

    // Both buttons of a pair share one data object and differ in the value they stand for:
    // rotation 1 or -1, torque option 0 or 1, motor type 0 or 1. The update methods compare the
    // object's text with these numbers, so the two places must agree.
    auto radio = [&](CDataObject* object, int id, int value, bool byDefault, CBoundControl::ChangeCallback callback) {
        if (auto* b = dynamic_cast<CExButton*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), object, id, this, 0))) {
            b->SetButtonValueInt(value, byDefault ? 1 : 0);
            if (callback)
                b->SetCallback(callback, self);
        }
    };
    radio(c->m_pdoRotation, IDC_CW, 1, true, nullptr);
    radio(c->m_pdoRotation, IDC_CCW, -1, false, nullptr);
    radio(c->m_pdoNetTorqueCalcOpt, IDC_OPTION_EFFECT, 0, true, &OnTorqueOption);
    radio(c->m_pdoNetTorqueCalcOpt, IDC_OPTION_MOMENT, 1, false, &OnTorqueOption);
    radio(c->m_pdoMotorType, IDC_ELECTRIC, 0, true, &OnMotorType);
    radio(c->m_pdoMotorType, IDC_GAS, 1, false, &OnMotorType);

    auto edit = [&](CDataObject* object, int id, int unit, CBoundControl::ChangeCallback callback = nullptr) {
        CExEdit* e = BindPlainEdit(this, object, id);
        if (e && callback)
            e->SetCallback(callback, self);
        if (unit)
            BindUnit(this, object, unit);
    };
    edit(c->m_pdoCounterBalAt90, IDC_CB_EFFECT, IDC_CB_EFFECT_UNIT);
    edit(c->m_pdoWeightOfCounterBalance, IDC_CW_WEIGHT, IDC_CW_WEIGHT_UNIT);
    edit(c->CBM, IDC_CBM, IDC_CBM_UNIT);
    // The rating and, further down, the phase both report to OnAmps, because the limit for the
    // full load amps is computed from the two.
    edit(c->m_pdoMotorRating, IDC_RATING, IDC_RATING_UNIT, &OnAmps);
    edit(c->m_pdoRunTime, IDC_RUN_TIME, IDC_RUN_TIME_UNIT);
    edit(c->m_pdoMotorComment, IDC_MOTOR_COMMENT, 0);
    edit(c->m_pdoFullLoadAmps, IDC_FULL_LOAD, 0);
    edit(c->m_pdoRatedRPM, IDC_RATED_RPM, 0);
    edit(c->m_pdoSynchronousRPM, IDC_SYNC_RPM, 0);
    edit(c->m_pdoVoltage, IDC_VOLTAGE, 0);
    // Static storage keeps these arrays valid after the method returns, even if a combo holds on
    // to the pointer.
    static constexpr int kHz[] = {50, 60};
    static constexpr int kPhases[] = {1, 3};
    if (CExCombo* hz = BindCombo(this, c->m_pdoHerz, IDC_HZ))
        hz->SetListInts(kHz, 2);
    if (CExCombo* phase = BindCombo(this, c->m_pdoPhase, IDC_PHASE)) {
        phase->SetListInts(kPhases, 2);
        phase->SetCallback(&OnAmps, self);
    }
    edit(c->m_pdoPowerCostConsumption, IDC_CONSUMPTION, 0);
    edit(c->m_pdoPowerCostDemand, IDC_DEMAND, IDC_DEMAND_UNIT);
    RefreshPage(this);
}

BOOL CSurfaceEqpPumpUnitPage::OnSetActive()
{
    const BOOL result = CWFBasePropertyPage::OnSetActive();
    UpdateMotorControls();
    UpdateTorqueOptionControls();
    // The page's own mark is tested first; otherwise activating it again while it still holds the
    // mark would report the library as in use by the page itself.
    if (CLibMgr* lib = CLibMgr::GetLibMgr(); lib && !m_bHoldsMark) {
        if (lib->IsInUse()) {
            // The page stays usable after this message. Without m_bHoldsMark, though, it neither
            // offers to add a unit nor files one in the library.
            AfxMessageBox(Fill(StringTable::Load(IDS_LIBRARY_IN_USE), {lib->GetInUseBy()}), MB_OK);
        } else {
            lib->SetInUse(true, kHolder);
            m_bHoldsMark = true;
        }
    }
    // A complete unit is checked first, since the check may rename the manufacturer, class or API,
    // and the lists must then be filled to suit the new names. An incomplete unit has nothing
    // worth keeping, so entries are selected for it.
    if (HasCompleteUnit()) {
        CheckUnitInLibrary();
        FillManufacturerCombo(false);
    } else {
        FillManufacturerCombo(true);
    }
    return result;
}

BOOL CSurfaceEqpPumpUnitPage::OnKillActive()
{
    const BOOL result = CWFBasePropertyPage::OnKillActive();
    // If the base class refuses to let the page go, the mark stays held. Leaving returns the mark
    // without saving, as the user may come back to this page.
    if (result)
        ReleaseLibrary(false);
    return result;
}

void CSurfaceEqpPumpUnitPage::ReleaseLibrary(bool save)
{
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (!lib)
        return;
    // The mark is cleared only if this page set it, so one held elsewhere is left alone. Repeated
    // calls do nothing here.
    if (m_bHoldsMark) {
        lib->SetInUse(false, "");
        m_bHoldsMark = false;
    }
    // The files are written once, when the page goes, and only with what the page filed.
    if (save && m_bLibraryChanged && !m_bReleased) {
        lib->SaveLibraries();
        m_bReleased = true;
    }
}

LRESULT CSurfaceEqpPumpUnitPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWFBasePropertyPage::WindowProc(message, wParam, lParam);
    // Runs after the base class has handled the message, and whether or not OnKillActive came
    // before; a mark already returned is skipped.
    if (message == WM_DESTROY)
        ReleaseLibrary(true);
    return result;
}

bool CSurfaceEqpPumpUnitPage::HasCompleteUnit() const
{
    const CWellDataDO_Mgr* c = Catalogue();
    // The three texts together form the library's key, so one empty text makes the unit
    // incomplete.
    return c && !TextOf(c->m_pdoMFG).empty() && !TextOf(c->m_pdoClass).empty() && !TextOf(c->m_pdoAPI).empty();
}

// Looks for the well's unit by name, then by the names that older ones map to, and finally
// compares dimensions. A unit that matches nothing is offered for the library if the page holds
// the mark.
bool CSurfaceEqpPumpUnitPage::CheckUnitInLibrary()
{
    CWellDataDO_Mgr* c = Catalogue();
    CLibMgr* lib = CLibMgr::GetLibMgr();
    CWellData* well = currentwell::Record();
    if (!c || !lib || !well)
        return true;
    CBeamPump& beam = well->GetBeamPump();
    std::string mfg = TextOf(c->m_pdoMFG);
    std::string cls = TextOf(c->m_pdoClass);
    const std::string api = TextOf(c->m_pdoAPI);
    bool found = lib->HasUnit(mfg, cls, api);
    if (!found) {
        std::string key, mappedClass;
        // The mapped names are stored in the well even if the library has no such unit with this
        // API. The local copies change too, so the comparison and the question below use the new
        // names.
        if (CLibMgr::MapOldManufacturer(mfg, cls, key, mappedClass)) {
            mfg = key;
            cls = mappedClass;
            found = lib->HasUnit(mfg, cls, api);
            beam.SetManufacturer(mfg);
            SyncGeometryKind(cls);
            Store(c->m_pdoClass, cls);
            currentwell::MarkChanged();
        }
    }
    bool matched = false;
    if (found) {
        // Step -1 tries the plain designation, and step 0 onwards appends one variant letter at a
        // time. Variants are expected without gaps: if the plain unit and the first variant exist
        // but the second does not, the search ends there.
        for (int i = -1; i < kVariantCount && !matched; ++i) {
            const std::string candidate = i < 0 ? api : api + kVariantLetters[i];
            const CUnit* unit = lib->FindUnit(mfg, cls, candidate);
            if (!unit)
                break;
            // Linkage dimensions and counterweights must both agree, since units can share a name
            // and differ in either.
            if (beam.MatchesLibraryUnit(*unit) && beam.MatchesCounterweights(*unit)) {
                matched = true;
                // True when a lettered variant matched: the well then takes over the longer
                // designation, so the next check finds the unit at once.
                if (beam.GetApiDesignation() != candidate) {
                    beam.SetApiDesignation(candidate);
                    currentwell::MarkChanged();
                }
            }
        }
    }
    if (!matched && m_bHoldsMark) {
        // Offered only while the library is this page's to change.
        const int answer = AfxMessageBox(Fill(kAddQuestion, {mfg, api, cls}), MB_YESNO | MB_ICONEXCLAMATION);
        // The unit is filed whatever the answer; Yes or No decides only its in-library flag.
        CUnit unit;
        beam.StoreToLibraryUnit(unit);
        unit.m_nLibraryFlag = 0;
        unit.SetInLibrary(answer == IDYES);
        lib->AddUnit(mfg, cls, api, unit);
        m_bLibraryChanged = true;
        // Rotation follows the kind of unit, -1 (CCW) for a Mark II and 1 (CW) otherwise, the same
        // rule ApplyLibraryUnit uses for a selected unit.
        beam.SetRotation(beam.IsMarkII() ? -1 : 1);
        wellpage::RefreshObject(c->m_pdoRotation);
    }
    // The steps above write partly to the well's record directly, past the data objects, so the
    // bound controls have to be refreshed.
    wellpage::RefreshObject(c->m_pdoMFG);
    wellpage::RefreshObject(c->m_pdoClass);
    wellpage::RefreshObject(c->m_pdoAPI);
    return true;
}

void CSurfaceEqpPumpUnitPage::SelectFirstEntry(const std::vector<std::string>& list, CDataObject* object)
{
    // Takes the smallest entry in plain text order, which need not be the first one displayed: of
    // "C-228" and "C-1824" it picks "C-1824", because '1' sorts before '2'. An empty list stores
    // an empty text.
    const auto first = std::min_element(list.begin(), list.end());
    Store(object, first == list.end() ? std::string() : *first);
}

void CSurfaceEqpPumpUnitPage::FillManufacturerCombo(bool select)
{
    CWellDataDO_Mgr* c = Catalogue();
    if (!c)
        return;
    // The two lists run in parallel: entry i of names is shown and entry i of values is stored.
    // Anything added to one must be added to the other at the same place.
    std::vector<std::string> names = {kNone};
    std::vector<std::string> values = {""};
    if (const CLibMgr* lib = CLibMgr::GetLibMgr()) {
        CStringArray list;
        lib->GetManufacturers(list);
        for (const std::string& name : Strings(list)) {
            names.push_back(name);
            values.push_back(name);
        }
    }
    if (m_pMfg) {
        m_pMfg->SetListStrings(names);
        m_pMfg->SetValueListStrings(values);
    }
    // The selection works on the stored values, not the shown names, so the display text kNone
    // cannot end up as a manufacturer.
    if (select)
        SelectFirstEntry(values, c->m_pdoMFG);
    FillClassCombo(select);
}

void CSurfaceEqpPumpUnitPage::FillClassCombo(bool select)
{
    CWellDataDO_Mgr* c = Catalogue();
    if (!c)
        return;
    std::vector<std::string> classes;
    const CLibMgr* lib = CLibMgr::GetLibMgr();
    const std::string mfg = TextOf(c->m_pdoMFG);
    if (!mfg.empty() && lib) {
        CStringArray list;
        lib->GetClasses(mfg, list);
        classes = Strings(list);
    } else {
        // Without a manufacturer or a library no class can be valid, so the old one is removed;
        // the empty list then disables the combo.
        Store(c->m_pdoClass, "");
    }
    if (m_pClass) {
        m_pClass->SetListStrings(classes);
        m_pClass->EnableWindow(classes.empty() ? FALSE : TRUE);
    }
    if (select)
        SelectFirstEntry(classes, c->m_pdoClass);
    // Comes before the API step, so that on this path the well's geometry kind already follows the
    // class when ApplyLibraryUnit compares or loads dimensions.
    SyncGeometryKind(TextOf(c->m_pdoClass));
    FillApiCombo(select);
}

void CSurfaceEqpPumpUnitPage::FillApiCombo(bool select)
{
    CWellDataDO_Mgr* c = Catalogue();
    if (!c)
        return;
    std::vector<std::string> apis;
    const CLibMgr* lib = CLibMgr::GetLibMgr();
    const std::string mfg = TextOf(c->m_pdoMFG);
    if (!mfg.empty() && lib) {
        CStringArray list;
        // Reads the class from its data object, so the class must be settled before this method is
        // called.
        lib->GetSortedApis(mfg, TextOf(c->m_pdoClass), list);
        apis = Strings(list);
    } else {
        Store(c->m_pdoAPI, "");
    }
    if (m_pApi) {
        m_pApi->SetListStrings(apis);
        m_pApi->EnableWindow(apis.empty() ? FALSE : TRUE);
    }
    if (select)
        SelectFirstEntry(apis, c->m_pdoAPI);
    // Needed even without a selection, because this call also sets the stroke list and its limits
    // for the unit already in the well.
    ApplyLibraryUnit(select);
}

void CSurfaceEqpPumpUnitPage::SetStrokeChoices(const std::vector<double>& strokes, double minimum, double maximum)
{
    CWellDataDO_Mgr* c = Catalogue();
    if (m_pStroke)
        m_pStroke->SetListDoubles(strokes.data(), static_cast<int>(strokes.size()));
    // The catalogue is used without a null test; ApplyLibraryUnit, which calls this, has already
    // returned if there is none.
    c->m_pdoMeasuredStrokeLength->SetRange(minimum, maximum, CValidationInfo::kLimitError);
}

void CSurfaceEqpPumpUnitPage::ApplyLibraryUnit(bool select)
{
    CWellDataDO_Mgr* c = Catalogue();
    CWellData* well = currentwell::Record();
    CLibMgr* lib = CLibMgr::GetLibMgr();
    if (!c || !well)
        return;
    CBeamPump& beam = well->GetBeamPump();
    // Offers one standard stroke. A stroke length the well already has is kept, and only a missing
    // one is filled in.
    auto defaults = [&] {
        SetStrokeChoices({kStrokeDefault}, kStrokeMin, kStrokeMax);
        if (beam.GetStrokeLength() == kMissingValue)
            beam.SetStrokeLength(kStrokeDefault);
    };
    if (HasCompleteUnit() && lib) {
        // This makes the unit the library's current one. StoreCurrentUnit below takes no arguments
        // and relies on that, so no other unit may be loaded in between.
        lib->LoadCurrentUnit(TextOf(c->m_pdoMFG), TextOf(c->m_pdoClass), TextOf(c->m_pdoAPI));
        const CUnit& unit = lib->GetCurrentUnit();
        std::vector<double> strokes;
        for (int i = 0; i < unit.GetCrankHoleCount(); ++i)
            strokes.push_back(unit.GetStrokeLength(i));
        const bool isMarkII = CBeamPump::GeometryKindFromName(TextOf(c->m_pdoClass)) == CBeamPump::kMarkII;
        if (strokes.empty()) {
            // A unit without crank holes has no strokes to offer: the plain defaults.
            defaults();
        } else {
            const auto [lo, hi] = std::minmax_element(strokes.begin(), strokes.end());
            // Typed strokes may lie a tenth of the span outside the list: 64, 74 and 86 have a
            // span of 22 and allow 61.8 to 88.2. With a single stroke, or practically equal ones,
            // the span would be about zero, so the longest stroke stands in: 86 alone allows 77.4
            // to 94.6.
            const double span = *hi - *lo > 0.0004 ? *hi - *lo : *hi;
            SetStrokeChoices(strokes, *lo - 0.1 * span, *hi + 0.1 * span);
        }
        // The library's geometry, unless the library holds other dimensions under the well's
        // keys: the well's own unit then stays as it is.
        const bool matches = beam.MatchesLibraryUnit(unit) && beam.MatchesCounterweights(unit);
        // Loading overwrites the well's geometry, so it needs one of three grounds: the user chose
        // the unit, the dimensions agree anyway, or the well's own geometry fails its check.
        if (select || matches || !beam.CheckGeometry())
            beam.LoadFromLibraryUnit(unit);
        if (select) {
            // The first crank hole's stroke becomes the well's stroke, in the library's order and
            // not by length.
            if (!strokes.empty())
                beam.SetStrokeLength(strokes.front());
            beam.SetRotation(isMarkII ? -1 : 1);
            currentwell::MarkChanged();
        }
        if (m_bHoldsMark) {
            lib->StoreCurrentUnit();
            // This flag is what makes ReleaseLibrary write the files later.
            m_bLibraryChanged = true;
        }
    } else {
        // The reset comes first, so that a stroke length it leaves missing still receives the
        // default.
        beam.ResetGeometry();
        defaults();
    }
    for (CDataObject* object : {c->m_pdoMFG, c->m_pdoClass, c->m_pdoAPI, c->m_pdoMeasuredStrokeLength, c->m_pdoRotation})
        wellpage::RefreshObject(object);
    // Comes last because the refresh of the rotation object may set the same radio buttons.
    UpdateRotation();
}

void CSurfaceEqpPumpUnitPage::UpdateRotation()
{
    const CWellDataDO_Mgr* c = Catalogue();
    auto* cw = dynamic_cast<CButton*>(GetDlgItem(IDC_CW));
    auto* ccw = dynamic_cast<CButton*>(GetDlgItem(IDC_CCW));
    if (!c || !cw || !ccw)
        return;
    // Only the buttons change here; the stored rotation is left to the callers. For other classes
    // CW is enabled again and the check marks stay as they are.
    if (TextOf(c->m_pdoClass) == "Mark II") {
        cw->EnableWindow(FALSE);
        cw->SetCheck(BST_UNCHECKED);
        ccw->SetCheck(BST_CHECKED);
    } else {
        cw->EnableWindow(TRUE);
    }
}

void CSurfaceEqpPumpUnitPage::UpdateTorqueOptionControls()
{
    const CWellDataDO_Mgr* c = Catalogue();
    // "1" is the value bound to the moment button. With no catalogue this is false, which leaves
    // the effect fields enabled.
    const bool moment = c && text::EqualsNoCase(TextOf(c->m_pdoNetTorqueCalcOpt), "1");
    for (int id : {IDC_CBM, IDC_CBM_UNIT, IDC_COUNTER_WEIGHTS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(moment ? TRUE : FALSE);
    for (int id : {IDC_CB_EFFECT, IDC_CB_EFFECT_UNIT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(moment ? FALSE : TRUE);
}

void CSurfaceEqpPumpUnitPage::UpdateMotorControls()
{
    const CWellDataDO_Mgr* c = Catalogue();
    const bool electric = c && text::EqualsNoCase(TextOf(c->m_pdoMotorType), "0");
    for (int id : kElectricControls)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(electric ? TRUE : FALSE);
    // The limit applies to electric motors only, so it is worked out again when the type changes.
    UpdateAmpsRange();
}

void CSurfaceEqpPumpUnitPage::UpdateAmpsRange()
{
    const CWellDataDO_Mgr* c = Catalogue();
    const CWellData* well = currentwell::Record();
    if (!c || !well || !text::EqualsNoCase(TextOf(c->m_pdoMotorType), "0"))
        return;
    // A missing rating counts as 400. The factor is 12 for single phase and 2 otherwise, a missing
    // phase included: a rating of 50 allows 600 amps on one phase and 100 on three, and no rating
    // on three phases allows 800.
    double limit = well->m_pdoMotorRating != kMissingValue ? well->m_pdoMotorRating : 400.0;
    limit *= well->m_pdoPhase == 1 ? 12 : 2;
    c->m_pdoFullLoadAmps->SetRange(0.5, limit, CValidationInfo::kLimitError);
}

int CSurfaceEqpPumpUnitPage::OnManufacturer(intptr_t page, int)
{
    // A new manufacturer makes the old class and API meaningless, so the whole chain below selects
    // afresh. OnClass and OnApi enter the same chain further down and leave the levels above
    // untouched.
    Page(page)->FillClassCombo(true);
    return 1;
}

int CSurfaceEqpPumpUnitPage::OnClass(intptr_t page, int)
{
    Page(page)->FillApiCombo(true);
    return 1;
}

int CSurfaceEqpPumpUnitPage::OnApi(intptr_t page, int)
{
    Page(page)->ApplyLibraryUnit(true);
    return 1;
}

int CSurfaceEqpPumpUnitPage::OnMotorType(intptr_t page, int)
{
    Page(page)->UpdateMotorControls();
    return 1;
}

int CSurfaceEqpPumpUnitPage::OnTorqueOption(intptr_t page, int)
{
    Page(page)->UpdateTorqueOptionControls();
    return 1;
}

int CSurfaceEqpPumpUnitPage::OnAmps(intptr_t page, int)
{
    Page(page)->UpdateAmpsRange();
    return 1;
}

BOOL CSurfaceEqpPumpUnitPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_COUNTER_WEIGHTS && HIWORD(wParam) == BN_CLICKED) {
        CCounterWeightDlg dlg(this);
        dlg.DoModal();
        // Both values are refreshed however the dialog was closed, since its result is not looked
        // at. The catalogue is fetched after the dialog and tested before use.
        if (CWellDataDO_Mgr* c = Catalogue()) {
            wellpage::RefreshObject(c->m_pdoWeightOfCounterBalance);
            wellpage::RefreshObject(c->CBM);
        }
        return TRUE;
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}
