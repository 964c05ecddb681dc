// The DOS import: a folder of DOS files, built byte by byte, converted into the base well
// files and data sets of a work area and read back through the program's own file managers.
#include "io/dos/CConvert_Mgr.h"
#include "../DOSFixtures.h"
#include "../WorkAreaFixture.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace dosfixture;

namespace {

// The range constructor keeps NUL bytes, which a C string would end at.
std::string Text(const Bytes& b)
{
    return std::string(b.b.begin(), b.b.end());
}

// The base fixture's files folder serves as the DOS folder, and the group "Imported" of the work
// area receives the results. The converter is made anew for each test, so no test sees another's
// file list or names.
class ConvertTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("convert_", "Imported", "dos");
        dos = files;
        convert = CConvert_Mgr::CreateConvert_Mgr();
        convert->SetDOSPath(dos);
        convert->SetGroup("Imported");
    }
    void TearDown() override
    {
        CConvert_Mgr::DeleteConvert_Mgr();
        WorkAreaFixture::TearDown();
    }

    // The name is joined to the folder as it stands. ASSERT leaves only this helper, so a test
    // goes on after a failed write, which is still reported.
    void Put(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(files::WriteFileAtomic(dos + name, bytes)) << name;
    }
    // A DOS well file: line 1 the well name, line 2 the company; the other lines empty.
    void WellFile(const std::string& fileName, const std::string& well) const
    {
        std::string text = well + "\r\nAcme Oil\r\n";
        for (int i = 3; i <= 80; ++i)
            text += "\r\n";
        Put(fileName, text);
    }
    std::unique_ptr<CDataSet> LoadDataSet(const std::string& fileName) const
    {
        // A new manager reads from the disk, so the checks see what was stored and not what the
        // converter still holds.
        CDataSet_Mgr reader;
        return reader.LoadDataSet(ws, "Imported", fileName);
    }
    std::unique_ptr<CWellData> LoadWell(const std::string& name) const
    {
        CBWF_Mgr reader;
        return reader.LoadWellData(ws, "Imported", name);
    }

    std::string dos;
    CConvert_Mgr* convert = nullptr;
};

} // namespace

