/*
 * Merges two library files into one working map, lets callers query and edit it, and splits it
 * again on save. m_nLibraryFlag carries each unit's origin through the merge: 0 goes to the user
 * file, 1 to the system file. m_systemMap and m_userMap are only stops on the way between file and
 * working map and are emptied after each load or save. Edits go through a separate current unit,
 * which reaches the working map when it is stored. The folder source and LoadSettings come before
 * LoadLibraries, because the file paths depend on them.
 */
#include "library/CLibMgr.h"

#include "framework/CLogFile.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cctype>
#include <cstdio>

namespace {

// Owned here; CreateLibMgr and DeleteLibMgr are the functions that set it.
CLibMgr* g_pLibMgr = nullptr;

constexpr size_t kArchiveBuffer = 4096;

// This text and the two after it take the path through a single %s, the one argument their callers
// pass.
constexpr const char* kDamagedLibrary =
    "ERROR:\n\nThe pumping-unit library\n%s\ncould not be read: the file is damaged or is not a "
    "library.\n\nIt was left on disk as it is and will not be written over.";
constexpr const char* kWriteFailed =
    "ERROR:\n\nThe pumping-unit library\n%s\ncould not be written.\n\nThe file on disk was left as it was.";
constexpr const char* kDamagedNotSaved =
    "ERROR:\n\nThe pumping-unit library\n%s\ncould not be read when it was loaded, so it is kept as it "
    "is.\nThe changes to its units were not saved.";

// On some systems fopen opens a folder for reading without an error, so the folder test is needed
// as well.
bool CanOpenForReading(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return !files::IsFolder(path);
}

CStringArray ClassList()
{
    CStringArray list;
    for (const char* name : {CUnit::kClassConventional, CUnit::kClassMarkII, CUnit::kClassReverseMark,
                             CUnit::kClassRotaFlex, CUnit::kClassLowProfile, CUnit::kClassBeamBalance,
                             CUnit::kClassAirBalance})
        list.Add(name);
    return list;
}

}  // namespace

// The current unit exists from the start, so the accessors can dereference it without a test. The
// database path stays empty until LoadSettings or SetDatabasePath fills it.
CLibMgr::CLibMgr() : m_pCurrentUnit(std::make_unique<CUnit>()), m_strProfilePath(CProfileFile::DefaultPath())
{
    FillClassNames();
}

CLibMgr::~CLibMgr() = default;

// A second call returns the existing manager with its library, not a new one.
CLibMgr* CLibMgr::CreateLibMgr()
{
    if (!g_pLibMgr)
        g_pLibMgr = new CLibMgr;
    return g_pLibMgr;
}

void CLibMgr::DeleteLibMgr()
{
    // Pointers obtained earlier end here, and changes not yet saved are lost because the
    // destructor writes nothing.
    delete g_pLibMgr;
    g_pLibMgr = nullptr;
}

CLibMgr* CLibMgr::GetLibMgr() { return g_pLibMgr; }

void CLibMgr::SetFolderSource(FolderSource source) { m_folders = std::move(source); }

std::string CLibMgr::GetProgramFolder() const
{
    // Calling an empty std::function throws, so the hook is tested first. A missing hook and an
    // empty answer both lead to the folder of the executable.
    const std::string folder = m_folders.programFolder ? m_folders.programFolder() : std::string();
    return folder.empty() ? path::Folder(files::ExecutablePath()) : path::WithSeparator(folder);
}

std::string CLibMgr::GetWorkspaceFolder() const
{
    // The same fallback as for the program folder, here to the default workspace.
    const std::string folder = m_folders.workspaceFolder ? m_folders.workspaceFolder() : std::string();
    return path::WithSeparator(folder.empty() ? files::WorkspaceFolder() : folder);
}

// ---- settings ----

void CLibMgr::LoadSettings() { LoadSettings(CProfileFile(m_strProfilePath)); }

