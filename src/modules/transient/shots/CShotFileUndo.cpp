#include "modules/transient/shots/CShotFileUndo.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <algorithm>

CShotFileUndo::~CShotFileUndo()
{
    Discard();
}

bool CShotFileUndo::Keep(const std::string& path)
{
    if (path.empty())
        return true;
    if (std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.path == path; }))
        return true;
    Kept kept{path, {}};
    if (files::Exists(path)) {
        std::string folder, name;
        path::Split(path, folder, name);
        kept.copy = path::Join(folder, "." + name + ".undo");
        if (!files::Copy(path, kept.copy, false))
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
        // The earlier contents replace the file in one step (written beside it and renamed).
        const bool back = k.copy.empty() ? (!files::Exists(k.path) || files::Delete(k.path))
                                         : files::Copy(k.copy, k.path, false);
        if (back && !k.copy.empty())
            (void)files::Delete(k.copy);
        if (!back) {
            all = false;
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
