#include "library/CUnit.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/core/archive/CArchive.h"

#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testsupport::HandBytes;

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

TEST(LibraryUnit, HolesAndStrokesScaleFromHoleOne)
{
    CUnit unit;
    EXPECT_EQ(unit.GetCrankHoleCount(), 0);
    EXPECT_EQ(unit.GetStrokeLength(0), 0.0);
    EXPECT_EQ(unit.FindNearestCrankHole(50), 0);
    EXPECT_FALSE(unit.IsSystemUnit());
    EXPECT_FALSE(unit.IsUserUnit());

    unit.m_dStrokeLength = 100;
    unit.m_dR = {40, 30, 20, kMissing, 0, kMissing};
    EXPECT_EQ(unit.GetCrankHoleCount(), 3);  // 0 is no hole
    EXPECT_DOUBLE_EQ(unit.GetStrokeLength(2), 50.0);
    EXPECT_EQ(unit.GetStrokeLength(3), 0.0);
    EXPECT_EQ(unit.FindNearestCrankHole(80), 1);    // 100 and 75: 75 is nearer
    EXPECT_EQ(unit.FindNearestCrankHole(62.5), 1);  // a tie goes to the lower index

    // A hole 1 of 0 or less from a file is a gap, not a division by zero.
    unit.m_dR = {0, 30, 20, kMissing, kMissing, kMissing};
    EXPECT_EQ(unit.GetStrokeLength(1), 0.0);
    unit.m_dR[0] = -5;
    EXPECT_EQ(unit.GetStrokeLength(1), 0.0);
}

TEST(LibraryUnit, RecordMatchesHandWrittenBytesAndLeavesInLibraryOff)
{
    CUnit unit;
    unit.m_strManufacturer = "MAKER";
    unit.m_strClass = CUnit::kClassMarkII;
    unit.m_strAPI = "M-912D-365-168";
    unit.m_dGearboxRating = 912000;
    unit.m_dStructureRating = 36500;
    unit.m_dStrokeLength = 168;
    unit.m_dA = 210, unit.m_dC = 120, unit.m_dP = 160, unit.m_dI = 110, unit.m_dK = 170;
    unit.m_dR = {42, 37, 32, kMissing, kMissing, kMissing};
    unit.m_dTau = 24.0;
    unit.m_dSU = -1500;
    unit.m_nLibraryFlag = 1;
    unit.m_strComment = "c";
    unit.SetInLibrary(true);

    HandBytes b;
    b.NewClass(0, "CUnit").I32(1).Str("MAKER").Str("Mark II").Str("M-912D-365-168");
    b.F64(912000).F64(36500).F64(168).F64(210).F64(120).F64(160).F64(110).F64(170);
    b.F64(42).F64(37).F64(32).F64(kMissing).F64(kMissing).F64(kMissing);
    b.F64(24).F64(-1500).I32(1).Str("c");

    std::vector<uint8_t> bytes;
    {
        CArchive ar(bytes);
        ar.WriteObject(&unit);
        ar.Close();
    }
    EXPECT_EQ(bytes, b.Bytes());

    CArchive in(bytes.data(), bytes.size());
    std::unique_ptr<CUnit> back(in.ReadObjectAs<CUnit>());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsInLibrary());
    EXPECT_TRUE(back->IsSystemUnit());
    back->SetInLibrary(true);
    std::vector<uint8_t> again;
    {
        CArchive ar(again);
        ar.WriteObject(back.get());
        ar.Close();
    }
    EXPECT_EQ(again, bytes);
    const CUnit copy(*back);
    EXPECT_TRUE(copy.IsInLibrary());
}

TEST(LibraryUnit, UnknownRecordVersionIsRefused)
{
    HandBytes b;
    b.NewClass(0, "CUnit").I32(2).Str("MAKER");
    CArchive in(b.Bytes().data(), b.Size());
    EXPECT_THROW(delete in.ReadObjectAs<CUnit>(), CArchiveException);
}

}  // namespace
