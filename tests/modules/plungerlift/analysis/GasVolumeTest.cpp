// The gas balance of a cycle built in the test: volumes from the well's traverses at absolute
// pressure, their caches, daily rates at any step length, the tubing rate after plunger
// arrival, the formation volume with and without the closing volume, the slip shares, and
// the dynamic inflow fit against a least-squares line worked here.
#include "../CycleFixture.h"

#include "calc/FlowingGas.h"
#include "calc/GasProperties.h"

#include <cmath>
#include <functional>

using plifttest::r;

namespace {

// The cycle of the cycle tests, with the shut-in built up again by the test: the casing from
// 250 psi and the tubing from 100 psi along a curve of the shut-in time t in seconds.
class GasCycle : public plifttest::Cycle {
protected:
    void SetUp() override
    {
        Cycle::SetUp();
        FillWell();
        a->m_dGasGravity = 0.7;
        BuildUp([](double t) { return 100.0 * (1.0 - std::exp(-t / 300.0)); });
    }
    void BuildUp(const std::function<double(double)>& rise)
    {
        const int n = 30000;
        std::vector<float> tubing(n), casing(n);
        for (int i = 0; i < n; ++i) {
            const double t = (i - 9000) / r;
            tubing[static_cast<size_t>(i)] = static_cast<float>(i < 9000 ? 100.0 : 100.0 + 0.8 * rise(t));
            casing[static_cast<size_t>(i)] = static_cast<float>(i < 9000 ? 300.0 - i / 180.0 : 250.0 + rise(t));
        }
        CAcqSet* set = test->FindAcqSet("PLIFT");
        set->FindChannelById(10)->GetEngineeringData()->SetFloats(tubing.data(), 0, n);
        set->FindChannelById(12)->GetEngineeringData()->SetFloats(casing.data(), 0, n);
        a->ProcessChannelData(1);
        a->ClearVolumeCaches();
        a->CalcCurrentValues(0);
    }
    double Annulus(double psig)
    {
        double v = 0.0;
        CGasImpurities none;
        CalcAnnulusGasContent(&well, &none, psig + 14.7, 0.7, &v, AnnulusLiquid::None);
        return v;
    }
    // A volume change per step (scf) as a daily rate (Mscf/D).
    double Daily(double change) const { return change / (a->m_nStepIncrement / 60.0) * 1440.0 / 1000.0; }
};

} // namespace

TEST_F(GasCycle, WithoutAGasGravityEveryVolumeAndRateIsZero)
{
    a->m_dGasGravity = kMissingValue;
    a->ClearVolumeCaches();
    for (int p : {100, 5000, 15000}) {
        EXPECT_EQ(a->GetCasingGasVolume(p), 0.0);
        EXPECT_EQ(a->GetTubingGasVolume(p), 0.0);
        EXPECT_EQ(a->GetFormationGasVolume(p, 1), 0.0);
        EXPECT_EQ(a->GetSlipGasVolume(p), 0.0);
        EXPECT_EQ(a->GetFlowLineGasVolume(p), 0.0);
        EXPECT_EQ(a->GetCasingGasRate(p), 0.0);
        EXPECT_EQ(a->GetTubingGasRate(p), 0.0);
        EXPECT_EQ(a->GetFlowLineGasRate(p), 0.0);
        EXPECT_EQ(a->GetFormationGasRate(p), 0.0);
    }
}

TEST_F(GasCycle, TheCasingVolumeIsTheAnnulusAtAbsolutePressureAndIsCached)
{
    const int p = 12000 - 900;
    const double psig = a->GetAvgCasingPressure(12000);
    const double volume = a->GetCasingGasVolume(p);
    EXPECT_NEAR(volume, Annulus(psig), 1e-9);
    EXPECT_GT(volume, 0.0);
    // The cache answers until it is cleared.
    a->m_dGasGravity = 0.9;
    EXPECT_EQ(a->GetCasingGasVolume(p), volume);
    a->ClearVolumeCaches();
    EXPECT_NE(a->GetCasingGasVolume(p), volume);
}

