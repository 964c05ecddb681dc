/*
 * Checks a pumping unit's record as a stored stream, as the source of computed motion tables, and
 * in exchange with library units and a one-line text form. Streams are built field by field,
 * loaded, and compared with what the unit stores again. For the motion tables a complete unit is
 * assembled first, CalcKinematics fills them, and GetKinematics then copies them out for
 * comparison with independently computed slopes. Much of the rest turns on the crank hole, which
 * the unit chooses from the measured stroke and the hole radii, so the stroke has to be in place
 * when that choice is made.
 */
#include "model/well/CBeamPump.h"

#include "framework/datainfo/CDataInfo.h"
#include "library/CUnit.h"
#include "platform/core/archive/CArchive.h"

#include "support/HandBytes.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using testsupport::HandBytes;

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

std::vector<uint8_t> Store(CBeamPump& pump) { return testsupport::StoreBody(pump); }

void Load(CBeamPump& pump, const std::vector<uint8_t>& bytes) { EXPECT_EQ(testsupport::LoadBody(pump, bytes), 0u); }

// Field values of one pumping-unit stream.
struct Fields {
    // These values differ from what a unit holds when the stream lacks the field, for instance
    // 1500 against a default of 5000 and 6.5 against 5.9. A field read in the wrong version, or
    // skipped, therefore shows.
    double counterweight = 1500;
    double reserved4 = 6.5;
    double cbm = 800000;
    int32_t torqueOption = 1;
    // No such hole exists in a stream with two holes, so a loader that trusted the stored index
    // would be noticed.
    int32_t selected = 7;
    int32_t holeCount = 2;
};

// A pumping-unit stream of the given version, written field by field from its layout.
std::vector<uint8_t> StreamBytes(uint32_t version, const Fields& f)
{
    HandBytes b;
    b.U32(version).Str("MAKER").Str("M-912D-365-168");
    // Versions 1 and 2 carry one more string here. It has to be read past, or each later field
    // would be taken from the wrong place.
    if (version < 3)
        b.Str("dropped");
    b.Str("note").I32(2).I32(2);                      // comment, rotation, kind Mark II
    b.F64(100).F64(80).F64(78.5);                     // maximum, measured, analysis stroke
    b.F64(210).F64(120).F64(160).F64(110).F64(170);   // A C P I K
    b.F64(3.5);                                       // crank offset
    b.F64(40).F64(30);
    // Ten hole slots are written whatever the hole count says, the unused ones as missing. A wrong
    // count thus leaves the rest of the layout unchanged.
    for (int i = 2; i < 10; ++i)
        b.F64(kMissing);
    b.I32(f.holeCount).I32(f.selected);
    b.F64(450).F64(228000).F64(17300).F64(0.95);      // SU, gearbox, structure, efficiency
    b.F64(1).F64(2).F64(12.5).F64(3).I32(2).F64(40);  // reserved 1 2, CBE, reserved 3, method, half
    // From here on each version only appends: the counterweight comes with version 2, the next
    // value with version 4, and the last two with version 5.
    if (version > 1)
        b.F64(f.counterweight);
    if (version > 3)
        b.F64(f.reserved4);
    if (version > 4)
        b.F64(f.cbm).I32(f.torqueOption);
    return b.Bytes();
}

TEST(BeamPumpStream, VersionsOneToFiveLoadFromHandWrittenBytes)
{
    for (uint32_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        CBeamPump pump;
        Load(pump, StreamBytes(version, Fields{}));

        EXPECT_EQ(pump.GetManufacturer(), "MAKER");
        EXPECT_EQ(pump.GetApiDesignation(), "M-912D-365-168");
        EXPECT_EQ(pump.GetComment(), "note");
        EXPECT_EQ(pump.GetClassName(), "Mark II");
        EXPECT_EQ(pump.GetSelectedHole(), 1);  // chosen again, not taken from the file
        EXPECT_EQ(pump.GetGearboxRating(), 228000.0);

        // Fields the version lacks keep their reset values; a missing counterweight weight
        // becomes the default of the gearbox rating.
        Fields expected;
        // The stream has a stroke of 80 with a maximum of 100 on the first hole, and radii 40 and
        // 30. The second hole's stroke is 30 / 40 * 100 = 75; 80 lies below the midpoint 87.5, so
        // index 1 is chosen.
        expected.selected = 1;
        // The stream's gearbox rating of 228000 falls in the range whose default weight is 5000.
        if (version < 2)
            expected.counterweight = 5000;
        if (version < 4)
            expected.reserved4 = 5.9;
        if (version < 5) {
            expected.cbm = kMissing;
            expected.torqueOption = 0;
        }
        // Storing writes version 5 whatever was loaded, so one comparison covers the kept fields,
        // the filled-in ones and the loss of the extra string.
        EXPECT_EQ(Store(pump), StreamBytes(5, expected));

        CBeamPump again;
        // The defaults filled in by the first load are now part of the record, so a second load
        // and save must change nothing.
        Load(again, Store(pump));
        EXPECT_EQ(Store(again), Store(pump));
    }
}

