// The Horner, MDH and log-log analyses against a reference build-up worked out here from the
// infinite-acting line-source solution (exponential integral, superposed for the producing
// time) of a reservoir chosen in the test, sampled at whole-second shot times into entries
// with their BHP results; and the windows, lines, derivative and error lists.
//
// Where these analyses differ from the published methods on purpose (kept as the program
// computes them):
//   - the skin constant is 3.2274 (published 3.2275 or 3.23);
//   - the gas phase enters as qg * Bg, without the solution-gas correction of the
//     multiphase method;
//   - dt counts from the test start;
//   - the derivative is dt times the least-squares slope of dp against dt over 2L + 1 points,
//     not the Bourdet form;
//   - the MDH slope is shown as fitted; there are no standard errors;
//   - the default pressure window leaves out the lowest and highest BHP.
#include "../TransientFixture.h"

#include "framework/data/CDataObject.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "support/ArchiveBytes.h"

#include <cmath>
#include <initializer_list>

using transienttest::TransientFixture;

namespace {

constexpr double kStart = 46000.0;  // test start (days)
constexpr double M = kMissingValue;

double E1(double x)
{
    return -std::expint(-x);
}

// A homogeneous infinite-acting reservoir with one or two liquid phases whose rates follow
// their mobilities (field units, the published constants 141.2 and 0.0002637).
struct Reservoir {
    double ko = 50.0, kw = 0.0;     // md
    double muo = 0.8, muw = 0.5;    // cp
    double bo = 1.2, bw = 1.02;     // RB/STB
    double qo = 250.0;              // STB/D
    double h = 30.0, phi = 0.18, ct = 1.2e-5, rw = 0.35;
    double skin = 2.5, pi = 3000.0, tp = 300.0;

    double Lambda() const { return ko / muo + kw / muw; }
    double Qw() const { return qo * bo * (kw / muw) / (ko / muo) / bw; }
    double ReservoirRate() const { return qo * bo + Qw() * bw; }
    double C() const { return 141.2 * ReservoirRate() / (Lambda() * h); }
    double PD(double hours) const
    {
        const double tD = 0.0002637 * Lambda() * hours / (phi * ct * rw * rw);
        return 0.5 * E1(1.0 / (4.0 * tD));
    }
    double Pwf() const { return pi - C() * (PD(tp) + skin); }
    double Pws(double dt) const { return pi - C() * (PD(tp + dt) - PD(dt)); }
};

// Shot times from first to last hours, perCycle a log cycle, rounded to whole seconds.
std::vector<double> LogSchedule(double first, double last, double perCycle)
{
    std::vector<double> hours;
    for (double t = first; t <= last * 1.000001; t *= std::pow(10.0, 1.0 / perCycle))
        hours.push_back(std::round(t * 3600.0) / 3600.0);
    return hours;
}

struct BuildUp : TransientFixture {
    CDRAVTestAnalysis a;
    Reservoir r;

    void SetUp() override
    {
        TransientFixture::SetUp();
        a.SetShotFileSite(site);
        a.m_TestStartTime.SetValue(kStart);
    }
    void SetWell(const Reservoir& res)
    {
        well.m_pdoBOPD = res.qo;
        well.m_pdoBWPD = res.kw > 0.0 ? res.Qw() : 0.0;
        well.m_pdoMCF = 0.0;
        well.m_pdoOilBo = res.bo;
        well.m_pdoWaterBw = res.bw;
        well.m_pdoGasBg = M;
        well.m_pdoOilVisc = res.muo;
        well.m_pdoWaterVisc = res.muw;
        well.m_pdoGasVisc = M;
        well.m_pdoNetPay = res.h;
        well.m_pdoWellBoreRadius = res.rw;
        well.m_pdoReservoirPorosity = res.phi;
        well.m_pdoTotalCompressibilty = res.ct;
    }
    // An entry with results at the given hours after the test start.
    CShotEntry* Entry(double hours, double bhp, const char* label = "Transient", int kind = CShotEntry::kScheduled)
    {
        CShotEntry* s = a.AddShotEntry(kind, 0);
        s->m_ReferenceTime = a.m_TestStartTime;
        s->m_AcquisitionTime.SetValue(kStart + hours / 24.0);
        s->m_strLabel = label;
        s->m_bHasResults = 1;
        s->m_dBHP = bhp;
        return s;
    }
    // The producing shot at the shut-in and one shot per scheduled time.
    void Sample(const Reservoir& res, const std::vector<double>& hours)
    {
        SetWell(res);
        a.m_Horner.m_dProducingTime = res.tp;
        Entry(0.0, res.Pwf(), "Producing");
        for (double t : hours)
            Entry(t, res.Pws(t));
    }
    void Analyse()
    {
        a.PrepareAnalyses();
        a.ComputeLogLogResults();
        a.ComputeMDHResults();
        a.ComputeHornerResults();
    }
};

void ExpectNoNonFinite(const CSemiLogAnalysis& s)
{
    for (double v : {s.m_dPStar, s.m_dSlope, s.m_dSkin, s.m_dLambda, s.m_dPres1Hr, s.m_dKo, s.m_dKw, s.m_dKg})
        EXPECT_TRUE(std::isfinite(v)) << v;  // the missing mark is finite
}

} // namespace

