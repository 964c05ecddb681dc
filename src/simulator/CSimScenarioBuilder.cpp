#include "simulator/CSimScenarioBuilder.h"

#include "calc/AcousticVelocity.h"
#include "calc/FlowingGas.h"
#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"
#include "library/CCWEntry.h"
#include "model/well/CBeamPump.h"
#include "model/well/CRodString.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CProgramClock.h"
#include "simulator/CRodMotionGenerator.h"
#include "simulator/CBuildUpGenerator.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CPlungerLiftGenerator.h"
#include "simulator/CShotGenerator.h"
#include "simulator/CSimScenario.h"
#include "simulator/SimGenerators.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kSection = "Simulator";
using simgen::Generator;

const CSimScenarioBuilder::KeyRange* FindRange(std::string_view key)
{
    for (const CSimScenarioBuilder::KeyRange& r : CSimScenarioBuilder::KeyRanges())
        if (key == r.key)
            return &r;
    return nullptr;
}

// The number the key holds; empty when it holds none (unset, or text that is no number).
std::optional<double> ReadNumber(const CProfileFile& profile, const char* key)
{
    const std::string text = profile.GetProfileString(kSection, key, "");
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A value outside the key's range (KeyRanges) is not used: the instrument refuses to start
// on it (RefusedKeys), and a scenario built all the same takes the fallback.
double GetDouble(const CProfileFile& profile, const char* key, double fallback)
{
    const std::optional<double> value = ReadNumber(profile, key);
    if (!value)
        return fallback;
    const CSimScenarioBuilder::KeyRange* range = FindRange(key);
    return !range || (*value >= range->low && *value <= range->high) ? *value : fallback;
}

std::string GetWord(const CProfileFile& profile, const char* key, const char* fallback)
{
    std::string v = profile.GetProfileString(kSection, key, fallback);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v;
}

// "kind:a,b,c" from a Channel<N> key; an unknown kind or missing numbers give no generator.
Generator ParseGeneral(const std::string& text, uint64_t seed)
{
    const size_t colon = text.find(':');
    std::string kind = text.substr(0, colon);
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<double> v;
    if (colon != std::string::npos) {
        std::stringstream in(text.substr(colon + 1));
        std::string item;
        while (std::getline(in, item, ',')) {
            char* end = nullptr;
            const double x = std::strtod(item.c_str(), &end);
            if (end == item.c_str() || !std::isfinite(x))
                return {};
            v.push_back(x);
        }
    }
    auto need = [&](size_t n) { return v.size() >= n; };
    if (kind == "constant" && need(1))
        return simgen::Constant(v[0]);
    if (kind == "sine" && need(3))
        return simgen::Sine(v[0], v[1], v[2]);
    if (kind == "square" && need(3))
        return simgen::Square(v[0], v[1], v[2]);
    if (kind == "ramp" && need(2))
        return simgen::Ramp(v[0], v[1]);
    if (kind == "noise" && need(1))
        return simgen::Noise(v[0], seed);
    if (kind == "sequence" && need(1))
        return simgen::Sequence(v[0]);
    return {};
}

// Volts of a bridge at the excitation for mV/V.
double BridgeVolts(double mvPerV, double excitation) { return mvPerV * excitation / 1000.0; }

void AddPressure(CSimScenario& s, int channel, std::function<double(double)> psig, double excitation, double noise)
{
    s.SetGenerator(channel, [psig = std::move(psig), excitation, noise, channel](int64_t i, double rate) {
        const double t = static_cast<double>(i) / rate;
        return BridgeVolts(psig(t) * CSimScenarioBuilder::kPressureMvPerVPerPsi, excitation) +
               noise * simgen::NormalAt(i, 100 + static_cast<uint64_t>(channel));
    });
}

bool HasKey(const CProfileFile& profile, const char* key) { return !profile.GetProfileString(kSection, key, "").empty(); }

// The reservoir behind a shut-in well: a permeability (PermeabilityMd, 20 md unless set) and
// the well record's net pay and its producing phase's rate, volume factor and viscosity give
// the semilog slope the build-up rises on, after the producing time the Horner analysis takes
// (ProducingHours, 300). Without those well data the section's SlopePsiPerCycle stands.
void ReservoirSlope(CBuildUpGenerator::Params& p, const CProfileFile& profile, CWellData* well)
{
    if (!well || HasKey(profile, "SlopePsiPerCycle"))
        return;
    auto positive = [](double v) { return std::isfinite(v) && v > 0.0 && v < 1e30; };
    struct Phase {
        double rate, factor, viscosity;
    };
    const Phase phases[] = {{well->GetWaterRate(), well->m_pdoWaterBw, well->m_pdoWaterVisc},
                            {well->GetOilRate(), well->m_pdoOilBo, well->m_pdoOilVisc},
                            {well->GetGasRate(), well->m_pdoGasBg, well->m_pdoGasVisc}};
    // The phase the most reservoir barrels come from.
    const Phase* main = nullptr;
    for (const Phase& phase : phases)
        if (positive(phase.rate) && positive(phase.factor) && positive(phase.viscosity) &&
            (!main || phase.rate * phase.factor > main->rate * main->factor))
            main = &phase;
    if (!main || !positive(well->m_pdoNetPay))
        return;
    const double slope = CBuildUpGenerator::SemilogSlope(GetDouble(profile, "PermeabilityMd", 20.0), well->m_pdoNetPay,
                                                         main->rate, main->factor, main->viscosity);
    if (!(slope > 0.0))
        return;
    p.slopePsiPerCycle = slope;
    p.producingHours = GetDouble(profile, "ProducingHours", 300.0);
    p.storageHours = CSimScenarioBuilder::kReservoirStorageHours;
}

void BuildUp(CSimScenario& s, const CProfileFile& profile, CWellData* well, double excitation, double noise)
{
    const std::shared_ptr<CBuildUpGenerator> gen = CSimScenarioBuilder::BuildUpWell(profile, well);
    const CBuildUpGenerator::Params& p = gen->GetParams();
    // The well is shut in when the series starts (the program tells the scenario its time
    // zero, so the build-up's minutes are the series' minutes whatever came between the setup
    // shot and START); a scenario no series starts is shut in by the gun's first firing.
    // Until then it produces steadily at its starting pressure and level. From there the
    // build-up runs on the program clock, not on the time of each acquisition, which starts
    // again every shot.
    struct ShutIn {
        const CSimScenario* owner = nullptr;
        std::mutex lock;
        std::optional<double> at;
        double Seconds()
        {
            const double now = CProgramClock::Monotonic();
            if (const double start = owner->GetSeriesStart(); std::isfinite(start))
                return std::max(0.0, now - start);
            std::lock_guard<std::mutex> hold(lock);
            return at ? std::max(0.0, now - *at) : 0.0;
        }
        double Fired()
        {
            if (std::isfinite(owner->GetSeriesStart()))
                return Seconds();
            const double now = CProgramClock::Monotonic();
            std::lock_guard<std::mutex> hold(lock);
            if (!at)
                at = now;
            return std::max(0.0, now - *at);
        }
    };
    auto shutIn = std::make_shared<ShutIn>();
    shutIn->owner = &s;
    // The casing transducer's bridge reads far quieter than the microphone: a fiftieth of the
    // channel noise (a few tenths of a psi a sample), so the shots' pressures show the build-up.
    // Solving the annulus takes a few milliseconds and the channel asks for it every sample:
    // it is solved at the knots of its slow curve and drawn straight between them.
    auto casing = simgen::Knotted([gen](double seconds) { return gen->CasingPressure(seconds); });
    AddPressure(s, 4, [casing, shutIn](double) { return casing(shutIn->Seconds()); }, excitation, noise / 50.0);
    CShotGenerator::Params shot = well ? CShotGenerator::FromWell(*well, p.liquidDepthFt) : CShotGenerator::Params{};
    shot.jointLength = GetDouble(profile, "JointFt", shot.jointLength);
    // The gun's pulse travels at the speed of sound of the gas at the casing's pressure then.
    const double meanTemp = well ? CalcMeanGasColumnTemp(well, p.liquidDepthFt) : p.temperatureF;
    const double atmosphere = well ? well->GetAtmosphericPressure() : 14.7;
    const double co2 = well ? well->GetCO2Percent() : 0.0, h2s = well ? well->GetH2SPercent() : 0.0,
                 n2 = well ? well->GetN2Percent() : 0.0;
    auto velocity = [gen, shutIn, meanTemp, atmosphere, co2, h2s, n2] {
        return CalcAcousticVelocity(meanTemp, gen->CasingPressure(shutIn->Seconds()), gen->GetParams().gasGravity,
                                    atmosphere, co2, h2s, n2);
    };
    CSimScenarioBuilder::ShotFromLevel(s, shot, [gen, shutIn] { return gen->LiquidDepth(shutIn->Fired()); }, noise,
                                       well ? std::function<double()>(velocity) : std::function<double()>{});
}

void Acoustic(CSimScenario& s, const CProfileFile& profile, CWellData* well, double noise)
{
    CShotGenerator::Params p = well ? CShotGenerator::FromWell(*well, GetDouble(profile, "LiquidDepthFt", 0.0))
                                    : CShotGenerator::Params{};
    p.polarity = GetWord(profile, "GunPolarity", "explosion") == "implosion" ? CShotGenerator::Polarity::Implosion
                                                                            : CShotGenerator::Polarity::Explosion;
    p.jointLength = GetDouble(profile, "JointFt", p.jointLength);
    p.liquidDepth = GetDouble(profile, "LiquidDepthFt", p.liquidDepth);
    // The speed of sound at the casing's conditions (the well's, unless the section sets them).
    if (!well || HasKey(profile, "CasingPsig")) {
        const double casing = GetDouble(profile, "CasingPsig", 100.0);
        const double velocity = CalcAcousticVelocity(100.0, casing, 0.7, 14.7, 0.0, 0.0, 0.0);
        if (std::isfinite(velocity) && velocity > 100.0 && velocity < 5000.0)
            p.velocity = velocity;
    }
    p.noise = noise;
    p.shotIndex = 0;
    p.duration = 1e9;
    const double levelRate = GetDouble(profile, "LevelFtPerMin", 0.0);
    const CSimScenario* owner = &s;
    s.SetGenerator(15, [p, levelRate, owner, noise](int64_t i, double rate) {
        const double shot = owner->GetShotSeconds();
        const auto shotIndex = static_cast<int64_t>(std::llround(shot * rate));
        if (shot < 0.0 || i < shotIndex)
            return noise * simgen::NormalAt(i, 15);
        CShotGenerator::Params q = p;
        q.sampleRate = rate;
        q.liquidDepth = p.liquidDepth + levelRate * shot / 60.0;
        return CShotGenerator(q).Sample(i - shotIndex);
    });
}

// The pumping unit of the section and the well record: the rod string's parameters, the
// polished rod's motion (the well's unit over its measured stroke unless the section sets one)
// and the counterbalance on its crank.
struct PumpingUnit {
    CDynaCardGenerator::Params p;
    std::shared_ptr<CRodMotionGenerator> motion;
    // The counterbalance's moment (in-lb), the unit's structural unbalance (lbf) and crank
    // offset (radians), and the sign the counterbalance's torque takes with the rotation.
    double moment = 0.0, unbalance = 0.0, offset = 0.0, sign = 1.0;
};

bool Finite(double v, double low, double high) { return std::isfinite(v) && v > low && v < high; }

// The well record's rod string, taper by taper, with its grades' material; empty when a taper
// lacks what the string's wave needs (an unknown grade).
std::vector<CDynaCardGenerator::Taper> WellTapers(CWellData& well)
{
    const CRodString& rods = well.GetRodString();
    std::vector<CDynaCardGenerator::Taper> tapers;
    double top = 0.0;
    for (int i = 0; i < rods.GetTaperCount(); ++i) {
        CDynaCardGenerator::Taper t;
        t.lengthFt = rods.GetTaperLength(i);
        t.areaIn2 = rods.GetTaperArea(i);
        t.weightLbPerFt = rods.GetTaperWeightPerFoot(i);
        t.densityLbPerFt3 = rods.GetTaperDensity(i);
        t.youngPsi = rods.GetTaperModulus(i);
        if (!Finite(t.lengthFt, 0.0, 1e5) || !Finite(t.areaIn2, 0.0, 100.0) || !Finite(t.weightLbPerFt, 0.0, 1e3) ||
            !Finite(t.densityLbPerFt3, 0.0, 1e4) || !Finite(t.youngPsi, 0.0, 1e9))
            return {};
        // Its weight hangs over the vertical depth it spans.
        const double vertical = well.GetTVD(top + t.lengthFt) - well.GetTVD(top);
        t.verticalFt = Finite(vertical, -1e-9, t.lengthFt + 1e-6) ? vertical : t.lengthFt;
        top += t.lengthFt;
        tapers.push_back(t);
    }
    return tapers;
}

// The fluid load on the plunger that the well record's pump, liquid and pressures give: the
// plunger's area times the tubing's pressure and liquid head at the pump less the pump's
// intake pressure. The intake is the producing bottom-hole pressure carried up to the pump by
// the liquid's gradient when the record holds one and a formation depth, else the casing
// pressure (a well pumped off, its liquid at the pump). Empty without a plunger, a pump depth
// or a liquid gradient.
std::optional<double> WellFluidLoad(CWellData& well)
{
    const double area = well.GetPlungerArea(), depth = well.GetPumpDepth(1), gradient = well.GetLiquidGradient();
    if (!Finite(area, 0.001, 1000.0) || !Finite(depth, 0.1, 1e5) || !Finite(gradient, 0.0, 10.0))
        return std::nullopt;
    const double casing = std::max(0.0, well.GetCasingPressure());
    double intake = casing;
    const double formation = well.GetFormationDepth(1);
    if (CWellData::IsValidBHP(well.m_pdoProducingBHP) && well.m_pdoProducingBHP > 0.0 && Finite(formation, 0.0, 1e5))
        intake = std::max(casing, well.m_pdoProducingBHP - gradient * std::max(0.0, formation - depth));
    const double load = area * (std::max(0.0, well.GetTubingPressure()) + gradient * depth - intake);
    return std::clamp(load, 0.0, 1e5);
}

// The counterbalance moment (in-lb) that balances a polished-rod load at the crank's place
// where the rod stands at half its stroke on the upstroke, as a counterbalance effect is read
// off a stopped unit; 0 where the crank's place gives none.
double MomentForEffect(const PumpingUnit& unit, double effectLbf)
{
    const CRodMotionGenerator& motion = *unit.motion;
    const double period = motion.GetPeriod(), omega = 2.0 * std::numbers::pi / period;
    constexpr int kGrid = 1024;
    int topAt = 0;
    double top = -1e30;
    for (int k = 0; k < kGrid; ++k)
        if (const double x = motion.PositionAt(period * k / kGrid); x > top) {
            top = x;
            topAt = k;
        }
    double low = 0.0, high = period * topAt / kGrid;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (motion.PositionAt(mid) < 0.5 * top ? low : high) = mid;
    }
    const double t = 0.5 * (low + high);
    const double factor = motion.VelocityAt(t) / omega;  // in of rod travel a radian
    const double s = std::sin(motion.CrankAngleAt(t) + unit.offset);
    return std::fabs(s) < 1e-3 ? 0.0 : unit.sign * factor * (effectLbf - unit.unbalance) / s;
}