TEST(BeamPumpStream, FreshUnitRoundTrips)
{
    CBeamPump pump;
    const std::vector<uint8_t> bytes = Store(pump);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 5);
    CBeamPump loaded;
    Load(loaded, bytes);
    // Loading fills the default counterweight weight (no rating: 2000).
    EXPECT_EQ(loaded.GetCounterweightWeight(), 2000.0);
    // The missing marker is accepted as a hole count and kept, unlike the out-of-range counts in
    // the next test.
    EXPECT_EQ(loaded.GetCrankHoleCount(), kMissingInt);
}

TEST(BeamPumpStream, DamagedStreamsRaiseArchiveErrors)
{
    // The stream has ten hole slots, so 11 is the first count too many. All other fields are
    // intact, which leaves the count as the only reason to throw.
    for (int32_t count : {11, -1, 1000000}) {
        Fields f;
        f.holeCount = count;
        const std::vector<uint8_t> bytes = StreamBytes(5, f);
        CBeamPump pump;
        CArchive ar(bytes.data(), bytes.size());
        EXPECT_THROW(pump.Serialize(ar), CArchiveException) << count;
    }
    std::vector<uint8_t> cut = StreamBytes(5, Fields{});
    // The last field is the four-byte torque option. Removing two bytes cuts into it, so
    // everything before it still reads normally.
    cut.resize(cut.size() - 2);
    CBeamPump pump;
    CArchive ar(cut.data(), cut.size());
    EXPECT_THROW(pump.Serialize(ar), CArchiveException);
}

TEST(BeamPump, ResetValuesAndKindNames)
{
    CBeamPump pump;
    EXPECT_EQ(pump.GetUnitKind(), 1);
    EXPECT_EQ(pump.GetClassName(), "Conventional");
    EXPECT_TRUE(pump.IsClockwise());
    EXPECT_EQ(pump.GetStrokeLength(), kMissing);
    EXPECT_EQ(pump.GetEfficiency(), 1.0);
    EXPECT_EQ(pump.GetCBEMethod(), 1);
    EXPECT_EQ(pump.GetHalfStroke(), kMissing);
    EXPECT_EQ(pump.GetKinematicsCount(), 0);

    const char* names[] = {"Unknown", "Conventional", "Mark II", "Reverse Mark", "RotaFlex",
                           "Beam Balance", "Air Balance", "Low Profile", "Unknown"};
    // Kinds 0 and 8 lie just outside the named range. Both give "Unknown", and that name, like any
    // the table lacks, turns back into kind 1.
    for (int kind = 0; kind <= 8; ++kind) {
        EXPECT_EQ(CBeamPump::GetGeometryName(kind), names[kind]);
        EXPECT_EQ(CBeamPump::GeometryKindFromName(names[kind]), kind >= 1 && kind <= 7 ? kind : 1);
    }
    EXPECT_EQ(CBeamPump::GeometryKindFromName("mark ii"), 1);  // exact match only
}

TEST(BeamPump, HoleSelection)
{
    CBeamPump pump;
    const double holes[] = {40, 30};
    pump.SetCrankHoles(holes, 2);
    // The maximum stroke belongs to the first hole, and the others scale with their radius: 30 /
    // 40 * 100 = 75. An index past the last hole gives 0, which also serves as the lower neighbour
    // when the last hole's midpoint is formed.
    pump.SetMaxStrokeLength(100);
    EXPECT_DOUBLE_EQ(pump.GetHoleStroke(1), 75.0);
    EXPECT_EQ(pump.GetHoleStroke(2), 0.0);
    EXPECT_EQ(pump.GetCrankHole(-1), 0.0);
    pump.SetStrokeLength(80);
    EXPECT_EQ(pump.GetSelectedHole(), 1);  // 87.5 is not below 80; (75 + 0) / 2 is
    EXPECT_EQ(pump.GetHalfStroke(), 40.0);
    // 90 is above the midpoint 87.5 between the strokes 100 and 75, so the first hole is taken.
    pump.SetStrokeLength(90);
    EXPECT_EQ(pump.GetSelectedHole(), 0);

    // The same stroke of 80 that led to the second hole above leaves a RotaFlex unit on the first.
    pump.SetGeometryKind(CBeamPump::kRotaFlex);
    pump.SetStrokeLength(80);
    EXPECT_EQ(pump.GetSelectedHole(), 0);
}

