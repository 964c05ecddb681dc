/*
 * Keeps one program-wide table of page makers, indexed by module and sheet, and builds the tabs of
 * a select-test sheet from it. RegisterSheets fills the built-in slots and registers makers for
 * the two sheet classes; the constructor of such a sheet calls AddPagesTo, which takes the pages
 * from MakePages and hands them over. An empty slot simply means that the module has no tab in
 * that sheet.
 */
#include "selection/selecttest/SelectTestPages.h"

#include "selection/selecttest/CGdaSelectTestPage.h"
#include "selection/selecttest/CNT_AcoustTests_Page.h"
#include "selection/selecttest/CNT_DYNATests_Page.h"
#include "selection/selecttest/CRM_DYNATests_Page.h"
#include "selection/selecttest/CRM_PWRTest_Page.h"

#include "selection/selecttest/CNT_SelTest_PropSht.h"
#include "selection/selecttest/CRM_SelTest_PropSht.h"

#include "app/session/CProfileMgr.h"
#include "app/shell/SheetRegistry.h"
#include "app/sheets/CBasePropertySheet.h"

#include <array>
#include <mutex>

namespace {

// One lock covers the whole table. The enum values serve directly as indices, module first and
// sheet second, so the Module values have to run from 0 to kModuleCount - 1.
struct Makers {
    std::mutex lock;
    std::array<std::array<SelectTestPages::Maker, 2>, SelectTestPages::kModuleCount> table;
};

Makers& Table()
{
    // Built on first use, so Add also works when it is called during static initialisation.
    static Makers makers;
    return makers;
}

template <class Page>
SelectTestPages::Maker MakerOf()
{
    return [] { return std::unique_ptr<CBase_Page>(std::make_unique<Page>()); };
}

} // namespace

void SelectTestPages::Add(Module module, Sheet sheet, Maker maker)
{
    Makers& m = Table();
    std::lock_guard hold(m.lock);
    m.table[static_cast<size_t>(module)][static_cast<size_t>(sheet)] = std::move(maker);
}

void SelectTestPages::Remove(Module module, Sheet sheet)
{
    // A null maker marks the slot as empty, and MakePages skips it.
    Add(module, sheet, nullptr);
}

// Overwrites both slots of four modules, so a different maker for one of them has to be added
// after this call.
void SelectTestPages::AddBuiltIn()
{
    Add(Module::Acoustic, Sheet::Recall, MakerOf<CNT_AcoustTests_Page>());
    Add(Module::Acoustic, Sheet::Acquire, MakerOf<CNT_AcoustTests_Page>());
    Add(Module::Dynamometer, Sheet::Recall, MakerOf<CRM_DYNATests_Page>());
    Add(Module::Dynamometer, Sheet::Acquire, MakerOf<CNT_DYNATests_Page>());
    Add(Module::Power, Sheet::Recall, MakerOf<CRM_PWRTest_Page>());
    Add(Module::Power, Sheet::Acquire, MakerOf<CRM_PWRTest_Page>());
    Add(Module::Gda, Sheet::Recall, MakerOf<CGdaSelectTestPage>());
    Add(Module::Gda, Sheet::Acquire, MakerOf<CGdaSelectTestPage>());
}

bool SelectTestPages::IsShown(const CProfileMgr* profile, Module module)
{
    if (!profile)
        return true;
    switch (module) {
    case Module::Acoustic: return profile->GetShowAcousticModule() != 0;
    case Module::Dynamometer: return profile->GetShowDynModule() != 0;
    case Module::Power: return profile->GetShowPowerModule() != 0;
    case Module::LiquidLevelTracking: return profile->GetShowLltModule() != 0;
    case Module::PressureTransient: return profile->GetShowDravModule() != 0;
    case Module::PlungerLift: return profile->GetShowPlungerLiftModule() != 0;
    case Module::Gda: return profile->GetShowGdaModule() != 0;
    }
    // Reached only by a value outside the enum, which counts as hidden.
    return false;
}

std::vector<std::unique_ptr<CBase_Page>> SelectTestPages::MakePages(Sheet sheet)
{
    // The makers are copied under the lock and run after it is released, so a page constructor
    // that calls Add or Remove does not deadlock on the non-recursive mutex.
    std::array<Maker, kModuleCount> makers;
    {
        Makers& m = Table();
        std::lock_guard hold(m.lock);
        for (int i = 0; i < kModuleCount; ++i)
            makers[static_cast<size_t>(i)] = m.table[static_cast<size_t>(i)][static_cast<size_t>(sheet)];
    }
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    std::vector<std::unique_ptr<CBase_Page>> pages;
    for (int i = 0; i < kModuleCount; ++i) {
        const Maker& maker = makers[static_cast<size_t>(i)];
        // The slot may be empty, the module hidden, or the maker may return null; each leaves out
        // the tab without disturbing the order of the others.
        if (maker && IsShown(profile, static_cast<Module>(i)))
            if (std::unique_ptr<CBase_Page> page = maker())
                pages.push_back(std::move(page));
    }
    return pages;
}

void SelectTestPages::AddPagesTo(CBasePropertySheet& target, Sheet sheet)
{
    // Ownership passes only when AddPage succeeds; a page it refuses stays with its unique_ptr and
    // is destroyed with the vector after the loop.
    for (std::unique_ptr<CBase_Page>& page : MakePages(sheet))
        if (target.AddPage(page.get()))
            page.release();
}

void SelectTestPages::RegisterSheets()
{
    AddBuiltIn();
    SheetRegistry::Add("CRM_SelTest_PropSht", [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CRM_SelTest_PropSht>(parentView, selectPage));
    });
    SheetRegistry::Add("CNT_SelTest_PropSht", [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CNT_SelTest_PropSht>(parentView, selectPage));
    });
}
