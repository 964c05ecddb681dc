/*
 * Keeps one process-wide table from page class name to maker function, so a sheet can build a page
 * without knowing its class. Make returns null both for a name without an entry and for an entry
 * whose maker is empty.
 */
#include "app/sheets/WellDataPages.h"

#include "app/sheets/CWFBasePropertyPage.h"

#include <map>

namespace {

// Filled at start-up and read on the user-interface thread only.
std::map<std::string, WellDataPages::Maker>& Makers()
{
    // Created on first use, so an Add from another file's static initialiser already finds the
    // table.
    static std::map<std::string, WellDataPages::Maker> makers;
    return makers;
}

}  // namespace

void WellDataPages::Add(const std::string& pageClass, Maker maker)
{
    Makers()[pageClass] = std::move(maker);
}

void WellDataPages::Remove(const std::string& pageClass)
{
    Makers().erase(pageClass);
}

bool WellDataPages::Contains(const std::string& pageClass)
{
    return Makers().count(pageClass) != 0;
}

std::unique_ptr<CWFBasePropertyPage> WellDataPages::Make(const std::string& pageClass)
{
    auto it = Makers().find(pageClass);
    if (it == Makers().end() || !it->second)
        return nullptr;
    return it->second();
}
