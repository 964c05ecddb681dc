/*
 * Keeps the workspace folder and the group folder derived from it, and moves both to and from the
 * profile. Folder texts pass through path::WithSeparator, so a file name can be appended directly.
 * SetGroup joins against the workspace of that moment, so a later SetWorkSpace needs a new
 * SetGroup call.
 */
#include "app/session/CWS_Mgr.h"

#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

CWS_Mgr::CWS_Mgr()
{
    SetWorkSpace(GetDefaultWorkSpace());
}

void CWS_Mgr::SetWorkSpace(const std::string& folder)
{
    m_strWorkSpace = path::WithSeparator(folder);
}

std::string CWS_Mgr::GetExportFolder() const
{
    // The source is asked on each call; an unset source or an empty answer falls back to the
    // workspace.
    if (m_exportFolder) {
        const std::string folder = m_exportFolder();
        if (!folder.empty())
            return path::WithSeparator(folder);
    }
    return m_strWorkSpace;
}

std::string CWS_Mgr::GetDefaultWorkSpace()
{
    std::string folder = files::WorkspaceFolder();
    // A folder that is only the separator keeps it, since removing it would leave an empty text.
    if (folder.size() > 1 && folder.back() == path::kSeparator)
        folder.pop_back();
    return folder;
}

int CWS_Mgr::SetGroup(const std::string& name)
{
    m_strGroup.clear();
    m_strGroupPath.clear();
    if (name.empty() || !path::IsSafeName(name)) {
        m_bGroupSet = 0;
        return 0;
    }
    m_strGroup = name;
    m_strGroupPath = path::WithSeparator(path::Join(m_strWorkSpace, name));
    m_bGroupSet = 1;
    return 1;
}

bool CWS_Mgr::SaveSettings(CProfileFile& profile) const
{
    return profile.WriteProfileStrings({{kSection, "WorkSpace", m_strWorkSpace},
                                        {kSection, "Group", m_strGroup},
                                        {kSection, "ShowDravFiles", std::to_string(m_bShowDravFiles)}});
}

void CWS_Mgr::LoadSettings(const CProfileFile& profile)
{
    // The workspace must come first, because SetGroup builds the group path from it.
    SetWorkSpace(profile.GetProfileString(kSection, "Workspace", GetDefaultWorkSpace()));
    SetGroup(profile.GetProfileString(kSection, "Group", kDefaultGroup));
    m_bShowDravFiles = profile.GetProfileInt(kSection, "ShowDravFiles", 0);
    if (m_configLoader)
        m_configLoader();
}
