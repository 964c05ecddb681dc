// Loads arbitrary bytes as a stroke analysis's record (with the power analysis stored inside
// it), then works the power analysis out on a short stroke. Any outcome but a clean load or a
// CArchiveException is a finding.
#include "framework/data/DataFramework.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/archive/CArchive.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The control manager makes cursors, which need a GUI application (offscreen here).
    static int argc = 1;
    static char name[] = "fuzz_strokerecord";
    static char* argv[] = {name, nullptr};
    static QApplication* app = (setenv("QT_QPA_PLATFORM", "offscreen", 0), new QApplication(argc, argv));
    static const bool framework = (InitDataFramework(), true);
    (void)app;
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
