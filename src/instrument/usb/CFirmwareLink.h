#pragma once
// What a firmware download needs of the USB driver for the stretch of an image that lies in the
// instrument's external memory (0x2000 and above): a link to the firmware the instrument runs
// now, external-memory writes over it, and the stop of that link.
#include <cstdint>

class CFirmwareLink {
public:
    virtual ~CFirmwareLink() = default;

    // Opens the link without loading firmware (the driver's start with the load disabled).
    virtual int StartWithoutFirmwareLoad() = 0;
    virtual int SendCmd_ExtMemWrite(uint16_t address, const uint8_t* data, uint32_t length) = 0;
    virtual int StopQZ() = 0;
};