// Horner on the line-source build-up: k to 0.1 % (the 162.6 of the method against the
// 141.2 * ln 10 / 2 = 162.56 of the solution leaves 0.03 %), skin to 0.01 and P* to 0.05 psi.
TEST_F(BuildUp, HornerRecoversPermeabilitySkinAndInitialPressure)
{
    Sample(r, LogSchedule(0.05, 200.0, 30));
    Analyse();
    const CSemiLogAnalysis& h = a.m_Horner;
    ASSERT_NE(h.m_dKo, M) << h.m_strErrors;
    EXPECT_NEAR(h.m_dKo, r.ko, 0.001 * r.ko);
    EXPECT_EQ(h.m_dKw, 0.0);
    EXPECT_EQ(h.m_dKg, 0.0);
    EXPECT_NEAR(h.m_dLambda, r.Lambda(), 0.001 * r.Lambda());
    EXPECT_NEAR(h.m_dSkin, r.skin, 0.01);
    EXPECT_NEAR(h.m_dPStar, r.pi, 0.05);
    // A build-up falls against the ratio: the fitted slope is negative, m shows positive.
    EXPECT_LT(h.m_dFitSlope, 0.0);
    EXPECT_NEAR(h.m_dSlope, 162.6 * r.qo * r.bo * r.muo / (r.ko * r.h), 0.01);
    EXPECT_EQ(h.m_strErrors, "");
    // A second results call keeps m and the skin.
    const double m = h.m_dSlope, skin = h.m_dSkin;
    EXPECT_EQ(a.ComputeHornerResults(), 1);
    EXPECT_EQ(h.m_dSlope, m);
    EXPECT_EQ(h.m_dSkin, skin);
    // The results reach their data objects with their formats.
    CDataObject* slope = h.GetDataObject("m_pdoHornerSlope");
    ASSERT_NE(slope, nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", m);
    EXPECT_EQ(slope->GetText(), text);
    EXPECT_EQ(h.GetDataObject("m_pdoHornerTime")->GetText(), "300.00");  // no units, its own "%.2f"
    EXPECT_EQ(h.GetDataObject("m_pdoHornerSkin")->FormatNumber(2.497), "2.50");
}

TEST_F(BuildUp, OilWithWaterRecoversBothPermeabilities)
{
    r.kw = 12.0;
    Sample(r, LogSchedule(0.05, 200.0, 30));
    Analyse();
    for (const CSemiLogAnalysis* s : {&a.m_Horner, &a.m_MDH})
        EXPECT_NE(s->m_dKo, M) << s->m_strErrors;
    EXPECT_NEAR(a.m_Horner.m_dKo, r.ko, 0.001 * r.ko);
    EXPECT_NEAR(a.m_Horner.m_dKw, r.kw, 0.001 * r.kw);
    EXPECT_NEAR(a.m_Horner.m_dLambda, r.Lambda(), 0.001 * r.Lambda());
    EXPECT_NEAR(a.m_Horner.m_dSkin, r.skin, 0.01);
    // MDH on the early points (dt to 2 h, Tp 300): both within 0.5 %, the skin within 0.05.
    a.SetMDHWindowRight(2.0);
    a.SetMDHWindowTop(r.pi);
    a.SetMDHWindowBottom(r.Pwf());
    a.FitMDHLine();
    ASSERT_EQ(a.ComputeMDHResults(), 1) << a.m_MDH.m_strErrors;
    EXPECT_NEAR(a.m_MDH.m_dKo, r.ko, 0.005 * r.ko);
    EXPECT_NEAR(a.m_MDH.m_dKw, r.kw, 0.005 * r.kw);
    EXPECT_NEAR(a.m_MDH.m_dSkin, r.skin, 0.05);

    // Without the water viscosity the water permeability cannot be given, but the mobility
    // (sum of k / mu, which needs no viscosity) and so the skin stay right.
    well.m_pdoWaterVisc = M;
    EXPECT_EQ(a.ComputeHornerResults(), 1);
    EXPECT_EQ(a.m_Horner.m_dKw, M);
    EXPECT_NEAR(a.m_Horner.m_dKo, r.ko, 0.001 * r.ko);
    EXPECT_NEAR(a.m_Horner.m_dSkin, r.skin, 0.01);
    EXPECT_EQ(a.m_Horner.m_strErrors, "Viscosity missing for a producing phase.\r\n");
}

// MDH assumes dt much shorter than Tp: on dt up to 2 h (Tp 300) it gives k within 0.5 % and
// the skin within 0.05; on the late points (20 to 200 h) it is more than 10 % high, while
// Horner on early, late or all points stays within 0.1 %: any window on Horner's straight
// line gives the same result.
TEST_F(BuildUp, MDHDriftsWithLatePointsWhileHornerDoesNot)
{
    Sample(r, LogSchedule(0.05, 200.0, 30));
    Analyse();
    a.SetMDHWindowRight(2.0);
    a.SetMDHWindowTop(r.pi);
    a.SetMDHWindowBottom(r.Pwf());
    a.FitMDHLine();
    ASSERT_EQ(a.ComputeMDHResults(), 1) << a.m_MDH.m_strErrors;
    EXPECT_NEAR(a.m_MDH.m_dKo, r.ko, 0.005 * r.ko);
    EXPECT_NEAR(a.m_MDH.m_dSkin, r.skin, 0.05);
    EXPECT_GT(a.m_MDH.m_dSlope, 0.0);  // as fitted: BHP rises with log dt
    EXPECT_EQ(a.m_MDH.m_dPres1Hr, a.m_MDH.m_dIntercept);

    a.SetMDHWindowLeft(20.0);
    a.SetMDHWindowRight(200.0);
    a.FitMDHLine();
    ASSERT_EQ(a.ComputeMDHResults(), 1);
    EXPECT_GT(a.m_MDH.m_dKo, 1.1 * r.ko);

    // Horner windows: early (large ratios), late (small ratios), the whole line.
    struct Case {
        double left, right;  // ratios
    };
    for (Case c : {Case{6001.0, 300.0}, Case{150.0, 2.5}, Case{1e4, 1.0}}) {
        a.SetHornerWindowLeft(c.left);
        a.SetHornerWindowRight(c.right);
        a.SetHornerWindowTop(r.pi);
        a.SetHornerWindowBottom(r.Pwf());
        a.FitHornerLine();
        ASSERT_EQ(a.ComputeHornerResults(), 1) << a.m_Horner.m_strErrors;
        EXPECT_NEAR(a.m_Horner.m_dKo, r.ko, 0.001 * r.ko) << c.left;
        EXPECT_NEAR(a.m_Horner.m_dSkin, r.skin, 0.01) << c.left;
        EXPECT_NEAR(a.m_Horner.m_dPStar, r.pi, 0.05) << c.left;
    }
}

TEST_F(BuildUp, PreShotProducingOmittedAndResultlessShotsAreLeftOut)
{
    SetWell(r);
    Entry(-0.5, 2700.0, "Producing", CShotEntry::kPreShot);
    Entry(0.0, 2745.0, "Producing");
    Entry(1.0, 2800.0)->m_bOmitted = 1;
    Entry(2.0, 2810.0)->m_bHasResults = 0;
    Entry(3.0, M);
    Entry(-0.1, 2700.0);  // before the test start: no ratio, no logarithm
    Entry(0.0, 2746.0);
    Entry(5.0, 2830.0);
    Entry(10.0, 2840.0);
    Entry(20.0, 2850.0);
    a.PrepareAnalyses();
    EXPECT_EQ(a.m_Horner.m_nPoints, 3);
    EXPECT_EQ(a.m_MDH.m_X, (std::vector<double>{5.0, 10.0, 20.0}));
    // Pwf is the producing shot's BHP.
    EXPECT_EQ(a.m_LogLog.m_DP, (std::vector<double>{85.0, 95.0, 105.0}));
    EXPECT_TRUE(a.HasAnalysisPoints());
}

// Tp 300 and shots at 1, 10 and 100 hours: ratios 301, 31 and 4; floor 0, ceiling 3; the
// default window spans ratios 10^0.3 to 10^2.7 and the middle 80 % of the BHP range.
TEST_F(BuildUp, ThreeHornerPointsDecadesDefaultWindowAndATwoPointLine)
{
    SetWell(r);
    Entry(0.0, 2745.0, "Producing");
    Entry(1.0, 2900.0);
    Entry(10.0, 2950.0);
    Entry(100.0, 2980.0);
    a.PrepareAnalyses();
    const CSemiLogAnalysis& h = a.m_Horner;
    EXPECT_EQ(h.m_X, (std::vector<double>{301.0, 31.0, 4.0}));
    EXPECT_EQ(h.m_dFloor, 0.0);
    EXPECT_EQ(h.m_dCeiling, 3.0);
    EXPECT_EQ(h.m_dSpan, 3.0);
    EXPECT_DOUBLE_EQ(a.GetHornerWindowLeft(), std::pow(10.0, 2.7));
    EXPECT_DOUBLE_EQ(a.GetHornerWindowRight(), std::pow(10.0, 0.3));
    EXPECT_DOUBLE_EQ(a.GetHornerWindowTop(), 2972.0);
    EXPECT_DOUBLE_EQ(a.GetHornerWindowBottom(), 2908.0);
    EXPECT_DOUBLE_EQ(h.m_Window.pressureStep, 8.0);
    // Only the 10-hour shot lies inside the default window, so no pass can fit.
    EXPECT_EQ(h.m_dIntercept, M);
    EXPECT_EQ(a.ComputeHornerResults(), 0);
    EXPECT_EQ(h.m_strErrors, CSemiLogAnalysis::kNoLineText);

    // Two of them inside: the line passes through both exactly.
    a.SetHornerWindowTop(3000.0);
    a.SetHornerWindowBottom(2900.0);
    a.SetHornerWindowLeft(100.0);
    a.FitHornerLine();
    const double b = (2980.0 - 2950.0) / (std::log10(4.0) - std::log10(31.0));
    EXPECT_NEAR(h.m_dFitSlope, b, 1e-9);
    EXPECT_NEAR(h.m_dIntercept + b * std::log10(31.0), 2950.0, 1e-9);
    // The fitted line runs from the first to the last point of the whole list.
    EXPECT_EQ(h.m_dLineStartX, 301.0);
    EXPECT_EQ(h.m_dLineEndX, 4.0);
    EXPECT_NEAR(h.m_dLineStartY, h.m_dIntercept + b * std::log10(301.0), 1e-9);
    EXPECT_EQ(a.ComputeHornerResults(), 1);
    EXPECT_NEAR(h.m_dPStar, h.m_dIntercept, 0.0);
    EXPECT_NEAR(h.m_dPres1Hr, h.m_dIntercept + b * std::log10(301.0), 1e-9);

    // With a shot omitted no fit is possible: the earlier line gives no results.
    a.SetShotOmitted(2, 1);
    a.PrepareAnalyses();
    EXPECT_EQ(h.m_dIntercept, M);
    EXPECT_EQ(a.ComputeHornerResults(), 0);
    EXPECT_EQ(h.m_dPStar, M);
}

TEST_F(BuildUp, AFreshTestFitsOnItsSecondPassAndAShrunkWindowSnapsBack)
{
    Sample(r, LogSchedule(0.05, 200.0, 30));
    EXPECT_EQ(a.GetHornerWindowTop(), M);
    a.m_bBHPRecalculated = 0;
    a.PrepareAnalyses();
    ASSERT_NE(a.m_Horner.m_dIntercept, M);
    ASSERT_NE(a.m_MDH.m_dIntercept, M);
    EXPECT_EQ(a.ComputeHornerResults(), 1);
    const CSemiLogAnalysis::Window defaults = a.m_Horner.m_Window;

    // A window around one point: the pass fails, the default window comes back and fits.
    const double x = a.m_Horner.m_X[40], p = a.m_Horner.m_BHP[40];
    a.SetHornerWindowLeft(x * 1.0001);
    a.SetHornerWindowRight(x * 0.9999);
    a.SetHornerWindowTop(p + 0.001);
    a.SetHornerWindowBottom(p - 0.001);
    EXPECT_EQ(a.m_Horner.CountInside(a.m_Horner.m_Window), 1);
    a.FitHornerLine();
    EXPECT_NE(a.m_Horner.m_dIntercept, M);
    EXPECT_EQ(a.GetHornerWindowTop(), defaults.upper);
    EXPECT_EQ(a.GetHornerWindowBottom(), defaults.lower);
    EXPECT_EQ(a.m_Horner.m_Window.left, 0.1);

    // A forced clearing keeps a window the user set.
    a.SetHornerWindowTop(2990.0);
    a.ClearAnalysisResults();
    EXPECT_EQ(a.GetHornerWindowTop(), 2990.0);
    EXPECT_EQ(a.m_Horner.m_dSlope, M);
    EXPECT_EQ(a.m_LogLog.m_nPoints, 0);
}

// Window edges move by whole steps of the grid: from 0.1, three outward steps reach 0.025 and
// the fourth, which would reach 0, is refused; an inward move must leave 2 points inside.
TEST_F(BuildUp, WindowMovesStayOnTheGridAndKeepTwoPoints)
{
    EXPECT_EQ(a.MoveHornerWindow(1), 0);  // no decades yet
    Sample(r, LogSchedule(0.05, 200.0, 30));
    a.PrepareAnalyses();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.MoveHornerWindow(1), 1) << i;
    EXPECT_EQ(a.m_Horner.m_Window.left, 0.025);
    EXPECT_EQ(a.MoveHornerWindow(1), 0);
    EXPECT_EQ(a.m_Horner.m_Window.left, 0.025);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.MoveMDHWindowRight(1), 1) << i;
    EXPECT_DOUBLE_EQ(a.m_MDH.m_Window.right, 0.975);
    EXPECT_EQ(a.MoveMDHWindowRight(1), 0);  // would reach 1

    // Inward until two points are left, then refused.
    int moves = 0;
    while (a.MoveHornerWindowRight(0))
        ++moves;
    EXPECT_GT(moves, 0);
    EXPECT_GE(a.m_Horner.CountInside(a.m_Horner.m_Window), 2);
    CSemiLogAnalysis::Window w = a.m_Horner.m_Window;
    w.right += w.xStep;
    EXPECT_LT(a.m_Horner.CountInside(w), 2);

    // Pressure limits move outward always, inward only while 2 points stay.
    const double top = a.GetMDHWindowTop(), step = a.m_MDH.m_Window.pressureStep;
    EXPECT_EQ(a.MoveMDHWindowTop(1), 1);
    EXPECT_DOUBLE_EQ(a.GetMDHWindowTop(), top + step);
    EXPECT_EQ(a.MoveMDHWindowBottom(0), 1);
    a.SetMDHWindowBottom(a.GetMDHWindowTop() - 0.5 * step);
    EXPECT_EQ(a.MoveMDHWindowTop(0), 0);
    // The graph sets an edge from a dt: its fraction above the floor.
    a.SetMDHWindowLeft(1.0);
    EXPECT_DOUBLE_EQ(a.m_MDH.m_Window.left, (0.0 - a.m_MDH.m_dFloor) / a.m_MDH.m_dSpan);
}

