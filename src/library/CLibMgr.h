#pragma once
// The program's one pumping-unit library: the system file "UnitLib.opl" and the user file
// "UnitLib.upl" merged into one working library of three levels (manufacturer, class, API
// designation), the "current unit" the editing windows work on, the split back into the two
// files on save, the text report and the text imports, and the in-use mark that keeps two
// windows from editing the library at once.
//
// The library sits below the session, so the program folder and the workspace folder come
// through a hook (SetFolderSource) that start-up fills; without it the program's own folder
// and the default workspace serve.
//
// Files are read whole before anything changes: a damaged file is refused with a message
// and left on disk as it is, and the library in memory stays. Every write goes to a
// temporary file that replaces the old one only when complete.
//
// User-interface thread only.
#include "library/CUnit.h"
#include "library/CUnitMap.h"
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CProfileFile;

class CLibMgr : public CObject {
public:
    static constexpr const char* kSection = "LibMGR";
    static constexpr const char* kPathKey = "PathDatabase";
    static constexpr const char* kUserLibraryName = "UnitLib.upl";
    static constexpr const char* kSystemLibraryName = "UnitLib.opl";
    // Holder name of the surface-equipment page (the Tools commands use their string ids).
    static constexpr const char* kHolderSurfacePage = "Surface Equipment Page";

    CLibMgr();
    ~CLibMgr() override;  // writes nothing
    CLibMgr(const CLibMgr&) = delete;
    CLibMgr& operator=(const CLibMgr&) = delete;

    // The program's manager: none before CreateLibMgr and after DeleteLibMgr.
    static CLibMgr* CreateLibMgr();
    static void DeleteLibMgr();
    static CLibMgr* GetLibMgr();

    // Where the program folder and the workspace folder come from (each ends in a separator).
    struct FolderSource {
        std::function<std::string()> programFolder;
        std::function<std::string()> workspaceFolder;
    };
    void SetFolderSource(FolderSource source);
    std::string GetProgramFolder() const;
    std::string GetWorkspaceFolder() const;