TEST(BeamPump, DefaultCounterweightByGearboxRating)
{
    // A limit belongs to the higher weight: 96999 still gives 2000, while 97000 gives 3000. A
    // missing rating is treated like a small one.
    const struct {
        double rating;
        double weight;
    } cases[] = {{kMissing, 2000}, {96999, 2000}, {97000, 3000}, {136999, 3000},
                 {137000, 4000},  {194000, 5000}, {912000, 5000}};
    for (const auto& c : cases) {
        CBeamPump pump;
        pump.SetGearboxRating(c.rating);
        EXPECT_EQ(pump.GetCounterweightFactor(), c.weight) << c.rating;
        EXPECT_EQ(pump.GetCounterweightWeight(), c.weight);  // stored into the record
    }
    CBeamPump pump;
    pump.SetGearboxRating(320000);
    pump.SetCounterweightWeight(0.005);  // below 0.01 counts as none
    EXPECT_EQ(pump.GetCounterweightFactor(), 5000.0);
    pump.SetCounterweightWeight(1234);
    EXPECT_EQ(pump.GetCounterweightFactor(), 1234.0);
}

TEST(BeamPump, AirBalancedUnitHasNoOffsetOrUnbalance)
{
    CBeamPump pump;
    pump.SetCrankOffsetDegrees(90);
    pump.SetStructuralUnbalance(300);
    EXPECT_DOUBLE_EQ(pump.GetCrankOffsetAngle(), std::numbers::pi / 2);
    EXPECT_EQ(pump.GetStructuralUnbalance(), 300.0);
    // The designation alone makes the unit air balanced here; its geometry kind is never set. From
    // then on both getters return 0 in spite of the 90 degrees and the 300 entered before.
    pump.SetApiDesignation("A-640D-305-144");
    EXPECT_TRUE(pump.IsAirBalanced());
    EXPECT_EQ(pump.GetCrankOffsetAngle(), 0.0);
    EXPECT_EQ(pump.GetStructuralUnbalance(), 0.0);
}

// ---- kinematics ------------------------------------------------------------------------

struct Geometry {
    const char* name;
    int32_t kind;
    // The first five go to SetGeometry; R becomes the radius of the only crank hole.
    double A, C, P, I, K, R;
};

// Builds a unit that passes CheckGeometry: maker, designation, dimensions, one hole and all
// ratings are set. Measured and maximum stroke are equal, so it stands on that hole. The stroke is
// set last because the hole is chosen from the radii and the maximum.
CBeamPump MakeUnit(const Geometry& g)
{
    CBeamPump pump;
    pump.SetManufacturer("MAKER");
    pump.SetApiDesignation(g.kind == CBeamPump::kMarkII ? "M-912D-365-168" : "C-228D-173-74");
    pump.SetGeometryKind(g.kind);
    pump.SetGeometry(g.A, g.C, g.P, g.I, g.K);
    const double holes[] = {g.R};
    pump.SetCrankHoles(holes, 1);
    pump.SetMaxStrokeLength(100);
    pump.SetStrokeLength(100);
    pump.SetGearboxRating(228000);
    pump.SetStructureRating(17300);
    pump.SetStructuralUnbalance(450);
    return pump;
}

class BeamPumpKinematics : public testing::TestWithParam<Geometry> {};

