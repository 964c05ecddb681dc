/*
 * Writes a file by way of a temporary one in the same folder, so that the last step is a single
 * rename. The constructor clears stale leftovers, checks that an existing target is writable, then
 * creates and locks the temporary file and buffers its stream. Commit flushes, syncs, closes and
 * renames; Abandon, which the destructor calls, closes and deletes. m_file doubles as the state:
 * once it is null, Abandon does nothing and Commit throws.
 */
#include "platform/sys/files/CAtomicFile.h"

#include "platform/core/archive/CFileException.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Shared by the whole process, so two threads writing the same target get different names.
std::atomic<unsigned> s_serial{0};

// A name beside the target that no other writer picks: the process id and a serial.
std::string TempNameFor(const std::string& path, unsigned attempt)
{
    // For /data/a.ini, process 120, serial 7 and attempt 0 the result is /data/.a.ini.part120-7-0.
    // Staying in the target's folder keeps the later rename within one file system.
    const std::filesystem::path target(path);
    std::string name = "." + target.filename().string() + ".part" + std::to_string(::getpid()) + "-" +
                       std::to_string(s_serial.fetch_add(1)) + "-" + std::to_string(attempt);
    return (target.parent_path() / name).string();
}

constexpr std::string_view kPartMark = ".part";

bool AllDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool ProcessAlive(long pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 sends nothing and only checks the process; EPERM means that it exists but belongs
    // to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

bool CAtomicFile::IsTemporaryName(const std::string& fileName, long* pid)
{
    // "." name ".part" pid "-" serial "-" attempt
    if (fileName.size() < 2 || fileName[0] != '.')
        return false;
    // The last mark counts, since the target's own name may contain ".part" too. In
    // ".a.ini.part120-7-0" it is at 6, and at least one character must stand between the leading
    // dot and the mark.
    const size_t mark = fileName.rfind(kPartMark);
    if (mark == std::string::npos || mark < 2)
        return false;
    const std::string_view numbers = std::string_view(fileName).substr(mark + kPartMark.size());
    const size_t first = numbers.find('-');
    const size_t second = first == std::string_view::npos ? first : numbers.find('-', first + 1);
    // All three parts must be pure digits, so a further '-' fails in the last one. The process id
    // may have at most nine digits, which keeps std::stol below from overflowing.
    if (second == std::string_view::npos || !AllDigits(numbers.substr(0, first)) ||
        !AllDigits(numbers.substr(first + 1, second - first - 1)) || !AllDigits(numbers.substr(second + 1)) ||
        first > 9)
        return false;
    if (pid)
        *pid = std::stol(std::string(numbers.substr(0, first)));
    return true;
}

int CAtomicFile::RemoveStaleTemporaries(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec)
        return 0;
    // Names are collected first, so that nothing is deleted while the folder is being iterated.
    std::vector<std::pair<std::string, long>> candidates;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        long pid = 0;
        if (IsTemporaryName(it->path().filename().string(), &pid))
            candidates.emplace_back(it->path().string(), pid);
    }
    int removed = 0;
    const std::time_t now = std::time(nullptr);
    for (const auto& [file, pid] : candidates) {
        // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a pipe of that name from
        // blocking the open.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // A writer holds its lock while it writes; a young file of a live process may not
        // have taken it yet.
        const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           (!ProcessAlive(pid) || now - st.st_mtime >= kStaleAgeSeconds);
        if (stale && ::unlink(file.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

CAtomicFile::CAtomicFile(std::string path) : m_path(std::move(path))
{
    RemoveStaleTemporaries(std::filesystem::path(m_path).parent_path().string());

    struct stat existing {};
    const bool exists = ::stat(m_path.c_str(), &existing) == 0;
    // A rename needs write permission on the folder only, so without this check a read-only target
    // would be replaced.
    if (exists && (S_ISDIR(existing.st_mode) || ::access(m_path.c_str(), W_OK) != 0))
        throw CFileException(CFileException::accessDenied, EACCES, m_path);

    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_tempPath = TempNameFor(m_path, attempt);
        // 0666 through the umask, as a plain new file gets.
        fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw CFileException::FromErrno(errno, m_path);
    }
    if (fd < 0)
        throw CFileException(CFileException::genericException, EEXIST, m_path);
    ::flock(fd, LOCK_EX | LOCK_NB);  // a new file: nobody else holds it
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);  // the new file keeps the old one's permissions
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        // Saved first, because close and unlink may change errno.
        const int err = errno;
        ::close(fd);
        ::unlink(m_tempPath.c_str());
        throw CFileException::FromErrno(err, m_path);
    }
    m_buffer.Attach(m_file);
}

CAtomicFile::~CAtomicFile()
{
    Abandon();
}

void CAtomicFile::Abandon()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_tempPath.c_str());
}

void CAtomicFile::Commit()
{
    if (!m_file)
        throw CFileException(CFileException::genericException, 0, m_path);
    int err = 0;
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete data. The stream is closed even after a failure, and the first error is the one
    // reported.
    if (std::fflush(m_file) != 0 || std::ferror(m_file))
        err = errno ? errno : EIO;
    else if (::fsync(::fileno(m_file)) != 0)
        err = errno;
    if (std::fclose(m_file) != 0 && !err)
        err = errno ? errno : EIO;
    // Cleared before anything can throw, so that the destructor does not close the stream a second
    // time.
    m_file = nullptr;
    if (!err && ::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(m_tempPath.c_str());
        throw CFileException::FromErrno(err, m_path);
    }
}
