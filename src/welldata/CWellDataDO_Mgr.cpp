/*
 * Keeps a catalogue of data objects driven by entry tables: the objects are created once and then
 * pointed at the fields of whichever well record is bound. Construction registers the unit
 * categories, creates the objects page by page and binds them to no record; BindWellData later
 * repeats only the binding and rebuilds the export list. The unit side works on the shared units
 * manager: LoadSettings picks a preset by name, the preset or the user file sets the unit of each
 * category it names, and a broadcast then refreshes the controls. The text in m_strUnitType
 * records which choice was made and is what SaveSettings writes.
 */
#include "welldata/CWellDataDO_Mgr.h"

#include "welldata/WellDataPrintState.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitsManager.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/UserUnitsFile.h"
#include "welldata/WellDataEntries.h"

#include <fstream>
#include <vector>

namespace {

// Set by CreateWellDataDO_Mgr and cleared by DeleteWellDataDO_Mgr. Deleting the manager in another
// way would leave this pointer dangling, because the destructor does not touch it.
CWellDataDO_Mgr* g_pWellDataDO_Mgr = nullptr;

constexpr const char* kNoUserUnitsFile =
    "Unable to locate an existing User Defined Units file.\n"
    "Will use the current units setting to create a User\n"
    "Defined Units file.  To save the current units settings\n"
    "to the User Defined Units file at any time select the\n"
    "Data Units item from the Tools menu and press the\n"
    "Save button.";
constexpr const char* kNoUserUnitsAtStart = "Cannot find User Defined Units file.\nSetting the units to US";
constexpr const char* kDamagedUserUnits =
    "The User Defined Units file\n%s\nis damaged (%s).\nThe units were not changed.";

// One category to register: its starting unit, the units it may be shown in, and one number format
// that is applied to each of those units.
struct WellUnitCategory {
    const char* name;
    const char* current;
    std::vector<std::string> allowed;
    const char* format;
};

// These lists must stay above kWellUnitCategories. Objects in one source file are initialised in
// the order they are defined, and the table copies the lists while it is being built.
const std::vector<std::string> kLengthUnits = {"FT", "M"};
const std::vector<std::string> kDiameterUnits = {"IN", "MM", "CM"};
const std::vector<std::string> kGaugeAbsoluteUnits = {"PAG", "PSIG", "MPAA", "BARG", "KPAA",
                                                      "MPAG", "KPAG", "PAA", "PSIA", "BARA"};

// The names are lookup keys that kPresets repeats, so a spelling such as SHORT_LENTGH has to stay
// the same in both tables. A unit that a preset gives to one of these categories should also be in
// its allowed list.
const WellUnitCategory kWellUnitCategories[] = {
    {"WELL_DEPTH", "FT", kLengthUnits, "%.2f"},
    {"DELIQ_GAS_RATE", "MCF_D", {"MCF_D", "M3_D", "STB_D", "SCF_D", "BBL_D"}, "%.1f"},
    {"DIAMETER", "IN", kDiameterUnits, "%.3f"},
    {"DELIQ_DIAMETER", "IN", kDiameterUnits, "%.03f"},
    {"LONG_LENGTH", "FT", kLengthUnits, "%.2f"},
    {"SHORT_LENTGH", "IN", {"IN", "CM", "M"}, "%.3f"},
    {"LONG_LENGTH_V2", "FT", kLengthUnits, "%.3f"},
    {"PLIFT_LONG_LENGTH", "FT", kLengthUnits, "%.1f"},
    {"LIQ_COL_HEIGHT", "FT", kLengthUnits, "%.0f"},
    {"PRESSURE", "PSI", {"PSI", "PA", "KPA", "BAR"}, "%.1f"},
    {"PRESSURE_G_A", "PSIG", kGaugeAbsoluteUnits, "%.1f"},
    {"UNITCAT_PRESSURE_DRAV", "PSIA", kGaugeAbsoluteUnits, "%.1f"},
};

// The unit one category takes under each of the two fixed presets.
struct PresetRow {
    const char* category;
    const char* us;
    const char* si;
};

// A category without a row here keeps its present unit when a preset is applied, even one that
// came from the user units file. For the twelve categories registered above, the US column equals
// their starting unit, so choosing US restores the registered state. Similar categories can differ
// in SI: DIAMETER goes to CM but DELIQ_DIAMETER to MM.
const PresetRow kPresets[] = {
    {"WELL_DEPTH", "FT", "M"},
    {"DIAMETER", "IN", "CM"},
    {"LONG_LENGTH", "FT", "M"},
    {"SHORT_LENTGH", "IN", "CM"},
    {"LONG_LENGTH_V2", "FT", "M"},
    {"LIQ_COL_HEIGHT", "FT", "M"},
    {"PLIFT_LONG_LENGTH", "FT", "M"},
    {"DELIQ_GAS_RATE", "MCF_D", "M3_D"},
    {"DELIQ_DIAMETER", "IN", "MM"},
    {"FT", "FT", "M"},
    {"IN", "IN", "CM"},
    {"PSI", "PSI", "KPA"},
    {"PSI_HR", "PSI_HR", "KPA_HR"},
    {"PSIG", "PSIG", "KPAG"},
    {"PSIA", "PSIA", "KPAA"},
    {"BBL_D", "BBL_D", "M3_D"},
    {"MCF_D", "MCF_D", "M3_D"},
    {"CENT_BBL", "CENT_BBL", "DOLLAR_M3"},
    {"KLBF", "KLBF", "KN"},
    {"LBF", "LBF", "N"},
    {"LB", "LB", "KG"},
    {"KLB", "KLB", "KG"},
    {"KINLB", "KINLB", "KNM"},
    {"INLB", "INLB", "NM"},
    {"HP", "HP", "KW"},
    {"F", "F", "C"},
    {"DEGAPI", "DEGAPI", "G_CM3"},
    {"LIQUID_FVF_RB_STB", "LIQUID_FVF_RB_STB", "LIQUID_FVF_M3_M3"},
    {"GAS_FVF_RB_MCF", "GAS_FVF_RB_MCF", "GAS_FVF_M3_M3"},
    {"CP", "CP", "PAS"},
    {"ACRE", "ACRE", "M2"},
    {"ONE_PSI", "ONE_PSI_E6", "ONE_KPA"},
    {"PRESSURE", "PSI", "KPA"},
    {"PRESSURE_G_A", "PSIG", "KPAG"},
    {"UNITCAT_PRESSURE_DRAV", "PSIA", "KPAA"},
    {"FT_S", "FT_S", "M_S"},
};

// Gives the reason that fills the brackets of kDamagedUserUnits. The switch has no default, so a
// compiler can warn when a new parse result lacks a text.
const char* DescribeDamage(userunits::ParseResult result)
{
    using userunits::ParseResult;
    switch (result) {
    case ParseResult::kEmpty: return "it holds no units";
    case ParseResult::kOddTokens: return "a unit is missing; the file was cut short";
    case ParseResult::kTokenTooLong: return "a name is too long";
    case ParseResult::kControlCharacter: return "it is not a text file";
    case ParseResult::kUnknownUnit: return "it names a unit that does not exist";
    case ParseResult::kWrongFamily: return "it gives a category a unit of another kind";
    case ParseResult::kOk: break;
    }
    return "";
}

bool CanOpenForReading(const std::string& path)
{
    // On some platforms a stream opens a folder without an error, so folders are ruled out first.
    if (files::IsFolder(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

void RefreshAllControls()
{
    // Sent, not posted: every control shows the new units before the preset returns.
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

// The record's cell that an entry binds, or none (own storage).
void* FieldAddress(CWellData& wellData, const WellDataEntry& entry)
{
    // The address is returned without its type, so the cell found for a key must be of the type
    // that the entry's TypeCode() tells Bind. Lookup goes from the record's field table to the
    // keys handled by hand, then to the rod string and last to the beam pump; the first match
    // wins.
    const std::string key = entry.key;
    if (const CWellData::Field* field = CWellData::FindField(key)) {
        // The table holds pointers to members, not addresses, so the same field description serves
        // any record once it is applied to wellData.
        switch (field->kind) {
        case CWellData::FieldKind::Double: return &(wellData.*field->pDouble);
        case CWellData::FieldKind::Int: return &(wellData.*field->pInt);
        case CWellData::FieldKind::Text: return &(wellData.*field->pText);
        default: return nullptr;
        }
    }
    if (key == "m_pdoPumpDepthTVD")
        return &wellData.m_pdoPumpDepthTVD;
    if (key == "m_pdoDatumDepthTVD")
        return &wellData.m_pdoDatumDepthTVD;
    if (key == "m_pdoCrankNo1") {
        // A configuration read from a damaged file may hold no crank: the entry then keeps
        // storage of its own rather than pointing nowhere.
        CCrankEntry* crank = wellData.GetCounterweights().GetCrank(0);
        return crank ? &crank->m_strName : nullptr;
    }
    if (void* p = wellData.GetRodString().GetCatalogueField(key))
        return p;
    return wellData.GetBeamPump().GetCatalogueField(key);
}

} // namespace

// The order matters: CreatePage names unit categories that should already be registered, and
// binding works through the member pointers that creation fills in. Binding to no record gives the
// objects storage of their own, so they can be used before a well is loaded.
CWellDataDO_Mgr::CWellDataDO_Mgr() : m_strWorkspaceFolder(files::WorkspaceFolder())
{
    RegisterUnitCategories();
    CreateDataObjects();
    BindWellData(nullptr);
}

// Only the group is deleted, since the root belongs to the data-object tree. The entries of
// m_arrBoundObjects are borrowed and are not deleted through the list.
CWellDataDO_Mgr::~CWellDataDO_Mgr()
{
    delete m_pGroup;
    m_pGroup = nullptr;
}

// Repeated calls return the same manager. There is no lock around the test and the creation, which
// relies on use from the user-interface thread alone.
CWellDataDO_Mgr* CWellDataDO_Mgr::CreateWellDataDO_Mgr()
{
    if (!g_pWellDataDO_Mgr)
        g_pWellDataDO_Mgr = new CWellDataDO_Mgr;
    return g_pWellDataDO_Mgr;
}

// Can be called with no manager or twice in a row, as deleting null does nothing. Clearing the
// pointer lets a later CreateWellDataDO_Mgr build a new one.
void CWellDataDO_Mgr::DeleteWellDataDO_Mgr()
{
    delete g_pWellDataDO_Mgr;
    g_pWellDataDO_Mgr = nullptr;
}

CWellDataDO_Mgr* CWellDataDO_Mgr::GetWellDataDO_Mgr()
{
    return g_pWellDataDO_Mgr;
}

// Without a units manager nothing is registered and construction goes on.
void CWellDataDO_Mgr::RegisterUnitCategories()
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    if (!units)
        return;
    for (const WellUnitCategory& row : kWellUnitCategories) {
        units->SetCategoryUnit(row.name, row.current);
        units->SetCategoryUnits(row.name, row.allowed);
        // Formats are stored per category and unit, so the row's format is repeated for each:
        // WELL_DEPTH gets "%.2f" for both FT and M. SetPressureFormat later replaces just the PSI
        // entry of PRESSURE.
        for (const std::string& key : row.allowed)
            units->SetCategoryFormat(row.name, key, row.format);
    }
}

void CWellDataDO_Mgr::CreateDataObjects()
{
    m_pRoot = CDataManager::GetRoot();
    // The group has to exist before the pages, because CreatePage puts each new object into it.
    m_pGroup = CDataManager::CreateGroup(m_pRoot, kGroupName, kGroupCaption);
    CreateGeneralObjects();
    CreateWellboreObjects();
    CreateConditionsObjects();
    CreateSurfaceObjects();
    CreateReservoirObjects();
    CreateSubsurfaceObjects();
    CreateElectricObjects();
}

void CWellDataDO_Mgr::CreateGeneralObjects() { CreatePage(static_cast<int>(WellDataPage::kGeneral)); }
void CWellDataDO_Mgr::CreateWellboreObjects() { CreatePage(static_cast<int>(WellDataPage::kWellbore)); }
void CWellDataDO_Mgr::CreateConditionsObjects() { CreatePage(static_cast<int>(WellDataPage::kConditions)); }
void CWellDataDO_Mgr::CreateSurfaceObjects() { CreatePage(static_cast<int>(WellDataPage::kSurface)); }
void CWellDataDO_Mgr::CreateReservoirObjects() { CreatePage(static_cast<int>(WellDataPage::kReservoir)); }
void CWellDataDO_Mgr::CreateSubsurfaceObjects() { CreatePage(static_cast<int>(WellDataPage::kSubsurface)); }
void CWellDataDO_Mgr::CreateElectricObjects() { CreatePage(static_cast<int>(WellDataPage::kElectric)); }

// Creates the objects of one page from its entry table. `page` is a WellDataPage value passed as
// an int, because the class header does not declare that enumeration.
void CWellDataDO_Mgr::CreatePage(int page)
{
    for (const WellDataEntry& entry : GetWellDataEntries(static_cast<WellDataPage>(page))) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, entry.key, entry.caption);
        // The entry holds a pointer to a member, so this line fills the manager's named field,
        // such as WELLID. A failed creation is stored as null, which the binding loops skip.
        this->*entry.member = object;
        if (!object)
            continue;
        if (entry.hasRange)
            object->SetRange(entry.minimum, entry.maximum, entry.flags);
        if (entry.unit)
            object->SetUnit(entry.unit, entry.category);
        if (entry.format)
            object->SetFormatInfo(new CFormatInfo(entry.format));
    }
}

// The objects receive raw addresses inside the record, and the list receives gas objects that
// belong to it. That is why another record, or none, must be bound before this one is destroyed.
void CWellDataDO_Mgr::BindWellData(CWellData* wellData)
{
    // The page binders only append, so without this each new record would add the same objects,
    // and so the same export columns, again. The order of the calls below is the order of the
    // list.
    m_arrBoundObjects.RemoveAll();
    BindGeneral(wellData);
    BindWellbore(wellData);
    BindConditions(wellData);
    BindSurface(wellData);
    BindReservoir(wellData);
    BindSubsurface(wellData);
    BindElectric(wellData);
}

void CWellDataDO_Mgr::BindGeneral(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kGeneral), wellData); }
void CWellDataDO_Mgr::BindWellbore(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kWellbore), wellData); }
void CWellDataDO_Mgr::BindSurface(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kSurface), wellData); }
void CWellDataDO_Mgr::BindReservoir(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kReservoir), wellData); }
void CWellDataDO_Mgr::BindSubsurface(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kSubsurface), wellData); }
void CWellDataDO_Mgr::BindElectric(CWellData* wellData) { BindPage(static_cast<int>(WellDataPage::kElectric), wellData); }

