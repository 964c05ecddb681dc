#include "model/print/CPrintSettingsSource.h"

namespace {
// Printing runs on the user-interface thread only, like the managers that install the source.
CPrintSettingsSource* g_source = nullptr;
} // namespace

CPrintSettingsSource* CPrintSettingsSource::Get()
{
    return g_source;
}

void CPrintSettingsSource::Install(CPrintSettingsSource* source)
{
    g_source = source;
}

void CPrintSettingsSource::Withdraw(CPrintSettingsSource* source)
{
    if (g_source == source)
        g_source = nullptr;
}

CPrintSettingsSource::Settings CPrintSettingsSource::Current()
{
    return g_source ? g_source->GetSettings() : Settings{};
}
