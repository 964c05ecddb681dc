// Card results on constructed pump cards: the horsepower of a rectangular card, each Fo
// method with the wrap of the up-stroke past the end of the arrays, the user levels within
// their limits and the range note, intake pressure against the load it balances, fillage
// steps and the pump displacement by the published pump constant.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "framework/data/DataFramework.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/analysis/cards/CardHorsepower.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class RecordingInteraction : public CAnalysisInteraction {
public:
    RecordingInteraction() : CAnalysisInteraction(IDOK) {}
    int Ask(const std::string& text, UINT) override
    {
        texts.push_back(text);
        return IDOK;
    }
    std::vector<std::string> texts;
};

// A pump card of 100 samples: 60 in of plunger travel, up at 8 klbf (the load rises over the
// first five samples) and down at 2 klbf. `shift` rotates it in the arrays.
struct Card {
    std::vector<double> pos, load;
    explicit Card(int shift = 0) : pos(100), load(100)
    {
        for (int i = 0; i < 100; ++i) {
            const int k = (i + 100 - shift) % 100;
            pos[i] = k <= 50 ? 60.0 * k / 50.0 : 60.0 * (100 - k) / 50.0;
            load[i] = k < 5 ? 2.0 + 6.0 * k / 5.0 : (k <= 50 ? 8.0 : 2.0);
        }
        load[(60 + shift) % 100] = 1.0;  // the down-stroke's smallest load
        load[(47 + shift) % 100] = 9.0;  // the up-stroke's largest, near the top
    }
};

struct Environment {
    Environment()
    {
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
    }
    ~Environment()
    {
        CRodDataBase::DeleteRodDataBase();
        ShutdownDataFramework();
    }
};

class CardResults : public testing::Test {
protected:
    void SetUp() override
    {
        test.SetWellData(&well);
        s.SetTest(&test);
        s.SetInteraction(&interaction);
        well.SetTubingGradientMethod("User");
        well.m_pdoUserTbgGrdntMthd = 0.4;
        well.m_pdoPumpDepth = 5000;
        well.m_pdoPlungerDia = 1.5;
        well.m_pdoTbgPressure = 100;
        well.m_pdoCsgPressure = 50;
    }
    void Use(const Card& c)
    {
        s.SetDownholeCard(c.pos.data(), c.load.data(), 100);
        s.CalcDownholeExtremes();
    }
    // A real stroke of 120 samples at 20 Hz (72 in at the rod, 4000 ft of 7/8 in rods), so
    // the card has a gross stroke and a speed; its card worked out at the fillage.
    void UseRealStroke(double fillage)
    {
        const int n = 120;
        std::vector<double> pos(n), load(n);
        for (int i = 0; i < n; ++i) {
            pos[i] = 36.0 - 36.0 * std::cos(2 * 3.14159265358979 * i / n);
            load[i] = 12.0 + 4.0 * std::sin(2 * 3.14159265358979 * i / n);
        }
        well.m_RodString.SetTaper(0, 4000, 0.875, "D");
        s.SetSampleRate(20.0);
        CStrokeInfo info(0, n);
        info.SetPosition(pos.data(), n);
        ASSERT_EQ(s.SetPosition(info), 1);
        s.SetLoad(load.data(), n);
        s.SetPumpFillage(fillage);
        ASSERT_EQ(s.CalcCard(0), 1);
    }
    Environment environment;
    CWellData well;
    CTest test{"DYNAMOMETER", "DYNA"};
    CStrokeAnalysis s;
    RecordingInteraction interaction;
};

TEST(CardHorsepower, RectangularCardIsLoadRangeTimesStrokeTimesSpeed)
{
    // Up at 9 klbf from 0 to 80 in, down at 3 klbf; the first and last samples sit on the
    // vertical edge at the bottom.
    std::vector<double> x, l;
    x.push_back(0), l.push_back(3);
    for (int i = 0; i <= 40; ++i)
        x.push_back(2.0 * i), l.push_back(9);
    for (int i = 40; i >= 0; --i)
        x.push_back(2.0 * i), l.push_back(3);
    x.push_back(0), l.push_back(9);
    const double spm = 7.5;
    EXPECT_NEAR(CalcCardHorsepower(l.data(), x.data(), static_cast<int>(x.size()), spm), 6000.0 * 80 * spm / 396000, 1e-9);
}

TEST_F(CardResults, FoMethodsOnTheCardAndWrappedRoundTheArrays)
{
    struct Case {
        const char* up;
        const char* down;
        double foUp, foDown;  // lbf
    } cases[] = {
        {"US_Maximum", "DS_Minimum", 9000, 1000},
        {"US_Average", "DS_Average", 8000, 2000},
        {"US_Fill Line", "DS_Zero Line", 8000, 0},
        {"", "", 8000, 0},
    };
    for (int shift : {0, 70}) {
        for (const Case& c : cases) {
            Use(Card(shift));
            s.SetPumpFillage(0.9);
            s.SetUnaccountedFriction(kMissingValue);
            s.SetFoMethods(c.up, c.down);
            s.CalcFluidLoadAndPip();
            SCOPED_TRACE(testing::Message() << c.up << "/" << c.down << " shift " << shift);
            EXPECT_NEAR(s.GetFoDown(), c.foDown, 1e-9);
            EXPECT_NEAR(s.GetFoUp(), c.foUp, 1e-9);
            EXPECT_NEAR(s.GetFo(), c.foUp - c.foDown, 1e-9);
        }
    }
    EXPECT_EQ(s.GetFoUpMethod(), "US_Average");
    EXPECT_EQ(s.GetFoDownMethod(), "DS_Zero Line");
    EXPECT_EQ(s.GetUnaccountedFriction(), 1000.0);
    s.SetFoMethods("US_Maximum", "DS_Zero Line");
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoUp(), 9000 - 1000, 1e-9) << "after the zero line the friction is the smallest load";
}

