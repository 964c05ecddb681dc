#pragma once
// The pages of the select-test sheets by module, in tab order. This layer adds the acoustic,
// dynamometer, power and general-acquisition makers; the modules with pages of their own
// (liquid-level tracking, pressure transient, plunger lift) add theirs at start-up. A sheet
// adds, in order, the page of each module whose show preference is set and that has a maker
// for the sheet's mode.
#include "platform/ui/windows/WinDefs.h"

#include <functional>
#include <memory>
#include <vector>

class CBase_Page;
class CBasePropertySheet;
class CProfileMgr;

class SelectTestPages {
public:
    // Tab order of the modules.
    enum class Module : int { Acoustic = 0, Dynamometer, Power, LiquidLevelTracking, PressureTransient, PlungerLift, Gda };
    static constexpr int kModuleCount = 7;
    enum class Sheet : int { Recall = 0, Acquire = 1 };

    using Maker = std::function<std::unique_ptr<CBase_Page>()>;

    // Adds or replaces the maker of a module's page in one sheet.
    static void Add(Module module, Sheet sheet, Maker maker);
    static void Remove(Module module, Sheet sheet);
    // The four makers of this layer (the others untouched).
    static void AddBuiltIn();
    // At start-up: the built-in makers and the makers of the two sheets in the view's registry.
    static void RegisterSheets();
    // Whether the profile shows the module (every module without a profile).
    static bool IsShown(const CProfileMgr* profile, Module module);
    // The pages of the sheet, in tab order.
    static std::vector<std::unique_ptr<CBase_Page>> MakePages(Sheet sheet);
    // Adds them to the sheet, which owns them from then on.
    static void AddPagesTo(CBasePropertySheet& target, Sheet sheet);
};
