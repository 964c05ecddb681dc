// The downhole pump card: the static identity, the card against the exact steady state of
// the same damped rod (one taper, three tapers with a sinker bar, with and without damping,
// at three sample rates), the periodic time axis, the depth-step rules, and the static
// loads (buoyant weight vertical and along a survey, largest fluid load) by hand, and the
// simulator's tapered pumping well read back through the card.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/analysis/cards/DownholeCard.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "modules/dynamometer/analysis/cards/TaperTable.h"

#include "framework/data/DataFramework.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "simulator/CDampedRodReference.h"
#include "simulator/CDynaCardGenerator.h"

#include "simulator/SimPlot.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TaperSpec {
    double length, diameter;
    const char* grade;
};

class PumpCard : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
        well = std::make_unique<CWellData>();
        well->SetTubingGradientMethod("User");
        well->m_pdoUserTbgGrdntMthd = 0.433;  // SG 1
    }
    void TearDown() override
    {
        well.reset();
        CRodDataBase::DeleteRodDataBase();
        ShutdownDataFramework();
    }
    void Rods(std::initializer_list<TaperSpec> tapers)
    {
        int i = 0;
        for (const TaperSpec& t : tapers)
            well->m_RodString.SetTaper(i++, t.length, t.diameter, t.grade);
    }
    std::unique_ptr<CWellData> well;
};

double Buoyancy(double sg) { return 1.0 - 62.4 * sg / 490.0; }

// ---- the static identity and the weight rule ------------------------------------------------

TEST_F(PumpCard, ConstantCardPassesTheStaticLoadLessTheBuoyantWeight)
{
    Rods({{3000, 0.875, "D"}, {2000, 0.75, "D"}});
    well->m_pdoPolishRodDia = 1.25;
    well->m_pdoTbgPressure = 100.0;
    const double tpLoad = well->GetTubingPressureLoad();
    ASSERT_GT(tpLoad, 0.0);
    struct Case {
        double sg;   // liquid specific gravity
        bool floats; // rods lighter than the liquid: the weight counts as 0
    } cases[] = {{1.0, false}, {9.0, true}};
    for (const Case& c : cases) {
        well->m_pdoUserTbgGrdntMthd = 0.433 * c.sg;
        double W = 0, WF = 0;
        ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF));
        EXPECT_EQ(W < 0, c.floats);
        const double Wp = std::max(W, 0.0) - 5.0 * 1.227;
        CStrokeAnalysis s;
        CTest test("DYNAMOMETER", "DYNA");
        test.SetWellData(well.get());
        s.SetTest(&test);
        s.SetSampleRate(30.0);
        const int n = 180;
        std::vector<double> pos(n, 3.0), load(n, 16000.0), dpos(n), dload(n);
        s.CalcDownholeCard(n, pos.data(), load.data(), dpos.data(), dload.data(),
                           TaperTable::FromRodString(well->m_RodString), tpLoad);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(dload[i], (16000.0 + tpLoad - Wp) / 1000.0) << "sg " << c.sg << " sample " << i;
            ASSERT_EQ(dpos[i], 0.0);
        }
        EXPECT_EQ(pos[0], 3.0) << "positions are shifted only when one is negative";
    }
}

TEST_F(PumpCard, NegativePositionsStartAtATenthOfAThousandthFootAndTheLastDownholePositionIsZero)
{
    Rods({{4000, 0.875, "D"}});
    TaperTable t = TaperTable::FromRodString(well->m_RodString);
    const int n = 60;
    std::vector<double> pos(n), load(n, 12000.0), dpos(n), dload(n);
    for (int i = 0; i < n; ++i)
        pos[i] = -2.0 + 2.0 * std::sin(2 * 3.14159265358979 * i / n);
    DownholeCardInput in;
    in.sampleRate = 30.0;
    CalcDownholeCard(in, t, n, pos.data(), load.data(), dpos.data(), dload.data());
    EXPECT_NEAR(*std::min_element(pos.begin(), pos.end()), 0.001, 1e-12);
    EXPECT_EQ(dpos[n - 1], 0.0);
}

// ---- against the exact steady state -----------------------------------------------------------

struct Fit {
    double load, position;  // largest error as a share of the reference's range
};

