#pragma once
// Files and folders as the program uses them, plus the user folders it keeps its data in.
// Every function reports failure in its result and never throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

bool Exists(const std::string& path);       // a file or a folder
// A regular file itself, not a symbolic link to one (nor a folder, socket...).
bool IsPlainFile(const std::string& path);

// What a write does with a symbolic link standing at its target. The operator's own files
// (a profile or an export linked from elsewhere) are written through it; a file the program
// names itself (a backup, an undo copy, a file of a data set) replaces the link, so a link
// planted under that name never makes the program write anywhere else.
enum class LinkAtTarget { Follow, Replace };
bool IsFolder(const std::string& path);
int64_t Size(const std::string& path);      // bytes of a file; -1 when there is none
// The last-write time of a file or folder in seconds since 1970 (UTC); -1 when there is none.
int64_t ModifiedTime(const std::string& path);
bool IsReadOnly(const std::string& path);   // nobody may write it (false when missing)
bool SetReadOnly(const std::string& path, bool readOnly);

bool Delete(const std::string& path);       // a file; false when missing
// Copies a file; with failIfExists an existing target is kept and false returned. The copy
// is written beside the target and renamed, so a failed copy leaves no half-written target.
bool Copy(const std::string& from, const std::string& to, bool failIfExists,
          LinkAtTarget link = LinkAtTarget::Follow);
// Renames a file or folder; refuses to replace an existing target.
bool Rename(const std::string& from, const std::string& to);
// Creates the folder and any missing parents; true when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// Names (not paths) of the entries that are not folders (files, sockets...), or of the sub-folders, of a folder whose names match a
// pattern with '*' and '?', compared without case ("*.*" matches every name). Sorted by name
// without case; "." and ".." never appear.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern);
std::vector<std::string> ListFolders(const std::string& folder, std::string_view pattern);
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Whole-file read; false when the file cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// Writes a temporary file beside the target and renames it over the target, so readers and
// a crash see either the old file or the new one, never half of it.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, LinkAtTarget link = LinkAtTarget::Follow);

// The running program's full file name.
std::string ExecutablePath();

// Read-only data shipped with the program, ending with the separator: share/brindlemark/
// beside the program (a build tree), else ../share/brindlemark/ (an installation).
std::string ProgramDataFolder();

// The user's folders, each ending with the separator (not created here):
// $XDG_CONFIG_HOME/brindlemark/ (profile), $XDG_DATA_HOME/brindlemark/workspace/ (work area),
// $XDG_STATE_HOME/brindlemark/ (diagnostic log), and the runtime folder for locks and
// sockets ($XDG_RUNTIME_DIR, else a private folder under the temporary folder). A variable
// that is unset, empty or not absolute gives way to the default under $HOME.
std::string ConfigFolder();
std::string WorkspaceFolder();
std::string StateFolder();
std::string RuntimeFolder();

} // namespace files