// Does the work of BindPage for the conditions page and also inserts the record's gas objects in
// the middle of the list. A change to the binding step in one of the two methods is needed in the
// other as well.
void CWellDataDO_Mgr::BindConditions(CWellData* wellData)
{
    // The record's own gas objects follow "Method Selection" in the export's columns.
    for (const WellDataEntry& entry : GetWellDataEntries(WellDataPage::kConditions)) {
        CDataObject* object = this->*entry.member;
        if (!object)
            continue;
        object->Bind(entry.TypeCode(), wellData ? FieldAddress(*wellData, entry) : nullptr, entry.Cells(), 1);
        if (entry.listed)
            AddBoundObject(object);
        // Tested by object, after the entry itself was listed, so the gas columns come directly
        // behind it. They exist only with a record, which makes the list longer by kComponentCount
        // + 3 objects at most than it is when nothing is bound.
        if (object == m_pdoUserEnteredSG && wellData) {
            const CGasComposition& gas = wellData->GetGasComposition();
            for (int c = 0; c < CGasComposition::kComponentCount; ++c)
                AddBoundObject(gas.GetDataObject(static_cast<CGasComposition::Component>(c)));
            const CGasImpurities& impurities = wellData->GetGasImpurities();
            AddBoundObject(impurities.GetCO2Object());
            AddBoundObject(impurities.GetH2SObject());
            AddBoundObject(impurities.GetN2Object());
        }
    }
}

