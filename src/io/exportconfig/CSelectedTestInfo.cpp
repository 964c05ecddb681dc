/*
 * Joins a well and an extension into one key text, and takes a key apart again for the title, the
 * extension and the file name.
 */
#include "io/exportconfig/CSelectedTestInfo.h"

namespace {
constexpr const char* kSeparator = " ; ";
} // namespace

// The key "W1 ; 001" gives the extension "001" and the file name "W1.001".
CSelectedTestInfo::CSelectedTestInfo(std::string key) : m_strKey(std::move(key))
{
    m_strExtension = GetExtension();
    m_strFileName = GetWellTitle() + "." + m_strExtension;
}

std::string CSelectedTestInfo::MakeKey(const std::string& well, const std::string& extension)
{
    return well + kSeparator + extension;
}

std::string CSelectedTestInfo::GetWellTitle() const
{
    // The last separator: a well title may hold " ;" itself, an extension never does.
    const size_t at = m_strKey.rfind(" ;");
    // A key without the separator counts as title as a whole.
    return at == std::string::npos ? m_strKey : m_strKey.substr(0, at);
}

std::string CSelectedTestInfo::GetExtension() const
{
    const size_t at = m_strKey.rfind("; ");
    return at == std::string::npos ? std::string() : m_strKey.substr(at + 2);
}
