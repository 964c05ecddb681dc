#pragma once
// A rod-pumped well and a recorded dynamometer test of it, as the dynamometer tests and the
// benchmarks build them: channels filled with engineering samples, a generated card of a
// 5,000 ft rod string with the polished rod's motion, and the well record it was pumped in.
// Needs no test framework, so the benchmarks include it too.
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CChannel.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CRodMotionGenerator.h"

#include <cstdint>
#include <vector>

namespace dynorecord {

// A channel of the set whose engineering values are the samples (coefficient 1).
inline CChannel* AddChannel(CAcqSet* set, int number, const char* name, const std::vector<double>& values,
                            double rate)
{
    CChannel* ch = set->AddChannel(number, name, rate, 1, 1, 1);
    ch->SetCoefficient(1, 1.0);
    ch->SetUseEngUnits(true);
    const auto n = static_cast<int32_t>(values.size());
    CXData* s = ch->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode);
    if (!values.empty())
        s->SetDoubles(values.data(), 0, n);
    s->SetCount(n);
    return ch;
}

struct Card {
    std::vector<double> load;  // klbf
    std::vector<double> accel; // in/s²
    double buoyantWeight = 0;  // lbf, the generator's
};

// Seconds of the load of a damped rod string of 5,000 ft lifting 3,000 lbf at spm strokes a
// minute, and the acceleration of the same cosine motion, sampled at rate.
inline Card GenerateCard(double seconds, double rate, double spm)
{
    CDynaCardGenerator::Params p;
    p.spm = spm;
    p.sampleRate = rate;
    p.rodLengthFt = 5000;
    p.fluidLoadLbf = 3000;
    CDynaCardGenerator generator(p);
    CRodMotionGenerator motion;
    motion.SetSpm(spm);
    motion.SetSampleRate(rate);
    motion.SetStrokeLength(p.strokeIn);
    const int n = static_cast<int>(seconds * rate);
    Card card;
    card.load.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        card.load[static_cast<size_t>(i)] = generator.Load(i) / 1000.0;
    card.accel = motion.Accelerations(n);
    card.buoyantWeight = generator.BuoyantWeight();
    return card;
}

// A 5,000 ft well with a two-taper steel string, a 1.5 in pump, water in the tubing and a
// conventional unit of 100 in stroke.
inline void FillWell(CWellData& well)
{
    well.SetTubingGradientMethod("User");
    well.m_pdoUserTbgGrdntMthd = 0.433;
    well.m_pdoPumpDepth = 5000;
    well.m_pdoPlungerDia = 1.5;
    well.m_pdoTbgPressure = 50;
    well.m_pdoCsgPressure = 30;
    well.m_pdoPolishRodDia = 1.25;
    well.m_RodString.SetTaper(0, 2500, 0.875, "D");
    well.m_RodString.SetTaper(1, 2500, 0.75, "D");
    well.GetBeamPump().SetGeometryKind(1);
    well.GetBeamPump().SetStrokeLength(100.0);
    well.m_pdoAnchorDepth = 4900;
}

} // namespace dynorecord