void CWellDataDO_Mgr::BindPage(int page, CWellData* wellData)
{
    for (const WellDataEntry& entry : GetWellDataEntries(static_cast<WellDataPage>(page))) {
        CDataObject* object = this->*entry.member;
        if (!object)
            continue;
        // A null address means own storage. That happens with no record, but also with one when
        // FieldAddress finds no cell for the key, for example when the first crank is absent.
        object->Bind(entry.TypeCode(), wellData ? FieldAddress(*wellData, entry) : nullptr, entry.Cells(), 1);
        if (entry.listed)
            AddBoundObject(object);
    }
}

// Does not look for duplicates: an object added twice is listed twice. The null test lets
// BindConditions pass on the record's gas objects unchecked.
bool CWellDataDO_Mgr::AddBoundObject(CDataObject* object)
{
    if (!object)
        return false;
    m_arrBoundObjects.Add(object);
    return true;
}

void CWellDataDO_Mgr::LoadSettings()
{
    LoadSettings(CProfileFile(CProfileFile::DefaultPath()));
}

// Applies the preset named in the profile; a profile without the value counts as US. The
// comparison is exact, so a name in other letter case is treated as unknown text and leaves both
// the units and m_strUnitType as they were.
void CWellDataDO_Mgr::LoadSettings(const CProfileFile& profile)
{
    const std::string type = profile.GetProfileString(kSection, kUnitTypeKey, kUnitsUS);
    if (type == kUnitsUS) {
        SetUnitsUS();
    } else if (type == kUnitsSI) {
        SetUnitsSI();
    } else if (type == kUnitsUser) {
        // The file is tested here because SetUnitsUser would answer a missing one by creating it
        // from the current units. At start the choice falls back to US instead, and as SetUnitsUS
        // also changes m_strUnitType, the next SaveSettings stores UNITS_US.
        if (CanOpenForReading(GetUserUnitsPath())) {
            SetUnitsUser();
        } else {
            AfxMessageBox(kNoUserUnitsAtStart, MB_OK);
            SetUnitsUS();
        }
    }
    // Any other text: the registered units stay.
}

