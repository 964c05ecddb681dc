/*
 * Keeps the operator's current module, tests and well record in step with the files the managers
 * hold. An open, new or close call first asks about modified well data, then drops mapped tests,
 * unbinds the catalogue and lets a manager replace its file; the opening and creating calls finish
 * by binding the catalogue to the new record. m_pWellData points into the base well file or the
 * data set, so it is cleared or moved whenever its holder goes. Saves pass through one busy event,
 * and in acquire mode a stored data set is followed by its base well file. A test can also be
 * written to a temporary copy for a second process to analyse.
 */
#include "app/session/CSession_Mgr.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/dialogs/CFileSaveProgressDlg.h"
#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CDataSet.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CMessagePort.h"
#include "platform/sys/CProcess.h"
#include "platform/sys/CWinThread.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

CSession_Mgr* g_session = nullptr;

// Registers the fallback texts for the session's message ids. An id the string table already holds
// keeps its text, so creating a session again adds nothing twice.
void AddStrings()
{
    static constexpr std::pair<UINT, const char*> kEntries[] = {
        {CSession_Mgr::IDS_OPEN_DATASET_FAILED, "CBaseDataSetDlg::OnOK: Unable to Open Data Set."},
        {CSession_Mgr::IDS_SAVE_WELLFILE_PROMPT,
         "Note: Data has been modified!\n\nSave Base Well File data before proceding?"},
        {CSession_Mgr::IDS_SAVE_DATASET_PROMPT,
         "Note: Well Data in Data Set has been modified!\n\nSave Data Set before proceding?"},
    };
    for (const auto& [id, text] : kEntries) {
        if (!StringTable::Contains(id))
            StringTable::Add(id, text);
    }
}

// Null when there is no catalogue. The modified checks then read as "not modified", so the save
// prompts pass without a question.
CGroupObject* CatalogueGroup()
{
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    return catalogue ? catalogue->GetGroup() : nullptr;
}

// The folder text without its final separator.
std::string WithoutSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() == path::kSeparator)
        folder.pop_back();
    return folder;
}

} // namespace

CSession_Mgr::CSession_Mgr()
    : m_saveBusy(true, false, kSaveBusyEventName),
      m_pWS_Mgr(std::make_unique<CWS_Mgr>()),
      m_pBWF_Mgr(std::make_unique<CBWF_Mgr>()),
      m_pDataSet_Mgr(std::make_unique<CDataSet_Mgr>()),
      m_pMode_Mgr(std::make_unique<CMode_Mgr>()),
      m_pGDACfg(std::make_unique<CGDACfg>()),
      m_strProgramPath(files::ExecutablePath())
{
    AddStrings();
    // Backups are made in acquire mode only.
    m_pDataSet_Mgr->SetAcquireModeQuery([this] { return IsAcquireMode(); });
    // Files of the work area follow the workspace once its settings are loaded.
    m_pWS_Mgr->SetConfigLoader([this] {
        (void)m_pGDACfg->Load(m_pWS_Mgr->GetWorkSpace());
        if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            catalogue->SetWorkspaceFolder(m_pWS_Mgr->GetWorkSpace());
    });
}

CSession_Mgr::~CSession_Mgr()
{
    // Comes first because it still needs the message folder and joins the waiter thread; a
    // CWinThread member must not be torn down while its thread waits on the child.
    EndAnalysisChild();
    // The catalogue must not stay bound to a record that goes with the managers.
    if (m_pWellData)
        BindCatalogue(nullptr);
    m_pWellData = nullptr;
    m_pGDACfg.reset();
    m_pBWF_Mgr.reset();
    m_pMode_Mgr.reset();
    m_pDataSet_Mgr.reset();
    m_pWS_Mgr.reset();
}

// Repeated calls return the same object. There is no locking, in keeping with the rule that the
// session belongs to the user-interface thread.
CSession_Mgr* CSession_Mgr::CreateSession_Mgr()
{
    if (!g_session)
        g_session = new CSession_Mgr();
    return g_session;
}

void CSession_Mgr::DeleteSession_Mgr()
{
    // Deleting null does nothing, so a second call is harmless. The pointer is cleared only after
    // the destructor has run, so GetSession_Mgr still returns this session while it is being
    // destroyed.
    delete g_session;
    g_session = nullptr;
}

