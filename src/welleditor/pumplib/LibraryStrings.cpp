/*
 * Serves the pumping-unit library editor's texts by number from the string table, with the first
 * call to Load handing this unit's own wordings to that table before anything is looked up.
 */
#include "welleditor/pumplib/LibraryStrings.h"

#include "platform/ui/resources/StringTable.h"

namespace libstrings {

std::string Load(UINT id)
{
    // A function-local static is initialised once, even if several threads make the first call
    // together, so the texts are in place before any lookup; the value of `added` itself carries
    // nothing.
    static const bool added = [] {
        // Load takes only a number, so the %s places stay open and the caller must supply the
        // strings, three of them for kSaveInformationFor.
        StringTable::AddMissing({
            {kPinsDecreasing, "Pin locations must be decreasing."},
            {kManufacturerExists, "%s is already in the list of manufacturers."},
            {kManufacturerBlank, "Manufacturer can not be blank.\n"},
            {kUnitExists, "That unit already exists. \nTry altering the unit API."},
            {kUnitIncomplete, "Unit Information Not Complete.  \nBlank fields Not Allowed."},
            {kSaveInformationFor, "Save information for:\t\t\t\n%s\n%s\n%s."},
            {kUnableToSave, "Unable to save pump unit data.\nThis form requires all fields to be entered."},
            {kLastClass, "This is the last occurance of %s in this list of classes. \nWould you like to remove it?"},
            {kLastManufacturer,
             "This is the last occurance of %s in the list of manufacturers. \nWould you like to remove it?"},
            {kLibraryInUse, "The library is already in use by:\n\n%s\n\nTo use the libary, change off of this page."},
            {kLibraryEditor, "Pump Unit Library Editor"},
            {kUserUnit, "User-Defined Unit.  Updates Allowed."},
            {kSystemUnit, "System Unit.  Record Locked"},
            {kNoUnit, "No Unit Selected."},
            {kDeleteInformationFor, "Delete information for:\n\t%s\n\t%s\n\t%s"},
        });
        return true;
    }();
    (void)added;
    return StringTable::Load(id);
}

}  // namespace libstrings
