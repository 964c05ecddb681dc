// Loads arbitrary bytes as a data-set file, the way the data-set file manager does (a new
// data set owning a new well record), then stores the result and loads it again. Any outcome
// but a clean load or a CArchiveException is a finding, and so is a data set that does not
// load back from its own bytes.
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<CDataSet> NewDataSet()
{
    auto ds = std::make_unique<CDataSet>();
    ds->SetWellData(std::make_unique<CWellData>());
    return ds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool heap = (CreateSampleHeap(), true);
    (void)heap;
    std::unique_ptr<CDataSet> ds = NewDataSet();
    try {
        CArchive ar(data, size);
        ds->Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;  // the partly read data set goes with ds
    }
    (void)ds->FindTest("ACCOUSTIC", "SINGLESHOT");
    ds->ClearCurrentFlags("", "");
    std::vector<uint8_t> bytes;
    {
        CArchive out(bytes);
        ds->Serialize(out);
        out.Close();
    }
    std::unique_ptr<CDataSet> back = NewDataSet();
    CArchive in(bytes.data(), bytes.size());
    back->Serialize(in);  // an exception here escapes and is reported
    if (in.GetRemaining() != 0 || back->GetTestCount() != ds->GetTestCount())
        std::abort();
    return 0;
}