// The torque factor is the polished rod's travel per radian of crank: divided by the stroke
// it must equal the slope of the position table.
TEST_P(BeamPumpKinematics, TablesMatchTheSlopeOfThePosition)
{
    const Geometry& g = GetParam();
    CBeamPump pump = MakeUnit(g);
    EXPECT_EQ(pump.CalcKinematics(), 0);
    double angle[CBeamPump::kMaxKinematics], pos[CBeamPump::kMaxKinematics],
        tf[CBeamPump::kMaxKinematics];
    const int n = pump.GetKinematics(angle, pos, tf);
    ASSERT_EQ(n, 363);
    EXPECT_EQ(angle[n - 1], 2 * std::numbers::pi);

    // One row must hit the bottom and one the top exactly, not just within rounding. The rod
    // reverses there, so its travel per radian is zero. Other rows may stray outside 0 to 1 by
    // 1e-9.
    int bottoms = 0, tops = 0;
    for (int i = 0; i < n; ++i) {
        if (pos[i] == 0.0) {
            ++bottoms;
            EXPECT_EQ(tf[i], 0.0);
        }
        if (pos[i] == 1.0) {
            ++tops;
            EXPECT_EQ(tf[i], 0.0);
        }
        EXPECT_GE(pos[i], -1e-9);
        EXPECT_LE(pos[i], 1 + 1e-9);
    }
    EXPECT_EQ(bottoms, 1);
    EXPECT_EQ(tops, 1);

    // Stroke from the beam's swing between its extreme angles.
    const double R = g.R;
    // Law of cosines for the angle between sides C and K, when the third side is longest, P + R,
    // and shortest, P - R. For the conventional unit the angles are about 1.201 and 0.520 radians;
    // their difference times A = 111 gives a stroke of about 75.6. This is the stroke of the
    // geometry, not the 100 entered by MakeUnit.
    const double low = std::acos((g.C * g.C + g.K * g.K - (g.P + R) * (g.P + R)) / (2 * g.C * g.K));
    const double high = std::acos((g.C * g.C + g.K * g.K - (g.P - R) * (g.P - R)) / (2 * g.C * g.K));
    const double stroke = g.A * std::fabs(low - high);

    // Three-point differences on the uneven grid; the last point's angle is set to 2 pi
    // rather than computed, so it has no neighbour to difference against.
    double worst = 0;
    // The highest neighbour used is i + 1 = n - 2, which keeps the last row out of the
    // differences.
    for (int i = 1; i < n - 2; ++i) {
        const double h1 = angle[i] - angle[i - 1], h2 = angle[i + 1] - angle[i];
        // Angles must rise strictly, because both steps are divisors in the slope below. A
        // repeated angle stops the test here.
        ASSERT_GT(h1, 0) << i;
        ASSERT_GT(h2, 0) << i;
        // Derivative of the parabola through three neighbouring points. With equal steps h it
        // reduces to (pos[i + 1] - pos[i - 1]) / (2 * h).
        const double slope = -h2 / (h1 * (h1 + h2)) * pos[i - 1] + (h2 - h1) / (h1 * h2) * pos[i] +
                             h1 / (h2 * (h1 + h2)) * pos[i + 1];
        worst = std::max(worst, std::fabs(tf[i] / stroke - slope));
    }
    EXPECT_LT(worst, 1e-3);
}

// The names become part of the test names, where GoogleTest does not allow spaces, hence "MarkII".
INSTANTIATE_TEST_SUITE_P(Units, BeamPumpKinematics,
                         testing::Values(Geometry{"Conventional", CBeamPump::kConventional, 111, 96,
                                                  114, 96, 150, 32},
                                         Geometry{"MarkII", CBeamPump::kMarkII, 210, 120, 160, 110,
                                                  170, 42}),
                         [](const testing::TestParamInfo<Geometry>& p) { return p.param.name; });

