/*
 * Checks the rod catalogue, which maps a grade name to its strength, modulus, density, weight and
 * stress method, and the rod string, which holds ten tapers and looks their grades up in that
 * catalogue. Taper length, diameter and grade feed the calculations of area, spring constant,
 * deviation load and stress loading; an unknown grade or missing input generally comes out as
 * kMissingValue. The string counts tapers from the top and stops at the first invalid one, which
 * decides what the totals and loads cover. The archive tests build each stored version by hand and
 * also require a failed load to leave the string unchanged.
 */
#include "model/well/CDeviatedWellbore.h"
#include "model/well/CRodDataBase.h"
#include "model/well/CRodString.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <functional>
#include <vector>

using Builder = testsupport::HandBytes;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr double M = kMissingValue;
constexpr uint64_t kMissing = testsupport::kMissingBits;
constexpr double kPi = std::numbers::pi;

double SteelWeight(double d) { return 2.9336 * d * d - 0.0588 * d + 0.0174; }

class RodStringTest : public ::testing::Test {
protected:
    // Declared before rods because rods keeps a pointer to it: members are built in this order and
    // destroyed in reverse. Each test gets a fresh pair.
    CRodDataBase db;
    CRodString rods{&db};
};

// The grade array of the stored string: ten texts, "D" and "s" then empty ones.
Builder& Grades(Builder& b)
{
    b.U16(10).Str("D").Str("s");
    for (int i = 0; i < 8; ++i)
        b.Str("");
    return b;
}

Builder& Lengths(Builder& b) { return b.Ds({0x408F400000000000, 0x4097700000000000}).Repeat(kMissing, 8); }  // 1000, 1500
Builder& Diameters(Builder& b) { return b.Ds({0x3FF0000000000000, 0x3FE8000000000000}).Repeat(kMissing, 8); }  // 1, 0.75

void ExpectLoaded(const CRodString& r)
{
    // Ten slots are stored but only the first two have a length and a diameter, so the count is 2.
    EXPECT_EQ(r.GetTaperCount(), 2);
    EXPECT_EQ(r.GetTaperGrade(0), "D");
    EXPECT_EQ(r.GetTaperGrade(1), "D");  // "s" is the old name of D
    EXPECT_EQ(r.GetTaperLength(0), 1000);
    EXPECT_EQ(r.GetTaperLength(1), 1500);
    EXPECT_EQ(r.GetTaperNominalDiameter(0), 1.0);
    EXPECT_EQ(r.GetTaperNominalDiameter(1), 0.75);
    EXPECT_EQ(r.GetTaperLength(2), M);
    EXPECT_EQ(r.GetDampUp(), 0.1);
    EXPECT_EQ(r.GetDampDown(), 0.2);
}

void Load(CRodString& r, const Bytes& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    r.Serialize(ar);
    // A load that gives the right values but leaves bytes behind would put whatever follows in a
    // real file out of step.
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

}  // namespace

TEST(RodDataBase, HoldsTheSeventeenGradesInOrder)
{
    CRodDataBase db;
    CStringArray names;
    // The entry already present shows that GetRodNames appends and does not clear the list.
    names.Add("first");
    db.GetRodNames(names);
    const std::vector<std::string> expected = {"first", "C", "D", "KD", "K", "N97", "H", "EL", "FG", "SB", "Corod D",
                                               "Corod SE", "S-60", "S-59", "S-67", "S-87", "S-88", "Fiberod"};
    EXPECT_EQ(names.Items(), expected);
    EXPECT_EQ(db.GetEntry(16)->GetMaterial(), "FIBEROD");
    // Valid indexes run from 0 to 16; one outside gives null instead of failing.
    EXPECT_EQ(db.GetEntry(17), nullptr);
    EXPECT_EQ(db.GetEntry(-1), nullptr);
    EXPECT_EQ(db.FindEntry("S-88")->GetStressMethod(), "RL_S-88");
    EXPECT_EQ(db.FindEntry("d"), nullptr);  // names match exactly
    EXPECT_EQ(db.GetStrength("EL"), 55000);
    EXPECT_EQ(db.GetModulus("FG"), 7200000);
    EXPECT_EQ(db.GetDensity("Fiberod"), 153);
    EXPECT_EQ(db.GetDensity("X"), M);
    EXPECT_EQ(db.FindEntry("C")->GetDescription(), "");
    db.RemoveAll();
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_EQ(db.GetStrength("C"), M);
}

