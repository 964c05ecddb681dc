#pragma once
// The result every USB operation returns, and the last system error of the calling thread
// (the code a log line reports when an operation failed). Code whose callers expect the
// instrument's numeric codes converts at that boundary.
enum class UsbStatus {
    Ok,        // done
    TimedOut,  // the time-out passed first
    Aborted,   // a read given an abort check stopped because it was asked to
    Failed,    // no such device, a refused (stalled) request, any other error
    Gone,      // the device has left the bus and accepts nothing more
};

namespace usb {

// Error codes behind a failure (libusb's numbering, which the simulated bus follows too).
constexpr int kErrorAccess = -3;    // the device is there, this user may not open it
constexpr int kErrorNoDevice = -4;  // gone from the bus
constexpr int kErrorNotFound = -5;  // no such device
constexpr int kErrorBusy = -6;      // another program holds it

// The system's text for an error code ("Access denied (insufficient permissions)").
const char* ErrorText(int error);

// The error code behind the last failure on this thread (a libusb error for the real
// backend), 0 when none was recorded.
int LastError();
void SetLastError(int error);

} // namespace usb
