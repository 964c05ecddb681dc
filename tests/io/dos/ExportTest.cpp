// The DOS exports: file images checked against bytes written out here from the layouts, read
// back by the DOS reader, and the exports run from a session with an open data set.
#include "io/dos/CExport_Mgr.h"
#include "../DOSFixtures.h"
#include "../PythonCsvCheck.h"
#include "../WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "io/dos/CDOSDataFile.h"
#include "io/dos/CDOSWellFile.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace dosfixture;

namespace {

// Builds small recordings in memory, has CExport_Mgr turn them into DOS files or text tables, and
// checks the result against bytes and texts spelled out here or by reading it back, with the DOS
// readers or Python's csv module. The Format tests call static functions and examine the returned
// string, with no session involved. The ExportSessionTest cases go the longer way: Open stores a
// Recording on disk, the session loads it, and the exporter takes its tests from the session.
// Whatever is to be exported must be set before Open, or afterwards on the objects fetched from
// the session.
void Signal(CChannel* channel, const std::vector<double>& values, bool engineering = false)
{
    // The capacity is at least 1 even for an empty vector; SetCount below records the real number
    // of values, which is then 0.
    auto buffer = std::make_unique<CXData>(std::max<int>(1, static_cast<int>(values.size())), CXData::kDouble,
                                           CXData::kFixedMode);
    buffer->SetDoubles(values.data(), 0, static_cast<int32_t>(values.size()));
    buffer->SetCount(static_cast<int32_t>(values.size()));
    buffer->SetPersistent();
    // A channel holds a signal buffer and an engineering buffer side by side. Calling this twice
    // fills both, as the session's power test does with 0.125 and 12.5.
    if (engineering)
        channel->SetEngineeringData(std::move(buffer));
    else
        channel->SetSignalData(std::move(buffer));
}

// The count the DOS software stores for a signal, worked out here in its own order.
int32_t Count(double signal)
{
    // The fraction is cut toward zero, not rounded: a signal of 0.1 works out at about 4711.98 and
    // is stored as 4711, and -0.1 as -4711.
    return static_cast<int32_t>(std::trunc(signal / 4.770701e-6 * 0.001 * 27.667 * 8.125));
}

// A data set with one well and one dynamometer test. The data set only borrows the well, which
// Recording owns, while test is a plain pointer to an object of the data set. A case that needs
// another kind of test removes this one with DeleteTest and must point test at the replacement, or
// it would be left dangling.
struct Recording {
    std::unique_ptr<CDataSet> ds = std::make_unique<CDataSet>();
    std::unique_ptr<CWellData> well = std::make_unique<CWellData>();
    CTest* test = nullptr;

    Recording()
    {
        well->m_strWellName = "Well 7";
        ds->BorrowWellData(well.get());
        // The files show this moment as "03-15-2004" and "13:45", so a change here has to be
        // carried into HeaderOf and the expected W.PWR text.
        ds->SetCreationTime(CTime(2004, 3, 15, 13, 45, 0));
        test = ds->AddNewTest("DYNAMOMETER", "DYNA");
    }
    // Adds a "DYNA" set with a sensor and two channels whose constants the expectations rely on:
    // coefficient 1 of 2.5 and zero offset 0.5 appear in the expected header and floats, and
    // 27.667 and 4.770701e-6 are the factors in Count. Changing one here without the other breaks
    // the byte comparison.
    CAcqSet* Dyna(const std::vector<double>& load, const std::vector<double>& accel)
    {
        CAcqSet* set = test->AddNewAcqSet("DYNA");
        CSensor* sensor = set->CreateSensor("PR77", "DYNA");
        for (int i = 0; i < 6; ++i)
            sensor->SetCoefficient(i, i == 1 ? 2.5 : 0.0);
        sensor->SetZeroOffset(0.5);
        Signal(set->AddChannel(10, "LOAD", 20, 27.667, 4.770701e-6, 4.770701e-6), load);
        Signal(set->AddChannel(12, "ACCEL", 20, 27.667, 4.770701e-6, 4.770701e-6), accel);
        return set;
    }
};

std::string Text(const Bytes& b)
{
    return std::string(b.b.begin(), b.b.end());
}

// The header as the layout gives it for Recording's well, sensor and date.
Bytes HeaderOf(int16_t marker)
{
    // The pieces add up to 134 bytes. The marker lies at offset 88, after 20 bytes of title, 20 of
    // well name, 4 raw bytes, 20 of sensor name and six 4-byte coefficients; the valve export test
    // looks for its marker at that same offset.
    Bytes h;
    h.Str("0100 KOV").Fill(12, 0x20);
    h.Text20("Well 7");
    h.Raw({0x00, 0x00, 0x80, 0xFF});
    h.Text20("PR77");
    for (float c : {0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 0.0f})
        h.F32(c);
    h.I16(marker);
    h.Text20("03-15-2004");
    h.Text20("13:45");
    h.Raw({0xC8, 0x0F, 0x38, 0x47});
    return h;
}

// A plunger-lift test's "PLIFT" set: five minutes of a silent acoustic trace at 30 Hz.
void AddSilentTrace(CTest& test)
{
    // 9000 samples at 30 a second last 300 s. The indices run from 0 to 8999, and the markers and
    // collars set by MarkThreeCollars have to stay in that range.
    std::vector<float> trace(9000, 0.0f);
    CChannel* acoustic = test.AddNewAcqSet("PLIFT")->AddChannel(15, "Acoustic Signal", 30.0, 1.0, 1.0, 1.0);
    acoustic->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)->SetFloats(trace.data(), 0, 9000);
}

