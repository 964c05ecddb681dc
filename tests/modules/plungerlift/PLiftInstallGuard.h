#pragma once
// Leaves the module's process-wide hooks as a test found them: the analysis pages registered
// (each test installs the screens it uses, and InstallDialogs() adds the Plunger Fall and
// Plots pages too) and the dialog hooks are put back as they were on the way out, so no test
// sees another's pages or loses those registered before it. A test that fails half way leaves
// nothing behind either, not even a refresh capturing its locals.
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"

namespace plifttest {

class PLiftInstallGuard {
public:
    PLiftInstallGuard() = default;
    PLiftInstallGuard(const PLiftInstallGuard&) = delete;
    PLiftInstallGuard& operator=(const PLiftInstallGuard&) = delete;
    ~PLiftInstallGuard()
    {
        PLiftPageRegistry::Restore(std::move(m_pages));
        pliftdialogs::Get() = m_hooks;
    }

private:
    PLiftPageRegistry::Entries m_pages = PLiftPageRegistry::Snapshot();
    pliftdialogs::Hooks m_hooks = pliftdialogs::Get();
};

} // namespace plifttest
