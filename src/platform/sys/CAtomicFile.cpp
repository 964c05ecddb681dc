#include "platform/sys/CAtomicFile.h"

#include "platform/core/CFileException.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> s_serial{0};

// A name beside the target that no other writer picks: the process id and a serial.
std::string TempNameFor(const std::string& path, unsigned attempt)
{
    const std::filesystem::path target(path);
    std::string name = "." + target.filename().string() + ".part" + std::to_string(::getpid()) + "-" +
                       std::to_string(s_serial.fetch_add(1)) + "-" + std::to_string(attempt);
    return (target.parent_path() / name).string();
}

} // namespace

CAtomicFile::CAtomicFile(std::string path) : m_path(std::move(path))
{
    struct stat existing {};
    const bool exists = ::stat(m_path.c_str(), &existing) == 0;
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
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);  // the new file keeps the old one's permissions
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        const int err = errno;
        ::close(fd);
        ::unlink(m_tempPath.c_str());
        throw CFileException::FromErrno(err, m_path);
    }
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
    if (std::fflush(m_file) != 0 || std::ferror(m_file))
        err = errno ? errno : EIO;
    else if (::fsync(::fileno(m_file)) != 0)
        err = errno;
    if (std::fclose(m_file) != 0 && !err)
        err = errno ? errno : EIO;
    m_file = nullptr;
    if (!err && ::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(m_tempPath.c_str());
        throw CFileException::FromErrno(err, m_path);
    }
}