// Three collars of the fall from [B] = 2000: at 100 s, 101 s and 102.07 s.
void MarkThreeCollars(CPLiftTestAnalysis& lift)
{
    lift.ClearSecondaryMarkers();
    lift.SetMarkerAIndex(100);
    lift.SetMarkerBIndex(2000);
    lift.InitCollarView();
    // Collar times count from the start of the trace, not from marker B: 3000 / 30 = 100 s, 3030 /
    // 30 = 101 s and 3062 / 30 = 102.0667 s. The last falls between two hundredths, which shows
    // how each time format shortens it.
    for (int c : {3000, 3030, 3062}) {
        // AddCollar takes no position, so the cursor has to be moved before each call.
        lift.m_CollarCursor.SetIndex(c);
        // 8999 is the last index of the silent trace, so all three collars lie between marker B
        // and the end of the fall.
        lift.m_nFallEnd = 8999;
        lift.AddCollar();
    }
}

} // namespace

TEST(ExportFormat, Text20AndCounts)
{
    // The field is 20 bytes wide whatever the length of the text: a zero byte follows the text if
    // there is room, then blanks fill the rest. "AB" gives 2 + 1 + 17 bytes, 19 characters leave
    // room for the zero alone, 20 leave none, and the 21st character is cut.
    EXPECT_EQ(CExport_Mgr::Text20("AB"), std::string("AB\0", 3) + std::string(17, ' '));
    EXPECT_EQ(CExport_Mgr::Text20("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(CExport_Mgr::Text20("123456789012345678901"), "12345678901234567890");
    EXPECT_EQ(CExport_Mgr::Text20(std::string(19, 'x')), std::string(19, 'x') + std::string(1, '\0'));
    // The negative signals matter as much as the positive ones: rounding down instead of cutting
    // toward zero would change only them.
    for (double s : {0.0, 1.0, -1.0, 0.123456, 2.5, -3.75})
        EXPECT_EQ(CExport_Mgr::SignalToCount(s), Count(s)) << s;
}

TEST(ExportFormat, D01MatchesTheLayoutAndReadsBack)
{
    // The plain tests that build sample buffers create the sample heap first, before any CXData
    // exists.
    CreateSampleHeap();
    Recording r;
    const std::vector<double> load{0.1, 0.25, -0.125}, accel{0.01, -0.02, 0.03};
    r.Dyna(load, accel);
    const std::string bytes = CExport_Mgr::FormatD01(*r.test, r.well.get(), r.ds.get());

    Bytes want = HeaderOf(0);
    // Nine floats follow the header: lowest and highest load, lowest and highest acceleration, two
    // zeros, the zero offset and two more zeros. The offset of 0.5 set on sensor "PR77" is written
    // negated, as -0.5.
    for (float v : {-0.125f, 0.25f, -0.02f, 0.03f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f})
        want.F32(v);
    // 134 header bytes, 36 of floats, 188 blanks and the 2-byte sample count make 360 bytes before
    // the first sample.
    want.Fill(188, 0x20).I16(3);
    // A sample takes 12 bytes: load count, acceleration count and a float that is 0 without a
    // POWER channel. Three samples bring the file to 396 bytes.
    for (size_t i = 0; i < 3; ++i)
        want.I32(Count(load[i])).I32(Count(accel[i])).F32(0.0f);
    ASSERT_EQ(bytes.size(), want.b.size());
    EXPECT_EQ(bytes, Text(want));

    // Read back, the counts give the same samples at the file's excitation of 8.125 V.
    CDOSDataFile back;
    ASSERT_EQ(back.ReadBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, DOSFileKind::Dynamometer),
              DOSReadResult::Ok);
    ASSERT_EQ(back.GetSampleCount(), 3);
    // This undoes the arithmetic of Count: the reader's scale is solved for the excitation, the
    // one factor that the expression does not supply itself.
    const double excitation = back.GetScale() * 1000.0 * 4.770701e-6 / 27.667;
    EXPECT_NEAR(excitation, 8.125, 1e-4);
    // One count is worth about 2.1e-5 of signal and cutting the fraction loses less than one
    // count, so a tolerance of 1e-4 covers the loss but not an error of five counts or more.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back.GetLoadCounts()[i] * 4.770701e-6 * 1000.0 / 27.667 / excitation, load[i], 1e-4);
    EXPECT_EQ(back.GetWellName(), "Well 7");
    EXPECT_EQ(back.GetDateTime().Format("%m-%d-%Y %H:%M"), "03-15-2004 13:45");
}

TEST(ExportFormat, D01PowerBlockAndTheSampleCap)
{
    CreateSampleHeap();
    Recording r;
    // Ten samples more than the file may hold. The count is stored in 16 bits, and the cap of
    // 32766 keeps it within the signed range, which ends at 32767.
    const int n = CExport_Mgr::kMaxDOSSamples + 10;
    CAcqSet* set = r.Dyna(std::vector<double>(n, 0.5), std::vector<double>(n, 0.0));
    CChannel* power = set->AddChannel(0, "POWER", 20, 1, 1, 1);
    // The power is supplied as engineering data only; the export has to find it there and not in
    // the signal buffer.
    Signal(power, std::vector<double>(n, 12.5), true);
    const std::string bytes = CExport_Mgr::FormatD01(*r.test, r.well.get(), r.ds.get());
    const size_t m = CExport_Mgr::kMaxDOSSamples;
    // A POWER channel adds 4 bytes for each sample kept, so the ten samples beyond the cap leave
    // no trace in the size.
    ASSERT_EQ(bytes.size(), 360 + 12 * m + 4 * m);
    EXPECT_EQ(static_cast<uint8_t>(bytes[358]), 0xFE);  // 32766 = 0x7FFE
    EXPECT_EQ(static_cast<uint8_t>(bytes[359]), 0x7F);
    CDOSDataFile back;
    ASSERT_EQ(back.ReadBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, DOSFileKind::Dynamometer),
              DOSReadResult::Ok);
    ASSERT_TRUE(back.GetPowerValues());
    // The reader returns power samples as a hundredth of the value, 12.5 / 100 = 0.125, while the
    // maximum comes back at full size.
    EXPECT_DOUBLE_EQ(back.GetPowerValues()[m - 1], 0.125);
    EXPECT_EQ(back.GetPowerMax(), 12.5f);
    // Without a LOAD channel there is nothing to write.
    Recording empty;
    // An empty string is how FormatD01 reports that it has no file to give.
    EXPECT_TRUE(CExport_Mgr::FormatD01(*empty.test, empty.well.get(), empty.ds.get()).empty());
}

