#include "platform/core/FailureText.h"

#include "platform/core/archive/CArchiveException.h"
#include "platform/core/archive/CFileException.h"

#include <cstring>
#include <new>

namespace {

std::string FileCauseText(const CFileException& e)
{
    switch (e.m_cause) {
    case CFileException::diskFull: return "the disk is full";
    case CFileException::accessDenied: return "access was denied (the file or its folder may not be written)";
    case CFileException::badPath: return "the path is not valid";
    case CFileException::fileNotFound: return "the file or its folder was not found";
    case CFileException::tooManyOpenFiles: return "too many files are open";
    case CFileException::hardIO: return "the disk reported an input/output error";
    default: break;
    }
    if (e.m_lOsError != 0)
        return std::strerror(e.m_lOsError);
    return "a file error";
}

} // namespace

std::string FailureText(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const CFileException& e) {
        return FileCauseText(e);
    } catch (const CArchiveException& e) {
        if (e.m_cause == CArchiveException::genericException)
            return "the data could not be archived";
        return "the file's contents are damaged or not of this kind";
    } catch (const std::bad_alloc&) {
        return "there is not enough memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}