bool CWellDataDO_Mgr::SaveSettings()
{
    CProfileFile profile(CProfileFile::DefaultPath());
    return SaveSettings(profile);
}

// Stores only the name of the choice. The units behind UNITS_USER are kept by SaveUserUnits in
// their own file, so saving one does not save the other.
bool CWellDataDO_Mgr::SaveSettings(CProfileFile& profile)
{
    return profile.WriteProfileString(kSection, kUnitTypeKey, m_strUnitType);
}

// The format lives in the shared units manager and stays until the next call, whichever record is
// bound by then. A change of 0.05 selects "%.3f"; 0.1 itself or 2.34 selects "%.1f".
void CWellDataDO_Mgr::SetPressureFormat(CWellData* wellData)
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    if (!wellData || !units)
        return;
    // The missing mark is a large negative number, so a missing change counts as small.
    const char* format = wellData->m_pdoDeltaPressure < 0.1 ? "%.3f" : "%.1f";
    units->SetCategoryFormat("PRESSURE", "PSI", format);
}

// Changes units only, leaving number formats alone. The controls are refreshed after the whole
// table has been applied, so none of them redraws with a mixture of old and new units.
void CWellDataDO_Mgr::ApplyPreset(bool si)
{
    if (CUnitsManager* units = CUnitsManager::GetUnitsManager())
        for (const PresetRow& row : kPresets)
            units->SetCategoryUnit(row.category, si ? row.si : row.us);
    RefreshAllControls();
}