    // Settings: section "LibMGR", key "PathDatabase" (default: the workspace folder). The
    // profile is the program's own unless a test points the manager at another file.
    void SetProfilePath(std::string path) { m_strProfilePath = std::move(path); }
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile);
    bool SaveSettings();
    bool SaveSettings(CProfileFile& profile);
    // Stores the folder with a final separator and writes the profile at once.
    void SetDatabasePath(const std::string& folder);
    const std::string& GetDatabasePath() const { return m_strDatabasePath; }
    void FillClassNames();
    const CStringArray& GetClassNames() const { return m_arrClassNames; }

    // The folder chosen for each file, with the file name when full is set.
    std::string GetSystemLibraryPath(bool full) const;
    std::string GetUserLibraryPath(bool full) const;

    enum class FileResult { ok, missing, damaged };
    // Read a file whole into the system or the user map (replacing it): missing when it
    // cannot be opened, damaged (with a message unless quiet) when it is not a library.
    [[nodiscard]] FileResult LoadSystemLibrary(bool quiet = false);
    [[nodiscard]] FileResult LoadUserLibrary(bool quiet = false);
    // Write the system or the user map; false (with a message) when the file could not be
    // written, and then the old file stays.
    [[nodiscard]] bool SaveSystemLibrary();
    [[nodiscard]] bool SaveUserLibrary();

    // Both files into the working library; a user unit hides a system unit with its keys.
    void LoadLibraries();
    // The working library back into the two files.
    void SaveLibraries();
    void SetSystemLibraryChanged(bool changed) { m_bSystemLibraryChanged = changed; }
    bool IsSystemLibraryChanged() const { return m_bSystemLibraryChanged; }

    // Queries on the working library; lists are emptied first and come in map order.
    int GetManufacturers(CStringArray& list) const;
    int GetClasses(const std::string& mfg, CStringArray& list) const;
    int GetApis(const std::string& mfg, const std::string& cls, CStringArray& list) const;
    // Appends the designations of the class in designation order; returns 1.
    int GetSortedApis(const std::string& mfg, const std::string& cls, CStringArray& list) const;
    // Inserts each designation into list in designation order (list is not emptied).
    static void SortApis(const CStringArray& designations, CStringArray& list);
    struct ApiParts {
        std::string prefix;
        int torque = -1, torqueLetter = -1;
        int load = -1, loadLetter = -1;
        int stroke = -1, strokeLetter = -1;
    };
    // Splits a designation such as C-228D-173-74; true when all four parts were found.
    static bool ParseApiDesignation(const std::string& designation, ApiParts& parts);
    static int CompareApiParts(int number1, int letter1, int number2, int letter2);
    // Whether a precedes b in designation order.
    static bool ApiPrecedes(const std::string& a, const std::string& b);

    // Presence tests compare the keys with surrounding white space removed.
    bool HasManufacturer(const std::string& mfg) const;
    bool HasClass(const std::string& mfg, const std::string& cls) const;
    bool HasUnit(const std::string& mfg, const std::string& cls, const std::string& api) const;
    bool IsManufacturerEmpty(const std::string& mfg) const;
    bool IsClassEmpty(const std::string& mfg, const std::string& cls) const;
    CUnit* FindUnit(const std::string& mfg, const std::string& cls, const std::string& api) const;
    int32_t GetUnitLibraryFlag(const std::string& mfg, const std::string& cls, const std::string& api) const;
    bool SetUnitLibraryFlag(const std::string& mfg, const std::string& cls, const std::string& api, int32_t flag);

    // Changes to the working library. AddUnit files a copy and returns it, or none when the
    // keys are taken.
    CUnit* AddUnit(const std::string& mfg, const std::string& cls, const std::string& api, const CUnit& unit);
    void RemoveUnit(const std::string& mfg, const std::string& cls, const std::string& api);
    void RemoveClass(const std::string& mfg, const std::string& cls);
    void RemoveManufacturer(const std::string& mfg);
    const CUnitMap& GetWorkingLibrary() const { return m_workingLibrary; }

    // The same on any unit map.
    static CUnit* AddUnitToMap(CUnitMap& map, const std::string& mfg, const std::string& cls,
                               const std::string& api, const CUnit& unit);
    static CUnit* MapFindUnit(const CUnitMap& map, const std::string& mfg, const std::string& cls,
                              const std::string& api);
    static int GetMapManufacturers(const CUnitMap& map, CStringArray& list);
    static int GetMapClasses(const CUnitMap& map, const std::string& mfg, CStringArray& list);
    static int GetMapApis(const CUnitMap& map, const std::string& mfg, const std::string& cls, CStringArray& list);
    static void DeleteUnitMap(CUnitMap& map) { map.RemoveAll(); }
    // Every unit of a map with its keys, in map order.
    static void ForEachUnit(const CUnitMap& map,
                            const std::function<void(const std::string&, const std::string&, const std::string&, CUnit&)>& f);

    // The current unit the editing windows load, change and store back.
    CUnit& GetCurrentUnit() { return *m_pCurrentUnit; }
    void ClearCurrentUnit() { m_pCurrentUnit->Clear(); }
    void SetCurrentUnit(const CUnit* unit);
    void LoadCurrentUnit(const std::string& mfg, const std::string& cls, const std::string& api);
    void CopyCurrentUnitTo(CUnit& unit) const { unit = *m_pCurrentUnit; }
    bool NewUnit(const std::string& mfg, const std::string& cls, const std::string& api);
    bool DuplicateUnit(const std::string& mfg, const std::string& cls, const std::string& api);
    CUnit* StoreCurrentUnit();
    CUnit* AddCopyOfCurrentUnit(const std::string& mfg, const std::string& cls, const std::string& api);
    std::string GetCurrentManufacturer() const { return m_pCurrentUnit->m_strManufacturer; }
    std::string GetCurrentClass() const { return m_pCurrentUnit->m_strClass; }
    std::string GetCurrentApi() const { return m_pCurrentUnit->m_strAPI; }
    void SetCurrentManufacturer(const std::string& s) { m_pCurrentUnit->m_strManufacturer = s; }
    void SetCurrentClass(const std::string& s) { m_pCurrentUnit->m_strClass = s; }
    void SetCurrentApi(const std::string& s) { m_pCurrentUnit->m_strAPI = s; }
    int32_t GetCurrentLibraryFlag() const { return m_pCurrentUnit->m_nLibraryFlag; }
    void SetCurrentLibraryFlag(int32_t flag) { m_pCurrentUnit->m_nLibraryFlag = flag; }
    void SetCurrentInLibrary(bool on) { m_pCurrentUnit->SetInLibrary(on); }

    // In-use mark (not a lock: one program's windows take turns).
    void SetInUse(bool inUse, const std::string& holder);
    bool IsInUse() const { return m_bInUse; }
    std::string GetInUseBy() const { return m_bInUse ? m_strInUseBy : std::string(); }

    // Text exchange.
    // Writes the "|"-separated report; unless quiet, tells how many unit lines it wrote.
    // Returns that number (0 when the file could not be written).
    int ExportText(const std::string& path, bool quiet);
    // Reads a comma-separated text library into the working library; 1 when the file was
    // read, 0 when it could not be opened.
    int ConvertTextLibrary(const std::string& path, bool quiet, bool allowLong);
    // Writes the working library into the library folder (user units to the user file,
    // system units to the system file, each with the class list), then converts the text
    // library. 0 when a file could not be written (nothing converted).
    int CreateFromText(const std::string& path, bool quiet, bool allowLong);
    static bool MapOldManufacturer(const std::string& oldName, const std::string& oldClass,
                                   std::string& key, std::string& cls);
    static void SplitLine(const std::string& line, char separator, std::vector<std::string>& fields);
    static bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

private:
    [[nodiscard]] FileResult LoadMap(const std::string& path, CUnitMap& map, bool quiet);
    [[nodiscard]] static bool WriteMap(const std::string& path, CUnitMap& map, const CStringArray& header);
    static std::string FindFolderOf(const char* name, const std::string& first, const std::string& second);

    std::unique_ptr<CUnit> m_pCurrentUnit;
    CStringArray m_arrClassNames;
    CUnitMap m_systemMap;
    CUnitMap m_userMap;
    CUnitMap m_workingLibrary;
    // System units that a user unit hid at load: written back with the system file unless a
    // unit of the working library takes their keys there.
    CUnitMap m_hiddenSystemUnits;
    bool m_bSystemLibraryChanged = false;
    bool m_bInUse = false;
    std::string m_strInUseBy;
    std::string m_strUserLibraryName = kUserLibraryName;
    std::string m_strSystemLibraryName = kSystemLibraryName;
    std::string m_strDatabasePath;
    std::string m_strProfilePath;
    FolderSource m_folders;
    // Whether each file may be replaced or deleted: false after it was found damaged, so its
    // bytes stay for the user to recover.
    bool m_bUserFileWritable = true;
    bool m_bSystemFileWritable = true;
};
