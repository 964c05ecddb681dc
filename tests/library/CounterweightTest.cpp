#include "library/CCWEntry.h"

#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

#include "support/HandBytes.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::HandBytes;

namespace {

std::vector<uint8_t> Store(CCWEntry& entry) { return testsupport::StoreBody(entry); }

void Load(CCWEntry& entry, const std::vector<uint8_t>& bytes) { EXPECT_EQ(testsupport::LoadBody(entry, bytes), 0u); }

void AppendNoneAux(HandBytes& b)
{
    b.I32(0).Str("NONE").F64(0).F64(0).F64(0).F64(0).F64(0);
}

// The empty configuration as its stream describes it: the entry untagged, then each record
// with its class tag; classes and objects share one index counter from 1.
std::vector<uint8_t> NoneConfigurationBytes()
{
    HandBytes b;
    b.I32(0).Str("NONE").F64(0).F64(0).F64(0).F64(0);
    b.U16(2);  // cranks
    for (int c = 0; c < 2; ++c) {
        if (c == 0)
            b.NewClass(1, "CCrankEntry");  // class 1, crank 2
        else
            b.ClassRef(1);
        b.I32(0).Str("NONE").F64(0).F64(0).I32(0);
        b.U16(2);  // master weights
        for (int m = 0; m < 2; ++m) {
            if (c == 0 && m == 0)
                b.NewClass(1, "CMasterEntry");  // class 3
            else
                b.ClassRef(3);
            b.I32(0).Str("NONE").F64(0).F64(0).F64(0).F64(0).F64(0);
            b.U16(2);  // auxiliary weights
            for (int a = 0; a < 2; ++a) {
                if (c == 0 && m == 0 && a == 0)
                    b.NewClass(1, "CAuxEntry");  // class 5
                else
                    b.ClassRef(5);
                AppendNoneAux(b);
            }
        }
    }
    return b.Bytes();
}

TEST(CounterweightConfiguration, InitNoneBuildsTwoByTwoByTwoOfNone)
{
    CCWEntry entry;
    EXPECT_EQ(entry.GetName(), "");
    EXPECT_EQ(entry.GetCrankCount(), 0);

    entry.SetDistance(0, 0, 12.0);
    entry.AddCrank("old", 1, 1);
    entry.InitNone();
    EXPECT_EQ(entry.GetName(), "NONE");
    ASSERT_EQ(entry.GetCrankCount(), 2);
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(entry.GetCrank(c)->GetMasterCount(), 2);
        EXPECT_EQ(entry.GetCrank(c)->m_strName, "NONE");
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(entry.GetDistance(c, m), 0.0);
            ASSERT_EQ(entry.GetMaster(c, m)->GetAuxCount(), 2);
            EXPECT_EQ(entry.GetMaster(c, m)->m_strName, "NONE");
            for (int a = 0; a < 2; ++a)
                EXPECT_EQ(entry.GetAux(c, m, a)->m_strName, "NONE");
        }
    }
    double weight = -1, moment = -1;
    EXPECT_TRUE(entry.CalcWeightAndMoment(weight, moment));
    EXPECT_EQ(weight, 0.0);
    EXPECT_EQ(moment, 0.0);
}

TEST(CounterweightConfiguration, StreamEqualsHandWrittenBytesAndRoundTrips)
{
    CCWEntry entry;
    entry.InitNone();
    const std::vector<uint8_t> expected = NoneConfigurationBytes();
    EXPECT_EQ(Store(entry), expected);

    // Reading into a record that already holds cranks replaces them.
    CCWEntry loaded;
    loaded.AddCrank("stale", 5, 5);
    Load(loaded, expected);
    EXPECT_EQ(loaded.GetName(), "NONE");
    EXPECT_EQ(loaded.GetCrankCount(), 2);
    EXPECT_EQ(Store(loaded), expected);
}

