// Reads arbitrary bytes as a DOS well file into a fresh well record and writes it out again.
// Any outcome but 80 lines back is a finding.
#include "io/dos/CDOSWellFile.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWellData well;
    CDOSWellFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), well);
    const std::string out = CDOSWellFile::Format(well, "fuzz", {});
    if (std::count(out.begin(), out.end(), '\n') != CDOSWellFile::kLineCount)
        std::abort();
    return 0;
}
