#pragma once
// The column configuration of the data export: six data classes (the well record and five
// kinds of test analysis) grouped into the modules the user picks from, each class with its
// columns, saved in the workspace's "export.cfg". One per export wizard.
#include <memory>
#include <string>
#include <vector>

class CDataExportDataDesc;
class CDataExportInfo;
class CTestAnalysis;
class CWellData;

class CDataExportMgr {
public:
    static constexpr const char* kFileName = "export.cfg";
    static constexpr const char* kEndOfModules = "END";
    static constexpr const char* kEndMarker = "[END]";

    // The classes every export registers, in this order.
    struct ClassRow {
        const char* module;
        const char* key;
    };
    static constexpr ClassRow kClasses[] = {
        {"Base Well Data", "CWellData"}, {"Dynamometer", "DYNA"},          {"Valve", "VALVE"},
        {"Counter Balance Effect", "CBE"}, {"Acoustic Single Shot", "SINGLESHOT"}, {"Dynamometer", "POWER"},
    };

    CDataExportMgr();
    virtual ~CDataExportMgr();
    CDataExportMgr(const CDataExportMgr&) = delete;
    CDataExportMgr& operator=(const CDataExportMgr&) = delete;

    // The folder "export.cfg" lives in; the session's workspace when never set.
    void SetWorkspace(const std::string& folder) { m_strWorkspace = folder; }
    std::string GetConfigPath() const;

    int AddClass(const std::string& module, const std::string& classKey);
    // The six classes of kClasses.
    void RegisterClasses();

    std::string GetFirstModule();
    std::string GetNextModule();  // "END" after the last
    std::string GetCurrentModule() const;
    std::string GetModuleName(int index) const;
    int GetModuleCount() const { return static_cast<int>(m_Modules.size()); }
    void SetCurrentModule(const std::string& name);
    int HasModule(const std::string& name) const;

    void GetModuleColumns(std::vector<CDataExportDataDesc*>& out, int flag);
    void GetClassColumns(std::vector<CDataExportDataDesc*>& out, int flag, const std::string& classKey);
    void SetModuleColumns(const std::string& module, int flag);
    // Returns one chosen column of a list in report order: it becomes available and unplaced,
    // and the columns listed after its place move up by one.
    static void ReturnColumn(const std::vector<CDataExportDataDesc*>& chosen, CDataExportDataDesc* column);

    int AttachAnalysis(const std::string& classKey, CTestAnalysis* analysis);
    int AttachWellData(const std::string& classKey, CWellData* well);
    void ReleaseAll();

    // The test type of a module's tests ("DYNAMOMETER", "ACCOUSTIC"; empty for the well
    // record); empty name: the current module.
    std::string GetModuleKey(const std::string& module = {}) const;
    // The test type of one class's tests: power tests are "POWER" tests.
    static std::string GetTestTypeKey(const std::string& classKey);
    // The sub-type of a class's tests; empty key: the class under the class cursor.
    std::string GetSubTypeKey(const std::string& classKey = {}) const;

    CDataExportInfo* GetFirstInfo();
    CDataExportInfo* GetNextInfo();
    CDataExportInfo* FindInfo(const std::string& classKey) const;
    const std::vector<std::unique_ptr<CDataExportInfo>>& GetClasses() const { return m_Classes; }
    void RemoveAll();

    // Writes every class's section, then "[END]" with no line end; false when the file could
    // not be written (the old one stays whole).
    [[nodiscard]] bool SaveConfig();
    // Every class (all != 0) or the current module's classes; nothing changes without a file.
    void LoadConfig(int all);
    // The text SaveConfig writes.
    std::string FormatConfig();

private:
    std::vector<std::unique_ptr<CDataExportInfo>> m_Classes;
    std::vector<std::string> m_Modules;
    int m_nModule = -1;
    int m_nClass = -1;
    std::string m_strWorkspace;
};
