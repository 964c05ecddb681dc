#pragma once
// What a look for the field instrument found: whether it can be reached over the link the
// configured model uses and, when not, why, in words a user can act on.
#include <string>

enum class ProbeResult {
    Present,          // the device is on the bus / the port opened
    NotPresent,       // no such USB device, no such port
    NoPermission,     // it is there but this user may not open it
    PortWillNotOpen,  // it is there and would not open for another reason (busy, no USB service)
};

struct InstrumentProbe {
    ProbeResult result = ProbeResult::NotPresent;
    std::string model;      // the model looked for, e.g. "Model K3"
    std::string lookedFor;  // e.g. "USB device 0547:410A" or "serial port /dev/ttyS0"
    std::string detail;     // why it failed, with the system's text; a fix where one is known
};
