// The stored forms of the plunger-lift analysis and its three marker classes against bytes
// written out from their layouts, old versions included, and damaged records.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "platform/core/ScopeExit.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstring>
#include <memory>

using testsupport::HandBytes;
using testsupport::kMissingBits;

namespace {

// One CAnnotation body: version 0, description, kind, index, rate, flag, time text, label.
void Annotation(HandBytes& b, const char* description, int index, double rate, const char* timeText, const char* label)
{
    // The time text is stored beside the index, so a caller must pass the text that belongs to it:
    // an empty string for an unset marker at -1, and "0:2:3" for sample 3690 at 30 Hz.
    b.U32(0).Str(description).I32(-1).I32(index).F64(rate).I32(0).Str(timeText).Str(label);
}

// The seven markers of a fresh analysis: [A] at 0 (an empty record), the others unset.
void FreshMarkers(HandBytes& b)
{
    // The markers follow one another without a count, so their order is part of the layout. Each
    // carries its own rate of 250, apart from the analysis's rate.
    Annotation(b, "Valve Opens (Unloading Begins)", 0, 250.0, "0:0:0", "[A]");
    Annotation(b, "Valve Closes (Shut In Begins)", -1, 250.0, "", "[B]");
    Annotation(b, "Valve Opens (Unloading Begins)", -1, 250.0, "", "[C]");
    Annotation(b, "Liquid Arrives", -1, 250.0, "", "[1]");
    Annotation(b, "Plunger Arrives", -1, 250.0, "", "[2]");
    Annotation(b, "Plunger Hits Liquid", -1, 250.0, "", "[3]");
    Annotation(b, "Plunger On Bottom", -1, 250.0, "", "[4]");
}

// The body of a record of the given version up to the gas data, with values other than the
// defaults wherever the version has the field.
HandBytes OldBody(uint32_t version, double rate = 25.0)
{
    HandBytes b;
    b.U32(2).I32(1);          // the analysis base: version 2, current
    b.U16(0).U16(0).U16(0);   // no annotations, collars or echoes
    FreshMarkers(b);
    // The analysis's own version starts here, after the base and the markers. Each field tested
    // against it below must be left out for older versions, or everything after it would be read
    // from the wrong place.
    b.U32(version).I32(1).I32(0).I32(1);  // acoustic on, tubing off, casing on
    if (version >= 8)
        b.I32(14).I32(9).I32(10);
    b.I32(1);  // gun on the casing
    if (version >= 1)
        b.I32(4);  // points
    // A cycle that starts with the valve closing is what makes IsCycleStartValveOpen answer false
    // after loading.
    b.F64(rate).U32(1700000000).Str("Valve Closes (Shut In Begins)");
    b.I32(1).I32(2).I32(0);  // primary 1, secondary 2, gravity by user input
    b.Str("r").F64(0.7).F64(1.5).F64(0.65).F64(0.66);
    if (version >= 2)
        b.F64(1200.0);
    b.Str("Wells/Well A.002").Str("GasGravity").Str("Input").F64(300.0);
    // From version 4 the gravity and the velocity are each stored twice, the entered value and
    // then the method's. Before that there is one of each.
    if (version >= 4)
        b.F64(0.71).F64(0.72).F64(1250.0).F64(1260.0);
    else
        b.F64(0.71).F64(1250.0);
    if (version >= 3)
        b.Str("a comment");
    // The composition that version 5 adds and the impurities that version 6 adds are not written
    // here; a test that needs a complete record of those versions appends them.
    return b;
}

std::vector<uint8_t> Concat(const HandBytes& head, const std::vector<uint8_t>& tail)
{
    std::vector<uint8_t> all = head.Bytes();
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

} // namespace

TEST(PlungerLiftRecord, FreshAnalysisWritesVersion8AsLaidOut)
{
    CPLiftTestAnalysis a;
    HandBytes b;
    b.U32(2).I32(0).U16(0).U16(0).U16(0);
    FreshMarkers(b);
    // In the order of OldBody: version 8, all three signals on, channels 15, 10 and 12, hookup 0,
    // time unit 2 for minutes, 30 Hz and a start time of zero.
    b.U32(8).I32(1).I32(1).I32(1).I32(15).I32(10).I32(12).I32(0).I32(2).F64(30.0).U32(0);
    b.Str("Valve Opens (Unloading Begins)").I32(0).I32(0).I32(2).Str("");
    // The reset puts the echo method's gravity in use, which has no value without echoes.
    b.D(kMissingBits).D(kMissingBits).D(kMissingBits).D(kMissingBits).D(kMissingBits);
    b.Str("").Str("User").Str("Calc").D(kMissingBits);
    b.F64(0.88).F64(0.88).D(kMissingBits).D(kMissingBits).Str("");
    CGasComposition composition;
    composition.SetDefault();
    // The composition's bytes come from its own store routine, so this test checks where they
    // stand in the record and not how they are laid out.
    std::vector<uint8_t> expected = Concat(b, testsupport::StoreBody(composition));
    const HandBytes impurities = HandBytes().F64(0.0).F64(0.0).F64(0.0);
    expected.insert(expected.end(), impurities.Bytes().begin(), impurities.Bytes().end());
    const std::vector<uint8_t> stored = testsupport::StoreBody(a);
    // The sizes must agree before the comparison, because mismatch is given no end for the
    // expected bytes and would run past them if they were fewer.
    ASSERT_EQ(stored.size(), expected.size());
    const auto diff = std::mismatch(stored.begin(), stored.end(), expected.begin());
    EXPECT_EQ(diff.first, stored.end()) << "first difference at byte " << (diff.first - stored.begin());
}

TEST(PlungerLiftRecord, OlderVersionsReadWhatTheyHoldAndKeepDefaultsForTheRest)
{
    CGasComposition composition;
    composition.SetDefault();
    // 70 differs from the default of 88, so the check on C1 below can tell a value that was read
    // from one that was kept.
    composition.SetComponent(CGasComposition::C1, 70.0);
    const std::vector<uint8_t> compositionBytes = testsupport::StoreBody(composition);
    const HandBytes impurities = HandBytes().F64(1.0).F64(2.0).F64(3.0);

    // The versions are picked around the changes: 0 has none of the additions, 3 has the comment
    // but single gas values, 7 lacks only the channel numbers, and 8 has everything.
    for (uint32_t version : {0u, 3u, 7u, 8u}) {
        SCOPED_TRACE(version);
        std::vector<uint8_t> bytes = OldBody(version).Bytes();
        // The parts go on in the order they joined the record, composition and then impurities.
        // Versions 7 and 8 get both, 0 and 3 neither.
        if (version >= 5)
            bytes.insert(bytes.end(), compositionBytes.begin(), compositionBytes.end());
        if (version >= 6)
            bytes.insert(bytes.end(), impurities.Bytes().begin(), impurities.Bytes().end());
        CPLiftTestAnalysis a;
        ASSERT_EQ(testsupport::LoadBody(a, bytes), 0u);
        EXPECT_EQ(a.IsCurrent(), 1);
        EXPECT_EQ(a.m_bTubingOn, 0);
        EXPECT_EQ(a.m_nHookup, 1);
        // Before version 8 the channel numbers are not in the record, so the defaults 15, 10 and
        // 12 stay.
        EXPECT_EQ(a.m_nAcousticChannel, version >= 8 ? 14 : 15);
        EXPECT_EQ(a.m_nTubingChannel, version >= 8 ? 9 : 10);
        EXPECT_EQ(a.m_nCasingChannel, version >= 8 ? 10 : 12);
        EXPECT_EQ(a.m_nTimeUnit, version >= 1 ? 4 : 2);  // version 0 stays in minutes
        EXPECT_EQ(a.m_dSampleRate, 25.0);
        EXPECT_EQ(a.m_StartTime.GetTime(), 1700000000);
        EXPECT_FALSE(a.IsCycleStartValveOpen());
        EXPECT_EQ(a.m_nSecondaryMarkerSel, 2);
        EXPECT_EQ(a.m_nSGMethod, 0);
        EXPECT_EQ(a.m_strReserved, "r");
        EXPECT_EQ(a.m_dPrevAcuAcousticVel, version >= 2 ? 1200.0 : kMissingValue);
        EXPECT_EQ(a.m_strFileRef, "Wells/Well A.002");
        EXPECT_EQ(a.m_dInputAVGasGravity, 0.71);
        EXPECT_EQ(a.m_dInputAVAcousticVel, 1250.0);
        // Before version 4 the entered values are also the method's.
        EXPECT_EQ(a.m_dMethAVGasGravity, version >= 4 ? 0.72 : 0.71);
        EXPECT_EQ(a.m_dMethAVAcousticVel, version >= 4 ? 1260.0 : 1250.0);
        EXPECT_EQ(a.m_strComment, version >= 3 ? "a comment" : "");
        EXPECT_EQ(a.m_GasComposition.GetComponent(CGasComposition::C1), version >= 5 ? 70.0 : 88.0);
        // Nitrogen is the third of the impurities, hence 3.0.
        EXPECT_EQ(a.m_GasImpurities.GetN2(), version >= 6 ? 3.0 : 0.0);
    }
}

TEST(PlungerLiftRecord, MarkerClassesFromTheirLayouts)
{
    CAnnotation a("[A]", "Valve Opens (Unloading Begins)", 0, 30.0);
    a.SetIndex(3690);
    // 3690 samples at 30 Hz are 123 seconds, 2 minutes and 3 seconds, written without leading
    // zeros.
    EXPECT_EQ(a.GetTimeText(), "0:2:3");
    HandBytes b;
    Annotation(b, "Valve Opens (Unloading Begins)", 3690, 30.0, "0:2:3", "[A]");
    EXPECT_EQ(testsupport::StoreBody(a), b.Bytes());

    CCollarMarker collar("C", "*", 300, 30.0);
    collar.SetIndex(300);
    collar.m_dVelocity = 600.0;
    collar.m_dDepth = 3030.0;
    HandBytes c;
    Annotation(c, "*", 300, 30.0, "0:0:10", "C");
    // A collar is an annotation body followed by its own version number, the velocity and the
    // depth.
    c.U32(0).F64(600.0).F64(3030.0);
    EXPECT_EQ(testsupport::StoreBody(collar), c.Bytes());
    EXPECT_EQ(collar.GetDepthText(), "3030.00");
    EXPECT_EQ(collar.GetVelocityText(), "600.00");

    // An echo of version 0 has no velocity: the one it had stays.
    HandBytes e0;
    Annotation(e0, "*", 310, 30.0, "0:0:10", "E");
    e0.U32(0).I32(2);
    CEchoMarker old;
    // 99 is neither in the record nor the value of a new echo, which is 0, so finding it after the
    // load shows that the field was not touched.
    old.m_dAcousticVel = 99.0;
    ASSERT_EQ(testsupport::LoadBody(old, e0.Bytes()), 0u);
    EXPECT_EQ(old.m_nCollar, 2);
    EXPECT_EQ(old.m_dAcousticVel, 99.0);
    EXPECT_EQ(CEchoMarker().m_dAcousticVel, 0.0);
    EXPECT_EQ(CEchoMarker().GetDescription(), "*");
    old.m_dAcousticVel = 1280.5;
    HandBytes e1;
    Annotation(e1, "*", 310, 30.0, "0:0:10", "E");
    // Storing writes the current version 1 with its velocity, even though this echo was read from
    // version 0.
    e1.U32(1).I32(2).F64(1280.5);
    EXPECT_EQ(testsupport::StoreBody(old), e1.Bytes());
}

namespace {

// A record whose three lists hold one element each, the rest a fresh analysis's.
std::vector<uint8_t> RecordWithLists()
{
    // Only the lists are written by hand. The rest is taken from what a fresh analysis stores, so
    // this record follows the current version.
    const std::vector<uint8_t> fresh = testsupport::StoreBody(*std::make_unique<CPLiftTestAnalysis>());
    HandBytes b;
    b.U32(2).I32(0);
    // Each list is a 16-bit count followed by its elements, and an element names its class before
    // its body. That name is what the wrong-class check further down replaces.
    b.U16(1).NewClass(1, "CAnnotation");
    Annotation(b, "note", 900, 30.0, "0:0:30", "N");
    b.U16(1).NewClass(1, "CCollarMarker");
    Annotation(b, "*", 3000, 30.0, "0:1:40", "1");
    b.U32(0).F64(120.0).F64(3000.0);
    b.U16(1).NewClass(1, "CEchoMarker");
    Annotation(b, "*", 3010, 30.0, "0:1:40", "e");
    b.U32(1).I32(0).F64(1300.0);
    // The length of the fresh record's start that is replaced: base version and current flag at 4
    // bytes each, and three empty counts at 2 bytes each, 14 bytes in all.
    constexpr size_t kListsEnd = 4 + 4 + 2 + 2 + 2;
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.insert(bytes.end(), fresh.begin() + kListsEnd, fresh.end());
    return bytes;
}

} // namespace

TEST(PlungerLiftRecord, ListsComeBackWithTheirClassesAndStoreIdentically)
{
    const std::vector<uint8_t> bytes = RecordWithLists();
    CPLiftTestAnalysis a;
    ASSERT_EQ(testsupport::LoadBody(a, bytes), 0u);
    ASSERT_EQ(a.GetAnnotationCount(), 1);
    EXPECT_EQ(a.GetAnnotation(0)->GetDescription(), "note");
    ASSERT_EQ(a.GetCollars().size(), 1u);
    EXPECT_EQ(a.GetCollars()[0]->m_dDepth, 3000.0);
    ASSERT_EQ(a.GetEchoes().size(), 1u);
    EXPECT_EQ(a.GetEchoes()[0]->m_dAcousticVel, 1300.0);
    // [A] is stored right after the lists, so its index of 0 shows that reading went on at the
    // right place.
    EXPECT_EQ(a.GetMarkerAIndex(), 0);
    // Storing gives back the same bytes, class names included.
    EXPECT_EQ(testsupport::StoreBody(a), bytes);
}

TEST(PlungerLiftRecord, DamagedRecordsAreRefusedWithAnArchiveError)
{
    const std::vector<uint8_t> bytes = RecordWithLists();
    // Cut anywhere: an archive error, never a crash or a read past the end.
    for (size_t keep = 0; keep < bytes.size(); ++keep) {
        // Each cut gets a new analysis, so nothing left by one failed load can affect the next.
        // The full length is not among the cuts, so every one of them must throw.
        CPLiftTestAnalysis a;
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
        EXPECT_THROW(testsupport::LoadBody(a, cut), CArchiveException) << keep;
    }
    // Every byte changed in turn: a clean load or an archive error.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> bad = bytes;
        // The mask is not zero, so the byte is sure to change.
        bad[i] ^= 0xA5;
        CPLiftTestAnalysis a;
        // Only an archive exception is caught. Any other exception leaves the loop and fails the
        // test.
        try {
            testsupport::LoadBody(a, bad);
        } catch (const CArchiveException&) {
        }
    }
    // A collar where an echo belongs, and a version this program does not know.
    std::vector<uint8_t> wrongClass = bytes;
    const std::string echoName = "CEchoMarker";
    auto at = std::search(wrongClass.begin(), wrongClass.end(), echoName.begin(), echoName.end());
    ASSERT_NE(at, wrongClass.end());
    const std::string annotationName = "CAnnotation";
    // Both names have 11 letters, so the stored name length still fits and the class is the only
    // thing wrong: an annotation now stands in the echo list.
    std::copy(annotationName.begin(), annotationName.end(), at);
    CPLiftTestAnalysis a;
    EXPECT_THROW(testsupport::LoadBody(a, wrongClass), CArchiveException);
}

