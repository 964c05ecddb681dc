#pragma once
// The analysis pages of the plunger-lift analysis sheet, by class name: the screens that draw
// and edit a cycle add their makers and the refreshes the sheet's reset cascade calls. A
// class without a maker is shown as a page that names it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CBase_Page;

class PLiftPageRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<CBase_Page>()> make;
        // Called by the reset cascade with the page made: Select Cycle's refresh, the Plots
        // page's graph deletion.
        std::function<void(CBase_Page&)> refresh;
    };
    struct Page {
        const char* className;
        int templateId;
        const char* title;
    };
    // The six analysis pages in tab order.
    static const std::vector<Page>& Pages();

    static void Add(const std::string& className, Entry entry);
    static void Remove(const std::string& className);
    // The page of the class, or one naming it.
    static std::unique_ptr<CBase_Page> Make(const std::string& className);
    // Runs the class's refresh on the page when it has one.
    static void Refresh(const std::string& className, CBase_Page& page);

    // Every registered entry by class name: taken before the screens are installed for a
    // while (a test) and put back afterwards, so the registry is left as it was found.
    using Entries = std::map<std::string, Entry>;
    static Entries Snapshot();
    static void Restore(Entries entries);
};
