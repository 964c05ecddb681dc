/*
 * Collects the chosen files by group and writes them to a folder or a zip archive. AddFile builds
 * the groups, SetFolder or SetZipFile fixes the target, and Run follows the one set last. Both
 * ways of writing take their file names from CollectGroupFiles and count files one by one, so a
 * single missing or failing file does not stop the rest. ResultMessage turns the counts into text
 * and should be called before the target is changed.
 */
#include "io/batchexport/CBatchExportMgr.h"

#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "selection/transfer/CZipper.h"

#include <algorithm>

namespace {

// Exact, case-sensitive comparison.
bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

CBatchExportMgr::CBatchExportMgr(std::string workspace) : m_strWorkspace(std::move(workspace)) {}

void CBatchExportMgr::AddFile(const std::string& group, const std::string& fileName)
{
    // Names come from the work area's own listing; anything that could leave it is refused.
    if (!path::IsSafeName(group) || !path::IsSafeName(fileName))
        return;
    // A group comes into being with its first accepted file, so none in the list is empty. Groups
    // and files keep the order in which they were first added.
    auto it = std::find_if(m_Groups.begin(), m_Groups.end(), [&](const CGroup& g) { return g.name == group; });
    if (it == m_Groups.end())
        it = m_Groups.insert(m_Groups.end(), CGroup{group, {}});
    if (!Holds(it->files, fileName))
        it->files.push_back(fileName);
}

void CBatchExportMgr::SetFolder(const std::string& folder)
{
    // A path set earlier for an archive stays stored; the flag alone tells Run which target
    // counts.
    m_strFolder = folder;
    m_bZip = false;
}

void CBatchExportMgr::SetZipFile(const std::string& path)
{
    m_strZipFile = path;
    m_bZip = true;
}

std::vector<std::string> CBatchExportMgr::CollectGroupFiles(const CGroup& group) const
{
    std::vector<std::string> files;
    for (const std::string& name : group.files) {
        // Checked although the group's own names are unique, because a base well file added for an
        // earlier name may itself be in the list.
        if (!Holds(files, name))
            files.push_back(name);
        if (!m_bExportWellFiles)
            continue;
        const size_t dot = name.rfind('.');
        // The last dot ends the stem: "w1.a.x" gives "w1.a.bwf", and a name without a dot just
        // gains the ending. For "w1.x" and "w1.y" the result is "w1.x", "w1.bwf", "w1.y", since
        // the second "w1.bwf" is already held.
        const std::string wellFile = (dot == std::string::npos ? name : name.substr(0, dot)) + ".bwf";
        if (!Holds(files, wellFile))
            files.push_back(wellFile);
    }
    return files;
}

bool CBatchExportMgr::EnsureFolder(const std::string& folder)
{
    return !folder.empty() && (files::IsFolder(folder) || files::CreateFolder(folder));
}

CBatchExportMgr::Result CBatchExportMgr::Run()
{
    return m_bZip ? ZipSelection() : CopySelection();
}

CBatchExportMgr::Result CBatchExportMgr::CopySelection()
{
    Result r;
    if (!EnsureFolder(m_strFolder))
        return r;
    // From here the run counts as done; trouble with single groups or files shows only in the
    // counts.
    r.ok = true;
    for (const CGroup& group : m_Groups) {
        const std::string target = path::Join(m_strFolder, group.name);
        const std::string source = path::Join(m_strWorkspace, group.name);
        const std::vector<std::string> names = CollectGroupFiles(group);
        if (!EnsureFolder(target)) {
            // Without its sub-folder none of the group's files can be written, so all count as
            // failed, unchecked for existence, and the next group is tried.
            r.failed += static_cast<int>(names.size());
            continue;
        }
        for (const std::string& name : names) {
            const std::string from = path::Join(source, name);
            const std::string to = path::Join(target, name);
            if (!files::Exists(from)) {
                ++r.missing;
                continue;
            }
            // Has to be asked before the copy, after which the target exists in any case. A
            // replaced file counts in both copied and replaced.
            const bool existed = files::Exists(to);
            if (files::Copy(from, to, false)) {
                ++r.copied;
                r.replaced += existed ? 1 : 0;
            } else {
                ++r.failed;
            }
        }
    }
    return r;
}

CBatchExportMgr::Result CBatchExportMgr::ZipSelection()
{
    Result r;
    CZipper zipper;
    if (m_strZipFile.empty() || !zipper.Open(m_strZipFile, m_strWorkspace, false))
        return r;
    for (const CGroup& group : m_Groups) {
        for (const std::string& name : CollectGroupFiles(group)) {
            // The entry is the path below the work area: "group/file".
            const std::string file = path::Join(path::Join(m_strWorkspace, group.name), name);
            if (!files::Exists(file))
                ++r.missing;
            else if (zipper.AddFile(file, false))
                ++r.copied;
            else
                ++r.failed;
        }
    }
    // Success is settled by closing the archive, not by the single files. Failed or missing files
    // still leave ok true when Close succeeds.
    r.ok = zipper.Close();
    return r;
}

std::string CBatchExportMgr::ResultMessage(const Result& result) const
{
    const std::string target = m_bZip ? m_strZipFile : m_strFolder;
    if (!result.ok)
        return "ERROR:\n\nThe " + std::string(m_bZip ? "archive " : "folder ") + target +
               " could not be written. Nothing was exported.";
    // The first line always appears, the others only for counts above zero: 5 copied, 2 replaced,
    // 0 failed and 1 missing give three lines.
    std::string message = text::Format("NOTE:\n\n%d file(s) exported to %s.", result.copied, target.c_str());
    if (result.replaced > 0)
        message += text::Format("\n%d of them replaced a file of the same name.", result.replaced);
    if (result.failed > 0)
        message += text::Format("\n%d file(s) could not be exported.", result.failed);
    if (result.missing > 0)
        message += text::Format("\n%d chosen or base well file(s) were not found.", result.missing);
    return message;
}

bool CBatchExportMgr::IsTargetReady(bool folder, const std::string& folderText, const std::string& archiveText)
{
    if (folder)
        return !folderText.empty() && files::IsFolder(folderText);
    // With the last separator at index 6, the first six characters must name an existing folder. A
    // separator at index 0, or none, leaves no folder to test and gives false. The archive itself
    // need not exist.
    const size_t at = archiveText.rfind(path::kSeparator);
    return at != std::string::npos && at > 0 && files::IsFolder(archiveText.substr(0, at));
}
