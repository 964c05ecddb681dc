#pragma once
// Raised by CArchive on every damaged or truncated input and on misuse.
#include "platform/core/archive/CException.h"

#include <string>

class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,     // writing to a loading archive
        endOfFile = 3,    // the data ends early, or a count exceeds what remains
        writeOnly = 4,    // reading from a storing archive
        badIndex = 5,     // an object or class reference that does not exist
        badClass = 6,     // unknown or unexpected class
        badSchema = 7,    // a schema number other than the registered one
    };

    explicit CArchiveException(Cause cause, std::string fileName = {});

    Cause m_cause;
    std::string m_strFileName;
};