TEST(ExportFormat, ValveFilesKeepFiveSamplesASecond)
{
    CreateSampleHeap();
    // One recording rate and what becomes of it. The step is the rate divided by 5, but at least
    // 1: 20 gives 4, 30 gives 6, and 2 gives 1, so a slow recording keeps all its samples.
    struct Case {
        double rate;
        int samples;
        int marker;
        int step;
    };
    for (const Case& c : std::vector<Case>{{20, 103, 41, 4}, {5, 7, 3, 1}, {2, 4, 3, 1}, {30, 12, 13, 6}}) {
        Recording r;
        CAcqSet* set = r.test->AddNewAcqSet("VALVE");
        // Unlike "PR77" in the D01 test, this sensor keeps the sign of its offset.
        set->CreateSensor("LC1", "DYNA")->SetZeroOffset(0.5);
        std::vector<double> load(static_cast<size_t>(c.samples));
        for (int i = 0; i < c.samples; ++i)
            load[static_cast<size_t>(i)] = 0.01 * i;
        Signal(set->AddChannel(10, "LOAD", c.rate, 27.667, 4.770701e-6, 4.770701e-6), load);
        const std::string bytes = CExport_Mgr::FormatValve(*r.test, c.marker, r.well.get(), r.ds.get());

        // Integer division drops an incomplete last step: 103 samples at step 4 leave 25, and 12
        // at step 6 leave 2.
        const int m = c.samples / c.step;
        CDOSDataFile back;
        ASSERT_EQ(back.ReadBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                 DOSFileKind::TravellingValve),
                  DOSReadResult::Ok)
            << c.rate;
        ASSERT_EQ(back.GetSampleCount(), m) << c.rate;
        EXPECT_EQ(bytes.size(), 344u + 4u * static_cast<size_t>(m));
        // The marker is thinned by the same step as the samples, so 41 becomes 10. It is not held
        // to the recording: 13 with 12 samples still becomes 13 / 6 = 2.
        EXPECT_EQ(back.GetMarker(), c.marker / c.step);
        EXPECT_EQ(back.GetZeroOffset(), 0.5f);  // a load cell: not negated
        // The file takes every step-th sample as it is, with no averaging: at 20 a second these
        // are samples 0, 4, 8 and so on.
        for (int k = 0; k < m; ++k)
            EXPECT_EQ(back.GetLoadCounts()[k], Count(load[static_cast<size_t>(k * c.step)])) << k;
        // The maximum comes from the full recording, not from the samples kept. With 103 samples
        // the last one kept is number 96, at 0.96, yet the file states 1.02 from number 102.
        EXPECT_EQ(back.GetLoadMax(), static_cast<float>(load.back()));
    }
}