TEST(ConvertClassify, ExtensionsChooseTheirReaderWithoutCase)
{
    struct Case {
        const char* name;
        DOSFileRole role;
        DOSFileKind kind;
    };
    // The rows cover both letter cases, a number other than 01 in W.C03, and the two forms of a
    // power file, .PWR and .p01.
    for (const Case& c : std::vector<Case>{
             {"W.wf", DOSFileRole::WellFile, DOSFileKind::None},
             {"W.WF", DOSFileRole::WellFile, DOSFileKind::None},
             {"W.DW1", DOSFileRole::Deviation, DOSFileKind::None},
             {"W.dw1", DOSFileRole::Deviation, DOSFileKind::None},
             {"W.D01", DOSFileRole::Test, DOSFileKind::Dynamometer},
             {"W.d01", DOSFileRole::Test, DOSFileKind::Dynamometer},
             {"W.dae", DOSFileRole::PressureTransient, DOSFileKind::None},
             {"W.DYN", DOSFileRole::Skipped, DOSFileKind::None},
             {"W.t01", DOSFileRole::Test, DOSFileKind::TravellingValve},
             {"W.S01", DOSFileRole::Test, DOSFileKind::StandingValve},
             {"W.C03", DOSFileRole::Test, DOSFileKind::Counterbalance},
             {"W.PWR", DOSFileRole::Test, DOSFileKind::Power},
             {"W.p01", DOSFileRole::Test, DOSFileKind::Power},
             {"W.A01", DOSFileRole::Test, DOSFileKind::Acoustic},
             {"W.x.D01", DOSFileRole::None, DOSFileKind::None},  // the extension is after the first "."
             {"W.TXT", DOSFileRole::Test, DOSFileKind::TravellingValve},
             {"W.BAK", DOSFileRole::None, DOSFileKind::None},
             {"W", DOSFileRole::None, DOSFileKind::None},
         }) {
        // Set to a value that the rows expecting None would reject, so Classify has to write it
        // even when it finds no kind.
        DOSFileKind kind = DOSFileKind::Power;
        EXPECT_EQ(CConvert_Mgr::Classify(c.name, &kind), c.role) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

TEST(ConvertSettings, FolderAndGroupFromTheProfile)
{
    const std::string profilePath = testsupport::FreshDir("convert_settings") + "/kov.ini";
    CConvert_Mgr convert;
    {
        // The braces end this profile before the second one opens the same path, so the values
        // read there come from the file that was saved.
        CProfileFile profile(profilePath);
        convert.LoadSettings(profile, "MyWells");
        // The profile is new and empty, so these are the defaults: some folder, and the group
        // passed in as the second argument.
        EXPECT_FALSE(convert.GetDOSPath().empty());
        EXPECT_EQ(convert.GetGroup(), "MyWells");
        EXPECT_EQ(convert.IsGroupChosen(), 1);
        // An empty folder is reported with 0 but still replaces the old one. A real one gets its
        // closing slash added, which lets names be joined to it directly.
        EXPECT_EQ(convert.SetDOSPath(""), 0);
        EXPECT_EQ(convert.GetDOSPath(), "");
        EXPECT_EQ(convert.SetDOSPath("/data/dos"), 1);
        EXPECT_EQ(convert.GetDOSPath(), "/data/dos/");
        convert.SetGroup("North");
        ASSERT_TRUE(convert.SaveSettings(profile));
    }
    CConvert_Mgr again;
    CProfileFile profile(profilePath);
    again.LoadSettings(profile, "MyWells");
    EXPECT_EQ(again.GetDOSPath(), "/data/dos/");
    EXPECT_EQ(again.GetGroup(), "North");
    // A group that would lead out of the work area is not taken from the profile.
    ASSERT_TRUE(profile.WriteProfileString(CConvert_Mgr::kSection, CConvert_Mgr::kGroupKey, "../elsewhere"));
    // The object already holds "North" from the load before, so the fallback has to overwrite the
    // old group and not merely leave it.
    again.LoadSettings(profile, "MyWells");
    EXPECT_EQ(again.GetGroup(), "MyWells");
    again.SetGroup("");
    EXPECT_EQ(again.IsGroupChosen(), 0);
}

// Nine files of one well: six hold tests, .WF and .DW1 go into the well record and .DYN adds
// nothing. Their names say WELL1 while the base name is "Well One", so the stored files show that
// the base name is used.
TEST_F(ConvertTest, ConvertDOSFilesStoresTheWellAndOneDataSetOfItsTests)
{
    WellFile("WELL1.WF", "Well One");
    Put("WELL1.D01", Text(Dynamometer(3, 3, 50.0f, 3)));
    // This file and the .S01 and .C01 files hold the same bytes, so only the extension can tell
    // travelling valve, standing valve and counterbalance apart.
    Put("well1.t01", Text(Valve(2, 2)));
    Put("WELL1.S01", Text(Valve(2, 2)));
    Put("WELL1.C01", Text(Valve(2, 2)));
    Put("WELL1.PWR", "0100 KOV\r\nWell One\r\n03-15-2004\r\n13:45\r\n2\r\n20\r\nDATABEGIN\r\n"
                     "12.500000    31.250000\r\n10.000000    30.000000\r\n");
    Put("WELL1.A01", Text(Acoustic(2.0f, "12.6", 0, 0, {100.0f, 110.0f}, 20, 0)));
    Put("WELL1.DW1", "0 0\r\n1000 990\r\n2000 1900\r\n");
    Put("WELL1.DYN", "not read\r\n");

    convert->SetWellFile("WELL1");
    convert->SetBaseWellFileName("Well One");
    convert->SetDescription(CConvert_Mgr::kImportedDescription);
    for (const char* f : {"WELL1.WF", "WELL1.D01", "well1.t01", "WELL1.S01", "WELL1.C01", "WELL1.PWR", "WELL1.A01",
                          "WELL1.DW1", "WELL1.DYN"})
        convert->AddFile(f);
    UiScript script;
    EXPECT_EQ(convert->ConvertDOSFiles(), 1);
    // One note of what was written where.
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    const std::string note = script.BoxTexts()[0];
    EXPECT_EQ(note.rfind("Converted into the group \"Imported\" (", 0), 0u) << note;
    EXPECT_NE(note.find("Imported):\n\nWell One.001\nWell One.bwf\n"), std::string::npos) << note;
    EXPECT_TRUE(convert->GetFiles().empty());  // reset after the conversion

    const auto well = LoadWell("Well One");
    ASSERT_TRUE(well);
    EXPECT_EQ(well->m_strWellName, "Well One");
    EXPECT_EQ(well->GetBeamPump().GetCBEMethod(), 1);
    // The deviation survey: (1, 1) from the first line's zeros, then the two points, the rest missing.
    const CDeviatedWellbore& survey = well->GetDeviatedWellbore();
    EXPECT_EQ(survey.GetMD(0), 1.0);
    EXPECT_EQ(survey.GetTVD(1), 990.0);
    EXPECT_EQ(survey.GetMD(2), 2000.0);
    EXPECT_EQ(survey.GetMD(3), kMissingValue);
    EXPECT_EQ(survey.GetMD(14), kMissingValue);

    const auto ds = LoadDataSet("Well One.001");
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->GetDescription(), "Imported DOS Files");
    ASSERT_EQ(ds->GetTestCount(), 6);

    CTest* dyna = ds->FindTest("DYNAMOMETER", "DYNA");
    ASSERT_TRUE(dyna);
    EXPECT_EQ(dyna->FormatTime("%Y-%m-%d %H:%M"), "2004-03-15 13:45");
    CChannel* load = dyna->FindChannel("DYNA", "LOAD");
    ASSERT_TRUE(load);
    // The count scale of the file gives the excitation of 8.125 V, and counts back to mV/V.
    ASSERT_EQ(load->GetSignalCount(), 3);
    double signal[3];
    load->GetSignalSection(signal, 0, 3, true);
    // Count 1000 becomes 1000 * 4.770701e-6 * 1000 = 4.770701, then / 27.667 = 0.17243 and / 8.125
    // = 0.021222 mV/V.
    EXPECT_NEAR(signal[0], 1000 * 4.770701e-6 * 1000.0 / 27.667 / 8.125, 1e-8);
    CSensor* sensor = dyna->FindAcqSet("DYNA")->GetSensor();
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->GetSerialNumber(), "PR1234");
    EXPECT_EQ(sensor->GetCoefficient(1), 1.0);
    EXPECT_EQ(sensor->GetZeroOffset(), -0.125);  // negated: a polished-rod transducer
    CChannel* accel = dyna->FindChannel("DYNA", "ACCEL");
    ASSERT_TRUE(accel);
    EXPECT_DOUBLE_EQ(accel->GetCoefficient(1), 386.04);  // coefficient 5 of 0 counts as 1
    CChannel* current = dyna->FindChannel("DYNA", "CURRENT");
    ASSERT_TRUE(current);
    double amps[3];
    current->GetEngineeringSection(amps, 0, 3, true);
    EXPECT_EQ(amps[2], 32.5);
    CChannel* power = dyna->FindChannel("DYNA", "POWER");
    ASSERT_TRUE(power);
    double kw[3];
    power->GetEngineeringSection(kw, 0, 3, true);
    EXPECT_NEAR(kw[1], 13.5, 1e-9);

    CObArray valves;
    ds->CollectTests("DYNAMOMETER", "VALVE", valves);
    ASSERT_EQ(valves.GetSize(), 2);
    // The tests come in the order in which the files were added, .t01 before .S01, and the two
    // indices rely on it.
    auto* tv = static_cast<CTest*>(valves.GetAt(0));
    auto* sv = static_cast<CTest*>(valves.GetAt(1));
    EXPECT_EQ(tv->GetDescription(), "well1.t01 Traveling Valve");
    EXPECT_EQ(sv->GetDescription(), "WELL1.S01 Standing Valve");
    auto* tva = dynamic_cast<CValveTestAnalysis*>(tv->GetTestAnalysis());
    auto* sva = dynamic_cast<CValveTestAnalysis*>(sv->GetTestAnalysis());
    ASSERT_TRUE(tva && sva);
    // The same marker goes to the travelling or the standing side according to the kind of file.
    // It is 37 although each file holds two samples, so it is taken over without being limited to
    // the signal's length.
    EXPECT_EQ(tva->GetTravellingValveMarker(), 37);
    EXPECT_EQ(sva->GetStandingValveMarker(), 37);
    EXPECT_EQ(tv->FindChannel("VALVE", "LOAD")->GetSampleRate(), 5.0);

    CTest* cbe = ds->FindTest("DYNAMOMETER", "CBE");
    ASSERT_TRUE(cbe);
    EXPECT_EQ(cbe->GetDescription(), "WELL1.C01 CBE");

    CTest* pwr = ds->FindTest("POWER", "POWER");
    ASSERT_TRUE(pwr);
    double p[2];
    pwr->FindChannel("POWER", "POWER")->GetEngineeringSection(p, 0, 2, true);
    EXPECT_NEAR(p[0], 12.5, 1e-9);

    CTest* shot = ds->FindTest("ACCOUSTIC", "SINGLESHOT");
    ASSERT_TRUE(shot);
    // The file's 12.6 is rounded, not cut, to 13.
    EXPECT_EQ(shot->GetDescription(), "WELL1.A01 - Delta time: 13");
    EXPECT_EQ(shot->FindChannel("SHOT", "ACOUSTIC")->GetSignalCount(), 20);
    EXPECT_EQ(shot->FindChannel("PRESSURE", "PRESSURE")->GetEngineeringCount(), 2);
    EXPECT_EQ(shot->FindAcqSet("SHOT")->GetSensor()->GetGunSerialNo(), "Well Gun");
}

