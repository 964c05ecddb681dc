/*
 * Checks a survey of measured depth (MD) and vertical depth (TVD) pairs: its slots, the depth
 * conversion, compaction and the archive format. Surveys are filled slot by slot through SetPoint,
 * then queried, or passed through Serialize against bytes built by hand, so loading and storing
 * are each checked without relying on the other. One missing value marks unset depths throughout,
 * in memory and in the stored record.
 */
#include "model/well/CDeviatedWellbore.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"

#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Builder = testsupport::HandBytes;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr double M = kMissingValue;

// Points fill slots from 0 in list order. SetPoint's result is ignored, so a list longer than the
// 15 default slots would lose its tail unnoticed.
CDeviatedWellbore Survey(std::initializer_list<std::pair<double, double>> points)
{
    CDeviatedWellbore s;
    int i = 0;
    for (const auto& [md, tvd] : points)
        s.SetPoint(i++, md, tvd);
    return s;
}

struct MdCase {
    const char* what;
    std::vector<std::pair<double, double>> points;
    double md;
    double tvd;
};

}  // namespace

TEST(DeviatedWellbore, StartsWithFifteenMissingSlots)
{
    CDeviatedWellbore s;
    EXPECT_EQ(s.GetSlotCount(), 15);
    EXPECT_EQ(s.GetPointCount(), 0);
    EXPECT_EQ(s.GetMD(14), M);
    // Slot 15 is one past the end: reading it yields the missing value, and writing it is refused.
    EXPECT_EQ(s.GetMD(15), M);
    EXPECT_FALSE(s.SetPoint(15, 1, 1));
    EXPECT_FALSE(s.IsDeviated());
}

TEST(DeviatedWellbore, MeasuredToVerticalDepth)
{
    // Past a lone point the slope is 1, so 1500 gives 900 + 500 = 1400; past several, the last
    // segment's slope continues, 1800 + 500 * 0.8 = 2200. With equal MDs the later point starts
    // the next segment: halfway from 950 to 1800 is 1375.
    const std::vector<MdCase> cases = {
        {"no point", {}, 500, 500},
        {"missing depth", {{1000, 900}}, M, 0},
        // Above the first point the hole runs straight from the surface to it.
        {"single point, above", {{1000, 900}}, 500, 450},
        {"single point, at", {{1000, 900}}, 1000, 900},
        {"single point, below keeps the offset", {{1000, 900}}, 1500, 1400},
        {"surface", {{1000, 900}}, 0, 0},
        {"inside a segment", {{0, 0}, {1000, 1000}, {2000, 1800}}, 1500, 1400},
        {"beyond extrapolates the last slope", {{0, 0}, {1000, 1000}, {2000, 1800}}, 2500, 2200},
        {"at a point", {{0, 0}, {1000, 1000}, {2000, 1800}}, 1000, 1000},
        {"first point deviated", {{1000, 800}, {2000, 1600}}, 500, 400},
        {"TVD not increasing gives the deeper TVD", {{0, 0}, {1000, 1000}, {2000, 1000}}, 1500, 1000},
        {"equal MD", {{0, 0}, {1000, 900}, {1000, 950}, {2000, 1800}}, 1500, 1375},
    };
    for (const MdCase& c : cases) {
        CDeviatedWellbore s;
        for (size_t i = 0; i < c.points.size(); ++i)
            s.SetPoint(static_cast<int>(i), c.points[i].first, c.points[i].second);
        EXPECT_DOUBLE_EQ(s.MDtoTVD(c.md), c.tvd) << c.what;
    }
}

TEST(DeviatedWellbore, PointCountStopsAtTheFirstIncompleteSlot)
{
    // Slot 2 is complete but is not counted, because slot 1 lacks a TVD.
    CDeviatedWellbore s = Survey({{100, 100}, {200, M}, {300, 290}});
    EXPECT_EQ(s.GetPointCount(), 1);
}

TEST(DeviatedWellbore, CompactMovesPointsWithAnMdToTheFront)
{
    // Only the MD decides what stays: {M, 50} is dropped, while {300, M} is kept and then ends the
    // point count at 2.
    CDeviatedWellbore s = Survey({{M, M}, {100, 100}, {M, 50}, {200, 180}, {300, M}});
    s.Compact();
    EXPECT_EQ(s.GetMD(0), 100);
    EXPECT_EQ(s.GetTVD(1), 180);
    EXPECT_EQ(s.GetMD(2), 300);
    EXPECT_EQ(s.GetTVD(2), M);
    for (int i = 3; i < 15; ++i) {
        EXPECT_EQ(s.GetMD(i), M);
        EXPECT_EQ(s.GetTVD(i), M);
    }
    EXPECT_EQ(s.GetPointCount(), 2);
}

TEST(DeviatedWellbore, IsDeviated)
{
    EXPECT_FALSE(Survey({{1000, 1000}, {2000, 2000}}).IsDeviated());
    EXPECT_TRUE(Survey({{1000, 900}}).IsDeviated());
    // The first segment is vertical, so the result depends on the later point.
    EXPECT_TRUE(Survey({{0, 0}, {1000, 1000}, {2000, 1800}}).IsDeviated());
    CDeviatedWellbore s = Survey({{1000, 900}});
    s.Clear();
    EXPECT_EQ(s.GetSlotCount(), 15);
    EXPECT_FALSE(s.IsDeviated());
}

TEST(DeviatedWellbore, LoadsHandWrittenRecord)
{
    Builder b;
    b.U32(1).I32(3).Ds({0x408F400000000000, 0x408C200000000000,    // 1000, 900
                        0x409F400000000000, 0x409C200000000000,    // 2000, 1800
                        testsupport::kMissingBits, testsupport::kMissingBits});
    CArchive ar(b.Bytes().data(), b.Bytes().size());
    CDeviatedWellbore s;
    s.Serialize(ar);
    EXPECT_EQ(s.GetSlotCount(), 3);  // the stored number, not 15
    EXPECT_EQ(s.GetPointCount(), 2);
    EXPECT_EQ(s.GetTVD(1), 1800);
    EXPECT_EQ(s.GetMD(2), M);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(DeviatedWellbore, StoresVersionCountAndPairs)
{
    CDeviatedWellbore s = Survey({{1000, 900}});
    Bytes out;
    {
        CArchive ar(out);
        s.Serialize(ar);
        ar.Close();
    }
    Builder b;
    // Fifteen slots hold 30 doubles; one point fills two, leaving 28 missing.
    b.U32(1).I32(15).Ds({0x408F400000000000, 0x408C200000000000}).Repeat(testsupport::kMissingBits, 28);
    EXPECT_EQ(out, b.Bytes());
}

TEST(DeviatedWellbore, BadCountRaisesAndKeepsTheSurvey)
{
    const auto withCount = [](int32_t n) {
        Builder b;
        b.U32(1).I32(n).Ds({0x408F400000000000, 0x408C200000000000});
        return b.Bytes();
    };
    // A count of 2 is within the limit, but the record holds just one pair, so the load fails
    // partway and must still leave the old survey intact.
    for (int32_t n : {-1, 2, CDeviatedWellbore::kMaxStoredPoints + 1, INT32_MAX}) {
        const Bytes bytes = withCount(n);
        CArchive ar(bytes.data(), bytes.size());
        CDeviatedWellbore s = Survey({{500, 400}});
        EXPECT_THROW(s.Serialize(ar), CArchiveException) << n;
        EXPECT_EQ(s.GetSlotCount(), 15) << n;
        EXPECT_EQ(s.GetTVD(0), 400) << n;
    }
}