namespace {

// Gives each test a fresh work area with a session and an exporter that writes into its output
// folder. The exporter is obtained and removed through the static create and delete calls; the
// pointer here does not own it.
class ExportSessionTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("export_", "G", "out");
        // The fixture has to set up first, because it fills the string named files. The same name
        // before "::" in Read still means the namespace, since that lookup passes over variables.
        out = files;
        exporter = CExport_Mgr::CreateExport_Mgr();
        exporter->SetExportPath(out);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the exporter is gone before the work area
        // is.
        CExport_Mgr::DeleteExport_Mgr();
        WorkAreaFixture::TearDown();
    }
    // Stores the recording's data set and opens it in the session, its first test of the key current.
    void Open(Recording& r, const std::string& key)
    {
        CDataSet_Mgr writer;
        // An empty name means that storing failed. A failed assertion leaves only this helper, and
        // the calling test goes on.
        const std::string name = writer.StoreNewDataSet(r.ds.get(), ws, "G", "Well 7");
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(session->OpenDataSetPath(ws + "G/" + name), 1);
        // This is the copy loaded from disk, not r.ds; later changes to the recording do not reach
        // the session.
        CDataSet* ds = session->GetDataSet();
        for (int i = 0; i < ds->GetTestCount(); ++i)
            if (ds->GetTest(i)->GetType() == key) {
                session->SetTest(key, ds->GetTest(i));
                break;
            }
    }
    std::string Read(const std::string& name) const
    {
        std::string bytes;
        files::ReadFile(out + name, bytes);
        return bytes;
    }

    std::string out;
    CExport_Mgr* exporter = nullptr;
};

} // namespace