void CWellDataDO_Mgr::SetUnitsUS()
{
    // Set before ApplyPreset, whose broadcast reaches the controls at once: a control that asks
    // for the unit type while updating gets the new name. SetUnitsSI keeps the same order.
    m_strUnitType = kUnitsUS;
    ApplyPreset(false);
}

void CWellDataDO_Mgr::SetUnitsSI()
{
    m_strUnitType = kUnitsSI;
    ApplyPreset(true);
}

// Switches to the units in the user file, first creating that file from the current units when it
// cannot be opened. The type becomes UNITS_USER whatever the result, so after a failed read the
// earlier units, SI for instance, remain in force under that name.
CWellDataDO_Mgr::UserUnitsResult CWellDataDO_Mgr::SetUnitsUser()
{
    m_strUnitType = kUnitsUser;
    if (!CanOpenForReading(GetUserUnitsPath())) {
        AfxMessageBox(kNoUserUnitsFile, MB_OK);
        (void)SaveUserUnits();  // a file that could not be written is reported by the read below
    }
    const UserUnitsResult result = ReadUserUnits();
    RefreshAllControls();
    return result;
}

// Reads, checks and applies in separate steps, so that units change only after the whole text has
// parsed. An unreadable file or a missing units manager is reported by the return value alone,
// while a damaged file also brings up a message.
CWellDataDO_Mgr::UserUnitsResult CWellDataDO_Mgr::ReadUserUnits()
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    const std::string path = GetUserUnitsPath();
    std::string text;
    if (!units || files::IsFolder(path) || !files::ReadFile(path, text))
        return kUserUnitsNotRead;
    std::vector<userunits::Line> lines;
    const userunits::ParseResult parsed = userunits::Parse(text, *units, lines);
    if (parsed != userunits::ParseResult::kOk) {
        // Nothing of a damaged file is applied, so no category loses its unit to it.
        AfxMessageBox(text::Format(kDamagedUserUnits, path.c_str(), DescribeDamage(parsed)), MB_OK | MB_ICONEXCLAMATION);
        return kUserUnitsDamaged;
    }
    for (const userunits::Line& line : lines)
        units->SetCategoryUnit(line.category, line.unit);
    return kUserUnitsApplied;
}

// Saves the units in force now, whichever preset they came from, and leaves m_strUnitType alone.
// False also covers the case of no units manager, where nothing is written.
bool CWellDataDO_Mgr::SaveUserUnits()
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    if (!units)
        return false;
    // Written beside the file and renamed over it: a failed or interrupted save leaves the
    // old file whole.
    return files::WriteFileAtomic(GetUserUnitsPath(), userunits::Format(*units));
}

// Only changes where the next read or save looks. Units already applied from the former folder's
// file stay until SetUnitsUser or LoadSettings runs again.
void CWellDataDO_Mgr::SetWorkspaceFolder(const std::string& folder)
{
    m_strWorkspaceFolder = path::WithSeparator(folder);
}

// Put together at each call and not stored, so it follows SetWorkspaceFolder at once.
std::string CWellDataDO_Mgr::GetUserUnitsPath() const
{
    return path::Join(m_strWorkspaceFolder, kUserUnitsFileName);
}

int CWellDataDO_Mgr::PrintPageHeader(CDC* dc, CPrintInfo* info)
{
    return PrintWellDataPageHeader(dc, info);
}