TEST_F(BuildUp, SlopeLinesMoveInStepsBetweenTheCorners)
{
    Sample(r, LogSchedule(0.05, 200.0, 30));
    a.PrepareAnalyses();
    EXPECT_EQ(a.MoveUnitSlopeLineY(0), 0);  // at 0 already
    for (int i = 0; i < 39; ++i)
        ASSERT_EQ(a.MoveUnitSlopeLineX(1), 1) << i;
    EXPECT_EQ(a.MoveUnitSlopeLineX(1), 0);  // the 40th would reach 1
    EXPECT_DOUBLE_EQ(a.m_LogLog.m_Unit.x, 0.975);
    const CLogLogAnalysis& l = a.m_LogLog;
    EXPECT_DOUBLE_EQ(a.GetUnitSlopeAnchorX(), l.m_dXLow + 0.975 * (l.m_dXHigh - l.m_dXLow));
    // A unit slope: both ends a factor 10^P apart, P the larger of the high decades.
    const double p = std::max(l.m_dXHigh, l.m_dYHigh);
    EXPECT_DOUBLE_EQ(l.m_Unit.endT / l.m_Unit.startT, std::pow(10.0, p));
    EXPECT_DOUBLE_EQ(l.m_Unit.endP / l.m_Unit.startP, std::pow(10.0, p));
    EXPECT_EQ(a.MoveHalfSlopeLineY(1), 1);
    EXPECT_DOUBLE_EQ(l.m_Half.endT / l.m_Half.startT, std::pow(10.0, 2.0 * p));
    EXPECT_DOUBLE_EQ(l.m_Half.endP / l.m_Half.startP, std::pow(10.0, p));
}

