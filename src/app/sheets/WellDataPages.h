#pragma once
// The well-data pages of the well-file and data-set sheets by class name ("CGeneralPage",
// "CConditionsPage", ...). The well-file editor adds a maker for each of its pages at
// start-up; a sheet asks for the pages it shows and leaves out a class without a maker.
#include <functional>
#include <memory>
#include <string>

class CWFBasePropertyPage;

class WellDataPages {
public:
    using Maker = std::function<std::unique_ptr<CWFBasePropertyPage>()>;

    // Adds or replaces the maker of a page class.
    static void Add(const std::string& pageClass, Maker maker);
    static void Remove(const std::string& pageClass);
    static bool Contains(const std::string& pageClass);
    // A new page of the class; null when it has no maker.
    static std::unique_ptr<CWFBasePropertyPage> Make(const std::string& pageClass);
};
