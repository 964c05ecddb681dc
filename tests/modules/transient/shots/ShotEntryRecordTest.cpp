// The stored records of both shot entries against bytes written out from their layouts, the
// gates of the older versions, and the texts and values of an entry.
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/archive/CArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <gtest/gtest.h>

using testsupport::HandBytes;
using testsupport::kMissingBits;

namespace {

// Compares the stored bytes of shot entries with records put together by hand in HandBytes. Date
// and Head write the fields that open a CShotEntry record, Fill sets an entry in memory, and
// Version11 writes the bytes that entry must store, so a value changed in Fill has to change in
// Version11 too. Older records go through LoadBody, where a field the version lacks must keep its
// default. The last tests need no archive and check the texts, conversions and elapsed times an
// entry gives. Each date is a status followed by a day count.
HandBytes& Date(HandBytes& b, int32_t status, double days) { return b.I32(status).F64(days); }

// The head every version shares: version, name, the three dates, kind and trace flag.
HandBytes Head(uint32_t version, const char* name)
{
    HandBytes b;
    b.U32(version).Str(name);
    Date(b, 0, 46000.0);
    Date(b, 0, 46000.5);
    Date(b, 1, 0.0);
    b.I32(1).I32(1);
    return b;
}

// Many values differ from a new entry's defaults, such as run number 2 instead of 1 and skipped 1
// instead of 0, so a field lost in storing or copying shows up. A new stored field needs a
// distinct value here as well.
void Fill(CShotEntry& e)
{
    e.SetShotFileName("Well A.003e001");
    e.m_ReferenceTime.SetValue(46000.0);
    e.m_AcquisitionTime.SetValue(46000.5);
    // The fresh date brings the day count back to zero before the status is set; together they
    // give the status 1 and 0.0 that Head writes for the third date.
    e.m_CompletionTime = COleDateTime();
    e.m_CompletionTime.SetStatus(COleDateTime::invalid);
    e.m_nKind = 1;
    e.m_bHasTrace = 1;
    e.m_bOmitted = 1;
    e.m_dBatteryVoltage = 12.5;
    e.m_dMeasuredCasingPressure = 101.5;
    e.m_dMeasuredTransducerTemp = 75.0;
    e.m_dCasingPressure = 100.0;
    e.m_dCasingPressureOffset = 1.5;
    e.m_dTransducerTemp = 74.0;
    e.m_dMeasuredTimeToLiquid = 4.25;
    e.m_nMeasuredTimeSource = 1;
    e.m_dMeasuredVelocity = 1180.0;
    e.m_dTimeToLiquid = 4.3;
    e.m_dAcousticVelocity = 1190.0;
    e.m_nFitType = 2;
    e.m_bFitPoint = 1;
    e.m_dFitPointVelocity = 18.2;
    e.m_dFitSlope = 0.01;
    e.m_dFitIntercept = 18.0;
    e.m_FitValues = {1, 2, 3, 4, 5};
    e.m_dSplineVelocity = 18.1;
    e.m_dCollarsCounted = 85.0;
    e.m_dBHP = 650.0;
    e.m_Split = {3000.0, 20.0, 30.0};
    e.m_strLabel = "Transient";
    e.SetStatus(7);
    e.SetError(4);
    e.m_nRunNumber = 2;
    e.m_bLiquidLevelFound = 1;
    // Set directly because SetElectronicsTemp converts the reading it is given.
    e.m_dElectronicsTemp = 80.33;
    e.m_bSkipped = 1;
}

HandBytes Version11()
{
    HandBytes b = Head(11, "Well A.003e001");
    b.I32(1).I32(0).I32(1);                           // own file, test index, omitted
    // The offset 1.5 sits between the casing pressure 100.0 and the transducer temperature 74.0;
    // the version 1, 5 and 6 records below go straight from one to the other.
    b.F64(12.5).F64(101.5).F64(75.0).F64(100.0).F64(1.5).F64(74.0).F64(4.25).I32(1);
    // Fill leaves the fields behind the zero flag and the missing double alone, so these are the
    // defaults of a new entry.
    b.F64(1180.0).F64(4.3).I32(0).D(kMissingBits).F64(1190.0);
    b.I32(2).I32(1).F64(18.2).F64(0.01).F64(18.0).F64(1).F64(2).F64(3).F64(4).F64(5);
    b.F64(18.1).D(kMissingBits).F64(85.0).F64(650.0).F64(3000.0).F64(20.0).F64(30.0).Str("Transient");
    b.I32(7).I32(4).I32(2).I32(1).F64(80.33).I32(1);
    return b;
}

} // namespace