// Cs and Csd from the unit-slope line's start against Earlougher's C = q B dt / (24 dp) and
// C_D = 0.8936 C / (phi ct h rw^2), to the four figures of his constant.
TEST_F(BuildUp, StorageFromTheUnitSlopeAnchorIsEarloughers)
{
    r.kw = 12.0;
    Sample(r, LogSchedule(0.05, 200.0, 30));
    Analyse();
    for (int i = 0; i < 8; ++i)
        a.MoveUnitSlopeLineX(1);
    for (int i = 0; i < 13; ++i)
        a.MoveUnitSlopeLineY(1);
    const double csBefore = a.m_LogLog.m_dCs;
    EXPECT_EQ(a.m_LogLog.m_dCs, csBefore);  // only the page's recomputation changes Cs
    ASSERT_EQ(a.ComputeLogLogResults(), 1) << a.m_LogLog.m_strErrors;
    const double dt = a.m_LogLog.m_Unit.startT, dp = a.m_LogLog.m_Unit.startP;
    const double c = r.ReservoirRate() * dt / (24.0 * dp);
    EXPECT_NEAR(a.m_LogLog.m_dCs, c, 1e-9 * c);
    EXPECT_NEAR(a.m_LogLog.m_dCsd, 0.8936 * c / (r.phi * r.ct * r.h * r.rw * r.rw), 2e-5 * a.m_LogLog.m_dCsd);
    EXPECT_NE(a.m_LogLog.m_dCs, csBefore);
}

