#pragma once
// What the pressure-transient choosers share: the refusal of a data set without a transient
// test, and switching the workspace's show-shot-files preference off.
namespace dravchooser {

inline constexpr char kMissingTransient[] = "NOTE: %s does not contain a Transient Test.\n\n";
inline constexpr char kMissingHint[] =
    "Please, select a data set with a 'T' in the data type column.\n\nFor example 'A-T----'.";

// CWS_Mgr::SetShowDravFiles(0) on the session's workspace.
void HideShotFiles();

} // namespace dravchooser