TEST(PlungerLiftRecord, ALaterVersionIsRefused)
{
    // Version 9 is one above the 8 that the analysis writes.
    std::vector<uint8_t> bytes = OldBody(9).Bytes();
    CPLiftTestAnalysis a;
    EXPECT_THROW(testsupport::LoadBody(a, bytes), CArchiveException);
}

TEST(PlungerLiftRecord, ARateTheInstrumentCannotHaveIsRefusedNamingTheFile)
{
    const std::string path = ::testing::TempDir() + "plift-rate-record";
    // The record goes through a real file on disk, and the archive is given its path, which the
    // exception is then expected to carry.
    auto load = [&path](double rate, CPLiftTestAnalysis& a) {
        // Version 3 comes before the composition and the impurities, so the body from OldBody is a
        // complete record.
        const std::vector<uint8_t> bytes = OldBody(3, rate).Bytes();
        std::FILE* f = std::fopen(path.c_str(), "w+b");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // A stream opened for both writing and reading has to be repositioned between the two, and
        // reading must start at the first byte.
        std::rewind(f);
        // Declared before the archive, so it runs after the archive is destroyed, and it also
        // closes the file when Serialize throws.
        ScopeExit close([f] { std::fclose(f); });
        CArchive ar(f, CArchive::load, 4096, path);
        a.Serialize(ar);
    };
    const double tiny = std::numeric_limits<double>::denorm_min();
    // 14.9 and 3841 lie just outside the accepted range of 15 to 3840. The others are values that
    // would break a division by the rate or a conversion to whole samples.
    for (double rate : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN(), 1e300, tiny, 1e-300, 0.0, -30.0, 14.9, 3841.0}) {
        SCOPED_TRACE(rate);
        CPLiftTestAnalysis a;
        try {
            load(rate, a);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_strFileName, path);
        }
        // After the refusal the analysis still answers with the default rate.
        EXPECT_EQ(a.GetSampleRate(), 30.0);
    }
    // Both ends of the range, 15 and 3840, are accepted.
    for (double rate : {15.0, 25.0, 480.0, 3840.0}) {
        CPLiftTestAnalysis a;
        EXPECT_NO_THROW(load(rate, a)) << rate;
        EXPECT_EQ(a.GetSampleRate(), rate);
    }
    std::remove(path.c_str());
}

