// Reads arbitrary bytes as a DOS pressure-transient session and puts its header into a well
// record. A fit-point list longer than the file's lines is a finding.
#include "io/dos/CDOSTransientFile.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CDOSTransientFile dae;
    dae.Parse(bytes);
    const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (dae.GetFitPoints().size() > lines || dae.GetShots().size() > lines)
        std::abort();
    CWellData well;
    dae.ApplyToWell(well);
    return 0;
}