PumpingUnit PumpingUnitOf(const CProfileFile& profile, CWellData* well)
{
    CDynaCardGenerator::Params p;
    p.spm = GetDouble(profile, "Spm", p.spm);
    p.strokeIn = GetDouble(profile, "StrokeIn", p.strokeIn);
    p.rodLengthFt = GetDouble(profile, "RodLengthFt", p.rodLengthFt);
    p.fluidLoadLbf = GetDouble(profile, "FluidLoadLbf", p.fluidLoadLbf);
    p.damping = GetDouble(profile, "Damping", p.damping);
    p.fillage = GetDouble(profile, "Fillage", p.fillage);
    const std::string card = GetWord(profile, "PumpCard", "full");
    p.card = card == "pound"  ? CDynaCardGenerator::PumpCard::FluidPound
             : card == "gas"  ? CDynaCardGenerator::PumpCard::GasInterference
             : card == "leak" ? CDynaCardGenerator::PumpCard::LeakingValve
                              : CDynaCardGenerator::PumpCard::Full;
    // The well's string, liquid, pump and pressures, where the section sets none.
    if (well) {
        if (!HasKey(profile, "StrokeIn")) {
            const double unitStroke = well->GetBeamPump().GetStrokeLength();
            if (std::isfinite(unitStroke) && unitStroke >= 5.0 && unitStroke <= 1200.0)
                p.strokeIn = unitStroke;
        }
        if (!HasKey(profile, "RodLengthFt"))
            p.tapers = WellTapers(*well);
        if (const double sg = well->GetLiquidSpecificGravity(); Finite(sg, 0.3, 3.0))
            p.fluidSpecificGravity = sg;
        if (!HasKey(profile, "FluidLoadLbf"))
            if (const std::optional<double> load = WellFluidLoad(*well))
                p.fluidLoadLbf = *load;
        if (const double push = well->GetTubingPressureLoad(); Finite(push, 0.0, 1e5))
            p.tubingLoadLbf = push;
        // The string's damping factor (up and down) as the damped wave's coefficient:
        // factor x pi x (wave speed) / (2 x length).
        if (!HasKey(profile, "Damping") && !p.tapers.empty()) {
            double length = 0.0, crossing = 0.0;
            for (const CDynaCardGenerator::Taper& t : p.tapers) {
                length += t.lengthFt;
                crossing += t.lengthFt / std::sqrt(t.youngPsi * t.areaIn2 * 32.174 / t.weightLbPerFt);
            }
            const CRodString& rods = well->GetRodString();
            const double factor = rods.GetDampUp() + rods.GetDampDown();
            if (Finite(factor, -1e-9, 10.0))
                p.damping = factor * std::numbers::pi * (length / crossing) / (2.0 * length);
        }
    }
    auto motion = std::make_shared<CRodMotionGenerator>();
    motion->SetSpm(p.spm);
    motion->SetStrokeLength(p.strokeIn);
    PumpingUnit unit{p, motion};
    // The unit's own tables, built here: a unit picked on the well's pages has none until an
    // analysis asks for them.
    std::optional<double> effect;
    if (well) {
        CBeamPump beam = well->GetBeamPump();
        beam.CalcKinematics();
        motion->UseKinematics(beam);
        unit.unbalance = beam.GetStructuralUnbalance();
        unit.offset = beam.GetCrankOffsetAngle();
        unit.sign = !beam.IsMarkII() && !beam.IsClockwise() ? -1.0 : 1.0;
        // The counterbalance the well record holds: the moment entered for the torque, the
        // counterbalance effect, or the moment of its counterweights.
        double weight = 0.0, moment = 0.0;
        if (beam.GetTorqueCalcOption() == 1 && Finite(beam.GetCBM(), 0.0, 1e9))
            unit.moment = beam.GetCBM();
        else if (Finite(beam.GetCBE(), 0.0, 1e3))
            effect = beam.GetCBE() * 1000.0;
        else if (well->GetCounterweights().CalcWeightAndMoment(weight, moment) && Finite(moment, 0.0, 1e9))
            unit.moment = moment;
    }
    // Without one, the counterbalance carries the rods' buoyant weight and half the fluid load.
    if (!(unit.moment > 0.0)) {
        const double rods = CDynaCardGenerator::BuoyantWeightOf(CDynaCardGenerator::TapersOf(p), p.fluidSpecificGravity);
        unit.moment = MomentForEffect(unit, effect.value_or(rods + 0.5 * p.fluidLoadLbf - p.tubingLoadLbf));
    }
    return unit;
}