// The derivative: with 9 points none; with 10 and L = 1 the centres 3 to 8; fewer than 4
// positive slopes leave none.
TEST_F(BuildUp, DerivativeCentresAndCounts)
{
    CLogLogAnalysis l;
    std::vector<CLogLogAnalysis::Sample> s;
    for (int i = 1; i <= 9; ++i)
        s.push_back({double(i), 100.0 + 10.0 * i});
    l.BuildPoints(s, 100.0);
    EXPECT_EQ(l.m_nPoints, 9);
    EXPECT_EQ(l.m_nDerivPoints, 0);
    s.push_back({10.0, 200.0});
    l.BuildPoints(s, 100.0);
    EXPECT_EQ(l.m_DerivT, (std::vector<double>{4.0, 5.0, 6.0, 7.0, 8.0, 9.0}));
    // dp = 10 t: the slope is 10, the derivative 10 t.
    for (int i = 0; i < l.m_nDerivPoints; ++i)
        EXPECT_NEAR(l.m_DerivP[i], 10.0 * l.m_DerivT[i], 1e-9);
    EXPECT_EQ(l.ComputeDerivative(), 1);
    // Falling after the fifth point: two positive slopes, no derivative, result 0.
    const double dps[] = {10, 20, 30, 40, 50, 45, 40, 35, 30, 25};
    for (int i = 0; i < 10; ++i)
        s[i].bhp = 100.0 + dps[i];
    l.BuildPoints(s, 100.0);
    EXPECT_EQ(l.ComputeDerivative(), 0);
    EXPECT_EQ(l.m_nDerivPoints, 0);
    // A BHP equal to Pwf within 0.00001 psi is no point.
    s[0].bhp = 100.000005;
    l.BuildPoints(s, 100.0);
    EXPECT_EQ(l.m_nPoints, 9);
}