// Plays the reference's surface card through the card and compares the pump card.
Fit CompareWithReference(const TaperTable& t, double nu, double rate, std::vector<double>* computed = nullptr,
                         std::vector<double>* expected = nullptr, std::vector<double>* cpos = nullptr,
                         std::vector<double>* epos = nullptr)
{
    const double spm = 8.0;
    const int n = static_cast<int>(std::lround(60.0 / spm * rate));
    CDampedRodReference ref;
    for (int i = 0; i < t.count; ++i)
        ref.AddTaper(t.modulus[i] * t.area[i], t.weight[i] / kCardGravity, t.length[i]);
    ref.SetPeriod(n / rate);
    ref.SetDamping(CardDampingCoefficient(t, nu));
    const double Wp = -5.0 * 1.227;  // with no buoyant weight given
    ref.SetMeanLoads(6000.0, Wp);
    // A pump stroke of 5 ft with harmonics; a load that opens and closes the valves softly.
    ref.AddPumpHarmonic(1, 2.5, 0.0, 3000.0, -1.2);
    ref.AddPumpHarmonic(2, 0.30, 0.7, 900.0, 0.4);
    ref.AddPumpHarmonic(3, 0.08, -0.5, 300.0, 2.0);
    auto sp = ref.Sample(&CDampedRodReference::SurfacePosition, n, rate);
    auto sl = ref.Sample(&CDampedRodReference::SurfaceLoad, n, rate);
    auto pp = ref.Sample(&CDampedRodReference::PumpPosition, n, rate);
    auto pl = ref.Sample(&CDampedRodReference::PumpLoad, n, rate);
    std::vector<double> dpos(n), dload(n);
    DownholeCardInput in;
    in.sampleRate = rate;
    in.damping = nu;
    CalcDownholeCard(in, t, n, sp.data(), sl.data(), dpos.data(), dload.data());
    const double pmin = *std::min_element(pp.begin(), pp.end());
    const double dmin = *std::min_element(dpos.begin(), dpos.end());
    const auto [lmin, lmax] = std::minmax_element(pl.begin(), pl.end());
    const double prange = (*std::max_element(pp.begin(), pp.end()) - pmin) * 12.0;
    Fit fit{0, 0};
    for (int i = 0; i < n; ++i) {
        fit.load = std::max(fit.load, std::fabs(dload[i] * 1000.0 - pl[i]) / (*lmax - *lmin));
        fit.position = std::max(fit.position, std::fabs((dpos[i] - dmin) - (pp[i] - pmin) * 12.0) / prange);
    }
    if (computed) {
        for (int i = 0; i < n; ++i) {
            computed->push_back(dload[i]);
            expected->push_back(pl[i] / 1000.0);
            cpos->push_back(dpos[i] - dmin);
            epos->push_back((pp[i] - pmin) * 12.0);
        }
    }
    return fit;
}

// The computed pump card drawn over the exact one, for a person to look at: the agreement the
// test below measures, at the rate named.
void SaveOverlayPicture(const TaperTable& table, double nu, double rate)
{
    std::vector<double> c, e, cp, ep;
    CompareWithReference(table, nu, rate, &c, &e, &cp, &ep);
    simplot::Series computed{{}, QColor(200, 30, 30), "computed"}, exact{{}, QColor(20, 60, 200), "exact"};
    for (size_t i = 0; i <= c.size(); ++i) {
        computed.points.emplace_back(cp[i % c.size()], c[i % c.size()]);
        exact.points.emplace_back(ep[i % c.size()], e[i % c.size()]);
    }
    const std::string name = rate < 100 ? "30hz" : "120hz";
    EXPECT_TRUE(simplot::Save(testsupport::SharedDir("dyno") + "/pump_card_" + name + ".png",
                              QString("Pump card at %1 Hz: computed (red) over exact (blue)").arg(rate),
                              "plunger position (in)", "pump load (klbf)", {exact, computed}));
}