TEST(CounterweightConfiguration, FilledConfigurationRoundTripsWithEveryNumber)
{
    CCWEntry entry;
    entry.InitNone();
    entry.SetName("MAKER");
    const CCrankEntry crank("94110CA", 1800, 25.5);
    entry.SetCrank(1, &crank);
    CMasterEntry master("ORO", 1200, 60, 3, 4, 5);
    entry.SetMaster(1, 0, &master);
    const CAuxEntry aux("S", 150, 58, 7, 8, 2.5);
    entry.SetAux(1, 0, 1, &aux);
    entry.SetDistance(1, 0, 9.25);
    entry.GetCrank(1)->m_nSpare = -3;

    CCWEntry loaded;
    Load(loaded, Store(entry));
    EXPECT_EQ(Store(loaded), Store(entry));
    EXPECT_EQ(loaded.GetName(), "MAKER");
    EXPECT_EQ(loaded.GetCrank(1)->m_strName, "94110CA");
    EXPECT_EQ(loaded.GetCrank(1)->m_nSpare, -3);
    EXPECT_EQ(loaded.GetMaster(1, 0)->m_dValue5, 5.0);
    EXPECT_EQ(loaded.GetAux(1, 0, 1)->m_dArmOffset, 2.5);
    EXPECT_EQ(loaded.GetDistance(1, 0), 9.25);
}

TEST(CounterweightConfiguration, WeightAndMomentOfOneMasterWithAnAuxiliary)
{
    CCWEntry entry;
    entry.InitNone();
    const CCrankEntry crank("C1", 500, 20);  // own moment 10000
    entry.SetCrank(0, &crank);
    const CMasterEntry master("M1", 100, 40, 0, 0, 0);
    entry.SetMaster(0, 1, &master);
    const CAuxEntry aux("A1", 10, 40, 0, 0, 2);
    entry.SetAux(0, 1, 0, &aux);
    entry.SetDistance(0, 1, 10);

    EXPECT_DOUBLE_EQ(entry.GetMaster(0, 1)->GetMoment(10), 3000.0 + 320.0);
    double weight = 0, moment = 0;
    EXPECT_TRUE(entry.CalcWeightAndMoment(weight, moment));
    EXPECT_DOUBLE_EQ(weight, 110.0);  // cranks are not counterweights
    EXPECT_DOUBLE_EQ(moment, 10000.0 + 3320.0);

    // A master named "NONE" adds nothing, whatever its auxiliary weights hold.
    entry.GetMaster(0, 1)->m_strName = "NONE";
    entry.CalcWeightAndMoment(weight, moment);
    EXPECT_EQ(weight, 0.0);
    EXPECT_DOUBLE_EQ(moment, 10000.0);
}

TEST(CounterweightRecords, EmptyAuxiliaryNamesGiveNoMoment)
{
    for (const char* name : {"NONE", ""}) {
        const CAuxEntry aux(name, 10, 40, 0, 0, 2);
        EXPECT_EQ(aux.GetMoment(10), 0.0) << name;
    }
}

TEST(CounterweightRecords, CopyFromNullClearsNumbersButKeepsChildren)
{
    CMasterEntry master("M", 100, 40, 1, 2, 3);
    master.AddAux("A", 10, 40, 0, 0, 2);
    master.AddAux("B", 20, 40, 0, 0, 2);
    master.CopyFrom(nullptr);
    EXPECT_EQ(master.m_strName, "NONE");
    EXPECT_EQ(master.m_dWeight, 0.0);
    EXPECT_EQ(master.m_dValue5, 0.0);
    ASSERT_EQ(master.GetAuxCount(), 2);
    EXPECT_EQ(master.GetAuxAt(1)->m_strName, "B");

    CCrankEntry crank("C", 5, 6);
    crank.m_nSpare = 7;
    crank.AddMaster("M", 1, 1, 1, 1, 1);
    crank.CopyFrom(nullptr);
    EXPECT_EQ(crank.m_strName, "NONE");
    EXPECT_EQ(crank.m_nSpare, 0);
    EXPECT_EQ(crank.GetMasterCount(), 1);

    CAuxEntry aux("A", 1, 2, 3, 4, 5);
    aux.CopyFrom(nullptr);
    EXPECT_EQ(aux.m_strName, "NONE");
    EXPECT_EQ(aux.m_dArmOffset, 0.0);
}

