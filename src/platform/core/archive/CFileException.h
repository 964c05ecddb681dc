#pragma once
// Raised when a file cannot be read or written (open, read and write failures of the OS).
#include "platform/core/archive/CException.h"

#include <string>

class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(Cause cause, int osError, std::string fileName = {});
    // The cause that best matches an errno value.
    static Cause CauseFromErrno(int err);
    static CFileException FromErrno(int err, std::string fileName = {});

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;
};