TEST(BeamPumpKinematicsRefusal, IncompleteGeometryGivesNoTables)
{
    const Geometry g{"Conventional", CBeamPump::kConventional, 111, 96, 114, 96, 150, 32};
    // Zeroed so that the check on angle[0] below can tell whether a refused request wrote into the
    // caller's arrays.
    double angle[CBeamPump::kMaxKinematics] = {}, pos[CBeamPump::kMaxKinematics] = {},
           tf[CBeamPump::kMaxKinematics] = {};

    CBeamPump complete = MakeUnit(g);
    complete.CalcKinematics();
    ASSERT_EQ(complete.GetKinematicsCount(), 363);

    // Identified, but a dimension is missing: no table, even after a good one.
    CBeamPump noK = complete;
    // The copy brings the 363 finished rows along, so a refused calculation has to clear them
    // rather than leave the old tables in place.
    noK.SetGeometry(g.A, g.C, g.P, g.I, kMissing);
    noK.CalcKinematics();
    EXPECT_EQ(noK.GetKinematicsCount(), 0);
    EXPECT_EQ(noK.GetKinematics(angle, pos, tf), 0);
    EXPECT_EQ(angle[0], 0.0);

    // Identified, no hole.
    CBeamPump noHole = MakeUnit(g);
    noHole.SetCrankHoles(nullptr, 0);
    noHole.CalcKinematics();
    EXPECT_EQ(noHole.GetKinematicsCount(), 0);

    // Neither identified nor complete.
    CBeamPump anonymous;
    anonymous.CalcKinematics();
    EXPECT_EQ(anonymous.GetKinematicsCount(), 0);

    // Not identified, but the geometry passes the check.
    CBeamPump unnamed = MakeUnit(g);
    // Without a maker the unit no longer counts as identified, and the complete geometry has to
    // admit it instead. Either way is enough to start, but the dimensions and a hole are needed as
    // well, as the cases above show.
    unnamed.SetManufacturer("");
    EXPECT_TRUE(unnamed.CheckGeometry());
    unnamed.CalcKinematics();
    EXPECT_EQ(unnamed.GetKinematicsCount(), 363);
}

// A unit picked from the library stands on its first hole; the stroke then chosen among its
// holes' strokes is written straight into the record, as the well-data pages write it. The
// tables are those of the hole of that stroke, as if it had been set through the record.
TEST(BeamPumpKinematics, AStrokeWrittenIntoTheRecordIsStrokedOnItsOwnHole)
{
    const Geometry g{"Conventional", CBeamPump::kConventional, 111, 96, 114, 96, 150, 43};
    const double holes[] = {43, 37};  // 100 and 86 in
    CBeamPump picked = MakeUnit(g);
    picked.SetCrankHoles(holes, 2);
    // Set again because the holes have just been replaced: the choice now falls between strokes of
    // 100 and about 86, and 100 stays on the first.
    picked.SetStrokeLength(100);
    ASSERT_EQ(picked.GetSelectedHole(), 0);
    // Writing through this pointer bypasses SetStrokeLength, so no hole is chosen at that moment.
    // CalcKinematics has to choose again before it computes, or the tables would belong to the
    // radius 43 instead of 37.
    auto* stroke = static_cast<double*>(picked.GetCatalogueField("m_pdoMeasuredStrokeLength"));
    ASSERT_NE(stroke, nullptr);
    *stroke = 37.0 / 43.0 * 100.0;
    CBeamPump set = MakeUnit(g);
    set.SetCrankHoles(holes, 2);
    set.SetStrokeLength(37.0 / 43.0 * 100.0);
    ASSERT_EQ(set.GetSelectedHole(), 1);

    ASSERT_EQ(picked.CalcKinematics(), 0);
    ASSERT_EQ(set.CalcKinematics(), 0);
    EXPECT_EQ(picked.GetSelectedHole(), 1);
    double angle[2][CBeamPump::kMaxKinematics], pos[2][CBeamPump::kMaxKinematics], tf[2][CBeamPump::kMaxKinematics];
    const int n = picked.GetKinematics(angle[0], pos[0], tf[0]);
    ASSERT_EQ(set.GetKinematics(angle[1], pos[1], tf[1]), n);
    // Rules out a comparison of empty or nearly empty tables, which would pass without proving
    // anything. The values are then compared exactly, since both units should go through the same
    // arithmetic.
    ASSERT_GT(n, 300);
    EXPECT_TRUE(std::equal(angle[0], angle[0] + n, angle[1])) << "crank angles";
    EXPECT_TRUE(std::equal(pos[0], pos[0] + n, pos[1])) << "positions";
    EXPECT_TRUE(std::equal(tf[0], tf[0] + n, tf[1])) << "torque factors";
}

TEST(BeamPump, CheckGeometryNeedsEveryValueOfConventionalAndMarkII)
{
    const Geometry g{"Conventional", CBeamPump::kConventional, 111, 96, 114, 96, 150, 32};
    CBeamPump pump = MakeUnit(g);
    EXPECT_TRUE(pump.CheckGeometry());
    pump.SetStructureRating(kMissing);
    EXPECT_FALSE(pump.CheckGeometry());
    // The structure rating is still missing here; a Reverse Mark unit passes without it.
    pump.SetGeometryKind(CBeamPump::kReverseMark);
    EXPECT_TRUE(pump.CheckGeometry());
    pump = MakeUnit(g);
    // A rating this close to zero fails the check just as a missing one does.
    pump.SetGearboxRating(0.001);
    EXPECT_FALSE(pump.CheckGeometry());
}

