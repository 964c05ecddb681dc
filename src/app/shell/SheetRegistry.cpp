/*
 * Maps a sheet class name to the function that builds the sheet; Make looks the name up and passes
 * ownership of the new sheet to the caller.
 */
#include "app/shell/SheetRegistry.h"

#include "app/sheets/CBasePropertySheet.h"

#include <map>

namespace {

// Filled at start-up and read on the user-interface thread only.
std::map<std::string, SheetRegistry::Maker>& Makers()
{
    static std::map<std::string, SheetRegistry::Maker> makers;
    return makers;
}

} // namespace

void SheetRegistry::Add(const std::string& sheetClass, Maker maker)
{
    Makers()[sheetClass] = std::move(maker);
}

void SheetRegistry::Remove(const std::string& sheetClass)
{
    Makers().erase(sheetClass);
}

bool SheetRegistry::Contains(const std::string& sheetClass)
{
    // An entry with an empty maker counts too, so true does not promise that Make returns a sheet.
    return Makers().count(sheetClass) != 0;
}

std::unique_ptr<CBasePropertySheet> SheetRegistry::Make(const std::string& sheetClass, CWnd* parentView,
                                                        UINT selectPage)
{
    auto it = Makers().find(sheetClass);
    if (it == Makers().end() || !it->second)
        return nullptr;
    return it->second(parentView, selectPage);
}