std::shared_ptr<CDynaCardGenerator> CardAt(const PumpingUnit& unit, double rate)
{
    CDynaCardGenerator::Params q = unit.p;
    q.sampleRate = rate;
    const std::shared_ptr<CRodMotionGenerator> motion = unit.motion;
    return std::make_shared<CDynaCardGenerator>(q, [motion](double t) { return motion->PositionAt(t) / 12.0; });
}

void Dynamometer(CSimScenario& s, const CProfileFile& profile, CWellData* well, double excitation, double noise)
{
    const PumpingUnit unit = PumpingUnitOf(profile, well);
    const CDynaCardGenerator::Params& p = unit.p;
    const std::shared_ptr<CRodMotionGenerator> motion = unit.motion;
    const std::string stopped = GetWord(profile, "UnitStopped", "no");
    // The table is made at the channel's rate when the instrument first asks.
    struct Cache {
        std::mutex lock;
        double rate = 0.0;
        std::shared_ptr<CDynaCardGenerator> gen;
    };
    auto cache = std::make_shared<Cache>();
    auto at = [cache, unit](double rate) {
        std::lock_guard<std::mutex> hold(cache->lock);
        if (!cache->gen || cache->rate != rate) {
            cache->gen = CardAt(unit, rate);
            cache->rate = rate;
        }
        return cache->gen;
    };
    const double omega = 2.0 * std::numbers::pi * p.spm / 60.0;
    const bool moving = stopped == "no";
    // The load cell's and the accelerometer's bridges read a hundredth of the channel noise:
    // the whole of it would be 400 lbf or 0.04 g a sample at 2.5 V.
    const double bridgeNoise = noise / 100.0;
    const bool atTop = stopped == "top";
    // A stopped unit's rod holds the rods and, stopped on the upstroke, the fluid.
    const double rods = CDynaCardGenerator::BuoyantWeightOf(CDynaCardGenerator::TapersOf(p), p.fluidSpecificGravity);
    const double stoppedLoad = rods + (atTop ? p.fluidLoadLbf : 0.0) - p.tubingLoadLbf;
    s.SetGenerator(10, [=](int64_t i, double rate) {
        const double load = moving ? at(rate)->Load(i) : stoppedLoad;
        return BridgeVolts(load * CSimScenarioBuilder::kLoadMvPerVPerLbf, excitation) +
               bridgeNoise * simgen::NormalAt(i, 10);
    });
    s.SetGenerator(12, [=](int64_t i, double rate) {
        const double t = static_cast<double>(i) / rate;
        const double accel = moving ? motion->AccelerationAt(t) : 0.0;  // in/s2
        return BridgeVolts(accel * CSimScenarioBuilder::kAccelMvPerVPerInPerS2, excitation) +
               bridgeNoise * simgen::NormalAt(i, 12);
    });
    // Net gearbox torque: the rod's load less the unit's structural unbalance times the rod's
    // travel per crank radian, less the counterbalance's moment at the crank's angle; the
    // motor's power and current follow it (its and the belts' efficiency kMotorEfficiency,
    // 460 V, 3 phase).
    auto power = [=](int64_t i, double rate) {
        if (!moving)
            return 0.0;
        const auto gen = at(rate);
        const double t = static_cast<double>(i) / rate;
        const double torqueInLb = (gen->Load(i) - unit.unbalance) * motion->VelocityAt(t) / omega -
                                  unit.sign * unit.moment * std::sin(motion->CrankAngleAt(t) + unit.offset);
        const double kw = torqueInLb / 12.0 * omega * 1.3558 / 1000.0;
        // The motor draws more than it drives and gives back less than the unit drives it with.
        return kw > 0.0 ? kw / CSimScenarioBuilder::kMotorEfficiency : kw * CSimScenarioBuilder::kMotorEfficiency;
    };
    s.SetGenerator(0, [=](int64_t i, double rate) {
        return power(i, rate) * CSimScenarioBuilder::kPowerVoltsPerKw + noise * simgen::NormalAt(i, 30);
    });
    // The current probe reads the magnitude of the line current (power factor 0.85, whichever
    // way the power flows), its noise included: never below zero.
    s.SetGenerator(9, [=](int64_t i, double rate) {
        const double amps = std::fabs(power(i, rate)) * 1000.0 / (std::sqrt(3.0) * 460.0 * 0.85);
        return std::fabs(amps * CSimScenarioBuilder::kCurrentVoltsPerAmp + noise * simgen::NormalAt(i, 9));
    });
}