void CLibMgr::LoadSettings(const CProfileFile& profile)
{
    // The folder's setter writes to the profile the settings came from.
    m_strProfilePath = profile.GetPath();
    const std::string folder = profile.GetProfileString(kSection, kPathKey, GetWorkspaceFolder());
    // The default given to the profile serves a missing key; this test serves a key that is
    // present with an empty value.
    m_strDatabasePath = path::WithSeparator(folder.empty() ? GetWorkspaceFolder() : folder);
}

bool CLibMgr::SaveSettings()
{
    CProfileFile profile(m_strProfilePath);
    return SaveSettings(profile);
}

bool CLibMgr::SaveSettings(CProfileFile& profile)
{
    return profile.WriteProfileString(kSection, kPathKey, m_strDatabasePath);
}

void CLibMgr::SetDatabasePath(const std::string& folder)
{
    // The new folder takes effect in memory even when the profile cannot be written; that failure
    // is only logged.
    m_strDatabasePath = path::WithSeparator(folder);
    if (!SaveSettings())
        CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: the library folder could not be written to the profile\n");
}

void CLibMgr::FillClassNames() { m_arrClassNames = ClassList(); }

// ---- files ----

std::string CLibMgr::FindFolderOf(const char* name, const std::string& first, const std::string& second)
{
    // The first folder wins when both hold the file. An empty result means neither does, and the
    // caller then picks the folder where a new file would go.
    if (CanOpenForReading(path::Join(first, name)))
        return first;
    if (CanOpenForReading(path::Join(second, name)))
        return second;
    return {};
}

std::string CLibMgr::GetSystemLibraryPath(bool full) const
{
    // The program folder comes before the database folder, and is also the answer when the file is
    // in neither.
    const std::string program = GetProgramFolder();
    std::string folder = FindFolderOf(m_strSystemLibraryName.c_str(), program, m_strDatabasePath);
    if (folder.empty())
        folder = program;
    return full ? path::Join(folder, m_strSystemLibraryName) : folder;
}

std::string CLibMgr::GetUserLibraryPath(bool full) const
{
    // The reverse preference to the system file: the user's chosen folder first, then the
    // workspace, and the chosen folder again when no file exists yet.
    std::string folder = FindFolderOf(m_strUserLibraryName.c_str(), m_strDatabasePath, GetWorkspaceFolder());
    if (folder.empty())
        folder = m_strDatabasePath;
    return full ? path::Join(folder, m_strUserLibraryName) : folder;
}

CLibMgr::FileResult CLibMgr::LoadMap(const std::string& path, CUnitMap& map, bool quiet)
{
    std::string bytes;
    // A file that opens but cannot be read to its end also counts as missing, not as damaged.
    if (!CanOpenForReading(path) || !files::ReadFile(path, bytes))
        return FileResult::missing;
    // Read into a fresh map and keep it only when the whole file was a library.
    CUnitMap loaded;
    try {
        CArchive ar(bytes.data(), bytes.size());
        CStringArray header;
        // The string list stands before the map in the file, so it must be read to reach the map,
        // though its contents are not used.
        header.Serialize(ar);
        loaded.Serialize(ar);
        // An archive can read without error and still hold objects in the wrong places. Throwing
        // here sends that case down the same path as a broken archive.
        if (!loaded.IsUnitTree())
            throw CArchiveException(CArchiveException::badClass, path);
    } catch (const CArchiveException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: %s is damaged (archive error %d)\n", path.c_str(),
                                     static_cast<int>(e.m_cause));
        if (!quiet)
            AfxMessageBox(text::Format(kDamagedLibrary, path.c_str()), MB_OK | MB_ICONEXCLAMATION);
        return FileResult::damaged;
    }
    // Reached only after every check, so on a missing or damaged file the caller's map keeps what
    // it held.
    map.Swap(loaded);
    return FileResult::ok;
}