// Against the Bourdet derivative (three-point, in ln dt, computed here from the same points):
// within 0.5 % on a densely sampled build-up (100 shots a log cycle); on a sparse schedule of
// 5 shots a cycle the least-squares slope in dt runs 3 to 7 % below it with L = 1 and over
// 25 % below with L = 3.
TEST_F(BuildUp, DerivativeAgainstBourdet)
{
    // The ratio of ours to Bourdet's over every derivative point of a schedule.
    auto ratios = [this](double perCycle, int halfWindow, double& low, double& high) {
        std::vector<CLogLogAnalysis::Sample> samples;
        for (double t = 0.1; t <= 100.0; t *= std::pow(10.0, 1.0 / perCycle))
            samples.push_back({t, r.Pws(t)});
        CLogLogAnalysis l;
        l.m_nHalfWindow = halfWindow;
        l.BuildPoints(samples, r.Pwf());
        ASSERT_GE(l.m_nDerivPoints, 4);
        low = 1e9;
        high = 0.0;
        for (int k = 0; k < l.m_nDerivPoints; ++k) {
            int i = 0;
            while (l.m_DT[i] != l.m_DerivT[k])
                ++i;
            const double d1 = std::log(l.m_DT[i] / l.m_DT[i - 1]), d2 = std::log(l.m_DT[i + 1] / l.m_DT[i]);
            const double bourdet =
                ((l.m_DP[i] - l.m_DP[i - 1]) / d1 * d2 + (l.m_DP[i + 1] - l.m_DP[i]) / d2 * d1) / (d1 + d2);
            low = std::min(low, l.m_DerivP[k] / bourdet);
            high = std::max(high, l.m_DerivP[k] / bourdet);
        }
    };
    double low = 0.0, high = 0.0;
    ratios(100.0, 1, low, high);
    EXPECT_GT(low, 0.995);
    EXPECT_LT(high, 1.005);
    ratios(5.0, 1, low, high);
    EXPECT_GT(low, 0.93);
    EXPECT_LT(high, 0.97);
    ratios(5.0, 3, low, high);
    EXPECT_LT(high, 0.75);
}