TEST(ShotEntryRecord, Version11MatchesItsLayoutBothWays)
{
    CShotEntry e;
    Fill(e);
    EXPECT_EQ(testsupport::StoreBody(e), Version11().Bytes());

    CShotEntry loaded;
    EXPECT_EQ(testsupport::LoadBody(loaded, Version11().Bytes()), 0u);
    // Storing the loaded entry again checks all the stored fields at once, including those without
    // an expectation of their own.
    EXPECT_EQ(testsupport::StoreBody(loaded), Version11().Bytes());
    EXPECT_EQ(loaded.GetStatusText(), "No Shot Found");
    EXPECT_EQ(loaded.m_bSkipped, 1);
    EXPECT_DOUBLE_EQ(loaded.m_dElectronicsTemp, 80.33);
}

TEST(ShotEntryRecord, Version1KeepsTheDefaultsAndDropsTheFolder)
{
    HandBytes b = Head(1, "C:\\Data\\Well A.003e001");
    // The head is followed directly by the readings: own-file flag, test index and omitted flag
    // are not in this version, so the entry must keep 1, 0 and 0.
    b.F64(12.5).F64(101.5).F64(75.0).F64(100.0).F64(74.0).F64(4.25).I32(1);
    b.F64(99.0);  // the double older versions kept after the source flag
    b.F64(1180.0).F64(4.3).I32(0).D(kMissingBits).F64(1190.0);
    // No fit block or spline velocity comes before these values, and the record ends with the
    // label.
    b.D(kMissingBits).F64(85.0).F64(650.0).F64(3000.0).F64(20.0).F64(30.0).Str("Producing");
    CShotEntry e;
    ASSERT_EQ(testsupport::LoadBody(e, b.Bytes()), 0u);
    EXPECT_EQ(e.GetShotFileName(), "Well A.003e001");
    EXPECT_EQ(e.GetOwnFileFlag(), 1);
    EXPECT_EQ(e.GetTestIndex(), 0);
    EXPECT_EQ(e.m_bOmitted, 0);
    EXPECT_EQ(e.m_nFitType, 0);
    EXPECT_EQ(e.m_dSplineVelocity, kMissingValue);
    EXPECT_EQ(e.GetStatus(), 0);
    EXPECT_EQ(e.GetError(), 0);
    EXPECT_EQ(e.m_nRunNumber, 1);
    EXPECT_EQ(e.m_bLiquidLevelFound, 0);
    EXPECT_EQ(e.m_dElectronicsTemp, kMissingValue);
    EXPECT_EQ(e.m_bSkipped, 0);
    EXPECT_EQ(e.m_dCasingPressureOffset, 0.0);
    EXPECT_DOUBLE_EQ(e.m_dMeasuredVelocity, 1180.0);  // read after the discarded double
    EXPECT_TRUE(e.IsProducing());
}