TEST(RodDataBase, FiberglassMaterials)
{
    CRodDataBase db;
    EXPECT_TRUE(db.IsFiberglass("FG"));
    EXPECT_TRUE(db.IsFiberglass("Fiberod"));
    EXPECT_FALSE(db.IsFiberglass("Corod D"));
    EXPECT_FALSE(db.IsFiberglass("D"));
    EXPECT_FALSE(db.IsFiberglass("nothing"));
}

TEST(RodDataBase, WeightsPerFootAndEffectiveDiameters)
{
    struct Case {
        const char* grade;
        double d;
        double weight;
        double effective;
    };
    const double area = [](double d) { return kPi * d * d / 4; }(1.125);
    // Steel uses the polynomial and keeps its nominal diameter. Corod, and sizes without a table
    // row, use area * 12 * density, the 12 being the inches in a foot: FG at 2.0 gives pi * 12 *
    // 0.085, about 3.204. Sizes within an FG row take the row's weight and diameter, so 1.6 counts
    // as 1.5 with 1.71. Fiberod has its own effective diameters, such as 0.98 for 1.0. An unknown
    // grade has no weight but keeps the diameter given.
    const std::vector<Case> cases = {
        {"D", 0.75, 2.9336 * 0.5625 - 0.0588 * 0.75 + 0.0174, 0.75},
        {"SB", 1.5, SteelWeight(1.5), 1.5},
        {"Corod D", 1.0, kPi / 4 * 12 * 0.29, 1.0},
        {"FG", 0.75, 0.47, 0.75},
        {"FG", 0.8125, 0.64, 0.875},  // the lower bound belongs to the row
        {"FG", 1.6, 1.71, 1.5},
        {"FG", 2.0, kPi * 4 / 4 * 12 * 0.085, 2.0},
        {"FG", 0.6875, kPi * 0.6875 * 0.6875 / 4 * 12 * 0.085, 0.6875},
        {"Fiberod", 1.0, 0.819, 0.98},
        {"Fiberod", 1.25, 1.29, 1.29},
        {"Fiberod", 1.125, area * 12 * 0.090483, 1.125},  // no row for this size
        {"unknown", 1.0, M, 1.0},
    };
    CRodDataBase db;
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(db.GetWeightPerFoot(c.grade, c.d), c.weight) << c.grade << " " << c.d;
        EXPECT_DOUBLE_EQ(db.GetEffectiveDiameter(c.grade, c.d), c.effective) << c.grade << " " << c.d;
    }
    EXPECT_EQ(db.GetWeightPerFoot("D", M), M);
    // A missing diameter gives area 0 and not a missing value, unlike the weight above.
    EXPECT_EQ(CRodDataBase::GetRodArea(M), 0);
    EXPECT_DOUBLE_EQ(CRodDataBase::GetRodArea(1.0), 0.7853981633974483);
}

TEST(RodDataBase, OneProgramCatalogue)
{
    // Holds only while no catalogue exists in the process, which is why the test deletes its own
    // at the end; otherwise a repeated run would fail here.
    EXPECT_EQ(CRodDataBase::GetRodDataBase(), nullptr);
    CRodDataBase* db = CRodDataBase::CreateRodDataBase();
    EXPECT_EQ(CRodDataBase::CreateRodDataBase(), db);
    EXPECT_EQ(CRodDataBase::GetRodDataBase(), db);
    // A string made without a catalogue argument takes the program's one.
    CRodString r;
    EXPECT_EQ(r.GetCatalogue(), db);
    CRodDataBase::DeleteRodDataBase();
    EXPECT_EQ(CRodDataBase::GetRodDataBase(), nullptr);
}

TEST(RodDataBase, StoresOnlyAVersion)
{
    CRodDataBase db;
    Bytes out;
    CArchive ar(out);
    db.Serialize(ar);
    ar.Close();
    // The grades themselves are not stored, so the whole record is the four bytes of the version.
    EXPECT_EQ(out, Builder().U32(1).Bytes());
}

TEST_F(RodStringTest, ResetDefaults)
{
    EXPECT_EQ(rods.GetGrades().GetSize(), 10);
    EXPECT_EQ(rods.GetTaperCount(), 0);
    EXPECT_EQ(rods.GetDampUp(), 0.05);
    EXPECT_EQ(rods.GetTaperLength(9), M);
    EXPECT_EQ(rods.GetTaperDeviationLoad(0), 0);
    EXPECT_EQ(rods.GetTaperDeviationLoad(10), M);
    // A missing damping value leaves the current one alone, so each direction can be set by
    // itself.
    rods.SetDamping(M, 0.3);
    EXPECT_EQ(rods.GetDampUp(), 0.05);
    EXPECT_EQ(rods.GetDampDown(), 0.3);
}