CSession_Mgr* CSession_Mgr::GetSession_Mgr() { return g_session; }

// ---- module and tests ----

void CSession_Mgr::SetModule(const char* key)
{
    // Clearing first makes a null key mean "no module", the same state an empty key gives.
    m_strModule.clear();
    if (key)
        m_strModule = key;
}

void CSession_Mgr::ClearModule()
{
    m_nReanalyze = 0;
    m_strModule.clear();
    m_tests.clear();
    m_subTypes.clear();
}

// Replaces an earlier entry for the key. The map does not own the test, so whoever destroys a test
// must have its entry removed first; ForgetTestsOf does this for a whole data set.
void CSession_Mgr::SetTest(const std::string& key, CTest* test) { m_tests[key] = test; }

void CSession_Mgr::RemoveTest(const std::string& key) { m_tests.erase(key); }

CTest* CSession_Mgr::GetTest(const std::string& key) const
{
    const auto it = m_tests.find(key);
    return it == m_tests.end() ? nullptr : it->second;
}

// Needs both an open data set and a mapped test that is attached to one. A test mapped during a
// recording but not yet added to a data set therefore gives false.
bool CSession_Mgr::HasTest() const
{
    if (!GetDataSet() || !HasModule())
        return false;
    const CTest* test = GetTest(m_strModule);
    return test && test->GetDataSet();
}

bool CSession_Mgr::HasPrintableTest() const
{
    if (!HasModule())
        return false;
    CTest* test = GetTest(m_strModule);
    return test && test->GetTestAnalysis();
}

void CSession_Mgr::SetValue(const std::string& key, const std::string& subType) { m_subTypes[key] = subType; }

// Leaves subType untouched when the key is unknown, so a caller can preset a default.
bool CSession_Mgr::LookupValue(const std::string& key, std::string& subType) const
{
    const auto it = m_subTypes.find(key);
    if (it == m_subTypes.end())
        return false;
    subType = it->second;
    return true;
}

CDataSet* CSession_Mgr::GetDataSet() const { return m_pDataSet_Mgr->GetDataSet(); }

void CSession_Mgr::SetAppFolder(const std::string& programPath) { m_strAppFolder = path::Folder(programPath); }

// Counts only when the catalogue is marked modified, so calls made without an actual change do not
// trigger re-analysis.
void CSession_Mgr::CountWellDataChange()
{
    if (CatalogueModified())
        ++m_nReanalyze;
}

// ---- title ----

std::string CSession_Mgr::GetTestDisplayName(const std::string& key, const std::string& subType)
{
    struct Name {
        const char* key;
        const char* subType;  // null: any
        const char* name;
    };
    static constexpr Name kNames[] = {
        {"DYNAMOMETER", "DYNA", "Surface Card"},
        {"DYNAMOMETER", "VALVE", "Valve"},
        {"DYNAMOMETER", "CBE", "Counterbalance Effect"},
        {"POWER", "POWER", "Power"},
        {"POWER", "CURRENT", "Current"},
        {"ACCOUSTIC", "SINGLESHOT", "Shot Trace"},
        {"GEN_DATA_ACQ", "GDA", "General Data"},
        {"DRAV", nullptr, "Pressure Transient"},
        {"LIQLEVTRACK", nullptr, "Liquid Level Tracking"},
        {"PLUNGER_LIFT", nullptr, "Plunger Lift"},
    };
    // The first matching row wins, and a null sub-type matches whatever is passed. "POWER" with
    // "CURRENT" gives "Current", "DRAV" with any sub-type gives "Pressure Transient", and "POWER"
    // with an unlisted sub-type falls through to the empty string.
    for (const Name& n : kNames) {
        if (key == n.key && (!n.subType || subType == n.subType))
            return n.name;
    }
    return {};
}

