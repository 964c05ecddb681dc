/*
 * Wraps file and folder access in functions whose checks and operations tell of failure by their
 * return value. Whole files pass through ReadFile and WriteFileAtomic, on which Copy is built, so
 * a copy replaces its target in one step too. The standard folders are derived from XDG variables,
 * with fallbacks under the home folder, and come back with a trailing separator.
 */
#include "platform/sys/files/FileUtil.h"

#include "platform/core/TextUtil.h"
#include "platform/core/archive/CException.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/PathUtil.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace files {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A folder that cannot be opened gives an empty list. The type test follows links, so a link to a
// folder is listed among the folders, and whatever is not a folder counts as a file. Names are
// sorted because the iteration order is unspecified.
std::vector<std::string> List(const std::string& folder, std::string_view pattern, bool wantFolders)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeEc;
        const bool isFolder = it->is_directory(typeEc);
        if (typeEc || isFolder != wantFolders)
            continue;
        std::string name = it->path().filename().string();
        if (MatchesPattern(name, pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return text::CompareNoCase(a, b) < 0; });
    return names;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else $HOME/<fallback>.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    return path::Join(HomeFolder(), fallback);
}

} // namespace

// Follows links, so a link whose target is gone counts as absent, as does a path that cannot be
// examined.
bool Exists(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

bool IsPlainFile(const std::string& p)
{
    std::error_code ec;
    // symlink_status looks at the name itself: a link to a file is not a plain file here, although
    // Size and Copy accept it.
    return !p.empty() && fs::is_regular_file(fs::symlink_status(p, ec));
}

bool IsFolder(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

int64_t ModifiedTime(const std::string& p)
{
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_mtime);
}

int64_t Size(const std::string& p)
{
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(p, ec))
        return -1;
    const auto n = fs::file_size(p, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

// Judges by the permission bits, not by whether this process may write. A single write bit of
// owner, group or others is enough to make the answer false, and so is a missing file.
bool IsReadOnly(const std::string& p)
{
    std::error_code ec;
    const auto st = fs::status(p, ec);
    if (ec || !fs::exists(st))
        return false;
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (st.permissions() & write) == fs::perms::none;
}

bool SetReadOnly(const std::string& p, bool readOnly)
{
    std::error_code ec;
    if (!Exists(p))
        return false;
    // Setting removes all three write bits but clearing gives back only the owner's: 0664 becomes
    // 0444 and then 0644.
    if (readOnly)
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    else
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

bool Delete(const std::string& p)
{
    std::error_code ec;
    // fs::remove would delete an empty folder as well. The test follows links, so a link to a
    // folder is refused too.
    if (IsFolder(p))
        return false;
    return fs::remove(p, ec) && !ec;
}

bool Copy(const std::string& from, const std::string& to, bool failIfExists, LinkAtTarget link)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || (failIfExists && Exists(to)) || IsFolder(to))
        return false;
    // The content is held in memory as a whole, and the source's permissions are not carried over.
    std::string bytes;
    return ReadFile(from, bytes) && WriteFileAtomic(to, bytes, link);
}

bool Rename(const std::string& from, const std::string& to)
{
    std::error_code ec;
    // A POSIX rename silently replaces an existing file, hence the check of the target first.
    if (!Exists(from) || Exists(to))
        return false;
    fs::rename(from, to, ec);
    return !ec;
}

bool CreateFolder(const std::string& p)
{
    std::error_code ec;
    if (p.empty())
        return false;
    fs::create_directories(p, ec);
    // create_directories returns false for a folder that already exists, so the answer is taken
    // from the result on disk.
    return IsFolder(p);
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern)
{
    return List(folder, pattern, false);
}

std::vector<std::string> ListFolders(const std::string& folder, std::string_view pattern)
{
    return List(folder, pattern, true);
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // As on DOS, "*.*" also matches names without a dot.
    if (pattern == "*.*")
        pattern = "*";
    // Greedy match with one back-track point, the usual wildcard walk.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        // A '*' in the pattern is kept out of the literal comparison, or a '*' in the name would
        // use it up as an ordinary character.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // With "a*b" and "abcb" the star is first empty, then takes "b" and "bc", after which
            // the final "b" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool ReadFile(const std::string& p, std::string& bytes)
{
    QFile f(Q(p));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    // readAll has no failure result of its own, so the error state is checked before the caller's
    // bytes are replaced.
    if (f.error() != QFileDevice::NoError)
        return false;
    bytes.assign(all.constData(), static_cast<size_t>(all.size()));
    return true;
}

bool WriteFileAtomic(const std::string& p, std::string_view bytes, LinkAtTarget link)
{
    if (link == LinkAtTarget::Replace) {
        // The temporary file is renamed over the name itself, a link standing there included.
        try {
            CAtomicFile out(p);
            if (std::fwrite(bytes.data(), 1, bytes.size(), out.GetFile()) != bytes.size())
                return false;
            out.Commit();
            return true;
        } catch (const CException&) {
            return false;
        }
    }
    // QSaveFile writes to the target of a link and keeps the link.
    QSaveFile f(Q(p));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // Cancelled, so that a short write does not replace the target.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::string ExecutablePath()
{
    std::error_code ec;
    // On Linux this link names the running program's file.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string ProgramDataFolder()
{
    // For a program in /opt/x/bin, the share folder inside bin is tried first; otherwise the one
    // under /opt/x is returned without a check that it exists.
    const std::string exeFolder = path::Folder(ExecutablePath());
    const std::string beside = path::WithSeparator(path::Join(exeFolder, "share/brindlemark"));
    if (IsFolder(beside))
        return beside;
    return path::WithSeparator(path::Join(exeFolder, "../share/brindlemark"));
}

// Only builds the path. With HOME=/h and no usable XDG_CONFIG_HOME the folder lies under
// /h/.config.
std::string ConfigFolder()
{
    return path::WithSeparator(path::Join(XdgFolder("XDG_CONFIG_HOME", ".config"), "brindlemark"));
}

std::string WorkspaceFolder()
{
    return path::WithSeparator(
        path::Join(path::Join(XdgFolder("XDG_DATA_HOME", ".local/share"), "brindlemark"), "workspace"));
}

std::string StateFolder()
{
    return path::WithSeparator(path::Join(XdgFolder("XDG_STATE_HOME", ".local/state"), "brindlemark"));
}

namespace {

// A private sub-folder of the user's config folder, created when missing.
std::string ConfigFolderCreated(const char* name)
{
    const std::string folder = path::WithSeparator(path::Join(ConfigFolder(), name));
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Applied on each call, so a folder that was already there is narrowed to its owner as well.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return folder;
}

} // namespace

std::string RuntimeFolder()
{
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (value && value[0] == '/')
        return path::WithSeparator(value);
    // No session runtime folder: a private one per user under the temporary folder. Anyone can
    // create names in /tmp, so the folder is used only when it is a real folder of ours that
    // nobody else may enter; otherwise the lock and sockets live in the user's config folder.
    const std::string folder = text::Format("/tmp/brindlemark-runtime-%u", static_cast<unsigned>(getuid()));
    // A name that already exists is no failure yet; the checks below decide whether it can be
    // used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return ConfigFolderCreated("run");
    struct stat st {};
    // lstat examines the name itself, so a link is refused even when it leads to a suitable
    // folder. Mode 0700 passes, while 0750 falls back to the config folder.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()
        || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return ConfigFolderCreated("run");
    return path::WithSeparator(folder);
}

} // namespace files
