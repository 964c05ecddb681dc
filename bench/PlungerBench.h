// What the plunger-lift benchmarks start from: an offscreen application (widgets, for the
// graphs' chart windows; the unit catalogue's pictures need one too) and the data framework,
// made once per program; the records' "PLIFT" sets come from the tests' generated records.
#pragma once

#include "../tests/modules/plungerlift/PlungerRecord.h"
#include "framework/data/DataFramework.h"

#include <QApplication>

namespace pliftbench {

inline void StartOffscreen()
{
    static int argc = 1;
    static char name[] = "bench_plunger";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool framework = (CreateSampleHeap(), InitDataFramework(), true);
    (void)framework;
}

} // namespace pliftbench