TEST_F(PumpCard, AgreesWithTheExactDampedSteadyStateAndConvergesWithTheRate)
{
    // Largest error as a share of the pump card's range, allowed at 30, 60 and 120 Hz. One
    // taper converges as the square of the step; at taper boundaries the blended steps leave
    // an error that falls more slowly and not evenly between the two cards.
    struct String {
        const char* name;
        std::vector<TaperSpec> tapers;
        double tolerance[3];
    } strings[] = {
        {"one taper", {{6000, 0.875, "D"}}, {0.001, 0.0003, 0.0001}},
        {"three tapers and sinker bar",
         {{2200, 1.0, "D"}, {2500, 0.875, "D"}, {2600, 0.75, "D"}, {300, 1.5, "SB"}},
         {0.01, 0.006, 0.004}},
    };
    const double rates[] = {30.0, 60.0, 120.0};
    for (const String& s : strings) {
        int i = 0;
        for (const TaperSpec& t : s.tapers)
            well->m_RodString.SetTaper(i++, t.length, t.diameter, t.grade);
        const TaperTable table = TaperTable::FromRodString(well->m_RodString);
        ASSERT_EQ(table.count, static_cast<int>(s.tapers.size()));
        for (double nu : {0.0, 0.3}) {
            double previous = 1e9;
            for (int r = 0; r < 3; ++r) {
                const Fit fit = CompareWithReference(table, nu, rates[r]);
                SCOPED_TRACE(testing::Message() << s.name << ", damping " << nu << ", " << rates[r] << " Hz");
                EXPECT_LT(fit.load, s.tolerance[r]);
                EXPECT_LT(fit.position, s.tolerance[r]);
                const double worst = std::max(fit.load, fit.position);
                EXPECT_LT(worst, previous) << "the error falls as the rate rises";
                previous = worst;
                if (s.tapers.size() > 1 && nu > 0.0 && rates[r] != 60.0)
                    SaveOverlayPicture(table, nu, rates[r]);
            }
        }
    }
}

TEST_F(PumpCard, ShiftingTheSurfaceCardShiftsThePumpCard)
{
    Rods({{3000, 0.875, "D"}, {2000, 0.75, "D"}});
    const TaperTable t = TaperTable::FromRodString(well->m_RodString);
    const int n = 200, k = 37;
    std::vector<double> pos(n), load(n), spos(n), sload(n);
    for (int i = 0; i < n; ++i) {
        const double w = 2 * 3.14159265358979 * i / n;
        pos[i] = 2.5 - 2.5 * std::cos(w) + 0.2 * std::sin(2 * w);
        load[i] = 15000 + 4000 * std::sin(w - 0.3) + 800 * std::cos(3 * w);
    }
    for (int i = 0; i < n; ++i) {
        spos[(i + k) % n] = pos[i];
        sload[(i + k) % n] = load[i];
    }
    DownholeCardInput in;
    in.sampleRate = 30.0;
    in.damping = 0.2;
    std::vector<double> dp(n), dl(n), sdp(n), sdl(n);
    CalcDownholeCard(in, t, n, pos.data(), load.data(), dp.data(), dl.data());
    CalcDownholeCard(in, t, n, spos.data(), sload.data(), sdp.data(), sdl.data());
    const double m0 = *std::min_element(dp.begin(), dp.end()), m1 = *std::min_element(sdp.begin(), sdp.end());
    for (int i = 0; i < n; ++i) {
        ASSERT_NEAR(sdl[(i + k) % n], dl[i], 1e-9) << i;
        ASSERT_NEAR(sdp[(i + k) % n] - m1, dp[i] - m0, 1e-6) << i;
    }
}

// ---- the depth steps ------------------------------------------------------------------------

TEST_F(PumpCard, DepthStepsBlendEveryTaperTheyCrossAndStepBackFromABoundaryTheyMeet)
{
    // Steel at 30 Hz marches in steps of about 417 ft: 4000 ft give ten steps of 400 ft.
    TaperTable t;
    auto add = [&](double len, double area, double w) { t.Add(30.5e6, area, w, 490.0, len, 1.0); };
    int steps = 0;
    add(800.005, 0.60, 2.2);
    add(3199.995, 0.44, 1.6);
    ASSERT_DOUBLE_EQ(CardDepthStep(t, 30.0, &steps), 400.0);
    ASSERT_EQ(steps, 10);
    std::vector<double> m, ea;
    CardStepCoefficients(t, 30.0, m, ea);
    // Step 2 meets the boundary within 0.01 ft and is pulled back 1 ft; step 3 then crosses
    // with 398.995 ft in the lower taper.
    EXPECT_DOUBLE_EQ(m[1], 2.2 / kCardGravity);
    const double phi = 398.995 / 400.0;
    EXPECT_DOUBLE_EQ(m[2], phi * 1.6 / kCardGravity + (1 - phi) * 2.2 / kCardGravity);
    EXPECT_DOUBLE_EQ(ea[2], 30.5e6 * 0.44 * 30.5e6 * 0.60 / ((1 - phi) * 30.5e6 * 0.44 + phi * 30.5e6 * 0.60));

    // A taper shorter than a step: the step from 800 to 1200 ft holds 200 ft of the first,
    // all 100 ft of the second and 100 ft of the third.
    TaperTable s;
    t = s;
    add(1000, 0.60, 2.2);
    add(100, 1.77, 6.0);
    add(2900, 0.44, 1.6);
    CardStepCoefficients(t, 30.0, m, ea);
    EXPECT_DOUBLE_EQ(m[2], (0.5 * 2.2 + 0.25 * 6.0 + 0.25 * 1.6) / kCardGravity);
    const double compliance = 0.5 / (30.5e6 * 0.60) + 0.25 / (30.5e6 * 1.77) + 0.25 / (30.5e6 * 0.44);
    EXPECT_DOUBLE_EQ(ea[2], 1.0 / compliance);
    for (size_t k = 0; k < m.size(); ++k)
        EXPECT_GT(m[k], 0.0) << k;
}