TEST(ShotEntryRecord, Version5DiscardsTheDoubleAndVersion6ReadsTheSpline)
{
    // The two versions lie on either side of both gates. Reading 5 like 6 would take 99.0 as the
    // measured velocity and shift all that follows by eight bytes.
    for (uint32_t version : {5u, 6u}) {
        SCOPED_TRACE(version);
        HandBytes b = Head(version, "Well A.003e002");
        b.I32(1).I32(0).I32(0);
        b.F64(12.5).F64(101.5).F64(75.0).F64(100.0).F64(74.0).F64(4.25).I32(1);
        if (version == 5)
            b.F64(99.0);
        b.F64(1180.0).F64(4.3).I32(0).D(kMissingBits).F64(1190.0);
        b.I32(1).I32(1).F64(18.2).F64(0.01).F64(18.0).F64(1).F64(2).F64(3).F64(4).F64(5);
        if (version == 6)
            b.F64(18.1);
        b.D(kMissingBits).F64(85.0).F64(650.0).F64(3000.0).F64(20.0).F64(30.0).Str("Transient");
        // Status and error close these records, so the run number stays at its default of 1.
        b.I32(7).I32(0);
        CShotEntry e;
        ASSERT_EQ(testsupport::LoadBody(e, b.Bytes()), 0u);
        EXPECT_DOUBLE_EQ(e.m_dMeasuredVelocity, 1180.0);
        EXPECT_DOUBLE_EQ(e.m_dFitIntercept, 18.0);
        EXPECT_EQ(e.m_dSplineVelocity, version == 6 ? 18.1 : kMissingValue);
        EXPECT_EQ(e.GetStatusText(), "Completed");
        EXPECT_EQ(e.m_nRunNumber, 1);
    }
}

TEST(ShotEntryRecord, EveryTruncationIsAnArchiveError)
{
    const HandBytes b = Version11();
    // Starts at one byte dropped, since the whole record loads, and runs to the full size, which
    // leaves an empty archive. A fresh entry each time keeps one failed load from affecting the
    // next.
    for (size_t drop = 1; drop <= b.Size(); ++drop) {
        CShotEntry e;
        EXPECT_THROW(testsupport::LoadBody(e, b.Truncated(drop)), CArchiveException) << drop;
    }
}

TEST(ShotEntryRecord, TrackingVersion1StoresNeitherStatusNorError)
{
    HandBytes b;
    // Head is not used here because this record has kind 0 and another acquisition time.
    b.U32(1).Str("Well A.004l001");
    Date(b, 0, 46000.0);
    Date(b, 0, 46000.25);
    Date(b, 1, 0.0);
    b.I32(0).I32(1).I32(1).I32(0).I32(0).F64(12.8);
    // The record ends with the run number, 3; the liquid depth 2537.0 comes two fields before it.
    b.F64(4.25).I32(1).F64(1180.0).F64(4.3).I32(0).D(kMissingBits).F64(1190.0).F64(2537.0).F64(80.0).I32(3);

    CLLTShotEntry e;
    ASSERT_EQ(testsupport::LoadBody(e, b.Bytes()), 0u);
    EXPECT_EQ(e.GetShotFileName(), "Well A.004l001");
    EXPECT_EQ(e.m_nRunNumber, 3);
    EXPECT_DOUBLE_EQ(e.m_dLiquidDepth, 2537.0);
    EXPECT_EQ(e.GetStatusText(), "");

    e.SetStatus(7);
    e.SetError(5);
    EXPECT_EQ(e.GetStatusText(), "Low Battery");
    EXPECT_EQ(testsupport::StoreBody(e), b.Bytes());  // status and error stay out
}