TEST_F(RodStringTest, TaperValidityAndCompleteness)
{
    std::string msg;
    // Taper 1 is complete, yet the count stays 0 because counting begins at taper 0 and does not
    // skip a gap.
    rods.SetTaper(1, 1000, 0.75, "D");  // taper 0 has no grade
    EXPECT_EQ(rods.GetTaperCount(), 0);
    EXPECT_EQ(rods.CheckComplete(msg), 0);
    EXPECT_EQ(msg, "Rod String information not entered.\r\n");

    rods.SetTaper(0, 1000, 0.875, "  D ");
    EXPECT_EQ(rods.GetTaperGrade(0), "D");
    // A grade with no length and a diameter of 0.0005, which is too small to count as entered,
    // makes taper 2 incomplete but not empty. It therefore ends the count at 2 even though taper 3
    // is valid.
    rods.SetTaper(2, M, 0.0005, "K");
    rods.SetTaper(3, 500, 0.75, "K");
    rods.SetTaper(10, 500, 0.75, "K");  // ignored
    EXPECT_TRUE(rods.IsTaperValid(1));
    EXPECT_FALSE(rods.IsTaperValid(2));
    EXPECT_EQ(rods.GetTaperCount(), 2);
    msg = "before\r\n";
    EXPECT_EQ(rods.CheckComplete(msg), 1);
    // Lines are added after the text already in msg, and tapers are numbered from 1 for the
    // reader, so index 2 is reported as Taper 3.
    EXPECT_EQ(msg, "before\r\nMissing: Length For Taper 3\r\nMissing: Diameter For Taper 3\r\n");

    double length = 0, diameter = 0;
    std::string grade;
    rods.GetTaper(1, length, diameter, grade);
    EXPECT_EQ(length, 1000);
    EXPECT_EQ(diameter, 0.75);
    EXPECT_EQ(grade, "D");
}

TEST_F(RodStringTest, PerTaperCatalogueValues)
{
    rods.SetTaper(0, 2000, 1.0, "Fiberod");
    rods.SetTaper(1, 1000, 0.875, "D");
    rods.SetTaper(2, 500, 1.0, "nothing");
    EXPECT_EQ(rods.GetTaperDiameter(0), 0.98);
    // The area comes from the effective diameter 0.98, not from the nominal 1.0.
    EXPECT_DOUBLE_EQ(rods.GetTaperArea(0), kPi * 0.98 * 0.98 / 4);
    EXPECT_EQ(rods.GetTaperWeightPerFoot(0), 0.819);
    EXPECT_EQ(rods.GetTaperModulus(0), 7100000);
    EXPECT_FALSE(rods.IsTaperSteel(0));
    EXPECT_TRUE(rods.IsTaperSteel(1));
    EXPECT_TRUE(rods.HasFiberglass());
    EXPECT_EQ(rods.GetTaperStrength(1), 115000);
    EXPECT_EQ(rods.GetTaperDensity(1), 490);
    // Unknown grade: no catalogue values, nominal diameter, steel.
    EXPECT_EQ(rods.GetTaperWeightPerFoot(2), M);
    EXPECT_EQ(rods.GetTaperModulus(2), M);
    EXPECT_EQ(rods.GetTaperDiameter(2), 1.0);
    EXPECT_TRUE(rods.IsTaperSteel(2));
    EXPECT_EQ(rods.GetTaperSpringConstant(2), M);
    // Invalid taper.
    EXPECT_EQ(rods.GetTaperArea(3), 0);
    EXPECT_EQ(rods.GetTaperDiameter(3), M);
    EXPECT_TRUE(rods.IsTaperSteel(3));
}

