// Loads arbitrary bytes as a tagged test (its acquisition sets, channels with their buffers,
// sensors and analysis holder), then copies it and prepares its channels as the acquisition
// code does. Any outcome but a clean load or a CArchiveException is a finding.
#include "model/test/CAcqSet.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool heap = (CreateSampleHeap(), true);
    (void)heap;
    std::unique_ptr<CTest> test;
    try {
        CArchive ar(data, size);
        test.reset(ar.ReadObjectAs<CTest>());
    } catch (const CArchiveException&) {
        return 0;
    }
    if (!test)
        return 0;
    std::unique_ptr<CTest> copy = test->Clone();
    for (int i = 0; i < copy->GetAcqSetCount(); ++i) {
        CAcqSet* set = copy->GetAcqSet(i);
        if (!set)
            continue;
        set->LinkExcitationChannels();
        set->ConvertChannels();
        set->CutData(1, 2);
        (void)set->GetSensorSerial();
    }
    return 0;
}
