#pragma once
// The work area: the workspace folder and the current group of wells, one folder of the
// workspace per group. Folder texts end with the separator. The session owns one; many
// dialogs ask it for the workspace folder and the current group.
#include <functional>
#include <string>

class CProfileFile;

class CWS_Mgr {
public:
    static constexpr char kSection[] = "FIOMGR";
    static constexpr char kDefaultGroup[] = "MyWells";

    CWS_Mgr();  // the default workspace, no group
    virtual ~CWS_Mgr() = default;
    CWS_Mgr(const CWS_Mgr&) = delete;
    CWS_Mgr& operator=(const CWS_Mgr&) = delete;

    std::string GetWorkSpace() const { return m_strWorkSpace; }
    // Stores the folder text with a separator at its end. The group folder is not rebuilt.
    void SetWorkSpace(const std::string& folder);
    // The user's work area folder, without its final separator.
    static std::string GetDefaultWorkSpace();

    // Clears the group; a non-empty name that is safe as a folder name becomes the group, with
    // the folder inside the workspace as it is now, and gives 1. Anything else leaves no group
    // and gives 0 (a name from the profile may not lead out of the workspace).
    int SetGroup(const std::string& name);
    int HasGroup() const { return m_bGroupSet; }
    std::string GetGroup() const { return m_strGroup; }
    std::string GetGroupPath() const { return m_strGroupPath; }

    int GetShowDravFiles() const { return m_bShowDravFiles; }
    void SetShowDravFiles(int flag) { m_bShowDravFiles = flag; }

    // False when a value could not be written.
    [[nodiscard]] bool SaveSettings(CProfileFile& profile) const;
    // Workspace, group ("MyWells" when none was saved) and the shot-file flag, then the
    // loader set with SetConfigLoader reads its configuration from the new workspace.
    void LoadSettings(const CProfileFile& profile);
    // The session's general-acquisition configuration loader (its file lies in the workspace).
    void SetConfigLoader(std::function<void()> loader) { m_configLoader = std::move(loader); }

    // The folder an export's file chooser opens in (CExportFileDialog): the export folder the
    // source gives (start-up sets the export manager's, which lives above the modules), else
    // the workspace.
    void SetExportFolderSource(std::function<std::string()> source) { m_exportFolder = std::move(source); }
    std::string GetExportFolder() const;

private:
    int m_bShowDravFiles = 0;
    std::string m_strWorkSpace;
    std::string m_strGroup;
    std::string m_strGroupPath;
    int m_bGroupSet = 0;
    std::function<void()> m_configLoader;
    std::function<std::string()> m_exportFolder;
};
