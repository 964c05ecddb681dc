/*
 * Turns an archive error's cause and optional file name into one message, built once at
 * construction, and keeps both so a handler can choose by cause.
 */
#include "platform/core/archive/CArchiveException.h"

namespace {
std::string Describe(CArchiveException::Cause cause, const std::string& file)
{
    // This text stays for genericException and for a value outside the enum, so what is never
    // null.
    const char* what = "an unexpected format error";
    switch (cause) {
    case CArchiveException::none: what = "no error"; break;
    case CArchiveException::genericException: break;
    case CArchiveException::readOnly: what = "an attempt to write to an archive opened for loading"; break;
    case CArchiveException::endOfFile: what = "an unexpected end of file"; break;
    case CArchiveException::writeOnly: what = "an attempt to read from an archive opened for storing"; break;
    case CArchiveException::badIndex: what = "an invalid object or class reference"; break;
    case CArchiveException::badClass: what = "an unknown or unexpected class"; break;
    case CArchiveException::badSchema: what = "an unsupported class version"; break;
    }
    std::string s = std::string("Archive error: ") + what;
    if (!file.empty())
        s += " in " + file;
    return s;
}
} // namespace

// The base is initialised before the members, so Describe reads fileName before it is moved from.
CArchiveException::CArchiveException(Cause cause, std::string fileName)
    : CException(Describe(cause, fileName)), m_cause(cause), m_strFileName(std::move(fileName))
{
}