// The general acquisition's channels, each with a signal of its kind: the pumping unit's power
// (0), current (9), load (10) and acceleration (12), the microphone's noise (15), and on every
// other channel a "QF" bridge whose pressure swings slowly about CasingPsig, each channel a
// little apart from the next.
void GeneralAcquisition(CSimScenario& s, const CProfileFile& profile, CWellData* well, double excitation, double noise)
{
    Dynamometer(s, profile, well, excitation, noise);
    s.SetGenerator(15, simgen::Noise(noise, 15));
    const double casing = GetDouble(profile, "CasingPsig", 100.0);
    const double bridgeNoise = noise / 100.0;
    for (int ch = 0; ch < CSimScenario::kChannels; ++ch) {
        if (s.HasGenerator(ch))
            continue;
        const double phase = 0.7 * ch;
        AddPressure(s, ch, [casing, phase](double t) {
            return casing * (1.0 + CSimScenarioBuilder::kSlowPressureSwing *
                                       std::sin(2.0 * std::numbers::pi * t / CSimScenarioBuilder::kSlowPressureSeconds + phase));
        }, excitation, bridgeNoise);
    }
}

// The well the plunger scenario plays: the record as it stands when the scenario is made (a copy
// through its stored form, so typing into the record later changes neither the simulated well
// nor what the generator reads), with the generator's depth where the record has no tubing
// intake and the formation at the intake where it has no formation depth: a record that has
// its pipes but not yet its depths is still played as the well its pipes and temperatures
// make, which is the well the analysis finds once the same depths are entered. Null when the
// record cannot be copied.
std::shared_ptr<CWellData> PlayedWell(CWellData& record, double depthFt)
{
    try {
        std::vector<uint8_t> bytes;
        {
            CArchive out(bytes);
            record.Serialize(out);
            out.Close();
        }
        auto played = std::make_shared<CWellData>();
        CArchive in(bytes.data(), bytes.size());
        played->Serialize(in);
        if (!(played->GetPumpDepth(0) > 0.0))
            played->m_pdoPumpDepth = depthFt;
        if (!(played->GetFormationDepth(0) > 0.0))
            played->m_pdoDatumDepth = played->m_pdoPumpDepth;
        return played;
    } catch (...) {
        return nullptr;
    }
}