TEST_F(RodStringTest, OldGradeLettersKeepTheirTextAndReadAsTheirCatalogueGrade)
{
    // A string filled without loading a file (a DOS well file, an edit) may hold the old
    // letters; each reads as the grade it was renamed to, in either case.
    const struct {
        const char* letter;
        const char* grade;
        double modulus, density, weight, diameter;
        bool steel;
    } cases[] = {
        {"f", "FG", 7200000, 153, 0.8, 1.0, false},
        {"F", "FG", 7200000, 153, 0.8, 1.0, false},
        {"s", "D", 30500000, 490, SteelWeight(0.95), 0.95, true},
        {"E", "EL", 30500000, 490, SteelWeight(0.95), 0.95, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        // At 0.95 the FG letters fall into the 1.0 row, weight 0.8, while the steel ones keep
        // 0.95. That makes a wrong mapping visible in the weight and diameter as well as in the
        // modulus.
        rods.SetTaper(0, 1000, 0.95, c.letter);
        // The translation happens at lookup; the text entered is not rewritten. Loading from an
        // archive, by contrast, does replace the old letters.
        EXPECT_EQ(rods.GetTaperGrade(0), c.letter);
        EXPECT_EQ(rods.GetTaperModulus(0), c.modulus);
        EXPECT_EQ(rods.GetTaperDensity(0), c.density);
        EXPECT_DOUBLE_EQ(rods.GetTaperWeightPerFoot(0), c.weight);
        EXPECT_EQ(rods.GetTaperDiameter(0), c.diameter);
        EXPECT_EQ(rods.GetTaperStrength(0), db.GetStrength(c.grade));
        EXPECT_EQ(rods.IsTaperSteel(0), c.steel);
        EXPECT_NE(rods.GetSpringConstant(), M);
        // CalcStressLoading takes the grade as an argument and not from a taper, so it has to
        // translate old letters itself.
        EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, 1.0, c.letter), rods.CalcStressLoading(5, 20, 0.9, 1.0, c.grade));
    }
    rods.SetTaper(0, 1000, 0.95, "FF");
    EXPECT_EQ(rods.GetTaperModulus(0), M) << "only the single letters are old names";
}

TEST_F(RodStringTest, SpringConstants)
{
    EXPECT_EQ(rods.GetSpringConstant(), M);
    rods.SetTaper(0, 1000, 1.0, "D");
    // Stiffness is area * modulus / length, with 12 turning feet into inches: 23954644 / 12000 is
    // about 1996.
    const double k0 = 1 / (12 * 1000 / (0.7853981633974483 * 30500000));
    EXPECT_DOUBLE_EQ(rods.GetSpringConstant(), k0);
    EXPECT_DOUBLE_EQ(rods.GetTaperSpringConstant(0), k0);
    rods.SetTaper(1, 1500, 0.75, "D");
    const double a1 = kPi * 0.75 * 0.75 / 4;
    // Tapers act as springs in series, so their stretches add and the result is softer than either
    // one: about 544 for the two together.
    const double series = 1 / (12 * (1000 / (0.7853981633974483 * 30500000) + 1500 / (a1 * 30500000)));
    EXPECT_DOUBLE_EQ(rods.GetSpringConstant(), series);
    rods.SetTaper(1, 1500, 0.75, "nothing");
    // One taper without a modulus makes the whole string's constant missing; it is not left out of
    // the sum.
    EXPECT_EQ(rods.GetSpringConstant(), M);
}

TEST_F(RodStringTest, DeviationLoads)
{
    rods.SetTaper(0, 1500, 0.75, "D");
    rods.SetTaper(1, 1000, 0.75, "D");
    rods.SetTaper(3, 800, 0.75, "D");  // after the invalid taper 2
    const double w = SteelWeight(0.75);

    // A vertical well: weight times length.
    CDeviatedWellbore vertical;
    // The list type is spelled out because a pointer and nullptr have no common type to deduce. No
    // survey at all is treated like an empty one.
    for (const CDeviatedWellbore* survey : std::initializer_list<const CDeviatedWellbore*>{&vertical, nullptr}) {
        rods.CalcDeviationLoads(survey);
        EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(0), w * 1500);
        EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(1), w * 1000);
        EXPECT_EQ(rods.GetTaperDeviationLoad(2), 0);
        // The empty slot at taper 2 ends the string, so the 800 ft below it carry no load.
        EXPECT_EQ(rods.GetTaperDeviationLoad(3), 0);
    }

    // Vertical to 1000 ft, then 0.8 ft down per foot along the hole: taper 0 spans TVD 0 to
    // 1400, taper 1 from 1400 to 2200 (past the last point the last slope goes on).
    CDeviatedWellbore survey;
    survey.SetPoint(0, 1000, 1000);
    survey.SetPoint(1, 2000, 1800);
    rods.CalcDeviationLoads(&survey);
    // Load is weight per foot times the vertical depth a taper covers. Taper 0 ends at 1500 ft
    // along the hole, which is 1000 + 500 * 0.8 = 1400 ft down. Taper 1 ends at 2500 ft, 1800 +
    // 500 * 0.8 = 2200 ft down, leaving 800. The new loads replace those of the earlier calls.
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(0), w * 1400);
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(1), w * 800);

    // A repeated station gives no zero-length segment.
    CDeviatedWellbore repeated;
    repeated.SetPoint(0, 1000, 1000);
    repeated.SetPoint(1, 1000, 1000);
    repeated.SetPoint(2, 2000, 1800);
    // The slope between the two equal stations would be 0 / 0 if that segment were used.
    rods.CalcDeviationLoads(&repeated);
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(0), w * 1400);
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(1), w * 800);

    // Both tapers below the last point.
    CDeviatedWellbore shallow;
    shallow.SetPoint(0, 500, 400);
    rods.CalcDeviationLoads(&shallow);
    // With a single point the slope is taken from the surface: 400 / 500 = 0.8. Taper 0 reaches
    // 1000 ft past the point, taper 1 lies wholly beyond it.
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(0), w * (400 + 1000 * 0.8));
    EXPECT_DOUBLE_EQ(rods.GetTaperDeviationLoad(1), w * 800);
}