bool CLibMgr::WriteMap(const std::string& path, CUnitMap& map, const CStringArray& header)
{
    try {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, kArchiveBuffer, path);
        // Serialize serves both directions and is not const, hence a copy of the header.
        CStringArray copy = header;
        copy.Serialize(ar);
        map.Serialize(ar);
        // Close pushes out the buffered bytes and must come before Commit, or the file put in
        // place could lack its end. An exception earlier skips Commit, and the old file stays.
        ar.Close();
        out.Commit();
        return true;
    } catch (const CFileException&) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: %s could not be written\n", path.c_str());
    } catch (const CArchiveException&) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: %s could not be written\n", path.c_str());
    }
    AfxMessageBox(text::Format(kWriteFailed, path.c_str()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CLibMgr::FileResult CLibMgr::LoadSystemLibrary(bool quiet)
{
    const FileResult r = LoadMap(GetSystemLibraryPath(true), m_systemMap, quiet);
    // A missing file stays writable so that a first save can create it. A later load that is not
    // damaged lifts the ban again.
    m_bSystemFileWritable = r != FileResult::damaged;
    return r;
}

CLibMgr::FileResult CLibMgr::LoadUserLibrary(bool quiet)
{
    const FileResult r = LoadMap(GetUserLibraryPath(true), m_userMap, quiet);
    m_bUserFileWritable = r != FileResult::damaged;
    return r;
}

bool CLibMgr::SaveSystemLibrary()
{
    const std::string path = GetSystemLibraryPath(true);
    // Refuses before anything is opened, so the damaged file keeps its bytes.
    if (!m_bSystemFileWritable) {
        AfxMessageBox(text::Format(kDamagedNotSaved, path.c_str()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return WriteMap(path, m_systemMap, CStringArray());
}

bool CLibMgr::SaveUserLibrary()
{
    const std::string path = GetUserLibraryPath(true);
    if (!m_bUserFileWritable) {
        AfxMessageBox(text::Format(kDamagedNotSaved, path.c_str()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return WriteMap(path, m_userMap, CStringArray());
}

// Walks the three levels and passes over an entry that is not of the expected type. The callback
// gets the stored unit itself, not a copy, and may change it. The callbacks in this class add to
// maps other than the one being walked.
void CLibMgr::ForEachUnit(const CUnitMap& map,
                          const std::function<void(const std::string&, const std::string&, const std::string&, CUnit&)>& f)
{
    for (const auto& [mfg, classes] : map.Entries()) {
        const auto* classMap = dynamic_cast<const CUnitMap*>(classes.get());
        if (!classMap)
            continue;
        for (const auto& [cls, apis] : classMap->Entries()) {
            const auto* apiMap = dynamic_cast<const CUnitMap*>(apis.get());
            if (!apiMap)
                continue;
            for (const auto& [api, unit] : apiMap->Entries())
                if (auto* u = dynamic_cast<CUnit*>(unit.get()))
                    f(mfg, cls, api, *u);
        }
    }
}

void CLibMgr::LoadLibraries()
{
    // Both files are read before the working library is touched, so damage in either is known
    // while the old contents still exist.
    const FileResult system = LoadSystemLibrary();
    const FileResult user = LoadUserLibrary();
    // On a first load there is nothing to keep, so a damaged file does not stop the other one from
    // loading. A missing file does not count as damage: a reload then goes on without its units.
    if (!m_workingLibrary.IsEmpty() && (system == FileResult::damaged || user == FileResult::damaged)) {
        // A reload that met a damaged file keeps the library in memory whole.
        m_systemMap.RemoveAll();
        m_userMap.RemoveAll();
        return;
    }
    m_workingLibrary.RemoveAll();
    m_hiddenSystemUnits.RemoveAll();
    // User units go in first, which is what gives them precedence over system units. Flag and
    // in-library mark are set before AddUnit because it files a copy; set afterwards, they would
    // miss the working library.
    ForEachUnit(m_userMap, [this](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
        u.m_nLibraryFlag = 0;
        u.SetInLibrary(true);
        AddUnit(m, c, a, u);
    });
    ForEachUnit(m_systemMap, [this](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
        // A unit already filed under the same three keys wins. The system unit is set aside, not
        // dropped, so that SaveLibraries can write it back to the system file.
        if (FindUnit(m, c, a)) {
            CLogFile::GetLogFile().Print(LogLevel::Error, "DupUnit: %s - %s - %s\n", m.c_str(), c.c_str(), a.c_str());
            AddUnitToMap(m_hiddenSystemUnits, m, c, a, u);
            return;
        }
        u.m_nLibraryFlag = 1;
        u.SetInLibrary(true);
        AddUnit(m, c, a, u);
    });
    m_systemMap.RemoveAll();
    m_userMap.RemoveAll();
}

void CLibMgr::SaveLibraries()
{
    // Counts user units even when they are not marked as in the library. With one such unit and no
    // other, m_userMap stays empty but the count is 1, so the user file is neither rewritten nor
    // deleted.
    int userUnits = 0;
    ForEachUnit(m_workingLibrary, [&](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
        if (u.m_nLibraryFlag == 0) {
            ++userUnits;
            if (u.IsInLibrary())
                AddUnitToMap(m_userMap, m, c, a, u);
        } else if (u.m_nLibraryFlag == 1 && u.IsInLibrary()) {
            // A unit whose flag is neither 0 nor 1 is written to neither file.
            AddUnitToMap(m_systemMap, m, c, a, u);
        }
    });
    if (!m_userMap.IsEmpty()) {
        if (SaveUserLibrary())
            m_bUserFileWritable = true;
    } else if (userUnits == 0 && m_bUserFileWritable) {
        // Only a file read (or absent) this session may go with its last unit.
        const std::string path = GetUserLibraryPath(true);
        if (files::Exists(path) && !files::Delete(path))
            CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: %s could not be deleted\n", path.c_str());
    }
    // The system file is rewritten only when someone has reported a change through
    // SetSystemLibraryChanged; edits to system units alone do not set the mark.
    if (m_bSystemLibraryChanged) {
        // System units a user unit hid go back unless a working unit took their keys.
        ForEachUnit(m_hiddenSystemUnits, [this](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
            if (!MapFindUnit(m_systemMap, m, c, a))
                AddUnitToMap(m_systemMap, m, c, a, u);
        });
        (void)SaveSystemLibrary();
    }
    // Copies left here would block the next save, since adding under a taken key does not replace
    // the unit.
    m_systemMap.RemoveAll();
    m_userMap.RemoveAll();
}

// ---- unit maps ----

CUnit* CLibMgr::AddUnitToMap(CUnitMap& map, const std::string& mfg, const std::string& cls,
                             const std::string& api, const CUnit& unit)
{
    // Makes the manufacturer and class levels when they are missing. The map files its own copy of
    // the unit, so the caller's object stays independent of it.
    CUnitMap* apis = map.GetOrAddMap(mfg)->GetOrAddMap(cls);
    return static_cast<CUnit*>(apis->Add(api, std::make_unique<CUnit>(unit)));
}

CUnit* CLibMgr::MapFindUnit(const CUnitMap& map, const std::string& mfg, const std::string& cls, const std::string& api)
{
    // Keys must match exactly here, white space included, unlike in HasUnit.
    const CUnitMap* classes = map.FindMap(mfg);
    const CUnitMap* apis = classes ? classes->FindMap(cls) : nullptr;
    return apis ? apis->FindUnit(api) : nullptr;
}

int CLibMgr::GetMapManufacturers(const CUnitMap& map, CStringArray& list) { return map.GetKeys(list); }

int CLibMgr::GetMapClasses(const CUnitMap& map, const std::string& mfg, CStringArray& list)
{
    // Emptied before the lookup, so an unknown manufacturer gives an empty list and 0, not old
    // entries.
    list.RemoveAll();
    const CUnitMap* classes = map.FindMap(mfg);
    return classes ? classes->GetKeys(list) : 0;
}

int CLibMgr::GetMapApis(const CUnitMap& map, const std::string& mfg, const std::string& cls, CStringArray& list)
{
    list.RemoveAll();
    const CUnitMap* classes = map.FindMap(mfg);
    const CUnitMap* apis = classes ? classes->FindMap(cls) : nullptr;
    return apis ? apis->GetKeys(list) : 0;
}

// ---- queries ----

int CLibMgr::GetManufacturers(CStringArray& list) const { return GetMapManufacturers(m_workingLibrary, list); }

int CLibMgr::GetClasses(const std::string& mfg, CStringArray& list) const
{
    return GetMapClasses(m_workingLibrary, mfg, list);
}

int CLibMgr::GetApis(const std::string& mfg, const std::string& cls, CStringArray& list) const
{
    return GetMapApis(m_workingLibrary, mfg, cls, list);
}

int CLibMgr::GetSortedApis(const std::string& mfg, const std::string& cls, CStringArray& list) const
{
    // GetApis empties the list it fills, while this method promises to append, so the designations
    // pass through a separate list.
    CStringArray scratch;
    GetApis(mfg, cls, scratch);
    SortApis(scratch, list);
    return 1;
}

// Puts each designation before the first entry it precedes, or at the end. This relies on list
// being in order already; equal designations keep their order of arrival. With C-114D-133-54 and
// C-228D-173-74 in the list, C-160D-173-74 goes in at index 1.
void CLibMgr::SortApis(const CStringArray& designations, CStringArray& list)
{
    for (const std::string& d : designations) {
        int at = list.GetSize();
        for (int i = 0; i < list.GetSize(); ++i)
            if (ApiPrecedes(d, list[i])) {
                at = i;
                break;
            }
        list.InsertAt(at, d);
    }
}

namespace {
// One more digit of a number; a number too long for any designation stops growing.
int Append(int value, char digit) { return value < 100000000 ? value * 10 + (digit - '0') : value; }
}  // namespace

// Reads from left to right with one index shared by all parts. C-228D-173-74 gives prefix C,
// torque 228 with letter D, load 173 without a letter (-1), and stroke 74 with its last character
// '4' as the letter. On false, the parts found so far stay filled and the others stay -1 or empty.
bool CLibMgr::ParseApiDesignation(const std::string& s, ApiParts& parts)
{
    parts = ApiParts{};
    const size_t n = s.size();
    // The cast matters: isdigit and isalpha are undefined for negative values, which a plain char
    // can hold.
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(s[i])) != 0; };
    auto letter = [&](size_t i) { return std::isalpha(static_cast<unsigned char>(s[i])) != 0; };
    size_t i = 0;
    if (n == 0)
        return false;
    // Prefix: the letters at the start; a digit that ends them belongs to the torque.
    if (!digit(0)) {
        // One separator after the letters is skipped. A text that starts with a digit has an empty
        // prefix, and that digit is kept for the torque.
        while (i < n && letter(i))
            parts.prefix += s[i++];
        if (i < n && !digit(i))
            ++i;
    }
    // Torque and load: a number from the first digit; a letter that ends it is its letter.
    auto number = [&](int& value, int& numberLetter) {
        while (i < n && !digit(i))
            ++i;
        if (i >= n)
            return false;
        // The default -1 marks a number not found and must go before digits are added: from -1, a
        // 7 would give -3.
        value = 0;
        while (i < n && digit(i))
            value = Append(value, s[i++]);
        if (i < n) {
            if (letter(i))
                numberLetter = static_cast<unsigned char>(s[i]);
            ++i;
        }
        return true;
    };
    // The order matters, because each call moves the index on; the load is looked for only after a
    // torque was found.
    if (!number(parts.torque, parts.torqueLetter) || !number(parts.load, parts.loadLetter))
        return false;
    // Stroke: as far as the first non-digit, or to the end of the text, whose last character
    // then also counts as its letter.
    while (i < n && !digit(i))
        ++i;
    if (i >= n)
        return false;
    parts.stroke = 0;
    while (i < n && digit(i)) {
        parts.stroke = Append(parts.stroke, s[i]);
        if (i == n - 1)
            parts.strokeLetter = static_cast<unsigned char>(s[i]);
        ++i;
    }
    if (i < n && letter(i))
        parts.strokeLetter = static_cast<unsigned char>(s[i]);
    return true;
}

// Orders by number and then by letter code. A missing letter is -1 and comes first, so 228
// precedes 228D, and 228D precedes 228E.
int CLibMgr::CompareApiParts(int number1, int letter1, int number2, int letter2)
{
    if (number1 == number2 && letter1 == letter2)
        return 0;
    if (number1 < number2 || (number1 == number2 && letter1 < letter2))
        return -1;
    return 1;
}

// Compares prefix, torque, load and stroke in turn, and the first difference decides. Torques
// compare as numbers, so 912 precedes 1280, which text order would reverse. Case is ignored in the
// prefix but counts in the letters after numbers.
bool CLibMgr::ApiPrecedes(const std::string& a, const std::string& b)
{
    ApiParts pa, pb;
    // The result can be ignored: parts not found keep -1 and sort before any number, so an
    // incomplete designation still has a place in the order.
    ParseApiDesignation(a, pa);
    ParseApiDesignation(b, pb);
    if (const int c = text::CompareNoCase(pa.prefix, pb.prefix); c != 0)
        return c < 0;
    if (const int c = CompareApiParts(pa.torque, pa.torqueLetter, pb.torque, pb.torqueLetter); c != 0)
        return c < 0;
    if (const int c = CompareApiParts(pa.load, pa.loadLetter, pb.load, pb.loadLetter); c != 0)
        return c < 0;
    return CompareApiParts(pa.stroke, pa.strokeLetter, pb.stroke, pb.strokeLetter) < 0;
}

namespace {
// The entry whose key equals name once both are trimmed.
const CObject* FindTrimmed(const CUnitMap& map, const std::string& name)
{
    // The direct lookup serves keys stored without outer spaces. The walk is for stored keys that
    // have them: " X" finds the key "X ". If several match, the first in map order is returned.
    const std::string key = text::Trim(name);
    if (const CObject* o = map.Find(key))
        return o;
    for (const auto& [k, v] : map.Entries())
        if (text::Trim(k) == key)
            return v.get();
    return nullptr;
}
}  // namespace

bool CLibMgr::HasManufacturer(const std::string& mfg) const { return FindTrimmed(m_workingLibrary, mfg) != nullptr; }

bool CLibMgr::HasClass(const std::string& mfg, const std::string& cls) const
{
    // The cast gives null both for a manufacturer not found and for an entry that is not a map, so
    // one test covers both.
    const auto* classes = dynamic_cast<const CUnitMap*>(FindTrimmed(m_workingLibrary, mfg));
    return classes && FindTrimmed(*classes, cls);
}

bool CLibMgr::HasUnit(const std::string& mfg, const std::string& cls, const std::string& api) const
{
    const auto* classes = dynamic_cast<const CUnitMap*>(FindTrimmed(m_workingLibrary, mfg));
    const auto* apis = classes ? dynamic_cast<const CUnitMap*>(FindTrimmed(*classes, cls)) : nullptr;
    return apis && FindTrimmed(*apis, api);
}

bool CLibMgr::IsManufacturerEmpty(const std::string& mfg) const
{
    // A manufacturer that does not exist counts as empty too; HasManufacturer tells the two cases
    // apart.
    const CUnitMap* classes = m_workingLibrary.FindMap(mfg);
    return !classes || classes->IsEmpty();
}

bool CLibMgr::IsClassEmpty(const std::string& mfg, const std::string& cls) const
{
    const CUnitMap* classes = m_workingLibrary.FindMap(mfg);
    const CUnitMap* apis = classes ? classes->FindMap(cls) : nullptr;
    return !apis || apis->IsEmpty();
}

CUnit* CLibMgr::FindUnit(const std::string& mfg, const std::string& cls, const std::string& api) const
{
    return MapFindUnit(m_workingLibrary, mfg, cls, api);
}

int32_t CLibMgr::GetUnitLibraryFlag(const std::string& mfg, const std::string& cls, const std::string& api) const
{
    const CUnit* unit = FindUnit(mfg, cls, api);
    // An unknown unit answers with the not-set flag, so the result alone does not prove that the
    // unit exists.
    return unit ? unit->m_nLibraryFlag : CUnit::kLibraryFlagNotSet;
}

bool CLibMgr::SetUnitLibraryFlag(const std::string& mfg, const std::string& cls, const std::string& api, int32_t flag)
{
    CUnit* unit = FindUnit(mfg, cls, api);
    if (!unit)
        return false;
    // Changes the stored unit directly, and with it the file that SaveLibraries will write the
    // unit to.
    unit->m_nLibraryFlag = flag;
    return true;
}

// ---- changes ----

CUnit* CLibMgr::AddUnit(const std::string& mfg, const std::string& cls, const std::string& api, const CUnit& unit)
{
    return AddUnitToMap(m_workingLibrary, mfg, cls, api, unit);
}

void CLibMgr::RemoveUnit(const std::string& mfg, const std::string& cls, const std::string& api)
{
    // The class and manufacturer stay behind even when this was their last unit. Pointers to the
    // removed unit, such as those from FindUnit, end here.
    CUnitMap* classes = m_workingLibrary.FindMap(mfg);
    if (CUnitMap* apis = classes ? classes->FindMap(cls) : nullptr)
        apis->Remove(api);
}

void CLibMgr::RemoveClass(const std::string& mfg, const std::string& cls)
{
    // Takes all units of the class with it.
    if (CUnitMap* classes = m_workingLibrary.FindMap(mfg))
        classes->Remove(cls);
}

void CLibMgr::RemoveManufacturer(const std::string& mfg) { m_workingLibrary.Remove(mfg); }

// ---- the current unit ----

void CLibMgr::SetCurrentUnit(const CUnit* unit)
{
    // The current unit is a copy, so later edits do not reach the library until it is stored.
    if (unit)
        *m_pCurrentUnit = *unit;
    else
        m_pCurrentUnit->Clear();
}

void CLibMgr::LoadCurrentUnit(const std::string& mfg, const std::string& cls, const std::string& api)
{
    // When the keys are not found, FindUnit gives null and the current unit is cleared.
    SetCurrentUnit(FindUnit(mfg, cls, api));
}

bool CLibMgr::NewUnit(const std::string& mfg, const std::string& cls, const std::string& api)
{
    // Compares trimmed keys, so a name that differs only in outer spaces is refused as well. On
    // refusal the current unit stays as it was.
    if (HasUnit(mfg, cls, api))
        return false;
    // Only the current unit is prepared, as a user unit with flag 0; the library gains nothing
    // until StoreCurrentUnit.
    m_pCurrentUnit->Clear();
    m_pCurrentUnit->m_nLibraryFlag = 0;
    m_pCurrentUnit->m_strManufacturer = mfg;
    m_pCurrentUnit->m_strClass = cls;
    m_pCurrentUnit->m_strAPI = api;
    return true;
}

bool CLibMgr::DuplicateUnit(const std::string& mfg, const std::string& cls, const std::string& api)
{
    // The same test as in NewUnit, but the contents of the current unit are kept and only its flag
    // and keys change.
    if (HasUnit(mfg, cls, api))
        return false;
    m_pCurrentUnit->m_nLibraryFlag = 0;
    m_pCurrentUnit->m_strManufacturer = mfg;
    m_pCurrentUnit->m_strClass = cls;
    m_pCurrentUnit->m_strAPI = api;
    return true;
}

// Removes first because adding under taken keys would be refused and the edits would not be filed.
// If the keys were changed after loading, the unit is stored under the new ones and the entry
// under the old ones stays.
CUnit* CLibMgr::StoreCurrentUnit()
{
    const CUnit& cur = *m_pCurrentUnit;
    RemoveUnit(cur.m_strManufacturer, cur.m_strClass, cur.m_strAPI);
    return AddCopyOfCurrentUnit(cur.m_strManufacturer, cur.m_strClass, cur.m_strAPI);
}

// Does not replace: null comes back when the keys are taken. The arguments decide where the copy
// is filed; its own manufacturer, class and API fields stay as in the current unit.
CUnit* CLibMgr::AddCopyOfCurrentUnit(const std::string& mfg, const std::string& cls, const std::string& api)
{
    return AddUnitToMap(m_workingLibrary, mfg, cls, api, *m_pCurrentUnit);
}

void CLibMgr::SetInUse(bool inUse, const std::string& holder)
{
    // Overwrites the mark without looking at an earlier holder, so a window has to ask IsInUse
    // before it sets its own.
    m_bInUse = inUse;
    m_strInUseBy = holder;
}