TEST_F(ConvertTest, UnreadableFilesAreSkippedAndListedNotStoredEmpty)
{
    WellFile("W.wf", "W");
    Put("W.D01", std::string(50, 'x'));                  // ends inside its header
    Put("W.T01", Text(Valve(5, 2)));                     // 3 of 5 samples missing
    ASSERT_TRUE(files::CreateFolder(dos + "W.S01"));     // a folder, not a file
    convert->SetWellFile("W");
    convert->SetBaseWellFileName("W");
    for (const char* f : {"W.wf", "W.D01", "W.T01", "W.S01"})
        convert->AddFile(f);
    UiScript script;
    // Unreadable files do not fail the conversion: it still returns 1 and names them in its note.
    ASSERT_EQ(convert->ConvertDOSFiles(), 1);
    const auto ds = LoadDataSet("W.001");
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->GetTestCount(), 1);  // only the valve file that held samples
    // Fewer samples than announced do not lose the file: the two present are stored, yet the file
    // is still named in the note.
    EXPECT_EQ(ds->GetTest(0)->FindChannel("VALVE", "LOAD")->GetSignalCount(), 2);
    const std::vector<std::string> boxes = script.BoxTexts();
    ASSERT_FALSE(boxes.empty());
    const std::string& note = boxes.back();
    EXPECT_NE(note.find("W.D01"), std::string::npos) << note;
    EXPECT_NE(note.find("W.T01"), std::string::npos) << note;
    EXPECT_NE(note.find("W.S01"), std::string::npos) << note;
}