TEST_F(ExportSessionTest, ValveExportWritesOnlyTheMarkersSet)
{
    Recording r;
    // The dynamometer test made by the constructor has to go: Open takes the first test of the
    // type, and that would be "DYNA" instead of "VALVE".
    r.ds->DeleteTest(r.test);
    r.test = r.ds->AddNewTest("DYNAMOMETER", "VALVE");
    CAcqSet* set = r.test->AddNewAcqSet("VALVE");
    Signal(set->AddChannel(10, "LOAD", 20, 27.667, 4.770701e-6, 4.770701e-6), std::vector<double>(40, 0.2));
    auto* valve = dynamic_cast<CValveTestAnalysis*>(r.test->GetTestAnalysis());
    ASSERT_TRUE(valve);
    // Only the standing valve marker is set, and before Open, so it also has to survive being
    // stored and loaded. The travelling valve marker stays unset, which is why no T01 file may
    // appear.
    valve->SetStandingValveMarker(20);
    Open(r, "DYNAMOMETER");

    UiScript script;
    // The export adds the extension itself, ".S01" here for the standing valve.
    exporter->SetExportFileName("VALVES");  // no "." in the name
    EXPECT_EQ(exporter->ExportValve(), 1);
    EXPECT_FALSE(files::Exists(out + "VALVES.T01"));
    const std::string s01 = Read("VALVES.S01");
    // 40 samples at 20 a second are thinned by 4 to 10, each 4 bytes after the 344 that precede
    // them.
    ASSERT_EQ(s01.size(), 344u + 4u * 10u);
    EXPECT_EQ(static_cast<uint8_t>(s01[88]), 5);  // marker 20 at step 4
    ASSERT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(script.BoxTexts().back(), "1 valve file(s) written.");
}

TEST_F(ExportSessionTest, RefusedExportsLeaveAnExistingFileAlone)
{
    // Old contents make an early opening visible: an export that emptied its file before checking
    // for data would lose "keep me".
    ASSERT_TRUE(files::WriteFileAtomic(out + "old.D01", "keep me"));
    ASSERT_TRUE(files::WriteFileAtomic(out + "old.T01", "keep me"));
    ASSERT_TRUE(files::WriteFileAtomic(out + "old.PWR", "keep me"));
    // No data set is open in this test, so each export below has to refuse. UiScript collects the
    // message texts.
    UiScript script;
    exporter->SetExportFileName("old.D01");
    EXPECT_FALSE(exporter->ExportD01());
    exporter->SetExportFileName("old.T01");
    // ExportValve returns the number of files written, so its refusal is 0 where the others return
    // false.
    EXPECT_EQ(exporter->ExportValve(), 0);
    exporter->SetExportFileName("old.PWR");
    EXPECT_FALSE(exporter->ExportPower(false));
    exporter->SetExportFileName("old.dyn");
    EXPECT_FALSE(exporter->ExportDyn());
    exporter->SetExportFileName("old.wf");
    EXPECT_FALSE(exporter->ExportWellFile());
    EXPECT_EQ(script.BoxTexts().size(), 5u);  // each refusal says why
    for (const char* f : {"old.D01", "old.T01", "old.PWR"})
        EXPECT_EQ(Read(f), "keep me") << f;
    EXPECT_FALSE(files::Exists(out + "old.dyn"));
}

