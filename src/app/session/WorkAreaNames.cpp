/*
 * Checks names by forbidden characters, length in characters and path safety; group and well names
 * share IsName and differ in their limit and the ban on dots.
 */
#include "app/session/WorkAreaNames.h"

#include "platform/core/TextUtil.h"
#include "platform/sys/files/PathUtil.h"

namespace workarea {

bool HasForbiddenNameChar(std::string_view name)
{
    return name.find_first_of(kForbiddenNameChars) != std::string_view::npos;
}

std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    // For example 0xC3 0xA9 counts as one character, because 0xA9 & 0xC0 is 0x80.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)  // not a continuation byte
            ++count;
    return count;
}

std::string WellNameFromText(std::string_view text)
{
    std::string name = text::Trim(text);
    // "A1.x.y" becomes "A1"; a text starting with a dot becomes empty, which IsWellName refuses.
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

namespace {

bool IsName(std::string_view name, std::size_t maxChars)
{
    return !name.empty() && !HasForbiddenNameChar(name) && CharCount(name) <= maxChars &&
           path::IsSafeName(name);
}

} // namespace

bool IsGroupName(std::string_view name)
{
    return IsName(name, kMaxGroupName);
}

bool IsWellName(std::string_view name)
{
    return name.find('.') == std::string_view::npos && IsName(name, kMaxWellName);
}

} // namespace workarea