// The gas a plunger well holds, from the well record's pipes and temperatures by the same
// traverses the cycle analysis uses (annulus without liquid, tubing over a length); a well
// without pipes holds ideal gas in the generator's own pipes.
CPlungerLiftGenerator::GasContent PlungerGasContent(CPlungerLiftGenerator::Params& p, CWellData* record)
{
    if (const std::shared_ptr<CWellData> well = record ? PlayedWell(*record, p.depthFt) : nullptr) {
        const double atmosphere = well->GetAtmosphericPressure();
        const double gravity = p.gasGravity;
        CPlungerLiftGenerator::GasContent traverse{
            [well, atmosphere, gravity](double psig) {
                double scf = 0.0;
                CalcAnnulusGasContent(well.get(), nullptr, psig + atmosphere, gravity, &scf, AnnulusLiquid::None);
                return scf;
            },
            [well, atmosphere, gravity](double psig, double length) {
                if (!(length > 0.0))
                    return 0.0;
                double scf = 0.0;
                CalcTubingGasContent(well.get(), nullptr, psig + atmosphere, gravity, length, &scf, 0.0, 0.0);
                return scf;
            }};
        const double annulus = traverse.annulus(p.casingLowPsig), tubing = traverse.tubing(p.casingLowPsig, p.depthFt);
        if (std::isfinite(annulus) && annulus > 0.0 && annulus < 1e12 && std::isfinite(tubing) && tubing > 0.0 &&
            tubing < 1e12) {
            p.tubingIdIn = well->GetTubingID();
            return traverse;
        }
    }
    return CPlungerLiftGenerator::IdealGas(p);
}

void Plunger(CSimScenario& s, const CProfileFile& profile, CWellData* well, double excitation, double noise)
{
    const std::shared_ptr<CPlungerLiftGenerator> gen = CSimScenarioBuilder::PlungerWell(profile, well);
    // The pressure bridges' own noise: a microvolt at the default 0.1 mV (0.2 psi), as a
    // transducer of 2 mV/V at 1000 psi reads through the converter; the full noise on a bridge
    // would be 20 psi a sample and bury the cycle's build-up rates.
    const double bridgeNoise = noise / 100.0;
    // One transducer on a plain cable sits on the casing at channel 10; a Y-cable carries the
    // tubing on 10 and the casing on 12.
    if (GetDouble(profile, "CasingChannel", 12.0) == 10.0) {
        AddPressure(s, 10, [gen](double t) { return gen->CasingPressure(t); }, excitation, bridgeNoise);
    } else {
        AddPressure(s, 10, [gen](double t) { return gen->TubingPressure(t); }, excitation, bridgeNoise);
        AddPressure(s, 12, [gen](double t) { return gen->CasingPressure(t); }, excitation, bridgeNoise);
    }
    s.SetGenerator(15, [gen, noise](int64_t i, double rate) {
        return gen->ArrivalSignal(static_cast<double>(i) / rate) + noise * simgen::NormalAt(i, 15);
    });
}

// The transducer checks of the Setup step; `dynamometer`: the dynamometer's transducers off
// the rod, the accelerometer on 12 at rest upright unless the section says otherwise.
void Transducer(CSimScenario& s, const CProfileFile& profile, double excitation, double noise, bool dynamometer)
{
    // A pressure transducer at atmosphere reads its own offset.
    const double offset = GetDouble(profile, "ZeroOffsetPsi", 0.0);
    AddPressure(s, 4, [offset](double) { return offset; }, excitation, noise);
    s.SetGenerator(12, simgen::Sum(simgen::Constant(GetDouble(profile, "BridgeKelvin", s.TemperatureKelvin(0.0)) *
                                                    CSimScenarioBuilder::kTemperatureVoltsPerK),
                                   simgen::Noise(noise, 12)));
    // The dynamometer transducer on 10: a load cell under a load, a polished-rod transducer at
    // an output, or a polished-rod transducer being tightened on the rod.
    // The dynamometer's bridges read a hundredth of the channel noise, as they do on the rod.
    const double bridgeNoise = dynamometer ? noise / 100.0 : noise;
    auto bridge = [excitation, noise = bridgeNoise](std::function<double(double)> mvPerV, int channel) {
        return [mvPerV = std::move(mvPerV), excitation, noise, channel](int64_t i, double rate) {
            return BridgeVolts(mvPerV(static_cast<double>(i) / rate), excitation) +
                   noise * simgen::NormalAt(i, 300 + static_cast<uint64_t>(channel));
        };
    };
    const double load = GetDouble(profile, "LoadKlb", 0.0) * 1000.0 * CSimScenarioBuilder::kLoadMvPerVPerLbf;
    s.SetGenerator(10, bridge([load](double) { return load; }, 10));
    if (HasKey(profile, "PrtMvPerV")) {
        const double output = GetDouble(profile, "PrtMvPerV", 15.0);
        s.SetGenerator(10, bridge([output](double) { return output; }, 10));
    }
    if (GetWord(profile, "Tightening", "") == "sweep") {
        const double seconds = std::max(1.0, GetDouble(profile, "TighteningSeconds", 20.0));
        s.SetGenerator(10, bridge([seconds](double t) {
            return CSimScenarioBuilder::kSweepFromMvPerV +
                   (CSimScenarioBuilder::kSweepToMvPerV - CSimScenarioBuilder::kSweepFromMvPerV) * std::min(t / seconds, 1.0);
        }, 10));
    }
    const std::string accel = GetWord(profile, "Accelerometer", dynamometer ? "upright" : "");
    if (accel == "upright" || accel == "upsidedown") {
        const double output = accel == "upright" ? 0.0 : CSimScenarioBuilder::kUpsideDownMvPerV;
        s.SetGenerator(12, bridge([output](double) { return output; }, 12));
    }
}

} // namespace

