#pragma once
// The operator's session: the selected module, the current test of each module, the well
// record on screen and the open base well file and data set. The session owns the workspace,
// base-well-file, data-set and mode managers and the general-acquisition configuration, and
// opens, saves and closes files through them, keeping the well-data catalogue bound to the
// current record. It also starts the second copy of the program that analyses a test while
// its acquisition goes on, and ends it again.
//
// The program keeps one session (CreateSession_Mgr at start-up). User-interface thread only,
// except the thread that waits for the analysis child.
#include "platform/core/CObject.h"
#include "platform/sys/sync/CEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CBWF_Mgr;
class CDataSet;
class CDataSet_Mgr;
class CGDACfg;
class CMode_Mgr;
class CProcess;
class CTest;
class CWinThread;
class CWS_Mgr;
class CWellData;

class CSession_Mgr : public CObject {
public:
    static constexpr const char* kSaveBusyEventName = "SaveDataSetBusy";
    static constexpr uint32_t kSaveBusyTimeoutMs = 3000;
    static constexpr const char* kAnalysisCloseMessage = "KOVAnalysisClose";
    static constexpr unsigned kSaveProgressMs = 2500;
    // The one box a failed save shows: the file's name and the cause.
    static constexpr const char* kSaveFailedFormat =
        "Unable to save %s: %s.\n\nThe changes are still here and have not been saved.";

    // String-table entries of the session's questions and messages.
    enum : unsigned {
        IDS_OPEN_DATASET_FAILED = 1128,
        IDS_SAVE_WELLFILE_PROMPT = 1192,
        IDS_SAVE_DATASET_PROMPT = 1195,
    };

    // The managers and the configuration created, the save-busy event created signalled.
    CSession_Mgr();
    // Ends the analysis child first, then deletes the configuration and the managers.
    ~CSession_Mgr() override;
    CSession_Mgr(const CSession_Mgr&) = delete;
    CSession_Mgr& operator=(const CSession_Mgr&) = delete;

    // The program's session; GetSession_Mgr() is none before creation and after deletion.
    static CSession_Mgr* CreateSession_Mgr();
    static void DeleteSession_Mgr();
    static CSession_Mgr* GetSession_Mgr();

    // Module and tests. Keys and sub-types are compared with case.
    void SetModule(const char* key);
    const std::string& GetModule() const { return m_strModule; }
    bool HasModule() const { return !m_strModule.empty(); }
    // Re-analyse count 0, no module, both maps emptied.
    void ClearModule();
    void SetTest(const std::string& key, CTest* test);
    void RemoveTest(const std::string& key);
    CTest* GetTest(const std::string& key) const;
    void RemoveAllTests() { m_tests.clear(); }
    // A data set is open and the module's test belongs to a data set.
    bool HasTest() const;
    // The module's test has its analysis.
    bool HasPrintableTest() const;
    void SetValue(const std::string& key, const std::string& subType);
    bool LookupValue(const std::string& key, std::string& subType) const;

    CWellData* GetWellData() const { return m_pWellData; }
    CDataSet* GetDataSet() const;
    // Keeps the program file's folder, with its separator; empty when the path has none.
    void SetAppFolder(const std::string& programPath);
    std::string GetAppFolder() const { return m_strAppFolder; }

    CWS_Mgr* GetWS_Mgr() const { return m_pWS_Mgr.get(); }
    CBWF_Mgr* GetBWF_Mgr() const { return m_pBWF_Mgr.get(); }
    CDataSet_Mgr* GetDataSet_Mgr() const { return m_pDataSet_Mgr.get(); }
    CMode_Mgr* GetMode_Mgr() const { return m_pMode_Mgr.get(); }
    CGDACfg* GetGDACfg() const { return m_pGDACfg.get(); }

    // Re-analyse count: the analysis sheets re-analyse while it is not 0.
    void CountWellDataChange();
    void SetChanged() { m_nReanalyze = 1; }
    int GetReanalyze() const { return m_nReanalyze; }
    void ClearReanalyze() { m_nReanalyze = 0; }

    // "KOV  -  <group> : <file>  <test>  <description>".
    std::string GetTitle() const;
    // Asks the main frame (the title listener) to take the title again.
    void UpdateTitle();
    void SetTitleListener(std::function<void()> listener) { m_titleListener = std::move(listener); }
    // The name of a test kind; empty for a kind the program does not name.
    static std::string GetTestDisplayName(const std::string& key, const std::string& subType);

    // A save that fails shows one box naming the file and the cause (kSaveFailedFormat),
    // keeps the catalogue's modified flag and leaves the old file whole. Whatever would
    // replace or close a modified record asks first, and stops (0, nothing replaced or
    // closed) when the operator's save failed.

    // Base well files in the current group of the workspace; 1 on success.
    int NewWellFile(const std::string& name);
    int NewWellFileFrom(const std::string& name, const std::string& sourceGroup, const std::string& sourceName);
    [[nodiscard]] int OpenWellFile();
    [[nodiscard]] int SaveWellFile();
    // Asks whether to save a modified record; false when the save was asked for and failed.
    bool PromptSaveWellFile();