std::string CSession_Mgr::GetTitle() const
{
    // The asterisks stay when nothing is open, so the title then starts "KOV  -  * : *". In
    // acquire mode the base well file supplies the name, otherwise the data set does.
    std::string group = "*";
    std::string file = "*";
    std::string testText;
    std::string description;
    if (IsAcquireMode()) {
        // A new base well file is current before it is first opened: it names the title too.
        if (m_pBWF_Mgr->GetWellData() || m_pBWF_Mgr->IsOpen()) {
            file = m_pBWF_Mgr->GetFileName();
            group = m_pWS_Mgr->GetGroup();
        }
    } else if (GetDataSet()) {
        file = m_pDataSet_Mgr->GetDisplayName();
        group = m_pWS_Mgr->GetGroup();
    }
    if (HasModule()) {
        if (const CTest* test = GetTest(m_strModule)) {
            description = test->GetDescription();
            // A "POWER" test of sub-type "CURRENT" gives "<Current>  acq-[...]" with its
            // acquisition time in the brackets. A kind without a display name leaves "<>" in
            // front.
            testText = text::Format("<%s>  acq-[%s]", GetTestDisplayName(m_strModule, test->GetSubType()).c_str(),
                                    test->FormatTime("%m/%d/%y %H:%M:%S").c_str());
        }
    }
    return text::Format("KOV  -  %s : %s  %s  %s", group.c_str(), file.c_str(), testText.c_str(),
                        description.c_str());
}

void CSession_Mgr::UpdateTitle()
{
    if (m_titleListener)
        m_titleListener();
}

// ---- base well files ----

bool CSession_Mgr::PromptSaveWellFile()
{
    if (!CatalogueModified())
        return true;
    // Three outcomes: Yes returns whether the save worked, so a failed save stops the caller; No
    // clears the flag and returns true, so the same changes are not asked about again; an
    // unmodified catalogue never gets this far.
    if (AfxMessageBox(IDS_SAVE_WELLFILE_PROMPT, MB_YESNO) == IDYES)
        return SaveWellFile() != 0;
    ClearCatalogueModified();
    return true;
}

int CSession_Mgr::NewWellFile(const std::string& name)
{
    if (!PromptSaveWellFile())
        return 0;
    // The order matters from here on. A data set sharing the old record is closed, then the
    // catalogue lets go of the record, and only then may the manager replace it; otherwise both
    // would point at a freed record.
    DetachDataSetFromWellFile();
    BindCatalogue(nullptr);
    m_pWellData = nullptr;
    const int result = m_pBWF_Mgr->NewWellFile(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(), name);
    if (result)
        m_pWellData = m_pBWF_Mgr->GetWellData();
    // After a failure m_pWellData is still null, so this leaves the catalogue unbound rather than
    // on the previous record.
    BindCatalogue(m_pWellData);
    return result;
}

int CSession_Mgr::NewWellFileFrom(const std::string& name, const std::string& sourceGroup,
                                  const std::string& sourceName)
{
    if (!PromptSaveWellFile())
        return 0;
    DetachDataSetFromWellFile();
    BindCatalogue(nullptr);
    m_pWellData = nullptr;
    const int result = m_pBWF_Mgr->NewWellFileFrom(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(), name,
                                                   sourceGroup, sourceName);
    if (result)
        m_pWellData = m_pBWF_Mgr->GetWellData();
    BindCatalogue(m_pWellData);
    return result;
}

int CSession_Mgr::OpenWellFile()
{
    if (!PromptSaveWellFile())
        return 0;
    DetachDataSetFromWellFile();
    BindCatalogue(nullptr);
    m_pWellData = nullptr;
    const int result =
        m_pBWF_Mgr->OpenWellFile(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(), m_pBWF_Mgr->GetFileName());
    if (result)
        m_pWellData = m_pBWF_Mgr->GetWellData();
    BindCatalogue(m_pWellData);
    return result;
}

int CSession_Mgr::SaveWellFile()
{
    const int result = StoreWellFile();
    if (result)
        ClearCatalogueModified();
    return result;
}

int CSession_Mgr::StoreWellFile()
{
    // Leaves the modified flag alone because SaveDataSetUnlocked also calls this and must keep the
    // flag set after a temporary save.
    const int result = m_pBWF_Mgr->StoreCurrent(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup());
    if (!result)
        ReportSaveFailure(m_pBWF_Mgr->GetFileName() + CBWF_Mgr::kExtension, m_pBWF_Mgr->GetLastFailure());
    return result;
}