void CSimScenarioBuilder::ShotFromLevel(CSimScenario& s, CShotGenerator::Params p, std::function<double()> level, double noise,
                                        std::function<double()> velocity)
{
    p.shotIndex = 0;
    p.duration = 1e9;
    p.noise = noise;
    struct Shot {
        std::mutex lock;
        double at = -1.0, depth = 0.0, velocity = 0.0;
    };
    auto held = std::make_shared<Shot>();
    const CSimScenario* owner = &s;
    s.SetGenerator(15, [p, owner, level = std::move(level), velocity = std::move(velocity), held, noise](int64_t i,
                                                                                                       double rate) {
        const double shot = owner->GetShotSeconds();
        const auto first = static_cast<int64_t>(std::llround(shot * rate));
        if (shot < 0.0 || i < first)
            return noise * simgen::NormalAt(i, 15);
        CShotGenerator::Params q = p;
        q.sampleRate = rate;
        {
            std::lock_guard<std::mutex> hold(held->lock);
            if (held->at != shot) {
                held->at = shot;
                held->depth = level();
                const double v = velocity ? velocity() : p.velocity;
                held->velocity = std::isfinite(v) && v > 100.0 && v < 5000.0 ? v : p.velocity;
            }
            q.liquidDepth = held->depth;
            q.velocity = held->velocity;
        }
        return CShotGenerator(q).Sample(i - first);
    });
}

namespace {

// The annulus holds the well's own liquid: water and oil in the shares it produces them (water
// alone without rates), the oil floating on the water, as the shot's traverse weighs them. The
// oil carries its gas in solution at the column's pressure and temperature: its volume factor
// at mid-column, from the casing pressure at the start.
void ShareAnnulusLiquid(CBuildUpGenerator::Params& p, CWellData* well)
{
    const double oil = well->GetOilRate(), water = well->GetWaterRate();
    const bool rates = std::isfinite(oil) && std::isfinite(water) && oil >= 0.0 && water >= 0.0 && oil + water > 0.0;
    const double waterShare = rates ? water / (oil + water) : 1.0;
    const double waterGradient = CalcWaterGradient(well);
    double oilGradient = 0.0;
    if (waterShare < 1.0) {
        const double deadOil = CalcOilGradient(well, 1.0);
        const double column = std::max(0.0, p.pumpDepthFt - p.liquidDepthFt);
        // The temperature halfway down the column: a gas column's mean to twice that depth.
        const double middle = CalcMeanGasColumnTemp(well, p.liquidDepthFt + p.pumpDepthFt);
        const double live = CalcOilColumnGradient(well, middle, deadOil, p.gasGravity, column,
                                                  p.casingPsig + well->GetAtmosphericPressure());
        oilGradient = std::isfinite(live) && live > 0.1 && live < 1.0 ? live : deadOil;
        // The live oil at every pressure the column may see, read off the well record now
        // (the samples are made on another thread): every 10 psi to 5000 psia.
        constexpr double kStep = 10.0;
        std::vector<double> table;
        for (double psia = 0.0; psia <= 5000.0; psia += kStep) {
            const double g = CalcOilColumnGradient(well, middle, deadOil, p.gasGravity, 0.0, std::max(psia, 14.7));
            table.push_back(std::isfinite(g) && g > 0.1 && g < 1.0 ? g : oilGradient);
        }
        p.oilGradientAt = [table = std::move(table)](double psia) {
            const double at = std::clamp(psia / kStep, 0.0, static_cast<double>(table.size() - 1));
            const size_t i = std::min(static_cast<size_t>(at), table.size() - 2);
            return table[i] + (table[i + 1] - table[i]) * (at - static_cast<double>(i));
        };
    }
    const double gradient = waterShare * waterGradient + (1.0 - waterShare) * oilGradient;
    if (!std::isfinite(gradient) || !(gradient > 0.1) || !(gradient < 1.0)) {
        p.oilGradientAt = nullptr;
        return;
    }
    p.liquidGradient = gradient;
    if (waterShare < 1.0 && std::isfinite(oilGradient) && oilGradient > 0.1 && waterGradient > 0.1) {
        p.waterShare = waterShare;
        p.oilGradient = oilGradient;
        p.waterGradient = waterGradient;
        // A pumped well's annulus holds oil above the intake when it is shut in: its water has
        // sunk to the pump and gone up the tubing.
        if (!well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift())
            p.startWaterShare = 0.0;
    }
}

} // namespace

