#pragma once
// What the data model needs to know about the configured instrument driver. The acquisition
// manager, which sits above the model, implements it and installs itself while it exists, so
// model code can ask without depending on the instrument layer.
#include <cstdint>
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
    // The installed source's instrument description, empty without a source.
    static std::string ConfiguredDriverDescription();

    // The installed source's factors for a hardware channel number; 0 without a source or
    // when the source has none for the channel.
    static double ConfiguredChannelGain(int32_t number);
    static double ConfiguredChannelVoltsPerCount(int32_t number);
    static double ConfiguredChannelRatioFactor(int32_t number);

    // The configured driver's model name ("Model K3" for the USB instrument).
    virtual std::string GetDriverName() const = 0;
    // The description the current driver reports ("Model K3 - USBDrvr"); empty without a
    // driver, which is what a source without drivers answers.
    virtual std::string GetDriverDescription() const { return {}; }
    // The configured driver's gain, volts per converter count and ratio factor (volts per
    // count of the millivolt-per-volt conversion) for a hardware channel; 0 for none, which
    // is what a source without a driver's tables answers.
    virtual double GetChannelGain(int32_t /*number*/) const { return 0.0; }
    virtual double GetChannelVoltsPerCount(int32_t /*number*/) const { return 0.0; }
    virtual double GetChannelRatioFactor(int32_t /*number*/) const { return 0.0; }

protected:
    CDriverInfoSource() = default;
    virtual ~CDriverInfoSource() = default;
    CDriverInfoSource(const CDriverInfoSource&) = default;
    CDriverInfoSource& operator=(const CDriverInfoSource&) = default;
};