// ---- library unit and unit line --------------------------------------------------------

CUnit LibraryUnit()
{
    CUnit unit;
    unit.m_strManufacturer = "MAKER";
    unit.m_strClass = "Mark II";
    unit.m_strAPI = "M-912D-365-168";
    unit.m_dGearboxRating = 912000;
    unit.m_dStructureRating = 36500;
    unit.m_dStrokeLength = 168;
    unit.m_dA = 210, unit.m_dC = 120, unit.m_dP = 160, unit.m_dI = 110, unit.m_dK = 170;
    // The three real radii come first, and the missing slots after them end the hole count at 3.
    unit.m_dR = {42, 37, 32, kMissing, kMissing, kMissing};
    unit.m_dTau = 24;
    unit.m_dSU = -1500;
    unit.m_strComment = "from the book";
    return unit;
}

TEST(BeamPumpLibrary, LoadStoreAndMatch)
{
    const CUnit unit = LibraryUnit();
    CBeamPump pump;
    // Set before loading, because LoadFromLibraryUnit chooses the hole from the stroke already in
    // the record. The midpoints between 168, 148 and 128 are 158 and 138, and 140 lies between
    // them, which gives index 1.
    pump.SetStrokeLength(140);
    pump.LoadFromLibraryUnit(unit);
    EXPECT_EQ(pump.GetUnitKind(), CBeamPump::kMarkII);
    EXPECT_EQ(pump.GetCrankHoleCount(), 3);
    EXPECT_EQ(pump.GetComment(), "from the book");
    EXPECT_EQ(pump.GetSelectedHole(), 1);  // strokes 168, 148, 128: 140 sits nearest hole 2
    EXPECT_TRUE(pump.MatchesLibraryUnit(unit));
    EXPECT_TRUE(pump.MatchesCounterweights(unit));

    pump.SetManufacturer(unit.m_strManufacturer);
    pump.SetApiDesignation(unit.m_strAPI);
    CUnit stored;
    pump.StoreToLibraryUnit(stored);
    EXPECT_EQ(stored.m_strClass, "Mark II");
    // Compares all six slots, so the unused ones must come back as missing, not as zero.
    EXPECT_EQ(stored.m_dR, unit.m_dR);
    EXPECT_EQ(stored.m_dK, 170.0);
    EXPECT_EQ(stored.m_strComment, unit.m_strComment);

    CUnit near = unit;
    near.m_dA += 0.74;
    near.m_dK += 100;  // K is not compared
    near.m_dSU += 49;
    EXPECT_TRUE(pump.MatchesLibraryUnit(near));
    // The earlier changes to this unit were accepted, so this one alone turns the result: a
    // dimension may differ by 0.74 but not by 0.75.
    near.m_dC -= 0.75;
    EXPECT_FALSE(pump.MatchesLibraryUnit(near));
    CUnit rated = unit;
    rated.m_dGearboxRating += 1;
    EXPECT_FALSE(pump.MatchesLibraryUnit(rated));

    CUnit holes = unit;
    holes.m_dR[2] += 0.99;
    holes.m_dTau -= 0.74;
    EXPECT_TRUE(pump.MatchesCounterweights(holes));
    // The radius is now off by 1.01. A difference of 0.99 was still accepted, together with 0.74
    // on m_dTau.
    holes.m_dR[2] += 0.02;
    EXPECT_FALSE(pump.MatchesCounterweights(holes));
}