// ---- static loads by hand -------------------------------------------------------------------

TEST_F(PumpCard, BuoyantWeightVerticalAndAlongTheSurvey)
{
    Rods({{1000, 0.875, "D"}, {1000, 0.75, "D"}});
    well->m_pdoUserTbgGrdntMthd = 0.433 * 1.1;
    const double w0 = well->m_RodString.GetTaperWeightPerFoot(0), w1 = well->m_RodString.GetTaperWeightPerFoot(1);
    const double b = Buoyancy(1.1);
    double W = 0, WF = 0;
    ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF));
    EXPECT_NEAR(W, b * (w0 + w1) * 1000, 1e-9);
    ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF, 1));
    EXPECT_NEAR(W, b * w0 * 1000, 1e-9);
    EXPECT_FALSE(CalcBuoyantRodWeight(*well, &W, &WF, 0));
    EXPECT_EQ(W, kMissingValue);

    // Vertical to 500 ft, 0.9 to 1500 ft, 0.6 below: each piece takes its own interval's share.
    CDeviatedWellbore& survey = well->GetDeviatedWellbore();
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        double expected;
    } cases[] = {
        {"from 500 ft", {{500, 500}, {1500, 1400}, {2500, 2000}},
         b * (w0 * (500 + 500 * 0.9) + w1 * (500 * 0.9 + 500 * 0.6))},
        {"from the surface", {{0, 0}, {500, 500}, {1500, 1400}, {2500, 2000}},
         b * (w0 * (500 + 500 * 0.9) + w1 * (500 * 0.9 + 500 * 0.6))},
        {"ending above the rods' bottom", {{500, 500}, {1500, 1400}},
         b * (w0 * (500 + 500 * 0.9) + w1 * 1000 * 0.9)},
    };
    for (const Case& c : cases) {
        survey.Clear();
        for (size_t j = 0; j < c.points.size(); ++j)
            survey.SetPoint(static_cast<int>(j), c.points[j].first, c.points[j].second);
        ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF));
        EXPECT_NEAR(W, c.expected, 1e-9) << c.name;
    }
}

TEST_F(PumpCard, LargestFluidLoadAndNoInventedPlunger)
{
    Rods({{5000, 0.875, "D"}});
    well->m_pdoPumpDepth = 5000;
    well->m_pdoTbgPressure = 80;
    well->m_pdoPlungerDia = 1.5;
    const double area = 3.14159265358979 * 0.75 * 0.75;
    EXPECT_NEAR(CalcFoMax(*well), area * (0.433 * 5000 + 80), 1e-6);
    double W = 0, WF = 0;
    ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF));
    EXPECT_NEAR(WF, W + area * (0.433 * 5000 + 80), 1e-6);

    well->m_pdoPlungerDia = kMissingValue;
    well->SetModified(0);
    EXPECT_EQ(CalcFoMax(*well), kMissingValue);
    EXPECT_EQ(well->m_pdoPlungerDia, kMissingValue) << "no pump diameter is made up";
    EXPECT_EQ(well->IsModified(), 0);
    ASSERT_TRUE(CalcBuoyantRodWeight(*well, &W, &WF));
    EXPECT_EQ(WF, kMissingValue);
    well->m_pdoPumpDepth = 0.05;
    EXPECT_EQ(CalcFoMax(*well), 0.0);
}

// ---- the stroke's card -----------------------------------------------------------------------

// A sine surface card of n samples: 60 in of stroke, 3 klbf about 14 klbf.
struct SineCard {
    std::vector<double> pos, load;
    explicit SineCard(int n) : pos(n), load(n)
    {
        for (int i = 0; i < n; ++i) {
            const double w = 2 * 3.14159265358979 * i / n;
            pos[i] = 30.0 - 30.0 * std::cos(w);
            load[i] = 14.0 + 3.0 * std::sin(w);
        }
    }
};