TEST(ShotEntryTexts, StatusErrorAndValueTables)
{
    // One status and error pair with the text expected from each entry class: pt from CShotEntry,
    // llt from CLLTShotEntry.
    struct Case {
        int status, error;
        const char* pt;
        const char* llt;
    };
    // Status 7 with a nonzero error shows the error's text instead of its own. A number without a
    // text appears as a code, taken from the status in 9/0 but from the error in 7/2.
    const Case cases[] = {
        {0, 0, "", ""},
        {3, 0, "Acquiring Bkgnd Noise", "Acquiring"},
        {4, 0, "Shot Detected", "Shot detected"},
        {5, 0, "Acquiring Trace", "Acq complete"},
        {9, 0, "Code: 9", "Code: 9"},
        {7, 5, "Weak Battery Can't Operate QZ", "Low Battery"},
        {7, 8, "Low Battery Can't Fire Solenoid", "Low Battery Can't Fire Solenoid"},
        {7, 2, "Code: 2", "Code: 2"},
    };
    for (const Case& c : cases) {
        CShotEntry e;
        CLLTShotEntry l;
        e.SetStatus(c.status);
        e.SetError(c.error);
        l.SetStatus(c.status);
        l.SetError(c.error);
        EXPECT_EQ(e.GetStatusText(), c.pt) << c.status << "/" << c.error;
        EXPECT_EQ(l.GetStatusText(), c.llt) << c.status << "/" << c.error;
    }
    EXPECT_EQ(CShotEntry::GetShotValueName(16, true), "Velocity Liguid Level (Ft/min)");
    EXPECT_EQ(CShotEntry::GetShotValueName(3, true), "Pres. Transducer Temp. (Deg F)");
    // Type 0 is named by a single blank, while type 17, past the last name checked here, gives an
    // empty string.
    EXPECT_EQ(CShotEntry::GetShotValueName(0, true), " ");
    EXPECT_EQ(CShotEntry::GetShotValueUnits(13), "MCF/D");
    EXPECT_EQ(CShotEntry::GetShotValueName(17, true), "");
    EXPECT_EQ(CShotEntry::GetShotValueUnits(17), "");
}

TEST(ShotEntryTexts, ReadingsAndValuesByType)
{
    CShotEntry e;
    e.SetElectronicsTemp(0.3);
    EXPECT_NEAR(e.m_dElectronicsTemp, 80.33, 1e-9);
    EXPECT_EQ(e.FormatElectronicsTemp(), "80.3");
    // The missing value must pass through unconverted, or it would look like a real temperature.
    e.SetElectronicsTemp(kMissingValue);
    EXPECT_EQ(e.m_dElectronicsTemp, kMissingValue);
    EXPECT_EQ(e.GetValue(15), 0.0);
    EXPECT_EQ(e.GetValue(1), kMissingValue);
    // An unknown type gives 0.0, not kMissingValue, unlike the unset type 1 above.
    EXPECT_EQ(e.GetValue(99), 0.0);
    EXPECT_EQ(e.FormatBatteryVoltage(), "");
    e.SetCasingPressure(88.25);
    EXPECT_EQ(e.GetMeasuredCasingPressure(), 88.25);
    EXPECT_EQ(e.GetValue(2), 88.25);
    // Six characters wide with one decimal; 88.25 is exact in binary, so the tie rounds to the
    // even digit, 88.2.
    EXPECT_EQ(e.FormatCasingPressure(), "  88.2");
    e.m_dMeasuredTransducerTemp = 70.0;
    EXPECT_EQ(e.GetValue(3), 70.0);  // the measured one while none is in use

    e.m_ReferenceTime.SetValue(46000.0);
    // One day, an hour and a half and 30 seconds after the reference: 1440 + 90 + 0.5 = 1530.5
    // minutes, or 25.508 hours, shown as 25.51. Unit 2 splits the same span into days, hours,
    // minutes and seconds.
    e.m_AcquisitionTime.SetValue(46001.0 + 1.5 / 24.0 + 30.0 / 86400.0);
    EXPECT_NEAR(e.GetElapsedMinutes(), 1530.5, 1e-9);
    EXPECT_EQ(e.FormatElapsedByUnit(0), "1530.50");
    EXPECT_EQ(e.FormatElapsedByUnit(1), "25.51");
    EXPECT_EQ(e.FormatElapsedByUnit(2), "01-01:30:30");
    // Without a valid reference there is no span to measure, and the result is zero although the
    // acquisition time is still set.
    e.m_ReferenceTime.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(e.GetElapsedMinutes(), 0.0);
    EXPECT_EQ(e.FormatRunNumber(), " 1");
}

// The copy is compared through its stored bytes, so a member that is not part of the record could
// differ unnoticed.
TEST(ShotEntryTexts, DuplicateCopiesEveryStoredField)
{
    CShotEntry e;
    Fill(e);
    const auto copy = e.Duplicate();
    // A merged dry build-up shot keeps what its pressure rests on.
    EXPECT_EQ(testsupport::StoreBody(*copy), testsupport::StoreBody(e));
}
