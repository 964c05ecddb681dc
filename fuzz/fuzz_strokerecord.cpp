// Loads arbitrary bytes as a stroke analysis's record (with the power analysis stored inside
// it), then works the power analysis out on a short stroke. Any outcome but a clean load or a
// CArchiveException is a finding.
#include "framework/DataFramework.h"
#include "modules/dynamometer/analysis/CStrokeAnalysis.h"
#include "modules/dynamometer/power/CPwrTestAnalysis.h"
#include "platform/core/CArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool framework = (InitDataFramework(), true);
    (void)framework;
    CStrokeAnalysis stroke;
    try {
        CArchive ar(data, size);
        stroke.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    stroke.SetSampleRate(30);
    stroke.CreatePowerAnalysis();
    const double power[6] = {10, 12, 9, -2, -1, 8};
    stroke.GetPowerAnalysis()->SetStrokeSamples(power, nullptr, 6);
    stroke.GetPowerAnalysis()->Calculate(1);
    (void)stroke.GetResultText("Measured Upstroke Peak");
    return 0;
}
