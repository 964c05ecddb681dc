// Feeds arbitrary bytes to the header read of the data-set file scan, as the scan worker
// reads a file it lists: the header, and the whole data set when the header has no
// signature. Any outcome but a clean read or an exception the scan catches is a finding.
#include "selection/datasets/CFAThread.h"

#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool heap = (CreateSampleHeap(), true);
    (void)heap;
    CFAThread::HeaderInfo info;
    try {
        CArchive ar(data, size);
        CFAThread::ReadHeader(ar, info);
    } catch (const std::exception&) {
        return 0;
    }
    (void)info.time.Format("%m/%d/%Y  %H:%M:%S");
    (void)info.build.Format("%m/%d/%Y  %H:%M:%S");
    return 0;
}
