/*
 * Registers the dialogs' built-in texts in the shared string table and looks them up. Load does
 * the registering on its first call, so its callers need no start-up step.
 */
#include "app/dialogs/ToolsStrings.h"

#include "platform/ui/resources/StringTable.h"

#include <mutex>
#include <utility>

namespace toolsstrings {

void Add()
{
    StringTable::AddMissing({
        {kInvalidFileOrPath, "Invalid File or Path."},
        {kNotDosName, "Filename must be in MS-DOS format (8.3)"},
        {kNameHasSpaces, "Filename can not contain spaces."},
        {kOverwrite, "The file already exists.  Overwrite it?"},
        {kLibraryInUse, "The library is already in use by:\n\n%s\n\nTo use the libary, change off of this page."},
        {kLibraryManager, "Pump Unit Library Manager"},
        {kLibraryEditor, "Pump Unit Library Editor"},
        {kExportBwhTitle, "Export Base Well File"},
        {kExportBwhPrompt, "Export current well data to:"},
        {kExportBwhFilter, "DOS Format Files"},
        {kExportDynTitle, "Export DYN File"},
        {kExportDynPrompt, "Export DYN file to:"},
        {kExportDynFilter, "DYN Format"},
    });
}

std::string Load(UINT id)
{
    // Threads that arrive during the first call wait until the texts are in. A direct call of Add
    // does not set this flag, but a later repeat adds only what is missing.
    static std::once_flag added;
    std::call_once(added, Add);
    return StringTable::Load(id);
}

} // namespace toolsstrings