TEST_F(BuildUp, ErrorListsNameEveryGapInOrder)
{
    well.m_pdoBOPD = well.m_pdoBWPD = well.m_pdoMCF = M;
    for (double* v : {&well.m_pdoOilBo, &well.m_pdoWaterBw, &well.m_pdoGasBg, &well.m_pdoOilVisc,
                      &well.m_pdoWaterVisc, &well.m_pdoGasVisc, &well.m_pdoNetPay, &well.m_pdoWellBoreRadius,
                      &well.m_pdoReservoirPorosity, &well.m_pdoTotalCompressibilty})
        *v = M;
    Analyse();
    const std::string gaps = "Oil, Water, Gas Production Data missing.\r\nNeed at least one.\r\n"
                             "Oil, Water, Gas Viscosity Data missing.\r\nNeed at least one.\r\n"
                             "Oil, Water, Gas Formation Volume Factor Data missing.\r\nNeed at least one.\r\n"
                             "Reservoir Porosity Data missing.\r\n"
                             "Total Compressibility Data missing.\r\n"
                             "Wellbore Radius Data missing.\r\n"
                             "Net Pay Data missing.\r\n";
    EXPECT_EQ(a.ListHornerErrors(), 0);
    EXPECT_EQ(a.m_Horner.m_strErrors,
              "Unable to determine best fit line for given data.\r\nSuggest using 'Reclaculate BHP' button on Shot "
              "Entry Tab." + gaps + "Shut-in pressure missing.\r\n");
    EXPECT_EQ(a.ListMDHErrors(), 0);
    EXPECT_EQ(a.m_MDH.m_strErrors, a.m_Horner.m_strErrors);
    EXPECT_EQ(a.ListLogLogErrors(), 0);
    std::string noViscosity = gaps;
    noViscosity.erase(noViscosity.find("Oil, Water, Gas Viscosity"), 61);
    EXPECT_EQ(a.m_LogLog.m_strErrors,
              "Unable to determine best slopes for given data.\r\nSuggest using 'Reclaculate BHP' button on Shot "
              "Entry Tab." + noViscosity + "Shut-in pressure missing.\r\n");
    for (const CSemiLogAnalysis* s : {&a.m_Horner, &a.m_MDH})
        EXPECT_EQ(s->m_dSkin, M);
    EXPECT_EQ(a.m_LogLog.m_dCs, M);

    // With the line and the data only the one missing item is named.
    Sample(r, LogSchedule(0.05, 200.0, 30));
    well.m_pdoNetPay = 0.0;  // a zero pay counts as missing
    Analyse();
    EXPECT_EQ(a.m_Horner.m_strErrors, "Net Pay Data missing.\r\n");
    EXPECT_EQ(a.m_Horner.m_dKo, M);
    EXPECT_EQ(a.m_LogLog.m_strErrors, "Net Pay Data missing.\r\n");
}

