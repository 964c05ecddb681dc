#pragma once
// The texts and shared steps of the group and well-file dialogs: the name messages, filling a
// group combo from the workspace's folders, and creating a group folder.
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CComboBox;
class CEdit;
class CWnd;

namespace wellfiletexts {

enum : UINT {
    IDS_NO_EXTENSION = 1099,
    IDS_NO_GROUP_NAME = 1089,
    IDS_GROUP_EXISTS = 1095,
    IDS_NO_WELL_NAME = 1101,
    IDS_NO_TARGET_GROUP = 1108,
    IDS_FORBIDDEN_CHARS = 1713,
    IDS_WELL_FILE_EXISTS = 1118,
    IDS_CREATE_FAILED = 1120,
    IDS_OPEN_FAILED = 1124,
};

// Adds the texts to the string table (entries already there are kept).
void Register();

// Empties the combo, adds every folder of the workspace in the order the file system lists
// them, then selects the entry of the group when one is given.
void FillGroupCombo(CComboBox& combo, const std::string& workspace, const std::string& group);

// Creates the workspace's folder of that name; a failure shows the system's text in a box
// captioned "Error". The process's current folder is never changed.
[[nodiscard]] bool CreateGroupFolder(const std::string& workspace, const std::string& group);

// The well-name edit changed: a text with a '.' is cut before it and put back with the caret
// at its end (string 1099 under ExtraWarnings).
void CutExtension(CEdit& edit);

// The checks of a new well file's name and group, in order, each failure shown: the name
// (trimmed, cut at its first '.') when it may be created, else empty.
std::string CheckNewWellName(const std::string& typed, const std::string& group);

// New Group: asks the name, creates the folder, and refills the combo with it selected; true
// with the group's name in group when it was made.
bool AskNewGroup(CWnd* parent, CComboBox& combo, std::string& group);

// Whether the ExtraWarnings preference is on (off without a profile).
bool ExtraWarnings();

} // namespace wellfiletexts
