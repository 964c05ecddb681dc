#pragma once
// Which driver class serves an instrument model, by the model's name. Each driver enters
// itself here (usually from a static CDriverRegistrar beside its class), so the acquisition
// manager creates the configured driver without knowing the driver classes. Names compare
// exactly.
#include "platform/ui/windows/WindowHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class CBaseDrvr;

class CDriverRegistry {
public:
    // Makes a driver that posts its data notifications to the window.
    using Factory = std::function<std::unique_ptr<CBaseDrvr>(const WindowHandle& notifyWindow)>;

    // A name already entered is refused (false).
    static bool Register(const std::string& name, Factory factory);
    static void Unregister(const std::string& name);
    // Enters the factory in place of the name's current one (none: the name goes) and
    // returns the one it replaced, so a caller can put it back.
    static Factory Exchange(const std::string& name, Factory factory);
    static bool IsKnown(const std::string& name);
    // A new driver for the name, or null when no driver entered it.
    static std::unique_ptr<CBaseDrvr> Create(const std::string& name, const WindowHandle& notifyWindow);
};

// Enters a factory from a static initialiser.
struct CDriverRegistrar {
    CDriverRegistrar(const std::string& name, CDriverRegistry::Factory factory)
    {
        CDriverRegistry::Register(name, std::move(factory));
    }
};