TEST_F(CardResults, UserLevelsStopAtTheirLimitsAndThenSayWhy)
{
    Use(Card());
    s.SetPumpFillage(0.9);
    s.SetFoMethods("US_User", "DS_User");
    s.SetUserFo(7.0, 2.5);
    s.SetFoLimits(7.4, 1.5);
    s.SetFoUpStep(0.3);
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoUp(), 7300, 1e-9);
    s.SetFoUpStep(0.3);
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoUp(), 7400, 1e-9) << "a step past the maximum stops at it";
    EXPECT_TRUE(interaction.texts.empty());
    s.SetFoUpStep(0.3);
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoUp(), 7400, 1e-9);
    ASSERT_EQ(interaction.texts.size(), 1u);
    EXPECT_EQ(interaction.texts[0], "The max range for Fo Up is 7400 and the min range for Fo Down 1500.");
    EXPECT_FALSE(s.IsFoUpStepPending());
    s.SetFoDownStep(-0.5);
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoDown(), 2000, 1e-9);
    s.SetFoDownStep(-0.6);
    s.CalcFluidLoadAndPip();
    EXPECT_NEAR(s.GetFoDown(), 1500, 1e-9) << "a step below the minimum stops at it";
}

TEST_F(CardResults, IntakePressureBalancesTheFluidLoadAndCasingPressureIsItsFloor)
{
    Use(Card());
    s.SetPumpFillage(0.9);
    s.SetFoMethods("US_Average", "DS_Average");
    well.m_pdoPlungerDia = 2.0;
    const double area = 3.14159265358979;
    const double pip = s.CalcFluidLoadAndPip();
    EXPECT_NEAR(pip, 0.4 * 5000 + 100 - 6000 / area, 1e-9);
    EXPECT_NEAR(CalcIntakePressureFromLoad(well, s.GetFo() / 1000.0), pip, 1e-9);
    EXPECT_NEAR(s.CalcDischargePressure(), 8000 / area + pip, 1e-9);
    well.m_pdoCsgPressure = 2000;
    EXPECT_EQ(s.CalcFluidLoadAndPip(), 2000);
    EXPECT_EQ(CalcIntakePressureFromLoad(well, 6.0), 2000);
    well.m_pdoCsgPressure = 0;
    EXPECT_EQ(CalcIntakePressureFromLoad(well, 60.0), 0.0) << "never below 0";
    well.m_pdoPlungerDia = kMissingValue;
    EXPECT_EQ(CalcIntakePressureFromLoad(well, 6.0), kMissingValue);
    EXPECT_EQ(s.CalcFluidLoadAndPip(), kMissingValue);
    EXPECT_EQ(s.CalcDischargePressure(), kMissingValue);
}

TEST_F(CardResults, FillageStepsDefaultAndZeroTravel)
{
    Card full;
    std::fill(full.load.begin() + 51, full.load.end(), 4.0);
    Use(full);
    EXPECT_NEAR(s.GetPumpFillage(), 0.85, 1e-12) << "no load falls below the threshold after the top";
    s.SetPumpFillage(0.99);
    s.StepPumpFillage(1);
    EXPECT_EQ(s.GetStoredPumpFillage(), 1.0);
    s.SetPumpFillage(0.02);
    EXPECT_NEAR(s.StepPumpFillage(-1), 0.01 * 60, 1e-12);
    EXPECT_EQ(s.GetStoredPumpFillage(), 0.01);
    s.SetPumpFillage(0.5);
    s.StepPumpFillage(0);
    EXPECT_EQ(s.GetStoredPumpFillage(), 0.5);

    // A plunger that did not move.
    std::vector<double> still(100, 3.0), load(100, 4.0);
    s.SetDownholeCard(still.data(), load.data(), 100);
    s.CalcDownholeExtremes();
    s.SetPumpFillage(kMissingValue);
    EXPECT_EQ(s.CalcPumpFillage(), kMissingValue);
    EXPECT_EQ(s.CalcProduction(), kMissingValue);
}