void CSession_Mgr::ReportSaveFailure(const std::string& fileName, const std::string& cause)
{
    AfxMessageBox(text::Format(kSaveFailedFormat, fileName.c_str(), cause.empty() ? "unknown cause" : cause.c_str()),
                  MB_OK | MB_ICONEXCLAMATION);
}

// ---- data sets ----

bool CSession_Mgr::PromptSaveDataSet()
{
    if (!CatalogueModified())
        return true;
    if (AfxMessageBox(IDS_SAVE_DATASET_PROMPT, MB_YESNO) == IDYES)
        return SaveDataSet(0, 0) != 0;
    ClearCatalogueModified();
    return true;
}

// Does nothing when a data set is open and either replace is false or the operator's save failed.
// No result is returned, so a caller cannot tell this from success by the call alone.
void CSession_Mgr::NewDataSet(bool replace)
{
    if (GetDataSet()) {
        if (!replace || !PromptSaveDataSet())
            return;
    }
    ForgetTestsOf(GetDataSet());
    BindCatalogue(nullptr);
    m_pDataSet_Mgr->CreateDataSet();
    m_pWellData = m_pBWF_Mgr->GetWellData();
    // The new data set shares the base well file's record instead of owning one. That is why
    // DetachDataSetFromWellFile has to close it before the well file is replaced.
    m_pDataSet_Mgr->BorrowWellData(m_pWellData);
    BindCatalogue(m_pWellData);
    m_pDataSet_Mgr->SetFileName(m_pDataSet_Mgr->StoreNewDataSet(GetDataSet(), m_pWS_Mgr->GetWorkSpace(),
                                                                m_pWS_Mgr->GetGroup(), m_pBWF_Mgr->GetFileName()));
    GetDataSet()->StampCreatorBuild();
}

int CSession_Mgr::OpenDataSet()
{
    if (!PromptSaveDataSet())
        return 0;
    ForgetTestsOf(GetDataSet());
    BindCatalogue(nullptr);
    m_pWellData = nullptr;
    const int result = m_pDataSet_Mgr->LoadDataSetFile(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(),
                                                       m_pDataSet_Mgr->GetFileName());
    // The record on screen now comes from the data set's own file, not from the open base well
    // file.
    if (result)
        m_pWellData = m_pDataSet_Mgr->GetWellData();
    BindCatalogue(m_pWellData);
    return result;
}

// Reads the open data set's file again without asking to save, while keeping the current well
// record in memory. Changes to that record survive, and on success the catalogue needs no
// rebinding because the record keeps its address.
int CSession_Mgr::ReloadDataSet()
{
    CDataSet* old = GetDataSet();
    // The session's record outlives the data set it came from: take it out before that goes.
    std::unique_ptr<CWellData> ownedRecord;
    if (old && m_pWellData && old->GetWellData() == m_pWellData)
        ownedRecord = old->TakeWellData();
    // The mapped tests of the old data set are found again by their places in the file.
    std::map<std::string, int> places;
    // Positions are taken before ForgetTestsOf removes the entries and before loading destroys the
    // old tests. If "POWER" maps to the test at index 2, it is mapped afterwards to whatever test
    // the reloaded file has at index 2.
    for (const auto& [key, test] : m_tests) {
        if (old && test && test->GetDataSet() == old)
            places[key] = old->FindTestIndex(test);
    }
    ForgetTestsOf(old);

    const int result = m_pDataSet_Mgr->LoadDataSetFile(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(),
                                                       m_pDataSet_Mgr->GetFileName());
    CDataSet* fresh = GetDataSet();
    if (!result || !fresh) {
        // The old data set is gone with nothing in its place: nothing may point at it.
        if (ownedRecord) {
            BindCatalogue(nullptr);
            ownedRecord.reset();
            m_pWellData = nullptr;
        }
        return 0;
    }
    fresh->LinkTests();
    // The record returns to the data set the way it was held before: an owned one is moved in, one
    // owned elsewhere is only lent, which avoids a double delete.
    if (ownedRecord)
        fresh->SetWellData(std::move(ownedRecord));
    else if (m_pWellData)
        fresh->BorrowWellData(m_pWellData);
    for (const auto& [key, index] : places) {
        // A position with no test in the reloaded file leaves its key unmapped.
        if (CTest* test = fresh->GetTest(index))
            m_tests[key] = test;
    }
    return result;
}