TEST_F(RodStringTest, StressLoadingRules)
{
    // Loads of 5 and 20 thousand pounds on a 1 in rod, service factor 0.9.
    struct Case {
        const char* grade;
        double minLoad, maxLoad;
        double percent;
    };
    // Dividing by the 1 in area of 0.7854 gives the stresses: 5 and 20 thousand pounds are about
    // 6366 and 25465 psi. For fiberglass the minimum stress picks the rule, so the loads are
    // chosen to hit each band: 3 thousand gives about 3820, 6 thousand about 7639.
    const std::vector<Case> cases = {
        {"D", 5, 20, 81.72860365212267},         // RL_NORMAL
        {"H", 5, 20, 56.58842421045167},         // RL_HISTRENGTH
        {"EL", 5, 20, 42.44294928408926},        // RL_EL
        {"S-88", 5, 20, 46.110690303423446},     // RL_S-88
        {"FG", 3, 10, 48.11252916812999},        // RL_FIBERGLASS, Smin below 5000
        {"FG", 6, 12, 37.787898510044094},       // between 5000 and 10000
        {"Fiberod", 10, 20, 75.23553718946172},  // above 10000
        {"FG", 0, 5, 100},                       // no minimum stress
        {"FG", 30, 40, 100},                     // allowable at its ceiling
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rods.CalcStressLoading(c.minLoad, c.maxLoad, 0.9, 1.0, c.grade), c.percent, 1e-9) << c.grade;
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, 0.001, "FG"), 0);  // no area to load
}

TEST_F(RodStringTest, StressLoadingThatCannotBeWorkedOutIsMissing)
{
    // Zero strength makes the allowable stress collapse, which an ordinary catalogue grade cannot
    // do. One entry is needed for each stress method, as each has its own division to guard.
    db.AddEntry(new CRodEntry("ZERO", "", 0, 30500000, 490, "STEEL", "RL_NORMAL"));
    db.AddEntry(new CRodEntry("ZH", "", 0, 30500000, 490, "STEEL", "RL_HISTRENGTH"));
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, 1.0, "nothing"), M);
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, 0.0, "D"), M);
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, M, "D"), M);
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.0, 1.0, "D"), M);
    // The minimum load must be 0 here: with a strength of 0 both the allowable and the minimum
    // stress are then 0, and the range between them would be a zero divisor.
    EXPECT_EQ(rods.CalcStressLoading(0, 20, 0.9, 1.0, "ZERO"), M);  // allowable equals the minimum
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.9, 1.0, "ZH"), M);
    EXPECT_EQ(rods.CalcStressLoading(5, 20, 0.0, 1.0, "H"), M);
}

