#pragma once
// The well-data pages the well-file and data-set sheets show after their management page,
// made by class name ("CGeneralPage", "CConditionsPage", ...). The well-file editor adds the
// makers of its pages at start-up; a sheet asks for a class and gets none when no maker is
// there.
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
    // A new page of the class; none when the class has no maker.
    static std::unique_ptr<CWFBasePropertyPage> Make(const std::string& pageClass);
};