int CSession_Mgr::OpenDataSetPath(const std::string& dataSetPath)
{
    if (!CloseDataSet())
        return 0;  // the modified data set could not be saved: it stays open
    std::string folder;
    std::string fileName;
    path::Split(dataSetPath, folder, fileName);
    folder = WithoutSeparator(folder);
    const std::string group = path::FileName(folder);
    int result = 0;
    // The folder needs a parent part, or there is no group to name. For a folder Data, then North,
    // the group is North. Only the group and file name are taken from the path; OpenDataSet
    // combines them with the configured workspace.
    if (folder.find(path::kSeparator) != std::string::npos) {
        m_pDataSet_Mgr->SetFileName(fileName);
        m_pDataSet_Mgr->SetGroup(group);
        m_pWS_Mgr->SetGroup(group);
        result = OpenDataSet();
    }
    if (!result)
        AfxMessageBox(IDS_OPEN_DATASET_FAILED, MB_OK);
    return result;
}

int CSession_Mgr::SaveDataSet(int backup, int temporary)
{
    // A successful wait hands the save to this caller; the event is signalled again when
    // SaveDataSetUnlocked leaves. On a time-out no message is shown, so the caller has only the 0
    // to go by.
    if (!m_saveBusy.Lock(kSaveBusyTimeoutMs))
        return 0;
    return SaveDataSetUnlocked(backup, temporary);
}

int CSession_Mgr::SaveDataSetUnlocked(int backup, int temporary)
{
    // Whatever happens below, the next save must not wait for this one.
    m_saveBusy.ResetEvent();
    const ScopeExit setBusy([this] { m_saveBusy.SetEvent(); });
    int result =
        m_pDataSet_Mgr->StoreDataSet(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(), backup, temporary);
    const std::string& cause = m_pDataSet_Mgr->GetLastFailure();
    // A failure without a cause shows no box here. That covers a save with no data set open, where
    // in acquire mode the well file's save decides the result.
    if (!result && !cause.empty()) {
        std::string fileName = m_pDataSet_Mgr->GetFileName();
        if (temporary)
            fileName += CDataSet_Mgr::kTempSuffix;
        ReportSaveFailure(fileName, cause);
    }
    // The base well file always matches the data set taken from it: it is written after the
    // data set was, never in place of it. Without a data set the store has nothing to write,
    // and the save is the well file's.
    if (IsAcquireMode() && (result || !GetDataSet()))
        result = StoreWellFile();
    // A ".tmp" copy is not the file the changes belong to.
    if (result && !temporary)
        ClearCatalogueModified();
    return result;
}

int CSession_Mgr::SaveDataSetWithProgress()
{
    const int result = SaveDataSet(0, 0);
    if (!result)
        return 0;  // the failure was shown; no "saved" note after it
    CFileSaveProgressDlg note;
    note.m_displayMs = kSaveProgressMs;
    note.DoModal();
    return result;
}

int CSession_Mgr::CloseDataSet()
{
    if (!PromptSaveDataSet())
        return 0;
    // ClearModule empties the map anyway, but this call also runs the closing hook, which must
    // happen while the data set and its tests still exist.
    ForgetTestsOf(GetDataSet());
    BindCatalogue(nullptr);
    m_pDataSet_Mgr->Close();
    ClearModule();
    m_pWellData = nullptr;
    return 1;
}