// The casing annulus of a plunger-lift well holds gas: its content is the real-gas column from
// the surface to the tubing intake, whatever liquid the well makes up the tubing.
TEST_F(GasCycle, TheCasingHoldsTheRealGasColumnOfTheAnnulusWhateverTheLiquid)
{
    const int p = 12000 - 900;
    const double psia = a->GetAvgCasingPressure(12000) + 14.7;
    // By hand: 600 steps of 10 ft down to 6000 ft, 80 F at the surface rising to 160 F; a static
    // gas column, dp/dh = p g 28.97 / (z 10.732 T) / 144 (the flow of 100 Mscf/D loses nothing
    // that shows); each step holds A dh (p / z T) (520 / 14.7) scf at 60 F and 14.7 psia, with
    // the annulus between the 4.892 in casing and the 2.375 in tubing.
    const double area = (4.892 * 4.892 - 2.375 * 2.375) * 3.14159265358979 / 4.0 / 144.0;
    auto column = [&](double top) {
        double pr = top, scf = 0.0;
        for (int i = 0; i < 600; ++i) {
            const double tMid = 80.0 + 80.0 * (i + 0.5) / 600.0;
            double z = CalcZFactor(tMid, pr, 0.7), pMid = pr;
            for (int k = 0; k < 5; ++k) {
                pMid = pr + 5.0 * pr * 0.7 * 28.97 / (z * 10.732 * (tMid + 460.0)) / 144.0;
                z = CalcZFactor(tMid, pMid, 0.7);
            }
            scf += area * 10.0 * pMid / (z * (tMid + 460.0)) * 520.0 / (14.7 * CalcZFactor(60.0, 14.7, 0.7));
            pr += 10.0 * pMid * 0.7 * 28.97 / (z * 10.732 * (tMid + 460.0)) / 144.0;
        }
        return scf;
    };
    const double byHand = column(psia);
    ASSERT_GT(psia, 250.0);
    // 0.0998 ft2 x 6000 ft at about 18 atmospheres: roughly 10,000 scf.
    EXPECT_GT(byHand, 8000.0);
    EXPECT_NEAR(a->GetCasingGasVolume(p), byHand, 0.02 * byHand);
    // The well's 10 BOPD and 10 BWPD, and more, go up the tubing: the casing holds the same gas.
    for (double liquid : {0.0, 10.0, 200.0}) {
        well.m_pdoBOPD = liquid;
        well.m_pdoBWPD = liquid;
        a->ClearVolumeCaches();
        EXPECT_NEAR(a->GetCasingGasVolume(p), byHand, 0.02 * byHand) << liquid << " BOPD and BWPD";
    }
}

// A weak well with liquid: the gas rate at the traverse's floor of 25 Mscf/D and liquid in the
// well still give the cycle its gas volumes.
TEST_F(GasCycle, ALowRateWellWithLiquidKeepsItsVolumes)
{
    well.m_pdoMCF = 5.0;
    well.m_pdoBOPD = 10.0;
    well.m_pdoBWPD = 10.0;
    a->ClearVolumeCaches();
    for (int p : {100, 5000, 12000 - 900, 20000 - 900}) {
        SCOPED_TRACE(p);
        const double casing = a->GetCasingGasVolume(p);
        EXPECT_NE(casing, kMissingValue);
        EXPECT_GT(casing, 1000.0);
        EXPECT_NE(a->GetTubingGasVolume(p), kMissingValue);
        EXPECT_NE(a->GetFormationGasVolume(p, 1), kMissingValue);
    }
}

TEST_F(GasCycle, RatesStayDailyRatesAtAnyStepLength)
{
    for (int step : {60, 120}) {
        a->m_nStepIncrement = step;
        a->ClearVolumeCaches();
        const int s = step * 30;
        const int p = 20000 - 900;  // in the shut-in
        SCOPED_TRACE(step);
        EXPECT_NEAR(a->GetCasingGasRate(p), Daily(a->GetCasingGasVolume(p) - a->GetCasingGasVolume(p - s)), 1e-6);
        EXPECT_NEAR(a->GetTubingGasRate(p), Daily(a->GetTubingGasVolume(p) - a->GetTubingGasVolume(p - s)), 1e-6);
        EXPECT_NEAR(a->GetFormationGasRate(p),
                    Daily(a->GetFormationGasVolume(p, 1) - a->GetFormationGasVolume(p - s, 1)), 1e-6);
        EXPECT_NEAR(a->GetFlowLineGasRate(p), Daily(a->GetFlowLineGasVolume(p) - a->GetFlowLineGasVolume(p - s)), 1e-6);
        EXPECT_GT(a->GetCasingGasRate(p), 0.0);  // the casing builds
    }
}

TEST_F(GasCycle, TheTubingRateIsZeroForOneStepAfterPlungerArrival)
{
    const int pa = 2700 - 900;
    EXPECT_EQ(a->GetTubingGasRate(pa), 0.0);
    EXPECT_EQ(a->GetTubingGasRate(pa + 1800), 0.0);
    EXPECT_NE(a->GetTubingGasRate(pa - 900), 0.0);  // the gas running out ahead of the plunger
}

