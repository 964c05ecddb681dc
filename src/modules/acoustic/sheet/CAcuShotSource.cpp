/*
 * Keeps one unowned source pointer for each series mode, so pages can reach a source by number
 * alone. Mode 2 uses slot 1; for a mode outside 1 and 2, Install does nothing and Get gives null.
 */
#include "modules/acoustic/sheet/CAcuShotSource.h"

#include <array>
#include <cstddef>

namespace {
// The two managers' hooks, indexed by mode - 1.
std::array<CAcuShotSource*, 2>& Sources()
{
    static std::array<CAcuShotSource*, 2> sources{};
    return sources;
}
} // namespace

void CAcuShotSource::Install(int mode, CAcuShotSource* source)
{
    if (mode == kModeTransient || mode == kModeTracking)
        Sources()[static_cast<std::size_t>(mode - 1)] = source;
}

CAcuShotSource* CAcuShotSource::Get(int mode)
{
    if (mode == kModeTransient || mode == kModeTracking)
        return Sources()[static_cast<std::size_t>(mode - 1)];
    return nullptr;
}

void CAcuShotSource::Uninstall(CAcuShotSource* source)
{
    for (CAcuShotSource*& installed : Sources())
        if (installed == source)
            installed = nullptr;
}