int CSession_Mgr::DiscardDataSetOfRecording(bool madeForRecording)
{
    CDataSet* dataSet = GetDataSet();
    if (!dataSet)
        return 0;
    // Only an empty data set made for this recording is thrown away. One that existed before, or
    // that holds at least one test, is saved instead.
    if (!madeForRecording || dataSet->GetTestCount() > 0)
        return SaveDataSet(0, 0);
    // The path is worked out before Close, while the manager still has the file name, and the file
    // is deleted after Close. A failed delete does not change the result.
    const std::string fileName = m_pDataSet_Mgr->GetFileName();
    const std::string path = fileName.empty() ? std::string()
                                              : CDataSet_Mgr::DataSetPath(m_pWS_Mgr->GetWorkSpace(),
                                                                          m_pWS_Mgr->GetGroup(), fileName);
    ForgetTestsOf(dataSet);
    BindCatalogue(nullptr);
    m_pDataSet_Mgr->Close();
    m_pWellData = m_pBWF_Mgr->GetWellData();
    BindCatalogue(m_pWellData);
    if (!path.empty())
        (void)files::Delete(path);
    UpdateTitle();
    return 1;
}

int CSession_Mgr::CloseAll()
{
    if (!PromptSaveWellFile())
        return 0;
    BindCatalogue(nullptr);
    m_pWellData = nullptr;
    ForgetTestsOf(GetDataSet());
    // The data set closes before the base well file is reset because it may share that file's
    // record. The hook runs in between, so the module managers shut down while the well file is
    // still there.
    m_pDataSet_Mgr->Close();
    if (m_closeAllHook)
        m_closeAllHook();
    m_pBWF_Mgr->Reset();
    ClearModule();
    return 1;
}

int CSession_Mgr::AddTest(const std::string& key, CTest* test)
{
    CDataSet* dataSet = GetDataSet();
    if (!dataSet || !test)
        return 0;
    test->SetAcqTime();
    // The test is in the data set and mapped before the save runs, so a result of 0 from a failed
    // save does not mean the test was refused: it stays in memory for a later save.
    dataSet->AddTest(test);
    test->SetInstrument(CDriverInfoSource::ConfiguredDriverDescription());
    SetTest(key, test);
    return SaveDataSet(0, 0);
}

// ---- analysis child ----

std::string CSession_Mgr::GetAnalysisCopyPath() const
{
    const std::string dataSetPath =
        CDataSet_Mgr::DataSetPath(m_pWS_Mgr->GetWorkSpace(), m_pWS_Mgr->GetGroup(), m_pDataSet_Mgr->GetFileName());
    return dataSetPath.empty() ? std::string() : dataSetPath + CDataSet_Mgr::kTempSuffix;
}

bool CSession_Mgr::IsAnalysisCopyPath(const std::string& copyPath) const
{
    std::string folder;
    std::string fileName;
    path::Split(copyPath, folder, fileName);
    const std::string tempSuffix = CDataSet_Mgr::kTempSuffix;
    // The length check comes first so the subtraction cannot wrap, and it refuses a name made of
    // the suffix alone. The suffix is compared with case.
    if (fileName.size() <= tempSuffix.size() || !path::IsSafeName(fileName) ||
        fileName.compare(fileName.size() - tempSuffix.size(), tempSuffix.size(), tempSuffix) != 0)
        return false;
    const std::string groupFolder = WithoutSeparator(folder);
    const std::string group = path::FileName(groupFolder);
    if (!path::IsSafeName(group))
        return false;
    // Compares the group's parent folder with the workspace as text, with a separator put on both
    // so a missing one makes no difference. Workspace, group, file passes; a file one folder
    // deeper or directly in the workspace does not.
    return path::WithSeparator(path::Folder(groupFolder)) == path::WithSeparator(m_pWS_Mgr->GetWorkSpace());
}

std::vector<std::string> CSession_Mgr::AnalysisChildArguments(const std::string& copyPath, const std::string& key,
                                                              int testIndex)
{
    return {"/analyze=" + copyPath, "/cleanup", "/module=" + key, text::Format("/test=%d", testIndex)};
}

