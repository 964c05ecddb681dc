#pragma once
// The naming rules of the work area: what a group (a folder of the workspace) and a well (its
// base well file, and the stem of its data-set files) may be called. The dialogs that take a
// name from the operator check it here after trimming it; the file managers check every name
// with path::IsSafeName before it becomes part of a path.
#include <cstddef>
#include <string>
#include <string_view>

namespace workarea {

constexpr std::size_t kMaxGroupName = 20;  // characters
constexpr std::size_t kMaxWellName = 30;
constexpr char kForbiddenNameChars[] = "/\\:*?\"<>|";

// Whether the text holds one of the nine characters no group or well name may hold.
bool HasForbiddenNameChar(std::string_view name);
// Characters (not bytes) of a UTF-8 text.
std::size_t CharCount(std::string_view text);

// A well name as the operator's text gives it: trimmed and cut before its first '.'
// (the program adds the extension itself).
std::string WellNameFromText(std::string_view text);

// Non-empty, no forbidden character, within its length, and safe as a path component; a well
// name also holds no '.'.
bool IsGroupName(std::string_view name);
bool IsWellName(std::string_view name);

} // namespace workarea