// Inputs that would divide by zero or take the logarithm of zero are refused or left out,
// and no result is ever infinite or NaN.
TEST_F(BuildUp, ZeroSlopeAndZeroMobilityAreRefusedWithTheirReasons)
{
    SetWell(r);
    Entry(0.0, 2745.0, "Producing");
    for (double t : {1.0, 2.0, 4.0, 8.0})
        Entry(t, 2900.0);
    Analyse();
    EXPECT_LT(std::fabs(a.m_Horner.m_dFitSlope), 1e-9);  // rounding, not a slope
    EXPECT_EQ(a.ComputeHornerResults(), 0);
    EXPECT_EQ(a.m_Horner.m_strErrors, "Slope is zero.\r\n");
    EXPECT_EQ(a.ComputeMDHResults(), 0);
    ExpectNoNonFinite(a.m_Horner);
    ExpectNoNonFinite(a.m_MDH);

    a.ClearShotEntries();
    Sample(r, LogSchedule(0.05, 200.0, 30));
    well.m_pdoOilBo = M;  // the only producing phase has no volume factor; water has one
    Analyse();
    EXPECT_EQ(a.m_Horner.m_strErrors, "Formation Volume Factor missing for the producing phase.\r\n");
    EXPECT_EQ(a.m_Horner.m_dLambda, M);
    EXPECT_EQ(a.m_LogLog.m_dCs, M);
    ExpectNoNonFinite(a.m_Horner);

    // Tp of 0 gives no Horner ratios at all.
    well.m_pdoOilBo = r.bo;
    a.m_Horner.m_dProducingTime = 0.0;
    Analyse();
    EXPECT_EQ(a.m_Horner.m_nPoints, 0);
    EXPECT_NE(a.m_MDH.m_dSkin, M);
}

// Tp, both windows and the unit-slope line's positions and steps go with the test; the
// points, fits and results are rebuilt.
TEST_F(BuildUp, TheWindowsAndTheUnitSlopeLineAreKeptWithTheTest)
{
    a.m_Horner.m_dProducingTime = 120.0;
    a.m_Horner.m_Window = {2990.0, 2800.0, 0.05, 0.2, 0.3, 12.5};
    a.m_MDH.m_Window = {2980.0, 2810.0, 0.04, 0.15, 0.85, 11.0};
    a.m_LogLog.m_Unit.x = 0.25;
    a.m_LogLog.m_Unit.y = 0.5;
    a.m_LogLog.m_dXStep = 0.05;
    a.m_LogLog.m_dYStep = 0.1;
    a.m_LogLog.m_Half.x = 0.75;
    CDRAVTestAnalysis back;
    ASSERT_EQ(testsupport::LoadBody(back, testsupport::StoreBody(a)), 0u);
    EXPECT_EQ(back.m_Horner.m_dProducingTime, 120.0);
    const CSemiLogAnalysis::Window& h = back.m_Horner.m_Window;
    EXPECT_EQ((std::vector<double>{h.upper, h.lower, h.xStep, h.left, h.right, h.pressureStep}),
              (std::vector<double>{2990.0, 2800.0, 0.05, 0.2, 0.3, 12.5}));
    const CSemiLogAnalysis::Window& m = back.m_MDH.m_Window;
    EXPECT_EQ((std::vector<double>{m.upper, m.lower, m.xStep, m.left, m.right, m.pressureStep}),
              (std::vector<double>{2980.0, 2810.0, 0.04, 0.15, 0.85, 11.0}));
    EXPECT_EQ(back.m_LogLog.m_Unit.x, 0.25);
    EXPECT_EQ(back.m_LogLog.m_Unit.y, 0.5);
    EXPECT_EQ(back.m_LogLog.m_dXStep, 0.05);
    EXPECT_EQ(back.m_LogLog.m_dYStep, 0.1);
    EXPECT_EQ(back.m_LogLog.m_Half.x, 0.0);  // not kept
}
