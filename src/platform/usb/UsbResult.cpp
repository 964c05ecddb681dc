#include "platform/usb/UsbResult.h"

#include <libusb.h>

namespace usb {
namespace {
// Per thread, like the system's own last-error value: the communication threads fail and
// log independently.
thread_local int t_lastError = 0;
} // namespace

int LastError() { return t_lastError; }
void SetLastError(int error) { t_lastError = error; }

const char* ErrorText(int error) { return libusb_strerror(error); }

} // namespace usb