TEST(PlungerLiftRecord, TimesAndCountsNeverComeFromARateSetOutsideTheInstrumentsRange)
{
    // A rate that reached the analysis another way (a channel, a bound field): the times and
    // counts are those of the default 30 Hz, never a wrapped conversion.
    CPLiftTestAnalysis reference;
    reference.SetTimeUnit(CPLiftTestAnalysis::kHms);
    // Two billion samples is close to the largest 32-bit int, yet at 30 Hz it is only about 66.7
    // million seconds. At a rate of 1e-300 the seconds would fit no integer type.
    const std::string expected = reference.FormatTime(2'000'000'000, false);
    for (double rate : {std::numeric_limits<double>::infinity(), 1e-300, 1e300, std::nan("")}) {
        CPLiftTestAnalysis a;
        // Written straight into the field, the rate skips the check made on loading, so
        // GetSampleRate has to fall back to 30 on its own.
        a.m_dSampleRate = rate;
        a.SetTimeUnit(CPLiftTestAnalysis::kHms);
        EXPECT_EQ(a.GetSampleRate(), 30.0) << rate;
        EXPECT_EQ(a.FormatTime(2'000'000'000, false), expected) << rate;
        // 30 samples a second for 60 seconds.
        EXPECT_EQ(a.GetSamplesPerMinute(), 1800) << rate;
    }
}

TEST(PlungerLiftRecord, ATestInADataSetFileComesBackWithItsAnalysisAndFloatSamples)
{
    CreateSampleHeap();
    {
        // The inner block ends the life of both data sets, and of the samples they hold, before
        // the heap is destroyed.
        CDataSet ds;
        auto* test = new CTest("PLUNGER_LIFT", "PLIFT");
        ds.AddTest(test);
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        CChannel* tubing = set->AddChannel(10, "Tubing Pressure", 30.0, 1.0, 1.0, 1.0);
        CXData* data = tubing->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode);
        data->SetPersistent();
        const float samples[] = {101.5f, 102.5f, 103.5f};
        data->SetFloats(samples, 0, 3);
        auto* analysis = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        ASSERT_NE(analysis, nullptr);
        analysis->AddAnnotation("slug", "S", 2);
        std::vector<uint8_t> bytes;
        {
            // The archive is closed and gone before the bytes are read back, so nothing it had
            // buffered is missing.
            CArchive ar(bytes);
            ds.Serialize(ar);
            ar.Close();
        }
        CDataSet back;
        CArchive in(bytes.data(), bytes.size());
        back.Serialize(in);
        ASSERT_EQ(back.GetTestCount(), 1);
        // The cast also checks the class: the analysis must come back as a plunger-lift analysis.
        auto* loaded = dynamic_cast<CPLiftTestAnalysis*>(back.GetTest(0)->GetTestAnalysis());
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetAnnotationCount(), 1);
        // The samples are taken up from the channel here, so this comes before the count and the
        // values are asked for.
        loaded->ProcessChannelData(1);
        EXPECT_EQ(loaded->GetNumPoints(), 3);
        // 103.5 is exact in a float, so it can be compared for equality after the trip through the
        // file.
        EXPECT_EQ(loaded->GetTubingValue(2), 103.5);
    }
    DestroySampleHeap();
}
