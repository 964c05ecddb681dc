// Reads arbitrary bytes as every kind of DOS test file. Any outcome but a clean read, with
// counts inside what the bytes hold, is a finding.
#include "io/dos/CDOSDataFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CDOSDataFile file;
    for (const DOSFileKind kind : {DOSFileKind::Dynamometer, DOSFileKind::TravellingValve,
                                   DOSFileKind::Counterbalance, DOSFileKind::Power, DOSFileKind::Acoustic}) {
        (void)file.ReadBytes(std::span(data, size), kind);
        if (static_cast<size_t>(file.GetSampleCount()) > size || static_cast<size_t>(file.GetAcousticCount()) > size / 4 ||
            file.GetPressureCount() > CDOSDataFile::kMaxPressures)
            std::abort();
        if (file.GetSampleCount() > 0 && file.GetLoadCounts() == nullptr && file.GetPowerValues() == nullptr)
            std::abort();
        (void)file.GetDateTime().GetStatus();
    }
    return 0;
}
