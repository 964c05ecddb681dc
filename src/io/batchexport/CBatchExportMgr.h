#pragma once
// The batch file export: copies chosen data-set files, and with them the base well files of
// their wells when asked, out of the work area, either into a folder with one sub-folder per
// group or into one zip archive whose entries are "group/file". Each group's files keep the
// order they were chosen in, each well's base well file following its first data set; a file
// chosen twice goes once. Run reports what it did, which the wizard shows when it closes.
#include <list>
#include <memory>
#include <string>
#include <vector>

class CBatchExportMgr {
public:
    struct CGroup {
        std::string name;
        std::vector<std::string> files; // data-set file names, no duplicates
    };
    struct Result {
        bool ok = false;   // the target folder or archive could be made
        int copied = 0;    // files copied or added to the archive
        int replaced = 0;  // of those, files that replaced one already in the target folder
        int missing = 0;   // chosen or implied files not in the work area (a well never saved)
        int failed = 0;    // files there that could not be copied or added
    };

    // The work-area folder the groups lie in.
    explicit CBatchExportMgr(std::string workspace = {});
    virtual ~CBatchExportMgr() = default;

    void SetWorkspace(const std::string& workspace) { m_strWorkspace = workspace; }
    // A chosen data set of a group (nothing when the name is already there).
    void AddFile(const std::string& group, const std::string& fileName);
    // Into a folder (clears the archive choice) or an archive (sets it).
    void SetFolder(const std::string& folder);
    void SetZipFile(const std::string& path);
    void SetExportWellFiles(bool on) { m_bExportWellFiles = on; }
    bool IsZip() const { return m_bZip; }
    const std::list<CGroup>& GetGroups() const { return m_Groups; }

    Result Run();
    // The closing message for a result.
    std::string ResultMessage(const Result& result) const;

    // Whether Finish may be offered: into a folder, when the text names an existing folder;
    // into an archive, when the text holds a separator and the piece before the last one names
    // an existing folder.
    static bool IsTargetReady(bool folder, const std::string& folderText, const std::string& archiveText);

    // The files of a group in order: each data set, then (when asked) its well's base well
    // file unless it came before.
    std::vector<std::string> CollectGroupFiles(const CGroup& group) const;

private:
    Result CopySelection();
    Result ZipSelection();
    static bool EnsureFolder(const std::string& folder);

    std::string m_strWorkspace;
    std::list<CGroup> m_Groups;
    bool m_bExportWellFiles = false;
    bool m_bZip = false;
    std::string m_strFolder;
    std::string m_strZipFile;
};