std::shared_ptr<CBuildUpGenerator> CSimScenarioBuilder::BuildUpWell(const CProfileFile& profile, CWellData* well)
{
    CBuildUpGenerator::Params p;
    if (well) {
        if (well->GetPumpDepth(0) > 0.0)
            p.pumpDepthFt = well->GetPumpDepth(0);
        if (well->GetCasingPressure() > 0.0)
            p.casingPsig = well->GetCasingPressure();
        if (well->GetGasGravity() > 0.0)
            p.gasGravity = well->GetGasGravity();
        // The liquid starts part way down, above the pump.
        if (p.liquidDepthFt >= p.pumpDepthFt)
            p.liquidDepthFt = 0.6 * p.pumpDepthFt;
        const double casingId = well->GetCasingID(), tubingOd = well->GetTubingOD();
        if (std::isfinite(casingId) && std::isfinite(tubingOd) && casingId > tubingOd && tubingOd > 0.0 && casingId < 100.0) {
            p.annulusFt3PerFt = std::numbers::pi / 4.0 * (casingId * casingId - tubingOd * tubingOd) / 144.0;
            // Below a pump above the formation the casing holds liquid too, as the shot's
            // traverse has it.
            p.casingFt3PerFt = std::numbers::pi / 4.0 * casingId * casingId / 144.0;
        }
    }
    ReservoirSlope(p, profile, well);
    const std::string mode = GetWord(profile, "BuildUpMode", "shutin");
    p.mode = mode == "steady" ? CBuildUpGenerator::Mode::Steady
             : mode == "inflow" ? CBuildUpGenerator::Mode::GasInflow
                                : CBuildUpGenerator::Mode::ShutIn;
    p.casingPsig = GetDouble(profile, "CasingPsig", p.casingPsig);
    p.inflowMscfPerDay = GetDouble(profile, "InflowMscfd", p.inflowMscfPerDay);
    p.slopePsiPerCycle = GetDouble(profile, "SlopePsiPerCycle", p.slopePsiPerCycle);
    p.storageHours = GetDouble(profile, "StorageHours", p.storageHours);
    p.liquidDepthFt = GetDouble(profile, "LiquidDepthFt", p.liquidDepthFt);
    p.pumpDepthFt = GetDouble(profile, "PumpDepthFt", p.pumpDepthFt);
    if (const double formation = well ? well->GetFormationDepth(false) : 0.0; std::isfinite(formation) && formation > 0.0 && formation < 1e5)
        p.formationDepthFt = formation;
    if (HasKey(profile, "LiquidPsiPerFt"))
        p.liquidGradient = GetDouble(profile, "LiquidPsiPerFt", p.liquidGradient);  // one liquid
    else if (well)
        ShareAnnulusLiquid(p, well);
    p.annularGasMscfPerDay = std::max(0.0, GetDouble(profile, "AnnularGasMscfd", p.annularGasMscfPerDay));
    return std::make_shared<CBuildUpGenerator>(p);
}

std::shared_ptr<CDynaCardGenerator> CSimScenarioBuilder::PumpingWell(const CProfileFile& profile, CWellData* well,
                                                                    double rate)
{
    return CardAt(PumpingUnitOf(profile, well), rate);
}

std::string CSimScenarioBuilder::WellSignature(const CProfileFile& profile, CWellData* well, const std::string& kind)
{
    if (!well || (kind != "dynamometer" && kind != "gda"))
        return {};
    const PumpingUnit unit = PumpingUnitOf(profile, well);
    const CDynaCardGenerator::Params& p = unit.p;
    std::ostringstream text;
    text.precision(17);
    text << p.spm << ' ' << p.strokeIn << ' ' << p.rodLengthFt << ' ' << p.damping << ' ' << p.fluidSpecificGravity << ' '
         << p.fluidLoadLbf << ' ' << p.tubingLoadLbf << ' ' << static_cast<int>(p.card) << ' ' << p.fillage << ' '
         << unit.moment << ' ' << unit.unbalance << ' ' << unit.offset << ' ' << unit.sign;
    for (const CDynaCardGenerator::Taper& t : p.tapers)
        text << " | " << t.lengthFt << ' ' << t.areaIn2 << ' ' << t.weightLbPerFt << ' ' << t.densityLbPerFt3 << ' '
             << t.youngPsi << ' ' << t.verticalFt;
    // The unit's motion, at a few places of its stroke.
    for (int k = 0; k < 16; ++k)
        text << " : " << unit.motion->PositionAt(unit.motion->GetPeriod() * k / 16.0);
    return text.str();
}

std::shared_ptr<CPlungerLiftGenerator> CSimScenarioBuilder::PlungerWell(const CProfileFile& profile, CWellData* well)
{
    CPlungerLiftGenerator::Params p;
    // The plunger falls to the session's well's tubing intake, ringing its joints.
    if (well && well->GetPumpDepth(0) > 0.0)
        p.depthFt = well->GetPumpDepth(0);
    if (well && well->GetAvgJointLength() > 0.0)
        p.jointFt = well->GetAvgJointLength();
    p.shutInMinutes = GetDouble(profile, "ShutInMinutes", p.shutInMinutes);
    p.afterflowMinutes = GetDouble(profile, "AfterflowMinutes", p.afterflowMinutes);
    p.riseFtPerMin = GetDouble(profile, "RiseFtPerMin", p.riseFtPerMin);
    p.fallFtPerMin = GetDouble(profile, "FallFtPerMin", p.fallFtPerMin);
    p.liquidFt = GetDouble(profile, "LiquidFt", p.liquidFt);
    p.liquidFallFtPerMin = GetDouble(profile, "LiquidFallFtPerMin", p.liquidFallFtPerMin);
    p.formationMscfPerDay = std::max(0.0, GetDouble(profile, "FormationMscfPerDay", p.formationMscfPerDay));
    p.gasGravity = GetDouble(profile, "GasGravity", p.gasGravity);
    return std::make_shared<CPlungerLiftGenerator>(p, PlungerGasContent(p, well));
}

