/*
 * Guards files during work that may fail: Keep sets a copy aside, Restore puts the copies back,
 * and Discard, which the destructor also runs, drops them. Keep must be called before the file is
 * first changed. The copies lie beside their files under hidden names, so they outlast a program
 * that stops midway, and PutBackLeftCopies finds them by those names.
 */
#include "modules/transient/shots/CShotFileUndo.h"

#include "framework/CLogFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <algorithm>

namespace {

constexpr char kCopySuffix[] = ".undo";

// The copy's contents replace the file in one step (written beside it and renamed); a copy
// that is not a plain file is not read.
bool PutBack(const std::string& copy, const std::string& path)
{
    return files::IsPlainFile(copy) && files::Copy(copy, path, false, files::LinkAtTarget::Replace);
}

} // namespace

CShotFileUndo::~CShotFileUndo()
{
    Discard();
}

std::string CShotFileUndo::CopyName(const std::string& name)
{
    return "." + name + kCopySuffix;
}

std::string CShotFileUndo::NameOfCopy(const std::string& copyName)
{
    // sizeof counts the terminating zero, hence the minus one. ".Well A.003S001.undo" has 20
    // characters; without the dot and the five of the suffix, 14 remain: "Well A.003S001".
    const size_t suffix = sizeof kCopySuffix - 1;
    if (copyName.size() <= suffix + 1 || copyName[0] != '.' ||
        copyName.compare(copyName.size() - suffix, suffix, kCopySuffix) != 0)
        return {};
    return copyName.substr(1, copyName.size() - suffix - 1);
}

bool CShotFileUndo::Keep(const std::string& path)
{
    if (path.empty())
        return true;
    // A second copy would overwrite the first with contents that may already have changed.
    if (std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.path == path; }))
        return true;
    Kept kept{path, {}};
    // A file that does not exist yet is recorded with an empty copy name, which tells Restore to
    // delete it.
    if (files::Exists(path)) {
        std::string folder, name;
        path::Split(path, folder, name);
        kept.copy = path::Join(folder, CopyName(name));
        if (!files::Copy(path, kept.copy, false, files::LinkAtTarget::Replace))
            return false;
    }
    m_kept.push_back(std::move(kept));
    return true;
}

bool CShotFileUndo::Restore()
{
    bool all = true;
    std::vector<Kept> left;
    for (const Kept& k : m_kept) {
        const bool back = k.copy.empty() ? (!files::Exists(k.path) || files::Delete(k.path)) : PutBack(k.copy, k.path);
        if (back && !k.copy.empty())
            (void)files::Delete(k.copy);
        if (!back) {
            all = false;
            // Entries that failed stay in the list with their copies, so Restore can be called
            // again.
            left.push_back(k);
        }
    }
    m_kept = std::move(left);
    return all;
}

void CShotFileUndo::Discard()
{
    for (const Kept& k : m_kept)
        if (!k.copy.empty())
            (void)files::Delete(k.copy);
    m_kept.clear();
}

// The folder must end with its separator, as names are appended directly. A file that was new when
// kept has no copy and is not handled here.
std::vector<std::string> CShotFileUndo::PutBackLeftCopies(const std::string& folder,
                                                          const std::function<bool(const std::string&)>& isOwn)
{
    std::vector<std::string> putBack;
    if (folder.empty())
        return putBack;
    CLogFile& log = CLogFile::GetLogFile();
    for (const std::string& copyName : files::ListFiles(folder, std::string(".*") + kCopySuffix)) {
        const std::string name = NameOfCopy(copyName);
        if (name.empty() || !isOwn(name))
            continue;
        const std::string copy = folder + copyName, path = folder + name;
        if (!files::IsPlainFile(copy)) {
            if (files::Delete(copy))
                log.Print(LogLevel::Warning, "%s is not a copy of %s and was removed\n", copy.c_str(), name.c_str());
            continue;
        }
        if (!PutBack(copy, path)) {
            log.Print(LogLevel::Error, "Shot file %s could not be put back from %s\n", path.c_str(), copy.c_str());
            // The copy stays on disk, so a later call can try again.
            continue;
        }
        (void)files::Delete(copy);
        log.Print(LogLevel::Warning, "Shot file %s was put back as it was before work that did not finish\n",
                  path.c_str());
        putBack.push_back(name);
    }
    return putBack;
}