TEST_F(CardResults, DisplacementByThePumpConstant)
{
    UseRealStroke(1.0);
    const double gross = s.GetGrossPumpStroke(), spm = s.GetSpm();
    ASSERT_GT(gross, 0.0);
    EXPECT_NEAR(s.GetPumpDisplacement(), 0.1166 * 1.5 * 1.5 * gross * spm, 1e-9);
    s.SetPumpFillage(0.8);
    EXPECT_NEAR(s.CalcPumpDisplacement(), 0.1166 * 1.5 * 1.5 * 0.8 * gross * spm, 1e-9);
    EXPECT_NE(s.GetPumpHP(), kMissingValue);
    EXPECT_NE(s.GetEffectivePlungerStroke(), kMissingValue);
    EXPECT_NEAR(s.GetProduction(), 0.1166 * 1.5 * 1.5 * s.GetEffectivePlungerStroke() * spm, 1e-9);

    // The card options as the program's preferences hold them: the gas-corrected plunger
    // stroke in place of fillage times gross stroke, and the day's share the pump ran.
    struct Preferences {
        CProfileMgr* mgr = CProfileMgr::CreateProfileMgr(testing::TempDir() + "card_options.ini");
        ~Preferences() { CProfileMgr::DeleteProfileMgr(); }
    } preferences;
    ASSERT_NE(preferences.mgr, nullptr);
    well.m_pdoRunTime = 18.0;
    const double effective = s.GetEffectivePlungerStroke();
    ASSERT_NE(effective, 0.8 * gross);
    const struct {
        int gas, time;
        double expected;
    } options[] = {
        {0, 0, 0.1166 * 1.5 * 1.5 * 0.8 * gross * spm},
        {1, 0, 0.1166 * 1.5 * 1.5 * effective * spm},
        {0, 1, 0.1166 * 1.5 * 1.5 * 0.8 * gross * spm * 18.0 / 24.0},
        {1, 1, 0.1166 * 1.5 * 1.5 * effective * spm * 18.0 / 24.0},
    };
    for (const auto& o : options) {
        preferences.mgr->SetAdjustForGas(o.gas);
        preferences.mgr->SetAdjustForTime(o.time);
        EXPECT_NEAR(s.CalcPumpDisplacement(), o.expected, 1e-9) << o.gas << o.time;
    }
    // Without a run time the day is taken as whole.
    well.m_pdoRunTime = kMissingValue;
    EXPECT_NEAR(s.CalcPumpDisplacement(), 0.1166 * 1.5 * 1.5 * effective * spm, 1e-9);

    // The mean up-stroke load before its peak, in pounds.
    const std::vector<double>& held = s.GetLoad();
    const int peak = static_cast<int>(std::max_element(held.begin(), held.end()) - held.begin());
    ASSERT_GT(peak, 0);
    double sum = 0.0;
    for (int i = 0; i < peak; ++i)
        sum += held[i];
    EXPECT_NEAR(s.GetMeanLoadBeforePeak(), 1000.0 * sum / peak, 1e-9);
}

} // namespace

// A shallow pump at 300 psig discharge and 20 psig intake, its gas taken in over the whole
// gross stroke S and squeezed into the stroke's last fifth (fillage position 0.8 S). Without a
// gas gravity both z-factors are 0.7 and cancel, so by Boyle's law in absolute pressure the
// liquid's stroke is (pd 0.8 - pi) S / (pd - pi): at 14.7 psia (314.7 0.8 - 34.7) / 280 =
// 217.06 / 280 of S, at 12.0 psia (312 0.8 - 32) / 280 = 217.6 / 280; in gauge pressure it
// would be (300 0.8 - 20) / 280 = 220 / 280 whatever the atmosphere.
TEST_F(CardResults, EffectivePlungerStrokeTakesTheGasLawInAbsolutePressure)
{
    UseRealStroke(0.8);
    const double S = s.GetGrossPumpStroke();
    ASSERT_GT(S, 0.0);
    EXPECT_NEAR(s.GetFillagePosition(), 0.8 * S, 1e-9);
    // Fo 280 pi lbf on a 2 in plunger (pi in2): 280 psi across the pump; the intake 0.4 psi/ft
    // x 500 ft + 100 psig tubing - 280 = 20 psig, no casing pressure to hold it up.
    well.m_pdoPlungerDia = 2.0;
    well.m_pdoPumpDepth = 500;
    well.m_pdoCsgPressure = 0;
    well.m_pdoUserEnteredSG = 1;  // a gas gravity entered as unknown
    well.m_pdoSG_Gas = kMissingValue;
    s.SetFoMethods("US_User", "DS_User");
    s.SetUserFo(0.28 * std::numbers::pi, 0.0);
    struct Case {
        double atmosphere, shareOfStroke;
    };
    for (const Case c : {Case{14.7, 217.06 / 280.0}, Case{12.0, 217.6 / 280.0}}) {
        well.m_dAtmosphericPressure = c.atmosphere;
        EXPECT_NEAR(s.CalcFluidLoadAndPip(), 20.0, 1e-9);
        EXPECT_NEAR(s.CalcDischargePressure(), 300.0, 1e-9);
        EXPECT_NEAR(s.CalcProduction(), c.shareOfStroke * S, 1e-9) << c.atmosphere << " psia";
        EXPECT_NEAR(s.GetProduction(), 0.1166 * 2.0 * 2.0 * c.shareOfStroke * S * s.GetSpm(), 1e-9);
    }
}