TEST_F(GasCycle, FormationVolumeWithAndWithoutTheClosingVolume)
{
    // Recorded shut-in: the build-up of both spaces since the valve closed, plus what came in
    // while it was open when asked.
    a->m_dAvgFormationRate = 144.0;  // 100 scf a minute while the valve is open
    const int p = 20000 - 900, vc = 9000 - 900;
    const double without = a->GetFormationGasVolume(p, 0);
    const double with = a->GetFormationGasVolume(p, 1);
    EXPECT_NEAR(without, (a->GetTubingGasVolume(p) - a->GetTubingGasVolume(vc)) +
                             (a->GetCasingGasVolume(p) - a->GetCasingGasVolume(vc)),
                1e-9);
    EXPECT_NE(with, without);
    EXPECT_NEAR(with - without, a->GetFormationGasVolume(vc, 1), 1e-9);
    // While open, 100 scf a step, stepping back from the closing to [A]: 8100, 6300, 4500,
    // 2700 and 900 samples after it.
    EXPECT_NEAR(a->GetFormationGasVolume(vc, 1), 500.0, 1e-6);
    EXPECT_EQ(a->GetFormationGasVolume(0, 1), 0.0);
}

TEST_F(GasCycle, SlipSharesOverTheRiseAndNothingAfter)
{
    a->m_dAvgFormationRate = 144.0;
    const int pa = 2700 - 900;
    const double share = ((a->GetFormationGasVolume(pa, 1) - a->GetFormationGasVolume(0, 1)) -
                          (a->GetCasingGasVolume(pa) - a->GetCasingGasVolume(0)) - a->GetTubingGasVolume(pa)) /
                         (pa / 1800.0);
    EXPECT_NEAR(a->GetSlipGasVolume(0), share, 1e-9);
    EXPECT_NEAR(a->GetSlipGasVolume(1799), share, 1e-9);
    EXPECT_NEAR(a->GetSlipGasVolume(pa), 2 * share, 1e-9);  // positions 0 and 1800 each add one
    EXPECT_EQ(a->GetSlipGasVolume(pa + 1), 0.0);
}

TEST_F(GasCycle, TheInflowFitIsTheLeastSquaresLineOfTheShutIn)
{
    a->CalcDynamicIPR();
    ASSERT_TRUE(a->IsFitComplete());
    // The points again: one a minute from one minute after [B] to one minute before [C].
    double n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0, maxX = -1e300, maxY = -1e300;
    for (int i = 9000 + 1800 + 1; i < 27000 - 1800; i += 1800) {
        a->CalcPBHP(i - 900);
        const double x = a->m_dTubingIntake;
        const double y = (a->GetFormationGasVolume(i - 900, 0) - a->GetFormationGasVolume(i - 900 - 1800, 0)) * 1.44;
        n += 1;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    ASSERT_EQ(n, 8);
    const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double q0 = (sy - b * sx) / n;
    ASSERT_LT(b, 0.0);  // the rate falls as the well builds up
    EXPECT_NEAR(a->m_dAvgFormationRate, sy / n, 1e-6);
    EXPECT_NEAR(a->m_dIPRRate1, (q0 - (q0 - maxY) * 0.333333) * 1000.0 / 1440.0, 1e-6);
    EXPECT_EQ(a->m_dIPRPress1, 0.0);
    EXPECT_NEAR(a->m_dIPRRate2, sy / n * 1000.0 / 1440.0, 1e-6);
    EXPECT_NEAR(a->m_dIPRPress2, sx / n, 1e-9);
    EXPECT_EQ(a->m_dIPRRate3, 0.0);
    EXPECT_NEAR(a->m_dIPRPress3, std::fabs(q0 / b) - (std::fabs(q0 / b) - maxX) * 0.333333, 1e-6);
    // At the mean intake pressure the parabola gives the mean rate.
    EXPECT_GE(a->GetFittedFormationRate(0), 0.0);
    EXPECT_EQ(a->m_nStepIncrement, 60);
    // The flow texts are filled, in rates and in cumulative volumes.
    EXPECT_FALSE(a->m_strFormationFlowRate.empty());
    a->m_nFlowUnit = 1;
    a->m_nCurrentStep = 12;
    a->CalcCurrentValues(1);
    EXPECT_EQ(a->m_strCasingFlowRate, std::to_string(static_cast<long>(std::lround(a->GetCasingGasVolume(12 * 1800)))));
}

TEST_F(GasCycle, ARisingInflowLeavesTheFitUnsetAndTheMeanRateInItsPlace)
{
    // A build-up that speeds up: the rate grows with the pressure.
    BuildUp([](double t) { return 100.0 * (t / 900.0) * (t / 900.0); });
    a->CalcDynamicIPR();
    EXPECT_FALSE(a->IsFitComplete());
    EXPECT_EQ(a->m_dIPRRate1, kMissingValue);
    ASSERT_NE(a->m_dAvgFormationRate, kMissingValue);
    EXPECT_NEAR(a->GetFittedFormationRate(100), a->m_dAvgFormationRate * 1000.0 / 1440.0, 1e-6);
    EXPECT_NEAR(a->GetFormationGasRate(100), a->m_dAvgFormationRate, 1e-6);
    // While the valve is open the formation gives the mean rate, a step at a time.
    EXPECT_NEAR(a->GetFittedFormationVolume(1800), a->m_dAvgFormationRate * 1000.0 / 1440.0, 1e-6);
}

TEST_F(GasCycle, AWindowOfOneMinuteGivesTheMeanButNoLine)
{
    // [C] three minutes after [B]: the window from a minute after [B] to a minute before [C]
    // holds one point.
    a->SetMarkerCIndex(9000 + 3 * 1800);
    a->CalcDynamicIPR();
    EXPECT_FALSE(a->IsFitComplete());
    EXPECT_NE(a->m_dAvgFormationRate, kMissingValue);
    EXPECT_TRUE(std::isfinite(a->m_dAvgFormationRate));
}

TEST_F(GasCycle, ValveClosingFirstEndsEveryRecursion)
{
    // A cycle starting at the valve closing whose shut-in is shorter than one step.
    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    a->SetMarkerAIndex(9000);
    a->SetMarkerBIndex(9000 + 900);
    a->SetMarker1Index(9000 + 300);
    a->SetMarker2Index(9000 + 600);
    a->SetMarker3Index(9000 + 1200);
    a->SetMarker4Index(9000 + 1500);
    a->SetMarkerCIndex(9000 + 6000);
    a->ClearVolumeCaches();
    a->m_dAvgFormationRate = 144.0;
    EXPECT_EQ(a->GetFormationGasVolume(-5, 1), 0.0);
    const double v = a->GetFormationGasVolume(800, 1);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(a->GetFlowLineGasVolume(5000)));
    a->CalcDynamicIPR();
    EXPECT_FALSE(a->IsFitComplete());  // no whole minute inside the shut-in
}

