#pragma once
// Turns files of the DOS field software into the program's own records: the DOS test files of
// a well become the tests of one new data set, the DOS well file (".wf") a base well file, a
// deviation file ("DW*") the well's deviation survey. The two conversion wizards collect the
// folder, the files, the new names and the target group here, then start a conversion.
//
// A file that cannot be read is not turned into an empty test: it is skipped and named in one
// message at the end of the conversion, with the files that were only partly there. A base
// well file already in the target group is replaced only after the operator agrees.
//
// The program keeps one converter (CreateConvert_Mgr at start-up). User-interface thread only.
#include "io/dos/CDOSDataFile.h"

#include <memory>
#include <string>
#include <vector>

class CDataSet;
class CProfileFile;
class CTest;
class CWellData;

// What a file of the DOS folder is, by the first letters of its extension (without case).
enum class DOSFileRole {
    None,               // passed over
    WellFile,           // "WF"
    Deviation,          // "DW"
    PressureTransient,  // "DA"
    Skipped,            // "DY": the stroke file the DOS software wrote for itself
    Test,               // "D", "T", "S", "C", "P", "A": see DOSFileKind
};

class CConvert_Mgr {
public:
    static constexpr const char* kSection = "ConvertMGR";
    static constexpr const char* kPathKey = "PathDOSFormat";
    static constexpr const char* kGroupKey = "SaveToGroup";
    static constexpr const char* kImportedDescription = "Imported DOS Files";
    static constexpr const char* kReplaceQuestion =
        "NOTE:\nThe Base Well File %s already exists in the group %s.\n\nDo you want to replace it?";
    static constexpr const char* kSkippedNote = "NOTE:\nSome DOS files were not converted completely:\n\n%s";
    // What a conversion wrote, and where: the group and its folder, then the files.
    static constexpr const char* kStoredNote = "Converted into the group \"%s\" (%s):\n\n%s";
    static constexpr const char* kNothingStored = "No file was converted.";
    static constexpr const char* kTransientDescription = "Pressure Transient Session";
    static constexpr const char* kStoreFailedFormat = "ERROR:\nUnable to save %s: %s.";

    CConvert_Mgr();
    virtual ~CConvert_Mgr();
    CConvert_Mgr(const CConvert_Mgr&) = delete;
    CConvert_Mgr& operator=(const CConvert_Mgr&) = delete;

    static CConvert_Mgr* CreateConvert_Mgr();
    static void DeleteConvert_Mgr();
    static CConvert_Mgr* GetConvert_Mgr();

    // "ConvertMGR": the DOS folder (the home folder when never set) and the target group
    // (defaultGroup, the work area's current group, when never set).
    void LoadSettings(const CProfileFile& profile, const std::string& defaultGroup);
    [[nodiscard]] bool SaveSettings(CProfileFile& profile) const;

    // Empties the folder; 0 for an empty text, else stores it with a trailing separator, 1.
    int SetDOSPath(const std::string& folder);
    std::string GetDOSPath() const { return m_strDOSPath; }
    // The DOS well file's name without folder or extension; 0 for an empty text.
    int SetWellFile(const std::string& name);
    std::string GetWellFile() const { return m_strWellFile; }
    void SetBaseWellFileName(const std::string& name) { m_strBaseWellFile = name; }
    std::string GetBaseWellFileName() const { return m_strBaseWellFile; }
    // A non-empty group is chosen; an empty one clears the choice.
    void SetGroup(const std::string& group);
    std::string GetGroup() const { return m_strGroup; }
    int IsGroupChosen() const { return m_bGroupChosen; }
    void SetDescription(const std::string& text) { m_strDescription = text; }
    std::string GetDescription() const { return m_strDescription; }

    // The chosen file names (no folder, with extension), in the order chosen.
    int AddFile(const std::string& name);
    void ClearFiles() { m_files.clear(); }
    const std::vector<std::string>& GetFiles() const { return m_files; }
    void SetRefreshList(int flag) { m_bRefreshList = flag ? 1 : 0; }
    int GetRefreshList() const { return m_bRefreshList; }

    // Releases the working records, empties the well-file and base well file names and the
    // file list, sets the refresh flag. Folder, group and description stay.
    void Reset();

    // "Convert DOS Format": the chosen files into one base well file and one data set. 0 when
    // no file was chosen.
    int ConvertDOSFiles();
    // "Batch Well File Conversion": each chosen ".wf" into a base well file and a data set of
    // its well's tests. 0 when no file was chosen.
    int ConvertWellFiles();
    // Every DOS file of one well into the working records; the data set is stored when a test
    // was read.
    void ConvertWell(const std::string& name);

    // The role of a file by its extension (the text after its first "."), and for a test
    // file its kind.
    static DOSFileRole Classify(const std::string& fileName, DOSFileKind* kind = nullptr);
    // The files of the DOS folder named after the well, with any extension, without case.
    std::vector<std::string> FilesOfWell(const std::string& well) const;

    // The readers, each into the working records. 1 when the file was read.
    int ReadWellFile(const std::string& name);
    int ReadDeviationFile(const std::string& file);
    int ReadTestFile(const std::string& file, DOSFileKind kind);
    // A "FORMAT B" session: a pressure-transient test with its shot entries; the header's
    // values go into the working well record.
    int ReadPressureTransientFile(const std::string& file);

    // What the last conversion stored and what it had to leave out, for the caller and tests.
    const std::vector<std::string>& GetStoredFiles() const { return m_stored; }
    const std::vector<std::string>& GetProblems() const { return m_problems; }

private:
    enum class TextRead { Read, Missing, Unreadable };
    // A DOS text file of the folder whole; a missing one is passed over, an unreadable one
    // named among the problems after its message.
    TextRead ReadOptionalText(const std::string& file, std::string& bytes);
    void ReleaseWorking();
    void NewWorking();
    // Dispatches one file; a "WF" file reads wellFileName instead of the file itself.
    void ConvertFile(const std::string& file, const std::string& wellFileName);
    bool StoreDataSet(const std::string& name);
    bool StoreWellFile(const std::string& name);
    // One box: the files written and their group, or that none was.
    void ShowStored() const;
    void ShowProblems() const;

    // The test of each kind of file from what its reader read (ReadTestFile reads, notes what
    // was wrong and sets the time and description they share).
    CTest* ReadDynamometerFile(const CDOSDataFile& dos, const std::string& file);
    CTest* ReadValveFile(const CDOSDataFile& dos, const std::string& file, DOSFileKind kind);
    CTest* ReadCBEFile(const CDOSDataFile& dos, const std::string& file);
    CTest* ReadPowerFile(const CDOSDataFile& dos);
    CTest* ReadAcousticFile(const CDOSDataFile& dos, const std::string& file);
    // A "DYNAMOMETER" test of the sub-type with a set of that name holding the file's load
    // record at 5 samples a second.
    CTest* AddLoadRecord(const CDOSDataFile& dos, const char* subType, const std::string& description);

    std::unique_ptr<CDataSet> m_pDataSet;
    std::unique_ptr<CWellData> m_pWellData;
    std::string m_strWellFile;
    std::string m_strDOSPath;
    std::vector<std::string> m_files;
    std::string m_strDescription;
    int m_bRefreshList = 1;
    std::string m_strBaseWellFile;
    std::string m_strGroup;
    int m_bGroupChosen = 0;

    bool m_bWellRead = false;
    bool m_bTestsRead = false;
    std::vector<std::string> m_stored;
    std::vector<std::string> m_problems;
};