// A stroke of the well's test holding the sine card, sampled at 25 Hz.
void SineStroke(CStrokeAnalysis& s, CTest& test, CWellData* well, int n)
{
    test.SetWellData(well);
    s.SetTest(&test);
    const SineCard card(n);
    s.SetSampleRate(25.0);
    s.SetPlace(0, n - 1, n);
    CStrokeInfo info(0, n);
    info.SetPosition(card.pos.data(), n);
    ASSERT_EQ(s.SetPosition(info), 1);
    s.SetLoad(card.load.data(), n);
}

TEST_F(PumpCard, StrokeCardStoresVelocityGrossStrokeAndExtremes)
{
    CStrokeAnalysis s;
    EXPECT_EQ(s.CalcPumpCard(), 0) << "no well record";
    CTest test("DYNAMOMETER", "DYNA");
    test.SetWellData(well.get());
    s.SetTest(&test);
    const int n = 150;
    const SineCard card(n);
    const std::vector<double>& load = card.load;
    s.SetSampleRate(25.0);
    s.SetPlace(0, n - 1, n);
    s.SetLoad(load.data(), n);
    EXPECT_EQ(s.CalcPumpCard(), 0) << "no position yet";
    CStrokeInfo info(0, n);
    info.SetPosition(card.pos.data(), n);
    ASSERT_EQ(s.SetPosition(info), 1);
    s.SetLoad(load.data(), n);
    EXPECT_EQ(s.CalcPumpCard(), 0) << "no taper";
    EXPECT_EQ(s.GetCardFlag(), 0);
    Rods({{3000, 0.875, "D"}, {2000, 0.75, "D"}});
    ASSERT_EQ(s.CalcPumpCard(), 1);
    EXPECT_TRUE(s.IsCardValid());
    EXPECT_EQ(s.GetCardFlag(), 1);
    const auto& dp = s.GetDownholePosition();
    const auto& dl = s.GetDownholeLoad();
    ASSERT_EQ(dp.size(), static_cast<size_t>(n));
    EXPECT_EQ(s.GetLowestDownholePosition(), 0.0);
    EXPECT_DOUBLE_EQ(s.GetHighestDownholePosition(), s.GetGrossPumpStroke());
    EXPECT_GT(s.GetGrossPumpStroke(), 20.0);
    EXPECT_LT(s.GetGrossPumpStroke(), 70.0);
    EXPECT_EQ(s.GetPeakPumpLoad(), *std::max_element(dl.begin(), dl.end()));
    EXPECT_EQ(s.GetMinPumpLoad(), *std::min_element(dl.begin(), dl.end()));
    EXPECT_DOUBLE_EQ(s.GetDownholeVelocity()[0], (dp[1] - dp[n - 1]) * 25.0 / 2.0);
    EXPECT_DOUBLE_EQ(s.GetDownholeVelocity()[n - 1], (dp[0] - dp[n - 2]) * 25.0 / 2.0);

    double lo = -1, hi = -1;
    EXPECT_EQ(s.GetTaperLoadRange(0, &lo, &hi), 0);
    EXPECT_EQ(lo, *std::min_element(load.begin(), load.end()));
    EXPECT_EQ(hi, *std::max_element(load.begin(), load.end()));
    lo = hi = -1;
    EXPECT_EQ(s.GetTaperLoadRange(2, &lo, &hi), 0);
    EXPECT_EQ(lo, -1) << "nothing written past the tapers";
    EXPECT_EQ(s.GetTaperLoadRange(1, &lo, &hi), 1);
    EXPECT_LT(lo, 11.0) << "the rods above carry their weight";
    EXPECT_LT(hi - lo, 17.0 - 11.0 + 3.0);
}