bool CSession_Mgr::LaunchAnalysisChild(const std::string& key, CTest* test, CProcess& process)
{
    CDataSet* dataSet = GetDataSet();
    const std::string copyPath = GetAnalysisCopyPath();
    if (!dataSet || !test || copyPath.empty())
        return false;
    // A test the data set holds already stays in it; only one added for the copy is taken out.
    const bool added = dataSet->FindTestIndex(test) < 0;
    test->SetAcqTime();
    dataSet->AddTest(test);
    // The index is read while the test is in the data set, as this is the order the copy is
    // written in. Index 3 reaches the child as "/test=3".
    const int index = dataSet->FindTestIndex(test);
    test->SetInstrument(CDriverInfoSource::ConfiguredDriverDescription());
    const int saved = SaveDataSet(0, 1);
    // Runs before the result of the save is looked at, so a failed copy does not leave the
    // temporary test in the open data set either.
    if (added)
        dataSet->RemoveTest(test);
    // A child must never analyse a copy that was not written (or an older one).
    if (!saved)
        return false;
    return process.Start(m_strProgramPath, AnalysisChildArguments(copyPath, key, index));
}

void CSession_Mgr::StartAnalysisChild(const std::string& key, CTest* test)
{
    // The session tracks one child at a time, so an earlier one is ended before its copy file is
    // written anew.
    EndAnalysisChild();
    auto process = std::make_shared<CProcess>();
    if (!LaunchAnalysisChild(key, test, *process))
        return;
    // Bounded: a child that never gets ready must not freeze this window.
    CMessagePort::WaitForInputIdle(*process, kChildReadyTimeoutMs, m_strMessageFolder);
    // The thread holds its own reference to the process, so the object lives until the wait is
    // over even if the session drops its pointer.
    auto waiter = std::make_unique<CWinThread>([process]() -> uint32_t {
        process->Wait(INFINITE);
        return 0;
    });
    // Created suspended so that both members are set before the thread runs. Without a waiter,
    // EndAnalysisChild would return early and never close the child, so it is stopped here
    // instead.
    if (!waiter->CreateThread(CREATE_SUSPENDED)) {
        process->Kill();
        process->Wait(INFINITE);
        return;
    }
    m_pChildProcess = process;
    m_pChildWaiter = std::move(waiter);
    m_pChildWaiter->ResumeThread();
}

void CSession_Mgr::EndAnalysisChild()
{
    if (!m_pChildWaiter)
        return;
    CMessagePort::Broadcast(kAnalysisCloseMessage, m_strMessageFolder);
    // A child that does not close on the message within the time-out is stopped, so this
    // window never waits on a hung copy of the program.
    if (m_pChildWaiter->Wait(kChildCloseTimeoutMs) == WAIT_TIMEOUT && m_pChildProcess)
        m_pChildProcess->Kill();
    m_pChildWaiter->Join();
    m_pChildWaiter.reset();
    m_pChildProcess.reset();
}

// ---- helpers ----

void CSession_Mgr::BindCatalogue(CWellData* wellData)
{
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
        catalogue->BindWellData(wellData);
}

bool CSession_Mgr::CatalogueModified() const
{
    const CGroupObject* group = CatalogueGroup();
    return group && group->IsModified();
}

void CSession_Mgr::ClearCatalogueModified()
{
    if (CGroupObject* group = CatalogueGroup())
        group->SetModified(0);
}

void CSession_Mgr::ForgetTestsOf(const CDataSet* dataSet)
{
    if (!dataSet)
        return;
    // The hook runs before entries are erased, so a module manager can still look up its test by
    // key. Both steps read the tests, so callers must come here before the data set is closed or
    // replaced.
    if (m_dataSetClosingHook)
        m_dataSetClosingHook(dataSet);
    for (auto it = m_tests.begin(); it != m_tests.end();) {
        if (it->second && it->second->GetDataSet() == dataSet)
            it = m_tests.erase(it);
        else
            ++it;
    }
}

void CSession_Mgr::DetachDataSetFromWellFile()
{
    CDataSet* dataSet = GetDataSet();
    // Compares record addresses: a data set opened from its own file has a different record and
    // stays open, while one made by NewDataSet shares the well file's record and is closed.
    if (!dataSet || !m_pBWF_Mgr->GetWellData() || dataSet->GetWellData() != m_pBWF_Mgr->GetWellData())
        return;
    ForgetTestsOf(dataSet);
    BindCatalogue(nullptr);
    m_pDataSet_Mgr->Close();
    m_pWellData = nullptr;
}

bool CSession_Mgr::IsAcquireMode() const { return m_pMode_Mgr->GetMode() == CMode_Mgr::kAcquireMode; }