const std::vector<CSimScenarioBuilder::KeyRange>& CSimScenarioBuilder::KeyRanges()
{
    // What a real well, its instrument and its transducers can have, and a little more.
    static const std::vector<KeyRange> ranges = {
        {"PermeabilityMd", 1e-4, 1e5, "md"},
        {"ProducingHours", 0.0, 1e6, "hours"},
        {"CasingPsig", 0.0, 20000.0, "psig"},
        {"InflowMscfd", 0.0, 1e5, "Mscf/D"},
        {"SlopePsiPerCycle", 0.0, 10000.0, "psi a cycle"},
        {"StorageHours", 0.001, 10000.0, "hours"},
        {"LiquidDepthFt", 10.0, 40000.0, "ft"},
        {"PumpDepthFt", 10.0, 40000.0, "ft"},
        {"LiquidPsiPerFt", 0.05, 1.0, "psi/ft"},
        {"AnnularGasMscfd", 0.0, 1e5, "Mscf/D"},
        {"JointFt", 1.0, 100.0, "ft"},
        {"LevelFtPerMin", -1000.0, 1000.0, "ft a minute"},
        {"Spm", 0.1, 40.0, "strokes a minute"},
        {"StrokeIn", 1.0, 600.0, "in"},
        {"RodLengthFt", 10.0, 40000.0, "ft"},
        {"FluidLoadLbf", 0.0, 1e5, "lbf"},
        {"Damping", 0.0, 10.0, "1/s"},
        {"Fillage", 0.0, 1.0, "of the barrel"},
        {"ShutInMinutes", 0.0, 10080.0, "minutes"},
        {"AfterflowMinutes", 0.0, 10080.0, "minutes"},
        {"RiseFtPerMin", 10.0, 10000.0, "ft a minute"},
        {"FallFtPerMin", 10.0, 10000.0, "ft a minute"},
        {"LiquidFt", 0.0, 10000.0, "ft"},
        {"LiquidFallFtPerMin", 1.0, 10000.0, "ft a minute"},
        {"FormationMscfPerDay", 0.0, 1e5, "Mscf/D"},
        {"GasGravity", 0.5, 3.0, "(air 1)"},
        {"NoiseVolts", 0.0, 1.0, "V"},
        {"BatteryVolts", 0.0, 20.0, "V"},
        {"BatteryFallPerHour", 0.0, 10.0, "V an hour"},
        {"TemperatureKelvin", 200.0, 400.0, "K"},
        {"TemperatureFallPerHour", -100.0, 100.0, "K an hour"},
        {"ZeroOffsetPsi", -1000.0, 1000.0, "psi"},
        {"BridgeKelvin", 200.0, 400.0, "K"},
        {"LoadKlb", -100.0, 100.0, "klb"},
        {"PrtMvPerV", -100.0, 100.0, "mV/V"},
        {"TighteningSeconds", 1.0, 3600.0, "s"},
    };
    return ranges;
}

std::string CSimScenarioBuilder::RefusedKeys(const CProfileFile& profile)
{
    std::string refused;
    for (const KeyRange& r : KeyRanges()) {
        const std::string text = profile.GetProfileString(kSection, r.key, "");
        if (text.empty())
            continue;
        const std::optional<double> value = ReadNumber(profile, r.key);
        if (value && *value >= r.low && *value <= r.high)
            continue;
        std::ostringstream line;
        line << "The [" << kSection << "] key " << r.key << "=" << text
             << (value ? " is outside what a real well can have" : " is not a number") << ": " << r.low << " to "
             << r.high << " " << r.unit << ".\n";
        refused += line.str();
    }
    return refused;
}

std::unique_ptr<CSimScenario> CSimScenarioBuilder::FromProfile(const CProfileFile& profile, const std::string& model,
                                                               CWellData* well, const std::string& fallbackKind)
{
    auto scenario = std::make_unique<CSimScenario>();
    CSimScenario& s = *scenario;
    const double noise = std::max(0.0, GetDouble(profile, "NoiseVolts", 0.0001));
    // The supply every bridge below is driven by. The USB model regulates it to the 2.5 V its
    // program takes as known (its channel 11 reads it just inside the converter's 2.5 V full
    // scale); the serial models' nominal 8 V sags a little, which is why they measure it: there
    // channel 11 reads the very supply the bridges get.
    const bool usb = model == "Model K3";
    const double excitation = usb ? 2.5 : 8.0 * 0.998;
    s.SetGenerator(11, simgen::Sum(simgen::Constant(usb ? excitation * 0.998 : excitation), simgen::Noise(noise, 11)));
    s.SetBattery(GetDouble(profile, "BatteryVolts", 12.6), GetDouble(profile, "BatteryFallPerHour", 0.05));
    s.SetTemperature(GetDouble(profile, "TemperatureKelvin", 300.0), GetDouble(profile, "TemperatureFallPerHour", 0.5));
    if (model != "Model K3") {
        // The serial models measure their battery on 1 and their temperature (1 mV per kelvin)
        // on 2.
        const CSimScenario* owner = &s;
        s.SetGenerator(1, [owner](int64_t i, double rate) { return owner->BatteryVolts(static_cast<double>(i) / rate); });
        s.SetGenerator(2, [owner](int64_t i, double rate) {
            return owner->TemperatureKelvin(static_cast<double>(i) / rate) * kTemperatureVoltsPerK;
        });
    }

    const std::string kind = GetWord(profile, "Scenario", fallbackKind.c_str());
    if (kind == "dynamometer") {
        Dynamometer(s, profile, well, excitation, noise);
    } else if (kind == "gda") {
        GeneralAcquisition(s, profile, well, excitation, noise);
    } else if (kind == "plunger") {
        Plunger(s, profile, well, excitation, noise);
    } else {
        // A quiet "QF" sensor on 4 and its temperature on 12, unless the build-up drives them.
        const double casing = GetDouble(profile, "CasingPsig", 100.0);
        AddPressure(s, 4, [casing](double) { return casing; }, excitation, noise);
        s.SetGenerator(12, simgen::Sum(simgen::Constant(s.TemperatureKelvin(0.0) * kTemperatureVoltsPerK),
                                       simgen::Noise(noise, 12)));
        s.SetGenerator(15, simgen::Noise(noise, 15));
        if (kind == "buildup")
            BuildUp(s, profile, well, excitation, noise);
        else if (kind == "acoustic")
            Acoustic(s, profile, well, noise);
        else if (kind == "transducer" || kind == "dynasensor")
            Transducer(s, profile, excitation, noise, kind == "dynasensor");
    }
    for (int ch = 0; ch < CSimScenario::kChannels; ++ch) {
        const std::string key = "Channel" + std::to_string(ch);
        const std::string text = profile.GetProfileString(kSection, key, "");
        if (text.empty())
            continue;
        if (Generator g = ParseGeneral(text, 200 + static_cast<uint64_t>(ch)))
            s.SetGenerator(ch, std::move(g));
    }
    // The amplifier tester behind the top panel's button: 20 Hz at 0.2 mV on the acoustic
    // input, 1 mV/V on the load and acceleration inputs.
    s.WithTestButton(15, simgen::Sine(0.0, kTestSignalVolts, kTestSignalHz));
    s.WithTestButton(10, simgen::Constant(BridgeVolts(kTestBridgeMvPerV, excitation)));
    s.WithTestButton(12, simgen::Constant(BridgeVolts(kTestBridgeMvPerV, excitation)));
    s.SetTestButton(GetWord(profile, "TestButton", "released") == "held");
    return scenario;
}