TEST_F(PumpCard, AFibreglassTopTaperByEitherOfItsNamesGivesTheFibreglassCard)
{
    // Fibreglass over steel; the old letter "F" in either case is the catalogue's "FG".
    const int n = 150;
    struct Run {
        int result;
        std::vector<double> load, position;
        double stroke;
    };
    auto run = [&](const char* grade) {
        Rods({{3000, 1.0, grade}, {2000, 0.875, "D"}});
        CStrokeAnalysis s;
        CTest test("DYNAMOMETER", "DYNA");
        SineStroke(s, test, well.get(), n);
        Run r{s.CalcPumpCard(), s.GetDownholeLoad(), s.GetDownholePosition(), s.GetGrossPumpStroke()};
        EXPECT_EQ(s.GetCardFlag(), r.result) << grade;
        double lo = -1, hi = -1;
        EXPECT_EQ(s.GetTaperLoadRange(1, &lo, &hi), r.result) << grade;
        if (r.result) {
            EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi) && lo < hi) << grade;
        } else {
            EXPECT_EQ(lo, -1) << grade << ": nothing written";
        }
        return r;
    };
    const Run fg = run("FG");
    ASSERT_EQ(fg.result, 1);
    ASSERT_EQ(fg.load.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(std::isfinite(fg.load[i]) && std::isfinite(fg.position[i])) << i;
    for (const char* letter : {"f", "F"}) {
        const Run r = run(letter);
        EXPECT_EQ(r.result, 1) << letter;
        EXPECT_EQ(r.load, fg.load) << letter;
        EXPECT_EQ(r.position, fg.position) << letter;
    }
    // Not steel's card: a quarter of the modulus and a third of the weight move the pump
    // otherwise (here, lighter rods at 10 SPM, more of it).
    const Run steel = run("D");
    EXPECT_GT(std::fabs(fg.stroke - steel.stroke), 5.0);
    // A grade the catalogue does not know has no modulus: no card, never a card of NaNs.
    const Run unknown = run("Q");
    EXPECT_EQ(unknown.result, 0);
    EXPECT_TRUE(unknown.load.empty());
}

} // namespace

// The simulator's pumping well, a wave model of its own (lumped masses marched in time), played
// through the card: a tapered string's surface card of each pump the simulator has gives back
// the pump card it was made with. Neither model's fault can cancel in the other.
TEST_F(PumpCard, TheSimulatedTaperedWellsSurfaceCardGivesBackItsPumpCard)
{
    Rods({{2000, 0.875, "D"}, {2950, 0.75, "D"}});
    const TaperTable table = TaperTable::FromRodString(well->m_RodString);
    const double nu = 0.1, rate = 30.0;
    CDynaCardGenerator::Params p;
    for (int i = 0; i < table.count; ++i)
        p.tapers.push_back({table.length[i], table.area[i], table.weight[i], table.density[i], table.modulus[i]});
    p.damping = CardDampingCoefficient(table, nu);
    p.fluidLoadLbf = 5000.0;
    p.sampleRate = rate;
    const CDynaCardGenerator::PumpCard kinds[] = {
        CDynaCardGenerator::PumpCard::Full, CDynaCardGenerator::PumpCard::FluidPound,
        CDynaCardGenerator::PumpCard::GasInterference, CDynaCardGenerator::PumpCard::LeakingValve};
    for (const CDynaCardGenerator::PumpCard kind : kinds) {
        p.card = kind;
        const CDynaCardGenerator gen(p);
        // One stroke and its first sample again, so the card's time step is the rate's.
        const int n = gen.GetSamplesPerStroke() + 1;
        std::vector<double> position(n), load(n), dpos(n), dload(n);
        for (int i = 0; i < n; ++i) {
            position[i] = gen.Position(i) / 12.0;
            load[i] = gen.Load(i);
        }
        DownholeCardInput in;
        in.sampleRate = rate;
        in.damping = nu;
        in.buoyantWeight = gen.BuoyantWeight();
        CalcDownholeCard(in, table, n, position.data(), load.data(), dpos.data(), dload.data());
        const double low = *std::min_element(dpos.begin(), dpos.end());
        // Sample by sample: the root-mean-square difference, and the plunger's stroke.
        double squares = 0.0, high = -1e30, simulated = -1e30;
        for (int i = 0; i < n - 1; ++i) {
            const double d = dload[i] * 1000.0 - gen.PumpLoad(i);
            squares += d * d;
            high = std::max(high, dpos[i] - low);
            simulated = std::max(simulated, gen.PumpPosition(i));
        }
        const int kindNumber = static_cast<int>(kind);
        EXPECT_LT(std::sqrt(squares / (n - 1)), 0.03 * p.fluidLoadLbf) << "card " << kindNumber;
        EXPECT_NEAR(high, simulated, 0.03 * simulated) << "card " << kindNumber << ": the plunger's stroke (in)";
        EXPECT_LT(*std::max_element(dload.begin(), dload.end()) * 1000.0, 1.05 * p.fluidLoadLbf) << "card " << kindNumber;
        EXPECT_GT(*std::min_element(dload.begin(), dload.end()) * 1000.0, -0.05 * p.fluidLoadLbf) << "card " << kindNumber;
    }
}
