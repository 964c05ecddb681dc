// The dynamometer analysis's Calculate of a 30-minute record at 480 Hz (about 240 strokes of
// 8 SPM), in a data set that also holds a 20-s fluid-level shot. Counters: the share of the
// run spent in the downhole wave equation (the pump cards alone, timed again stroke by
// stroke), that time per depth step × sample, and the cost of the acoustic analysis that
// every Calculate forces.
#include "DynoCardRecord.h"
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CRodDataBase.h"
#include "model/CSensor.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/acoustic/CQFTestAnalysis.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/DownholeCard.h"
#include "modules/dynamometer/analysis/TaperTable.h"
#include "simulator/CShotGenerator.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kRate = 480.0;
constexpr double kSpm = 8.0;

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_dyno_analysis";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static const bool framework = (InitDataFramework(), CRodDataBase::CreateRodDataBase(), CreateSampleHeap(), true);
    (void)framework;
}

CChannel* AddChannel(CAcqSet* set, int number, const char* name, const std::vector<double>& values, double rate)
{
    CChannel* ch = set->AddChannel(number, name, rate, 1, 1, 1);
    ch->SetCoefficient(1, 1.0);
    ch->SetUseEngUnits(true);
    const auto n = static_cast<int32_t>(values.size());
    CXData* s = ch->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode);
    s->SetDoubles(values.data(), 0, n);
    s->SetCount(n);
    return ch;
}

struct Record {
    CDataSet dataSet;
    CTest* dyna = nullptr;
    CTest* shot = nullptr;

    Record()
    {
        EnsureApp();
        dynamometer::RegisterAnalyses();
        auto well = std::make_unique<CWellData>();
        well->SetTubingGradientMethod("User");
        well->m_pdoUserTbgGrdntMthd = 0.433;
        well->m_pdoPumpDepth = 5000;
        well->m_pdoDatumDepth = 5500;
        well->m_pdoPlungerDia = 1.5;
        well->m_pdoTbgPressure = 50;
        well->m_pdoCsgPressure = 50;
        well->m_pdoPolishRodDia = 1.25;
        well->m_pdoTbgOD = 2.875;
        well->m_pdoCsgOD = 5.5;
        well->m_pdoAvgJointLength = 32.5;
        well->m_pdoSG_Gas = 0.75;
        well->m_strArtLiftType = "Rod Pump";
        well->m_RodString.SetTaper(0, 5000, 1.0, "D");
        well->GetBeamPump().SetStrokeLength(100.0);
        dataSet.SetWellData(std::move(well));

        dyna = dataSet.AddNewTest("DYNAMOMETER", "DYNA");
        CAcqSet* set = dyna->AddNewAcqSet("DYNA");
        const DynoCardRecord rec = ThirtyMinuteCard(kSpm, kRate);
        AddChannel(set, 10, "LOAD", rec.load, kRate);
        AddChannel(set, 12, "ACCEL", rec.accel, kRate);

        shot = dataSet.AddNewTest("ACCOUSTIC", "SINGLESHOT");
        CShotGenerator::Params sp;
        sp.duration = 20;
        sp.jointLength = 32.5;
        sp.liquidDepth = 3900.0;
        const std::vector<double> x = CShotGenerator(sp).Generate();
        CAcqSet* shotSet = shot->AddNewAcqSet("SHOT");
        CChannel* channel = shotSet->AddChannel(15, "ACOUSTIC", 1000.0, 1.0, 1.0, 1.0);
        const auto m = static_cast<int32_t>(x.size());
        channel->CreateSignalData(m, CXData::kDouble, CXData::kFixedMode)->SetDoubles(x.data(), 0, m);
        auto sensor = std::make_unique<CSensor>();
        sensor->SetExplosionPulse();
        shotSet->SetSensor(std::move(sensor));
    }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_DynCalculate30Minutes480Hz(benchmark::State& state)
{
    Record record;
    auto* analysis = dynamic_cast<CDynTestAnalysis*>(record.dyna->GetTestAnalysis());
    auto* acoustic = dynamic_cast<CQFTestAnalysis*>(record.shot->GetTestAnalysis());
    double total = 0.0, wave = 0.0, shot = 0.0;
    long long nodeSamples = 0;
    int strokes = 0;
    int steps = 0;
    CardDepthStep(TaperTable::FromRodString(record.dataSet.GetWellData()->GetRodString()), kRate, &steps);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(analysis->Calculate(1));
        const auto t1 = Clock::now();
        state.PauseTiming();
        strokes = analysis->GetStrokeCount();
        const auto w0 = Clock::now();
        nodeSamples = 0;
        for (int i = 0; i < strokes; ++i) {
            benchmark::DoNotOptimize(analysis->GetStroke(i)->CalcPumpCard());
            nodeSamples += static_cast<long long>(steps) * analysis->GetStroke(i)->GetCount();
        }
        const auto w1 = Clock::now();
        acoustic->BuildResults();
        benchmark::DoNotOptimize(acoustic->Calculate(1));
        const auto a1 = Clock::now();
        state.ResumeTiming();
        total += Seconds(t0, t1);
        wave += Seconds(w0, w1);
        shot += Seconds(w1, a1);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["strokes"] = strokes;
    state.counters["wave_share"] = wave / total;
    state.counters["ns_per_node_sample"] = wave / runs * 1e9 / static_cast<double>(std::max(nodeSamples, 1LL));
    state.counters["acoustic_ms"] = shot / runs * 1e3;
    state.counters["acoustic_share"] = shot / total;
}
BENCHMARK(BM_DynCalculate30Minutes480Hz)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