    // Data sets in the current group of the workspace; 1 on success.
    bool PromptSaveDataSet();
    void NewDataSet(bool replace);
    [[nodiscard]] int OpenDataSet();
    int ReloadDataSet();
    [[nodiscard]] int OpenDataSetPath(const std::string& path);
    // Waits for the save-busy event; 0 and nothing written when it does not come in time.
    // In acquire mode the base well file is saved too, and without an open data set the
    // result is the well file's save.
    [[nodiscard]] int SaveDataSet(int backup = 0, int temporary = 0);
    [[nodiscard]] int SaveDataSetUnlocked(int backup = 0, int temporary = 0);
    // The "saved" note is shown only after a save that succeeded.
    [[nodiscard]] int SaveDataSetWithProgress();
    int CloseDataSet();
    // A data set made for a recording that was then discarded: when it holds no test, its
    // file goes and the data set is closed without a question (the base well file's record
    // stays the current one); 1 then. A data set with tests is saved as it now is: what was
    // discarded is not in its file. 0 without a data set or when the save failed.
    int DiscardDataSetOfRecording(bool madeForRecording);
    int CloseAll();
    // Stamps the test, adds it to the open data set, maps it to the key and saves.
    int AddTest(const std::string& key, CTest* test);
    // What closing everything does to the module managers above this layer (their shutdown
    // and reset); start-up installs it.
    void SetCloseAllHook(std::function<void()> hook) { m_closeAllHook = std::move(hook); }
    // Adds to what closing everything does, after what was there (each module its own part).
    void AddCloseAllHook(std::function<void()> hook)
    {
        m_closeAllHook = [previous = std::move(m_closeAllHook), hook = std::move(hook)] {
            if (previous)
                previous();
            if (hook)
                hook();
        };
    }
    // Adds to what happens just before a data set goes (closed, or replaced by another one
    // opened): a module manager holding one of its tests lets it go there.
    void AddDataSetClosingHook(std::function<void(const CDataSet*)> hook)
    {
        m_dataSetClosingHook = [previous = std::move(m_dataSetClosingHook), hook = std::move(hook)](const CDataSet* dataSet) {
            if (previous)
                previous(dataSet);
            if (hook)
                hook(dataSet);
        };
    }

    // Analysis child. Starting waits at most kChildReadyTimeoutMs for the child to listen for
    // messages; ending broadcasts "KOVAnalysisClose" and stops a child that has not closed
    // within kChildCloseTimeoutMs.
    static constexpr uint32_t kChildReadyTimeoutMs = 10000;
    static constexpr uint32_t kChildCloseTimeoutMs = 10000;
    void StartAnalysisChild(const std::string& key, CTest* test);
    bool LaunchAnalysisChild(const std::string& key, CTest* test, CProcess& process);
    void EndAnalysisChild();
    bool HasAnalysisChild() const { return m_pChildWaiter != nullptr; }

    // The ".tmp" copy of the open data set that a child analyses; empty without a safe name.
    std::string GetAnalysisCopyPath() const;
    // Whether the path is the ".tmp" copy of a data set directly in a group folder of the
    // configured workspace: the only file a child's cleanup may delete.
    bool IsAnalysisCopyPath(const std::string& path) const;
    // The child's arguments, after the program path (no shell: each is one argument).
    static std::vector<std::string> AnalysisChildArguments(const std::string& copyPath, const std::string& key,
                                                           int testIndex);
    // The program the child runs (this program by default) and the folder of the message
    // ports (the runtime folder by default).
    void SetProgramPath(std::string program) { m_strProgramPath = std::move(program); }
    const std::string& GetProgramPath() const { return m_strProgramPath; }
    void SetMessageFolder(std::string folder) { m_strMessageFolder = std::move(folder); }

private:
    void BindCatalogue(CWellData* wellData);
    bool CatalogueModified() const;
    void ClearCatalogueModified();
    // Drops the map entries of tests that belong to the data set (before it goes).
    void ForgetTestsOf(const CDataSet* dataSet);
    // Closes the open data set when it holds the base well file's record, which is about to go.
    void DetachDataSetFromWellFile();
    bool IsAcquireMode() const;
    // Stores the base well file; a failure is shown. The modified flag is the caller's.
    [[nodiscard]] int StoreWellFile();
    static void ReportSaveFailure(const std::string& fileName, const std::string& cause);

    CEvent m_saveBusy;
    int m_nReanalyze = 0;
    std::string m_strModule;
    std::map<std::string, CTest*> m_tests;             // not owned
    std::map<std::string, std::string> m_subTypes;
    std::string m_strAppFolder;
    CWellData* m_pWellData = nullptr;                  // not owned
    std::unique_ptr<CWS_Mgr> m_pWS_Mgr;
    std::unique_ptr<CBWF_Mgr> m_pBWF_Mgr;
    std::unique_ptr<CDataSet_Mgr> m_pDataSet_Mgr;
    std::unique_ptr<CMode_Mgr> m_pMode_Mgr;
    std::unique_ptr<CGDACfg> m_pGDACfg;
    std::unique_ptr<CWinThread> m_pChildWaiter;
    std::shared_ptr<CProcess> m_pChildProcess;   // shared with the waiter thread
    std::function<void()> m_titleListener;
    std::function<void()> m_closeAllHook;
    std::function<void(const CDataSet*)> m_dataSetClosingHook;
    std::string m_strProgramPath;
    std::string m_strMessageFolder;
};