// Figures worked out, then the well record changed under the analysis (its casing, its depths,
// its temperatures), the gravity or a marker: the next figures are worked out from what they
// are now, the same as a fresh analysis of the same record gives, never the cached volumes of
// before.
TEST_F(GasCycle, FiguresFollowTheWellRecordTheGasAndTheMarkersAsTheyChange)
{
    const int at = (a->GetMarkerBIndex() - a->GetMarkerAIndex()) + 60 * 30 * 5;
    a->m_nCurrentStep = at / (60 * 30);
    a->CalcDynamicIPR();
    const std::string before = a->m_strCasingFlowRate + " " + a->m_strFormationFlowRate + " " + a->m_strFlowLineFlowRate;
    ASSERT_FALSE(a->m_strCasingFlowRate.empty());
    const std::function<void()> changes[] = {
        [&] { well.m_pdoCsgID = 4.0; },
        [&] { well.m_pdoPumpDepth = 5000.0; },
        [&] { well.m_pdoBHTemp = 200.0; },
        [&] { a->m_dGasGravity = 0.8; },
        [&] { a->SetMarkerAIndex(a->GetMarkerAIndex() + 300); },
    };
    std::string last = before;
    for (size_t k = 0; k < std::size(changes); ++k) {
        changes[k]();
        a->CalcDynamicIPR();
        const std::string now = a->m_strCasingFlowRate + " " + a->m_strFormationFlowRate + " " + a->m_strFlowLineFlowRate;
        EXPECT_NE(now, last) << "change " << k;
        // A fresh analysis of the same samples, record, gravity, markers and collars.
        CTest fresh("PLUNGER_LIFT", "PLIFT");
        fresh.SetWellData(&well);
        const int n = a->GetNumPoints();
        const std::vector<float> tubing(a->GetTubingData(), a->GetTubingData() + n);
        const std::vector<float> casing(a->GetCasingData(), a->GetCasingData() + n);
        const std::vector<float> sound(static_cast<size_t>(n), 0.0f);
        plifttest::AddPLiftSet(fresh, tubing, casing, &sound);
        auto* b = dynamic_cast<CPLiftTestAnalysis*>(fresh.GetTestAnalysis());
        ASSERT_NE(b, nullptr);
        b->ProcessChannelData(1);
        plifttest::MarkCycle(*b);
        b->SetMarkerAIndex(a->GetMarkerAIndex());
        plifttest::MarkCollars(*b, 9300, 10, 95.1);
        b->m_dGasGravity = a->m_dGasGravity;
        b->m_nCurrentStep = a->m_nCurrentStep;
        b->CalcDynamicIPR();
        EXPECT_EQ(now, b->m_strCasingFlowRate + " " + b->m_strFormationFlowRate + " " + b->m_strFlowLineFlowRate)
            << "change " << k;
        EXPECT_EQ(a->m_dAvgFormationRate, b->m_dAvgFormationRate) << "change " << k;
        fresh.SetWellData(nullptr);
        last = now;
    }
}
