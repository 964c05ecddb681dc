// Loads arbitrary bytes as a data-set file that may hold pressure-transient and tracking tests
// (their analyses, shot entries and acoustic templates), then recalculates every shot series
// found. Any outcome but a clean load or a CArchiveException is a finding.
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool heap = (CreateSampleHeap(), true);
    (void)heap;
    CDataSet ds;
    try {
        CArchive ar(data, size);
        ds.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    for (int i = 0; i < ds.GetTestCount(); ++i) {
        CTest* test = ds.GetTest(i);
        if (!test)
            continue;
        if (auto* pt = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis())) {
            pt->SetShotFileSite(CShotFileSite{});  // no folder: no shot file is read or written
            pt->Calculate(1);
            (void)pt->InterpolateSoftShots();
        } else if (auto* llt = dynamic_cast<CLLTTestAnalysis*>(test->GetTestAnalysis())) {
            llt->SetShotFileSite(CShotFileSite{});
            for (int k = 0; k < llt->GetShotCount(); ++k)
                (void)llt->GetShotEntry(k)->GetDepthToLiquid(false);
        }
    }
    return 0;
}