TEST_F(ExportSessionTest, D01AndPowerFromTheSessionReadBackAsTheyWere)
{
    Recording r;
    r.Dyna({0.1, 0.2, 0.3}, {0.0, 0.0, 0.0});
    CTest* power = r.ds->AddNewTest("POWER", "POWER");
    CAcqSet* set = power->AddNewAcqSet("POWER");
    // As recorded: the signal a hundredth of the power, coefficient 1 of 100; no current
    // channel, so the current is written as 0.
    CChannel* kw = set->AddChannel(0, "POWER", 20, 1, 1, 1);
    kw->SetUseEngUnits(true);
    kw->SetCoefficient(1, 100.0);
    // Both buffers are filled with the same two samples, 0.125 * 100 = 12.5 and 0.1 * 100 = 10, so
    // a mix-up of signal and power would show in the file as a factor of 100.
    Signal(kw, {0.125, 0.1}, false);
    Signal(kw, {12.5, 10.0}, true);
    Open(r, "DYNAMOMETER");
    CDataSet* ds = session->GetDataSet();
    // Open made only the dynamometer test current; the power test has to be chosen as well before
    // ExportPower can find it.
    session->SetTest("POWER", ds->FindTest("POWER", "POWER"));

    UiScript script;
    exporter->SetExportFileName("W.D01");
    ASSERT_TRUE(exporter->ExportD01());
    CDOSDataFile d01;
    ASSERT_EQ(d01.Read(out + "W.D01", DOSFileKind::Dynamometer), DOSReadResult::Ok);
    EXPECT_EQ(d01.GetLoadCounts()[2], Count(0.3));

    exporter->SetExportFileName("W.PWR");
    ASSERT_TRUE(exporter->ExportPower(false));
    // The two lines before DATABEGIN are the sample count, 2, and the rate, 20. The values are the
    // engineering ones with six decimals.
    EXPECT_EQ(Read("W.PWR"), "0100 KOV\r\nWell 7\r\n03-15-2004\r\n13:45\r\n2\r\n20\r\nDATABEGIN\r\n"
                             "12.500000    0.000000\r\n10.000000    0.000000\r\n");
    CDOSDataFile pwr;
    ASSERT_EQ(pwr.Read(out + "W.PWR", DOSFileKind::Power), DOSReadResult::Ok);
    EXPECT_DOUBLE_EQ(pwr.GetPowerValues()[0], 0.125);
    // These two exports are silent on success, while ExportValve reports how many files it wrote.
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST(ExportSettings, AnEmptyFolderIsKeptAndWrittenBack)
{
    const std::string profilePath = testsupport::FreshDir("export_settings") + "/kov.ini";
    CProfileFile profile(profilePath);
    // The key exists with an empty value, which is different from a missing key. LoadSettings must
    // take it as it is and put no default folder in its place.
    ASSERT_TRUE(profile.WriteProfileString(CExport_Mgr::kSection, CExport_Mgr::kPathKey, ""));
    CExport_Mgr exporter;
    exporter.LoadSettings(profile);
    EXPECT_EQ(exporter.GetExportPath(), "");
    // The fallback "x" would come back if the key had disappeared, so an empty answer proves that
    // it is still stored.
    EXPECT_EQ(profile.GetProfileString(CExport_Mgr::kSection, CExport_Mgr::kPathKey, "x"), "");
    exporter.SetExportPath("/tmp/out");
    // Setting an empty folder changes nothing, although loading one is accepted. The folder set
    // before stays, with the slash that SetExportPath appended.
    exporter.SetExportPath("");
    EXPECT_EQ(exporter.GetExportPath(), "/tmp/out/");
}

TEST(ExportFormat, AcquisitionSetTableReadsBackInPythonsCsvModule)
{
    CreateSampleHeap();
    CAcqSet set("GDA");
    CChannel* a = set.AddChannel(1, "A", 10, 1, 1, 1);
    CChannel* b = set.AddChannel(2, "B", 10, 1, 1, 1);
    // The channels differ in length on purpose of the check: the table has to run to the longer
    // one, 100 samples, and leave the shorter one's field empty after its 80.
    std::vector<double> va(100), vb(80);
    for (size_t i = 0; i < va.size(); ++i)
        va[i] = 1.5 * static_cast<double>(i);
    // The first value is -0.25 * 0, a negative zero, so the check below accepts it with and
    // without the sign.
    for (size_t i = 0; i < vb.size(); ++i)
        vb[i] = -0.25 * static_cast<double>(i);
    Signal(a, va);
    Signal(b, vb);
    const std::string dir = testsupport::FreshDir("export_acqset");
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string saved = old ? old : "C";
    // In a locale with a decimal comma, numbers written the locale's way would split into extra
    // fields of a comma table. Locales that cannot be switched to are passed over.
    for (const char* locale : testsupport::kTestLocales) {
        if (!testsupport::UseLocale(locale))
            continue;
        for (const std::string delimiter : {",", "\t"}) {
            // Row n holds sample n - 1 at 10 a second: row 100 is 9.90 s with 1.5 * 99 = 148.500,
            // and row 80 has -0.25 * 79 = -19.750 as its second value.
            const std::string text = CExport_Mgr::FormatAcqSet(set, {"A", "B"}, delimiter, "%.3f", true);
            const std::string path = dir + "/set.txt";
            ASSERT_TRUE(files::WriteFileAtomic(path, text));
            // Every row: three fields; rows 81 to 100 end with an empty second value.
            const std::string script = "assert data.count(b'\\r\\n')==101\n"
                                       "rows=table(arg[0])\n"
                                       "assert rows[0]==['Time(sec)','A','B'],rows[0]\n"
                                       "assert len(rows)==101,len(rows)\n"
                                       "assert all(len(r)==3 for r in rows)\n"
                                       "assert rows[1]==['0.00','0.000','-0.000'] or rows[1]==['0.00','0.000','0.000'],rows[1]\n"
                                       "assert rows[100]==['9.90','148.500',''],rows[100]\n"
                                       "assert rows[80][2]=='-19.750',rows[80]\n";
            EXPECT_TRUE(pythoncsv::Check(path, script, {delimiter}))
                << locale << " [" << delimiter << "]\n" << text.substr(0, 80);
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ExportFormat, CollarTableReadsBackInPythonsCsvModule)
{
    CreateSampleHeap();
    CTest test("PLUNGER_LIFT", "PLIFT");
    AddSilentTrace(test);
    auto* lift = dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis());
    ASSERT_NE(lift, nullptr);
    // The trace is processed before collars are marked on it.
    lift->ProcessChannelData(1);
    MarkThreeCollars(*lift);
    ASSERT_EQ(lift->GetCollarCount(), 3);
    const std::string dir = testsupport::FreshDir("export_collars");
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    for (const char* locale : testsupport::kTestLocales) {
        if (!testsupport::UseLocale(locale))
            continue;
        for (const bool tabs : {false, true}) {
            lift->SetTimeUnit(3);  // seconds
            const std::string text = CExport_Mgr::FormatCollarTable(*lift, tabs);
            const std::string path = dir + "/collars.txt";
            ASSERT_TRUE(files::WriteFileAtomic(path, text));
            // A header and three collars make four lines. The comma table puts a blank after each
            // comma, hence skipinitialspace, and Python's float raises an error if a velocity or
            // depth is not a plain number.
            const std::string script =
                "assert data.count(b'\\r\\n')==4\n"
                "rows=table(arg[0],skipinitialspace=True)\n"
                "assert rows[0]==['Collar #','Time(Secs)','Velocity (Ft/Min)','Depth(Ft)'],rows[0]\n"
                "assert len(rows)==4 and all(len(r)==4 for r in rows),rows\n"
                "[float(r[2]) for r in rows[1:]]; [float(r[3]) for r in rows[1:]]\n";
            EXPECT_TRUE(pythoncsv::Check(path, script, {tabs ? "\t" : ","}))
                << locale << (tabs ? " tabs\n" : " commas\n") << text;
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(ExportSessionTest, CollarTableOfTheSessionsPlungerLiftTest)
{
    UiScript script;
    exporter->SetExportFileName("collars.txt");
    EXPECT_FALSE(exporter->ExportCollarTable(false)) << "the session has no plunger-lift test";
    EXPECT_FALSE(files::Exists(out + "collars.txt"));

    Recording r;
    r.ds->DeleteTest(r.test);
    r.test = r.ds->AddNewTest("PLUNGER_LIFT", "PLIFT");
    AddSilentTrace(*r.test);
    Open(r, "PLUNGER_LIFT");
    // The analysis is fetched from the session because the exporter reads that one; collars marked
    // on r.test would not be seen.
    auto* lift = dynamic_cast<CPLiftTestAnalysis*>(session->GetTest("PLUNGER_LIFT")->GetTestAnalysis());
    ASSERT_NE(lift, nullptr);
    lift->ProcessChannelData(1);
    // A test without collars is refused before a file is created, with its own message.
    EXPECT_FALSE(exporter->ExportCollarTable(false)) << "no collars yet";
    EXPECT_EQ(script.BoxTexts().back(), CExport_Mgr::kNoCollars);
    EXPECT_FALSE(files::Exists(out + "collars.txt"));

    MarkThreeCollars(*lift);
    ASSERT_EQ(lift->GetCollarCount(), 3);
    // Velocities and depths are set by hand, so the expected bytes depend on the formatting alone
    // and not on the analysis.
    const double velocity[] = {0.0, 1902.0, 1000.5}, depth[] = {31.7, 63.4, 95.1};
    for (int k = 0; k < 3; ++k) {
        lift->GetCollars()[static_cast<size_t>(k)]->m_dVelocity = velocity[k];
        lift->GetCollars()[static_cast<size_t>(k)]->m_dDepth = depth[k];
    }
    // Trailing zeros are dropped from velocity and depth: 0.0 is written as 0, 1902.0 as 1902,
    // while 1000.5 keeps its decimal. The third time, 102.0667 s, is rounded to 102.07 in seconds
    // but cut to 42.06 in the clock format.
    const struct {
        int unit;
        bool tabs;
        const char* bytes;
    } tables[] = {
        {CPLiftTestAnalysis::kSeconds, false,
         "Collar #, Time(Secs), Velocity (Ft/Min), Depth(Ft)\r\n"
         "C0, 100.00, 0, 31.7\r\n"
         "C1, 101.00, 1902, 63.4\r\n"
         "C2, 102.07, 1000.5, 95.1\r\n"},
        {CPLiftTestAnalysis::kHms, true,
         "Collar #\tTime(H:M:S)\tVelocity (Ft/Min)\tDepth(Ft)\r\n"
         "C0\t00:01:40.00\t0\t31.7\r\n"
         "C1\t00:01:41.00\t1902\t63.4\r\n"
         "C2\t00:01:42.06\t1000.5\t95.1\r\n"},
    };
    // Both passes write to the same name, so the second also shows that an existing table is
    // replaced and not extended.
    for (const auto& f : tables) {
        lift->SetTimeUnit(f.unit);
        ASSERT_TRUE(exporter->ExportCollarTable(f.tabs));
        EXPECT_EQ(Read("collars.txt"), f.bytes);
    }

    // A folder that is not there: the box says so and nothing is written.
    const size_t boxes = script.BoxTexts().size();
    exporter->SetExportPath(out + "missing");
    EXPECT_FALSE(exporter->ExportCollarTable(false));
    ASSERT_EQ(script.BoxTexts().size(), boxes + 1);
    EXPECT_EQ(script.BoxTexts().back(), CExport_Mgr::kOpenTextFailed);
    EXPECT_FALSE(files::Exists(out + "missing"));
}

TEST_F(ExportSessionTest, WellFileFromTheSessionReadsBackThroughTheImport)
{
    Recording r;
    // A line break inside a value would shift all later lines of a file that is read by line
    // position, so each of its two characters has to become a blank.
    r.well->m_strCompany = "Acme\r\nOil";
    r.well->m_pdoPumpDepth = 5000.0;
    r.well->m_strComment = "pump changed";
    CRodString& rods = r.well->GetRodString();
    rods.SetDamping(0.05, 0.15);
    rods.SetTaper(0, 2500.0, 0.875, "D");
    rods.SetTaper(1, 2400.0, 0.75, "D");
    Open(r, "DYNAMOMETER");

    UiScript script;
    exporter->SetExportFileName("WELL7.wf");
    ASSERT_TRUE(exporter->ExportWellFile());
    const std::string text = Read("WELL7.wf");
    // The number of lines is fixed at 80, whatever the well contains.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 80);
    EXPECT_EQ(text.rfind("WELL7\r\nAcme  Oil\r\n", 0), 0u) << "line 1 the file name; CR and LF each a blank";

    CWellData back;
    ASSERT_EQ(CDOSWellFile::Read(out + "WELL7.wf", back), DOSWellFileResult::Ok);
    // The name comes back as "WELL7", from the file name, and not as the "Well 7" of the
    // recording.
    EXPECT_EQ(back.m_strWellName, "WELL7");
    EXPECT_EQ(back.m_strCompany, "Acme  Oil");
    EXPECT_DOUBLE_EQ(back.m_pdoPumpDepth, 5000.0);
    EXPECT_EQ(back.m_strComment, "pump changed");
    // The two factors are not compared one by one: only 0.05 + 0.15 = 0.2 is expected back.
    EXPECT_DOUBLE_EQ(back.GetRodString().GetDampUp() + back.GetRodString().GetDampDown(), 0.2)
        << "the sum of the damping factors survives";
    double length = 0, diameter = 0;
    std::string grade;
    back.GetRodString().GetTaper(1, length, diameter, grade);
    EXPECT_DOUBLE_EQ(length, 2400.0);
    EXPECT_DOUBLE_EQ(diameter, 0.75);
    EXPECT_EQ(grade, "D");
    // Two tapers were set, at positions 0 and 1, so the import must not invent a third.
    EXPECT_FALSE(back.GetRodString().IsTaperValid(2));
    EXPECT_TRUE(script.BoxTexts().empty());
}
