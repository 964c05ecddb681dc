#pragma once
// The acoustic module's dialog templates and strings, added to the program's tables once.
namespace acoustictemplates {

inline constexpr int kAcuAcqPage = 237;
inline constexpr unsigned kAcousticCaption = 21483;

void Register();

} // namespace acoustictemplates