TEST_F(ConvertTest, AnExistingBaseWellFileIsReplacedOnlyWhenTheOperatorAgrees)
{
    WellFile("W.wf", "From DOS");
    {
        // The file already in place has the same base name but another well name, which tells
        // later whose record survived.
        CWellData old;
        old.m_strWellName = "Kept";
        CBWF_Mgr writer;
        ASSERT_EQ(writer.StoreWellData(&old, ws, "Imported", "W"), 1);
    }
    // The order matters. After No the old file is still there for the second pass to ask about.
    // With Yes first, the record would already read "From DOS", and the pass answering No could no
    // longer find "Kept".
    for (const int answer : {IDNO, IDYES}) {
        // Set again in each pass, because a conversion empties the file list.
        convert->SetWellFile("W");
        convert->SetBaseWellFileName("W");
        convert->AddFile("W.wf");
        UiScript script;
        script.QueueAnswer(answer);
        ASSERT_EQ(convert->ConvertDOSFiles(), 1);
        ASSERT_FALSE(script.Boxes().empty());
        EXPECT_EQ(script.Boxes().front().type & MB_YESNO, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(LoadWell("W")->m_strWellName, answer == IDYES ? "From DOS" : "Kept");
    }
}

TEST_F(ConvertTest, OnlyADeviationFileStoresNothing)
{
    Put("W.DW1", "0 0\n");
    convert->SetWellFile("W");
    convert->SetBaseWellFileName("W");
    convert->AddFile("W.DW1");
    // 1 means that there were files to work on, not that something was stored; the second call
    // finds the list emptied and returns 0.
    EXPECT_EQ(convert->ConvertDOSFiles(), 1);
    EXPECT_TRUE(files::ListFiles(ws + "Imported", "*").empty());
    EXPECT_EQ(convert->ConvertDOSFiles(), 0);  // nothing chosen any more
}

TEST_F(ConvertTest, TheFileTimeStandsInForAnUnreadableDateInEveryTimeZone)
{
    // Version 3 shot files carry no usable date.
    Put("W.A01", Text(Acoustic(3.0f, "", 0, 0, {}, 4, 0)));
    const std::time_t stamp = 1'100'000'000;  // 2004-11-09 11:33:20 UTC
    // The file clock may have another epoch than the system clock, so the time is converted and
    // not merely copied.
    std::filesystem::last_write_time(
        dos + "W.A01", std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(stamp)));
    // The pointer from getenv may go stale once setenv runs, so the text is copied. oldTz is kept
    // to tell an unset TZ from an empty one.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // The stamp is 11:33:20 in UTC, 05:33:20 in CST6CDT and 06:33:20 in EST5EDT. Local time taken
    // for UTC, or the reverse, would be off by six or five hours in the last two zones.
    for (const char* tz : {"UTC0", "CST6CDT", "EST5EDT"}) {
        setenv("TZ", tz, 1);
        tzset();
        convert->SetBaseWellFileName("W");
        convert->AddFile("W.A01");
        ASSERT_EQ(convert->ConvertDOSFiles(), 1);
        // The name is asked for, not assumed, because the data sets of the earlier rounds are
        // still in the group.
        const auto stored = convert->GetStoredFiles();
        ASSERT_EQ(stored.size(), 1u);
        const auto ds = LoadDataSet(stored.front());
        ASSERT_TRUE(ds);
        EXPECT_EQ(ds->GetTest(0)->GetTestTime().GetTime(), stamp) << tz;
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ConvertTest, BatchConversionGivesEachWellItsFileAndDataSet)
{
    for (const char* well : {"ALPHA", "Beta", "gamma"}) {
        WellFile(std::string(well) + ".WF", well);
        Put(std::string(well) + ".D01", Text(Dynamometer(2, 2, 0.0f, 0)));
    }
    Put("Beta.A01", Text(Acoustic(1.0f, "", 1, 0, {}, 8, 0)));
    // No well file of this name is in the list, so it must be left out.
    Put("other.D01", Text(Dynamometer(2, 2, 0.0f, 0)));
    // Only the well files are added. The converter has to find each well's test files in the
    // folder itself, by the name they share.
    for (const char* f : {"ALPHA.WF", "Beta.WF", "gamma.WF"})
        convert->AddFile(f);
    UiScript script;
    EXPECT_EQ(convert->ConvertWellFiles(), 1);
    for (const char* well : {"ALPHA", "Beta", "gamma"}) {
        const auto record = LoadWell(well);
        ASSERT_TRUE(record) << well;
        EXPECT_EQ(record->m_strWellName, well);
        const auto ds = LoadDataSet(std::string(well) + ".001");
        ASSERT_TRUE(ds) << well;
        // Beta alone has a shot file beside its card.
        EXPECT_EQ(ds->GetTestCount(), std::string(well) == "Beta" ? 2 : 1) << well;
    }
    // Three wells with a .bwf and a .001 each; a seventh file would mean that other.D01 was
    // converted too.
    EXPECT_EQ(files::ListFiles(ws + "Imported", "*").size(), 6u);
    // A shot file of polarity 1 stores its counts negated: the first count -5 reads 5.
    const auto beta = LoadDataSet("Beta.001");
    CTest* shot = beta->FindTest("ACCOUSTIC", "SINGLESHOT");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->FindAcqSet("SHOT")->GetSensor()->IsImplosionPulse());
    double first = 0.0;
    shot->FindChannel("SHOT", "ACOUSTIC")->GetSignalSection(&first, 0, 1, true);
    // Only the sign is checked, as that is what polarity 1 changes.
    EXPECT_GT(first, 0.0);
}
