/*
 * Keeps one process-wide map from page class name to a maker and a refresh callback, and builds
 * the sheet's pages from it. Make asks the registered maker first and falls back to a message
 * page, so the caller gets a page even for a name nobody added. Nothing here locks the map, so its
 * users must take turns.
 */
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"

#include "app/sheets/CMessagePage.h"

namespace {

PLiftPageRegistry::Entries& Registered()
{
    // Built on first use, so an Add that runs during static initialisation still finds a live map.
    static PLiftPageRegistry::Entries entries;
    return entries;
}

} // namespace

const std::vector<PLiftPageRegistry::Page>& PLiftPageRegistry::Pages()
{
    static const std::vector<Page> pages{
        {"CPLiftSelectCyclePage", 392, "Select Cycle"},   {"CPLiftCycleLimitsPage", 393, "Cycle Limits"},
        {"CPLiftPlungerFallPage", 395, "Plunger Fall"},   {"CPLiftGasGravityPage", 396, "Gas Properties"},
        {"CPLiftCycleAnalPage", 394, "Cycle Analysis"},   {"CPLiftPlotsPage", 397, "Plots"},
    };
    return pages;
}

void PLiftPageRegistry::Add(const std::string& className, Entry entry)
{
    // A second Add under one name replaces both callbacks; an empty refresh in it drops the
    // earlier one.
    Registered()[className] = std::move(entry);
}

void PLiftPageRegistry::Remove(const std::string& className)
{
    Registered().erase(className);
}

std::unique_ptr<CBase_Page> PLiftPageRegistry::Make(const std::string& className)
{
    const auto found = Registered().find(className);
    // An empty maker and a maker that returns null both end in the message page below.
    if (found != Registered().end() && found->second.make)
        if (std::unique_ptr<CBase_Page> page = found->second.make())
            return page;
    // Stays the heading when the class is not in the page table.
    std::string title = className;
    for (const Page& p : Pages())
        if (className == p.className)
            title = p.title;
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, 0);
    page->m_strHeading = title;
    page->m_strMessage = "The " + title + " page (" + className + ") is not available in this version.";
    return page;
}

void PLiftPageRegistry::Refresh(const std::string& className, CBase_Page& page)
{
    const auto found = Registered().find(className);
    if (found != Registered().end() && found->second.refresh)
        found->second.refresh(page);
}

PLiftPageRegistry::Entries PLiftPageRegistry::Snapshot()
{
    return Registered();
}

void PLiftPageRegistry::Restore(PLiftPageRegistry::Entries entries)
{
    Registered() = std::move(entries);
}