TEST(CounterweightRecords, LookupsAndNamesFirstMatchInOrder)
{
    CCWEntry maker;
    CStringArray names{};
    EXPECT_FALSE(maker.GetCrankNames(names));
    EXPECT_TRUE(names.IsEmpty());

    CCrankEntry* first = maker.AddCrank("7640", 1, 1);
    maker.AddCrank("8620", 2, 2);
    CCrankEntry* duplicate = maker.AddCrank("7640", 3, 3);
    EXPECT_EQ(first->m_nSpare, 0);
    EXPECT_EQ(maker.FindCrank("7640"), first);
    EXPECT_NE(maker.FindCrank("7640"), duplicate);
    EXPECT_EQ(maker.FindCrank("7640 "), nullptr);  // exact, case and blanks matter
    names.Add("stale");
    EXPECT_TRUE(maker.GetCrankNames(names));
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"7640", "8620", "7640"}));

    CMasterEntry* master = first->AddMaster("OS", 1, 2, 3, 4, 5);
    EXPECT_EQ(first->FindMaster("os"), nullptr);
    EXPECT_EQ(first->FindMaster("OS"), master);
    master->AddAux("S", 1, 2, 3, 4, 5);
    EXPECT_TRUE(master->GetAuxNames(names));
    EXPECT_EQ(names.Items(), std::vector<std::string>{"S"});
    EXPECT_EQ(master->FindAux("S")->m_dArmOffset, 5.0);
}

TEST(CounterweightConfiguration, DistanceIndexOtherThanOneIsPositionZero)
{
    CCWEntry entry;
    entry.InitNone();
    entry.SetDistance(0, 0, 4.0);
    entry.SetDistance(1, 1, 8.0);
    EXPECT_EQ(entry.GetDistance(5, 0), 4.0);
    EXPECT_EQ(entry.GetDistance(-1, 7), 4.0);
    EXPECT_EQ(entry.GetDistance(1, 1), 8.0);
    EXPECT_EQ(entry.m_dDistance[3], 8.0);
}

TEST(CounterweightConfiguration, CopyIsDeep)
{
    CCWEntry entry;
    entry.InitNone();
    CCWEntry copy(entry);
    copy.GetAux(1, 1, 1)->m_strName = "S";
    EXPECT_EQ(entry.GetAux(1, 1, 1)->m_strName, "NONE");
    copy = entry;
    EXPECT_EQ(copy.GetAux(1, 1, 1)->m_strName, "NONE");
    EXPECT_EQ(Store(copy), Store(entry));
}

// A stored configuration that lacks positions reads as it stands; its missing positions read
// as null, take no values and add nothing.
TEST(CounterweightConfiguration, ConfigurationWithMissingPositionsIsSafe)
{
    HandBytes b;
    b.I32(0).Str("ONE").F64(1).F64(2).F64(3).F64(4);
    b.U16(1).NewClass(1, "CCrankEntry").I32(0).Str("C").F64(100).F64(2).I32(0);
    b.U16(0);  // no master weights
    CCWEntry entry;
    Load(entry, b.Bytes());
    ASSERT_EQ(entry.GetCrankCount(), 1);
    EXPECT_EQ(entry.GetCrank(1), nullptr);
    EXPECT_EQ(entry.GetMaster(0, 0), nullptr);
    EXPECT_EQ(entry.GetAux(0, 0, 0), nullptr);
    const CMasterEntry master("M", 1, 1, 1, 1, 1);
    entry.SetMaster(0, 0, &master);
    entry.SetCrank(1, nullptr);
    double weight = 0, moment = 0;
    EXPECT_TRUE(entry.CalcWeightAndMoment(weight, moment));
    EXPECT_EQ(weight, 0.0);
    EXPECT_DOUBLE_EQ(moment, 200.0);
}

TEST(CounterweightConfiguration, DamagedStreamsRaiseArchiveErrors)
{
    const std::vector<uint8_t> good = NoneConfigurationBytes();
    // Ends early inside the last auxiliary weight.
    {
        CCWEntry entry;
        std::vector<uint8_t> cut(good.begin(), good.end() - 3);
        CArchive ar(cut.data(), cut.size());
        EXPECT_THROW(entry.Serialize(ar), CArchiveException);
    }
    // A crank array entry of a class that does not belong there.
    {
        HandBytes b;
        b.I32(0).Str("X").F64(0).F64(0).F64(0).F64(0).U16(1).NewClass(1, "CAuxEntry");
        AppendNoneAux(b);
        CCWEntry entry;
        CArchive ar(b.Bytes().data(), b.Size());
        try {
            entry.Serialize(ar);
            FAIL() << "accepted an auxiliary weight as a crank";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
    }
    // Schema other than 1.
    {
        HandBytes b;
        b.I32(0).Str("X").F64(0).F64(0).F64(0).F64(0).U16(1).NewClass(2, "CCrankEntry");
        CCWEntry entry;
        CArchive ar(b.Bytes().data(), b.Size());
        EXPECT_THROW(entry.Serialize(ar), CArchiveException);
    }
}

}  // namespace