TEST(BeamPumpUnitLine, FormatsAndParsesEveryKindTheLineCarries)
{
    const struct {
        int32_t kind;
        const char* ending;
        int32_t parsedKind;
    } cases[] = {
        {CBeamPump::kConventional, "|C||", CBeamPump::kConventional},
        {CBeamPump::kMarkII, "|M||", CBeamPump::kMarkII},
        {CBeamPump::kRotaFlex, "|R||", CBeamPump::kRotaFlex},
        {CBeamPump::kAirBalance, "|A||", CBeamPump::kAirBalance},
        // The line has no letter for these; they come back as conventional units.
        {CBeamPump::kReverseMark, "|||", CBeamPump::kConventional},
        {CBeamPump::kBeamBalance, "|||", CBeamPump::kConventional},
        {CBeamPump::kLowProfile, "|||", CBeamPump::kConventional},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CBeamPump pump;
        pump.LoadFromLibraryUnit(LibraryUnit());
        pump.SetManufacturer("MAKER");
        pump.SetApiDesignation("M-912D-365-168");
        pump.SetGeometryKind(c.kind);
        pump.SetStrokeLength(150);
        std::string line;
        ASSERT_EQ(pump.FormatUnitRecord(line), 1);
        EXPECT_EQ(line.substr(line.size() - std::string(c.ending).size()), c.ending);

        CBeamPump back;
        // The receiving unit gets the same stroke before parsing, so that both units choose their
        // hole from equal data.
        back.SetStrokeLength(150);
        ASSERT_EQ(back.ParseUnitRecord(line), 1);
        EXPECT_EQ(back.GetUnitKind(), c.parsedKind);
        back.SetManufacturer("MAKER");
        back.SetApiDesignation("M-912D-365-168");
        back.SetComment("from the book");
        // Kinds without a letter were parsed as conventional and would now end in "|C||". Putting
        // the original kind back lets the second line equal the first; maker and designation are
        // restored because formatting refuses a unit without them.
        back.SetGeometryKind(c.kind);
        std::string again;
        back.FormatUnitRecord(again);
        EXPECT_EQ(again, line);
        EXPECT_EQ(back.GetSelectedHole(), pump.GetSelectedHole());
        EXPECT_TRUE(back.MatchesLibraryUnit(LibraryUnit()));
        EXPECT_TRUE(back.MatchesCounterweights(LibraryUnit()));
    }
}

TEST(BeamPumpUnitLine, ExactTextWithMissingValuesWrittenAsZero)
{
    CBeamPump pump;
    // Starts with old text to show that a refused unit empties the caller's string instead of
    // leaving it.
    std::string line = "stale";
    EXPECT_EQ(pump.FormatUnitRecord(line), 0);
    EXPECT_EQ(line, "");
    pump.SetManufacturer("MAKER");
    pump.SetApiDesignation("C-228D-173-74");
    pump.SetGearboxRating(228000);
    EXPECT_EQ(pump.FormatUnitRecord(line), 0);  // no structure rating
    pump.SetStructureRating(17300);
    const double holes[] = {37, 32.25};
    pump.SetCrankHoles(holes, 2);
    ASSERT_EQ(pump.FormatUnitRecord(line), 1);
    // Two ratings with one decimal are followed by six values and six hole slots with three.
    // Unused holes become 0.000, which the parser does not count as holes.
    EXPECT_EQ(line, "228000.0|17300.0|0.000|0.000|0.000|0.000|0.000|0.000|37.000|32.250|0.000|0.000|"
                    "0.000|0.000|C||");
}

TEST(BeamPumpUnitLine, ParseLetterAndRejection)
{
    CBeamPump pump;
    pump.SetGearboxRating(1);
    // A line without any bar is refused before anything is changed, so the rating set above
    // survives.
    EXPECT_EQ(pump.ParseUnitRecord("no bars here"), 0);
    EXPECT_EQ(pump.GetGearboxRating(), 1.0);

    // The ninth number is the first hole, and the zeros after it are not counted. The kind letter
    // may be lower case; an unknown one, like the X below, gives a conventional unit.
    ASSERT_EQ(pump.ParseUnitRecord("1|2|3|4|5|6|7|8|9|0|0|0|0|0|a||"), 1);
    EXPECT_EQ(pump.GetUnitKind(), CBeamPump::kAirBalance);
    EXPECT_EQ(pump.GetCrankHoleCount(), 1);
    ASSERT_EQ(pump.ParseUnitRecord("1|2|3|4|5|6|7|8|9|8|0|0|0|0|X||"), 1);
    EXPECT_EQ(pump.GetUnitKind(), CBeamPump::kConventional);
    EXPECT_EQ(pump.GetCrankHoleCount(), 2);
    ASSERT_EQ(pump.ParseUnitRecord("228000|"), 1);  // a short line reads its missing fields as 0
    EXPECT_EQ(pump.GetGearboxRating(), 228000.0);
    EXPECT_EQ(pump.GetCrankHoleCount(), 0);
}

}  // namespace
