// Loads arbitrary bytes as a general-acquisition configuration file. Whatever the bytes, the
// loader must end with exactly eight slots whose accessors read safely.
#include "app/session/CGDACfg.h"
#include "platform/sys/files/FileUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_gdacfg_" + std::to_string(getpid()) + ".cfg";
    if (!files::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    CGDACfg cfg;
    (void)cfg.LoadFile(path);
    if (cfg.GetChannelCount() != CGDACfg::kSlots)
        std::abort();
    for (int slot = 0; slot < CGDACfg::kSlots; ++slot) {
        (void)cfg.GetSlotChannelId(slot);
        (void)cfg.GetSlotCoefficient(slot, 2);
    }
    return 0;
}
