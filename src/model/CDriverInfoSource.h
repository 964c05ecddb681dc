#pragma once
// What the data model needs to know about the configured instrument driver. The acquisition
// manager, which sits above the model, implements it and installs itself while it exists, so
// model code can ask without depending on the instrument layer.
#include <string>

class CDriverInfoSource {
public:
    // The source model code asks, or none (before the acquisition manager exists and after it
    // has gone).
    static CDriverInfoSource* Get();
    static void Install(CDriverInfoSource* source);
    // Withdraws the source only when it is the installed one.
    static void Withdraw(CDriverInfoSource* source);

    // The installed source's driver name, empty without a source.
    static std::string ConfiguredDriverName();

    // The configured driver's model name ("Model K3" for the USB instrument).
    virtual std::string GetDriverName() const = 0;

protected:
    CDriverInfoSource() = default;
    virtual ~CDriverInfoSource() = default;
    CDriverInfoSource(const CDriverInfoSource&) = default;
    CDriverInfoSource& operator=(const CDriverInfoSource&) = default;
};
