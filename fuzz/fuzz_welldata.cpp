// Loads arbitrary bytes as a well record (the content of a base well file), then stores the
// result and loads it again. Any outcome but a clean load or a CArchiveException is a finding,
// and so is a record that does not load back from its own bytes.
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWellData wd;
    try {
        CArchive ar(data, size);
        wd.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    {
        CArchive out(bytes);
        wd.Serialize(out);
        out.Close();
    }
    CWellData back;
    CArchive in(bytes.data(), bytes.size());
    back.Serialize(in);  // an exception here escapes and is reported
    if (in.GetRemaining() != 0)
        std::abort();
    return 0;
}