// Every stored version reads back the same string: version 3 as written today, version 2 with
// one more count after the damping, version 1 besides with its unused arrays between.
TEST_F(RodStringTest, LoadsEveryVersion)
{
    // This is 10.0, which matches none of the expected lengths, diameters or damping values, so
    // reading an unused array as a real one shows up at once.
    const uint64_t junk = 0x4024000000000000;
    struct Version {
        uint32_t number;
        std::function<void(Builder&)> rest;  // what follows the damping
    };
    // The calls nest from the inside out, so lengths are written before diameters in versions 3
    // and 2. Version 1 has them the other way round, with unused arrays before, between and after
    // them. The count 77 and the trailing -5 values must be read past without having any effect.
    const Version versions[] = {
        {3, [](Builder& b) { Diameters(Lengths(b.I32(10))); }},
        {2, [](Builder& b) { Diameters(Lengths(b.I32(10).I32(77))); }},
        {1,
         [junk](Builder& b) {
             b.I32(10).I32(77);
             b.Repeat(junk, 10);
             Diameters(b);
             b.Repeat(junk, 20);
             Lengths(b);
             b.Repeat(junk, 10);
             for (int i = 0; i < 20; ++i)
                 b.I32(-5);
         }},
    };
    for (const Version& v : versions) {
        SCOPED_TRACE(v.number);
        Builder b;
        // The grade array comes before the version number, so a reader has to take the grades
        // before it can know which layout follows.
        Grades(b).U32(v.number).Ds({0x3FB999999999999A, 0x3FC999999999999A});  // damping 0.1, 0.2
        v.rest(b);
        CRodString loaded{&db};
        Load(loaded, b.Bytes());
        ExpectLoaded(loaded);
    }
}

TEST_F(RodStringTest, StoresVersion3)
{
    rods.SetTaper(0, 1000, 1.0, "D");
    // The old letter goes out as it was entered and becomes D only when the record is loaded.
    rods.SetTaper(1, 1500, 0.75, "s");
    rods.SetDamping(0.1, 0.2);
    Bytes out;
    {
        CArchive ar(out);
        rods.Serialize(ar);
        ar.Close();
    }
    Builder b;
    // The stored count is the ten slots, not the two tapers in use; the unused ones are written as
    // missing.
    Grades(b).U32(3).Ds({0x3FB999999999999A, 0x3FC999999999999A}).I32(10);
    Diameters(Lengths(b));
    EXPECT_EQ(out, b.Bytes());
}

TEST_F(RodStringTest, FewerStoredTapersAndAShortGradeArray)
{
    Builder b;
    // Both lists are shorter than ten: three grades, but only one length and one diameter. The
    // load has to fill the rest up so that every slot can still be indexed.
    b.U16(3).Str("f").Str("e").Str("FG");
    b.U32(3).Ds({0x3FB999999999999A, 0x3FC999999999999A}).I32(1);
    b.D(0x408F400000000000).D(0x3FF0000000000000);
    Load(rods, b.Bytes());
    EXPECT_EQ(rods.GetGrades().GetSize(), 10);
    EXPECT_EQ(rods.GetTaperGrade(0), "FG");
    EXPECT_EQ(rods.GetTaperGrade(1), "EL");
    EXPECT_EQ(rods.GetTaperGrade(2), "FG");
    EXPECT_EQ(rods.GetTaperLength(0), 1000);
    EXPECT_EQ(rods.GetTaperLength(1), M);
    // Tapers 1 and 2 have a grade but no length or diameter, so they do not count.
    EXPECT_EQ(rods.GetTaperCount(), 1);
    rods.Reset();
    EXPECT_EQ(rods.GetTaperGrade(2), "");
}

TEST_F(RodStringTest, BadTaperCountRaisesAndKeepsTheString)
{
    rods.SetTaper(0, 700, 0.875, "K");
    // Builds a record with a chosen version and count whose body is always ten lengths and ten
    // diameters; drop cuts bytes off the end.
    const auto stream = [](uint32_t version, int32_t count, size_t drop) {
        Builder b;
        Grades(b).U32(version).Ds({0x3FB999999999999A, 0x3FC999999999999A}).I32(count);
        if (version < 3)
            b.I32(0);
        Diameters(Lengths(b));
        return b.Truncated(drop);
    };
    // The first three counts lie outside 0 to 10. The others have a valid count but too few bytes:
    // one byte short, a version 1 record without its unused arrays, and a version 2 record lacking
    // its last double.
    const std::vector<Bytes> bad = {stream(3, 11, 0), stream(3, -1, 0), stream(3, INT32_MAX, 0),
                                    stream(3, 10, 1), stream(1, 10, 0), stream(2, 10, 8)};
    for (size_t i = 0; i < bad.size(); ++i) {
        CArchive ar(bad[i].data(), bad[i].size());
        EXPECT_THROW(rods.Serialize(ar), CArchiveException) << i;
        // The stream's grades and damping are readable before the error occurs, so keeping K and
        // 0.05 requires the load to take nothing over until the whole record has been read. The
        // same string goes through all six failures.
        EXPECT_EQ(rods.GetTaperGrade(0), "K") << i;
        EXPECT_EQ(rods.GetTaperLength(0), 700) << i;
        EXPECT_EQ(rods.GetDampUp(), 0.05) << i;
    }
}
