// The dynamometer analysis's Calculate of a 30-minute record at 480 Hz (about 240 strokes of
// 8 SPM), in a data set that also holds a 20-s fluid-level shot. Counters: the share of the
// run spent in the downhole wave equation (the pump cards alone, timed again stroke by
// stroke), that time per depth step × sample, and the cost of the acoustic analysis that
// every Calculate forces. The whole Calculate should stay under a second (the strokes' cards are
// solved on several threads).
#include "BenchGoals.h"
#include "DynoBenchSession.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/DownholeCard.h"
#include "modules/dynamometer/analysis/cards/TaperTable.h"
#include "simulator/CShotGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using dynobench::kRate;
constexpr double kSpm = 8.0;

void EnsureApp()
{
    dynobench::EnsureApp();
    static const bool framework = (InitDataFramework(), CRodDataBase::CreateRodDataBase(), CreateSampleHeap(), true);
    (void)framework;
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
        dynorecord::FillWell(*well);
        // What the fluid-level shot's analysis needs besides.
        well->m_pdoDatumDepth = 5500;
        well->m_pdoTbgOD = 2.875;
        well->m_pdoCsgOD = 5.5;
        well->m_pdoAvgJointLength = 32.5;
        well->m_pdoSG_Gas = 0.75;
        dataSet.SetWellData(std::move(well));

        dyna = dataSet.AddNewTest("DYNAMOMETER", "DYNA");
        CAcqSet* set = dyna->AddNewAcqSet("DYNA");
        const dynorecord::Card card = dynorecord::GenerateCard(dynobench::kThirtyMinutes, kRate, kSpm);
        dynorecord::AddChannel(set, 10, "LOAD", card.load, kRate);
        dynorecord::AddChannel(set, 12, "ACCEL", card.accel, kRate);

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

BENCHMARK_LIMITS_MAIN({"BM_DynCalculate30Minutes480Hz", "", 1000.0, "the Calculate under a second"});
