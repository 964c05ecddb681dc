/*
 * Builds file errors from an errno value: the number is mapped to a portable cause and also kept,
 * and its system text goes into the message.
 */
#include "platform/core/archive/CFileException.h"

#include <cerrno>
#include <cstring>

namespace {
std::string Describe(int osError, const std::string& file)
{
    std::string s = "File error";
    if (!file.empty())
        s += " on " + file;
    // Zero means no system error is known, so no reason is appended.
    if (osError != 0)
        s += std::string(": ") + std::strerror(osError);
    return s;
}
} // namespace

CFileException::CFileException(Cause cause, int osError, std::string fileName)
    : CException(Describe(osError, fileName)), m_cause(cause), m_lOsError(osError),
      m_strFileName(std::move(fileName))
{
}

// Several errno values share a cause, for example EROFS and EPERM both give accessDenied;
// m_lOsError still tells them apart.
CFileException::Cause CFileException::CauseFromErrno(int err)
{
    switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ENOSPC: case EDQUOT: return diskFull;
    default: return genericException;
    }
}

CFileException CFileException::FromErrno(int err, std::string fileName)
{
    return CFileException(CauseFromErrno(err), err, std::move(fileName));
}
