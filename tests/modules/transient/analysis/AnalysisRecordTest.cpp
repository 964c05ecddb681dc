// The stored forms of both shot-series analyses against bytes written out from their layouts,
// their defaults, their entry in the registry and a data-set file holding both.
#include "../TransientFixture.h"

#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <cstring>

using testsupport::HandBytes;
using testsupport::kMissingBits;
// Pins the stored layout of the two analyses by building the expected bytes by hand and comparing
// them with what the classes write. Head gives the part common to both, and each layout adds its
// own fields and ends with the shot count. The loading tests then go the other way: bytes are read
// into a new object, its fields are checked, and storing it again must give the same bytes. The
// last test repeats this for a whole data set and also reads it cut short.
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

namespace {

// The common head: base part (version 2, current 0), version, selected index, test settings,
// schedule, acoustic template with the given int after setting A, method and velocity.
HandBytes Head(uint32_t version, int32_t afterA, int32_t method, uint64_t velocityBits, int32_t scheduleType)
{
    HandBytes b;
    // The calls append in file order, so a changed order or width here shifts everything after it.
    b.U32(2).I32(0).U32(version).I32(-1);
    b.I32(0).I32(1).I32(0).I32(0).D(kMissingBits).I32(1).I32(scheduleType).I32(0);
    b.F64(20.0).F64(30.0).F64(12.0).F64(120.0).I32(1);
    b.I32(kMissingInt).I32(4).I32(afterA).F64(0.5).I32(0).I32(kMissingInt).I32(kMissingInt).I32(kMissingInt);
    b.I32(method).I32(kMissingInt).I32(0).I32(1).F64(50.0).D(kMissingBits).I32(1).I32(1).D(kMissingBits);
    // The velocity comes as a bit pattern, so that a caller can pass the missing mark or, through
    // Bits, an ordinary number.
    b.Str("User").Str("Calc").D(kMissingBits).D(velocityBits);
    return b;
}

uint64_t Bits(double v)
{
    uint64_t b;
    // Copies the representation, not the value: a cast to an integer would turn 1190.5 into 1190,
    // and reading through a converted pointer would break the aliasing rules.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Gives the bytes of a newly constructed analysis up to and including the shot count. The entries
// themselves are not written, so a caller with shots appends them.
HandBytes DravVersion12(int shots)
{
    HandBytes b = Head(12, 0, 0, kMissingBits, 1);
    b.I32(0).I32(3).I32(1).F64(0.0).I32(1);  // fit type, parameter, start time (invalid), run
    b.F64(300.0);
    // Two windows of the same shape: both pressure limits missing, grid step 0.025, left and right
    // edges, pressure step missing. The MDH edges are fractions from the low end, 0.1 and 0.9;
    // each Horner edge is measured from its own end, so both are 0.1.
    b.D(kMissingBits).D(kMissingBits).F64(0.025).F64(0.1).F64(0.9).D(kMissingBits);
    b.D(kMissingBits).D(kMissingBits).F64(0.025).F64(0.1).F64(0.1).D(kMissingBits);
    b.F64(0.0).F64(0.0).F64(0.025).F64(0.025);  // the unit-slope line starts in the lower-left corner
    b.I32(1).F64(100.0).I32(1);
    b.U16(static_cast<uint16_t>(shots));
    return b;
}

} // namespace

TEST(TransientRecord, PressureTransientVersion12FromItsLayout)
{
    CDRAVTestAnalysis a;
    EXPECT_EQ(testsupport::StoreBody(a), DravVersion12(0).Bytes());

    // With one entry: the list holds it with its class tag.
    CShotEntry* e = a.AddShotEntry(0, 0);
    e->m_ReferenceTime.SetValue(46000.0);
    e->m_AcquisitionTime.SetValue(46000.5);
    // The entry's bytes come from its own store, so this test covers how the list frames an entry,
    // not the layout of the entry. The dates must be set before this point.
    const std::vector<uint8_t> entry = testsupport::StoreBody(*e);
    HandBytes withOne = DravVersion12(1);
    // An archive writes the class name ahead of the first object of that class.
    withOne.NewClass(1, "CShotEntry");
    std::vector<uint8_t> expected = withOne.Bytes();
    expected.insert(expected.end(), entry.begin(), entry.end());
    const std::vector<uint8_t> stored = testsupport::StoreBody(a);
    EXPECT_EQ(stored, expected);

    CDRAVTestAnalysis back;
    ASSERT_EQ(testsupport::LoadBody(back, stored), 0u);
    ASSERT_EQ(back.GetShotCount(), 1);
    // The loaded entry must point to the analysis that read it, not to the one that was stored.
    EXPECT_EQ(back.GetShotEntry(0)->GetOwner(), &back);
    EXPECT_EQ(testsupport::StoreBody(back), stored);
}

TEST(TransientRecord, PressureTransientVersion1KeepsTheDefaults)
{
    // Method 2, velocity 1190 and schedule type 0 all differ from what a new analysis stores (0,
    // missing and 1), so the checks below show that they were read. The shot count follows the
    // head at once, with none of the later fields between.
    HandBytes b = Head(1, 0, 2, Bits(1190.0), 0);
    b.U16(0);
    CDRAVTestAnalysis a;
    a.m_nFitType = 2;
    a.m_nRunNumber = 5;
    ASSERT_EQ(testsupport::LoadBody(a, b.Bytes()), 0u);
    EXPECT_EQ(a.m_nFitType, 2);  // not in the file: as it was (the constructor's 0 in a new one)
    CDRAVTestAnalysis fresh;
    ASSERT_EQ(testsupport::LoadBody(fresh, b.Bytes()), 0u);
    EXPECT_EQ(fresh.m_nFitType, 0);
    EXPECT_EQ(fresh.m_nFitParameter, 3);
    EXPECT_EQ(fresh.m_TestStartTime.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(fresh.m_nRunNumber, 1);
    EXPECT_EQ(fresh.m_Template.depthMethod, 2);
    EXPECT_EQ(fresh.m_Template.methodVelocity, 1190.0);
    EXPECT_EQ(fresh.m_Settings.scheduleType, 0);
    EXPECT_EQ(fresh.m_Template.threshold, 100.0);
    EXPECT_EQ(fresh.m_bInterpolateSoftShots, 1);
}

TEST(TransientRecord, TrackingVersion1FromItsLayoutAndItsReload)
{
    CLLTTestAnalysis a;
    EXPECT_EQ(a.m_Settings.scheduleType, 0);
    EXPECT_EQ(a.m_Template.depthMethod, 3) << "Acoustic Velocity";
    EXPECT_EQ(a.m_Template.methodVelocity, 1140.0);
    EXPECT_EQ(a.m_nShotDisplayCount, 25);
    EXPECT_EQ(a.m_dShallowBound, kMissingValue);
    EXPECT_EQ(a.m_strAlarmLog, "");

    HandBytes b = Head(1, 0, 3, Bits(1140.0), 0);
    // In order: start time as status 1 (invalid) and date 0.0, run number 1, empty alarm log, the
    // two missing bounds, no shots.
    b.I32(1).F64(0.0).I32(1).Str("").D(kMissingBits).D(kMissingBits).U16(0);
    EXPECT_EQ(testsupport::StoreBody(a), b.Bytes());

    a.m_dShallowBound = 1500.0;
    a.m_dDeepBound = 4200.0;
    a.m_strAlarmLog = "12/27 03:10 deep\r\n";
    a.m_nRunNumber = 3;
    // This and the acquisition time are changed although they are not stored; after the reload
    // they must be back at the defaults, 25 and missing.
    a.m_nShotDisplayCount = 40;
    a.m_dAcqTime = 20.0;
    a.m_Template.traceScaleStep = 2;
    a.NewShotEntry(0, 1);
    const std::vector<uint8_t> stored = testsupport::StoreBody(a);
    CLLTTestAnalysis back;
    ASSERT_EQ(testsupport::LoadBody(back, stored), 0u);
    EXPECT_EQ(back.m_dShallowBound, 1500.0);
    EXPECT_EQ(back.m_dDeepBound, 4200.0);
    EXPECT_EQ(back.m_strAlarmLog, "12/27 03:10 deep\r\n");
    EXPECT_EQ(back.m_nRunNumber, 3);
    EXPECT_EQ(back.m_Template.traceScaleStep, 2);
    EXPECT_EQ(back.m_nShotDisplayCount, 25);
    EXPECT_EQ(back.m_dAcqTime, kMissingValue);
    ASSERT_EQ(back.GetShotCount(), 1);
    EXPECT_EQ(back.GetShotEntry(0)->GetOwner(), &back);
    // Equal bytes despite the different display count and acquisition time confirm that neither is
    // part of the record.
    EXPECT_EQ(testsupport::StoreBody(back), stored);
}

TEST(TransientRecord, BothAnalysesComeFromTheRegistryAndLiveInADataSetFile)
{
    EXPECT_TRUE(CAnalysisRegistry::IsKnown("DRAV", "DRAV"));
    EXPECT_TRUE(CAnalysisRegistry::IsKnown("LIQLEVTRACK", "LLT"));
    CDataSet ds;
    ds.SetWellData(std::make_unique<CWellData>());
    auto* pt = new CTest("DRAV", "DRAV");
    auto* llt = new CTest("LIQLEVTRACK", "LLT");
    ds.AddTest(pt);
    ds.AddTest(llt);
    // The test object was given only two names; the cast yields null unless the registry created
    // the matching class for them.
    auto* a = dynamic_cast<CDRAVTestAnalysis*>(pt->GetTestAnalysis());
    auto* b = dynamic_cast<CLLTTestAnalysis*>(llt->GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTest(), pt);
    a->NewShotEntry(0, 0)->SetCasingPressure(120.0);
    // A second, different pressure lets the check on entry 1 after the reload notice lost or
    // swapped shots.
    a->NewShotEntry(0, 0)->SetCasingPressure(125.0);
    b->NewShotEntry(1, 1)->SetBatteryVoltage(12.6);
    b->m_dDeepBound = 3000.0;
    const std::vector<uint8_t> file = testsupport::StoreBody(ds);

    CDataSet back;
    {
        CArchive ar(file.data(), file.size());
        back.Serialize(ar);
        // Nothing left over means that loading consumed exactly what storing wrote.
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
    auto* a2 = dynamic_cast<CDRAVTestAnalysis*>(back.FindTest("DRAV", "DRAV")->GetTestAnalysis());
    auto* b2 = dynamic_cast<CLLTTestAnalysis*>(back.FindTest("LIQLEVTRACK", "LLT")->GetTestAnalysis());
    ASSERT_NE(a2, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(testsupport::StoreBody(*a2), testsupport::StoreBody(*a));
    EXPECT_EQ(testsupport::StoreBody(*b2), testsupport::StoreBody(*b));
    ASSERT_EQ(a2->GetShotCount(), 2);
    EXPECT_EQ(a2->GetShotEntry(1)->GetMeasuredCasingPressure(), 125.0);
    EXPECT_EQ(a2->GetShotEntry(1)->m_strLabel, "Transient");

    // Every truncation of the file is an archive error, never a crash or a half-read success.
    for (size_t keep = 0; keep < file.size(); keep += 7) {
        // A new data set for each cut, so nothing from a load that broke off reaches the next one.
        CDataSet cut;
        CArchive ar(file.data(), keep);
        EXPECT_THROW(cut.Serialize(ar), CArchiveException) << keep;
    }
}
