#pragma once
// How the view makes the sheet of a step: each subsystem adds a maker for the sheet classes it
// owns (by class name, "CAcuModuleAcqSheet") at start-up; the view chooses the class name
// from the mode, the step and the session's module and asks for a sheet of that class.
#include "platform/ui/windows/WinDefs.h"

#include <functional>
#include <memory>
#include <string>

class CBasePropertySheet;
class CWnd;

class SheetRegistry {
public:
    // Makes the sheet with the view as its parent window, opening the given page.
    using Maker = std::function<std::unique_ptr<CBasePropertySheet>(CWnd* parentView, UINT selectPage)>;

    // Adds or replaces the maker of a class.
    static void Add(const std::string& sheetClass, Maker maker);
    static void Remove(const std::string& sheetClass);
    static bool Contains(const std::string& sheetClass);
    // Null when the class has no maker.
    static std::unique_ptr<CBasePropertySheet> Make(const std::string& sheetClass, CWnd* parentView,
                                                    UINT selectPage);
};
