#pragma once
// Leaves the module's process-wide hooks as a test found them: every test of this program
// starts with no analysis page registered (each installs the screens it uses, and
// InstallDialogs() adds the Plunger Fall and Plots pages too), so the pages are removed again
// on the way out, and the dialog hooks are put back as they were. A test that fails half way
// leaves nothing behind either, not even a refresh capturing its locals.
#include "modules/plungerlift/PLiftDialogs.h"
#include "modules/plungerlift/PLiftPageRegistry.h"

namespace plifttest {

class PLiftInstallGuard {
public:
    PLiftInstallGuard() = default;
    PLiftInstallGuard(const PLiftInstallGuard&) = delete;
    PLiftInstallGuard& operator=(const PLiftInstallGuard&) = delete;
    ~PLiftInstallGuard()
    {
        for (const PLiftPageRegistry::Page& page : PLiftPageRegistry::Pages())
            PLiftPageRegistry::Remove(page.className);
        pliftdialogs::Get() = m_hooks;
    }

private:
    pliftdialogs::Hooks m_hooks = pliftdialogs::Get();
};

} // namespace plifttest
