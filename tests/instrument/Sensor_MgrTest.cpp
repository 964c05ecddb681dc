// The sensor configuration manager: profile settings, the sensor list and roles, the load
// calibration copy, and "sensor.cfg" / "sensor.bak" on disk (bytes, backup rule, damaged and
// empty files).
#include "instrument/CSensor_Mgr.h"

#include "framework/CLogFile.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "support/HandBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::HandBytes;

// The result of ReadFile is dropped, so a file that cannot be read only shows up when the caller
// compares the bytes.
std::string ReadAll(const std::string& path)
{
    std::string bytes;
    files::ReadFile(path, bytes);
    return bytes;
}

// Binary mode keeps line-feed bytes as they are and trunc drops the old content. The stream closes
// when the function returns, so a Load that follows finds the complete file.
void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The length comes from the iterators, so zero bytes inside a record survive the conversion and
// the result can be compared with ReadAll.
std::string AsString(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Fills every stored field of the sensor from a seed, and writes the same record by hand.
void FillSensor(CSensor& s, int seed)
{
    // Steps of 0.25 are exact in binary floating point, so the tests may compare doubles with
    // EXPECT_EQ. Seed 3 gives coefficient 2 the value 3 + 2 * 0.25 = 3.5.
    for (int i = 0; i < CSensor::kCoefficients; ++i)
        s.SetCoefficient(i, seed + i * 0.25);
    s.SetZeroOffset(seed * 0.5);
    s.SetStatusWord(0x10u + static_cast<uint32_t>(seed));
    s.SetCalibrationDate(CTime(1000000000 + seed));
    // Takes no argument; the hand-written record expects a 1 at this place, between the
    // calibration date and the gun serial number.
    s.SetImplosionPulse();
    s.SetGunSerialNo("G" + std::to_string(seed));
    s.SetSeries(seed * 2);
    s.SetFieldZeroFlag(1);
    s.SetFieldZeroOffset(-1.5);
    s.SetFieldZeroDate(CTime(1100000000 + seed));
    s.SetFieldZeroSecondValue(2.5);
    s.SetFieldZeroSampleRate(250.0);
}

// The order of the calls is the expected order of the fields on disk. The values repeat those of
// FillSensor, so a change to one of the two functions needs the same change in the other, or the
// byte comparison fails.
void HandSensor(HandBytes& b, const std::string& serial, const std::string& type, int seed)
{
    b.U32(5).Str(serial).Str(type);
    for (int i = 0; i < CSensor::kCoefficients; ++i)
        b.F64(seed + i * 0.25);
    // Dates are stored as 32-bit seconds. Seed 7 gives offset 3.5, status word 0x17 and date
    // 1000000007.
    b.F64(seed * 0.5).U32(0x10u + static_cast<uint32_t>(seed)).U32(static_cast<uint32_t>(1000000000 + seed));
    b.I32(1).Str("G" + std::to_string(seed)).I32(seed * 2);
    b.I32(1).F64(-1.5).U32(static_cast<uint32_t>(1100000000 + seed)).F64(2.5).F64(250.0);
}

// The file of two sensors with one role, as the format describes it.
HandBytes HandFile()
{
    HandBytes b;
    b.U16(1).Str("DYNA").Str("PR500");              // role map
    b.U16(2);                                         // sensor array
    // Only the first object spells out its class name; the second one refers back to it with
    // ClassRef(1). Swapping the two would change the bytes.
    b.NewClass(1, "CSensor");
    HandSensor(b, "PR500", "LOAD", 3);
    b.ClassRef(1);
    HandSensor(b, "P1234", "PRES", 7);
    return b;
}

// Gives each test its own manager on a folder named after the test, so files left by one test do
// not reach another.
class Sensor_MgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::FreshDir(testsupport::TestName());
        mgr.SetPath(folder);
        // Asked for only after SetPath, because the manager builds both names from its path; with
        // an empty path the result is just "sensor.cfg".
        cfg = mgr.GetFilePath();
        bak = mgr.GetBackupPath();
    }
    // Must match HandFile in order, serials, types, seeds and the DYNA role. The order also fixes
    // the indexes used by the tests: PR500 is sensor 0 and P1234 is sensor 1.
    void FillTwo(CSensor_Mgr& m)
    {
        FillSensor(*m.CreateSensor("PR500", "LOAD"), 3);
        FillSensor(*m.CreateSensor("P1234", "PRES"), 7);
        m.SelectSensor(CSensor_Mgr::kRoleDYNA, "PR500");
    }

    std::string folder, cfg, bak;
    CSensor_Mgr mgr;
};

// Reads the defaults first, then saves changed values and reads them through a second manager, and
// last checks how SetPath treats slashes and missing paths.
TEST_F(Sensor_MgrTest, ProfileSettingsWithTheirDefaults)
{
    CProfileFile profile(folder + "/brindlemark.ini");
    CSensor_Mgr m;
    m.LoadSettings(profile, "/work/area");
    // The second argument of LoadSettings is the path used when the profile holds none, and a
    // closing slash is added to it.
    EXPECT_EQ(m.GetPath(), "/work/area/");
    EXPECT_EQ(m.GetGunType(), 0);
    EXPECT_EQ(m.GetGunSerialNo(), "");
    EXPECT_EQ(m.GetPLiftCableType(), "Y-Cable");
    EXPECT_EQ(m.GetPLiftTransType(), "Tubing");

    m.SetPath("/sensors");
    m.SetGunType(1);
    m.SetGunSerialNo("GX-9");
    m.SetPLiftCableType("Single");
    m.SetPLiftTransType("Casing");
    ASSERT_TRUE(m.SaveSettings(profile));
    CSensor_Mgr back;
    // A new profile object on the same file shows that the values come from disk. The stored path
    // wins over "/elsewhere".
    back.LoadSettings(CProfileFile(folder + "/brindlemark.ini"), "/elsewhere");
    EXPECT_EQ(back.GetPath(), "/sensors/");
    EXPECT_EQ(back.GetGunType(), 1);
    EXPECT_EQ(back.GetGunSerialNo(), "GX-9");
    EXPECT_EQ(back.GetPLiftCableType(), "Single");
    EXPECT_EQ(back.GetPLiftTransType(), "Casing");

    // SetPath returns 1 for a path with text and 0 for an empty or null one, which also clears the
    // old path. A slash already there is not doubled.
    EXPECT_EQ(back.SetPath("/kept/"), 1);
    EXPECT_EQ(back.GetPath(), "/kept/");
    EXPECT_EQ(back.SetPath(""), 0);
    EXPECT_EQ(back.GetPath(), "");
    // Sets a path again so that the null call below has something to clear.
    back.SetPath("/kept");
    EXPECT_EQ(back.SetPath(nullptr), 0);
    EXPECT_EQ(back.GetPath(), "");
    EXPECT_EQ(back.GetFilePath(), "sensor.cfg");
}

// A role stores a serial number, not a sensor, so it can outlive the sensor or name one that was
// never there. The look-ups resolve it when asked.
TEST_F(Sensor_MgrTest, SensorsAndRoles)
{
    FillTwo(mgr);
    mgr.CreateSensor("P1234", "PRES");  // a second one of the same serial is found after the first
    EXPECT_EQ(mgr.FindSensor("P1234"), mgr.GetSensor(1));
    EXPECT_EQ(mgr.FindSensor("p1234"), nullptr);  // serial numbers keep their case

    CStringArray names;
    // The leftover entry shows that GetSensorNames replaces the content of the list; with no match
    // it leaves the list empty.
    names.Add("stale");
    EXPECT_EQ(mgr.GetSensorNames("PRES", names), 2);
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"P1234", "P1234"}));
    EXPECT_EQ(mgr.GetSensorNames("MIC", names), 0);
    EXPECT_TRUE(names.IsEmpty());

    EXPECT_EQ(mgr.GetSelectedSensor(CSensor_Mgr::kRoleDYNA), mgr.GetSensor(0));
    EXPECT_EQ(mgr.GetSelectedSensorName(CSensor_Mgr::kRoleDYNA), "PR500");
    auto clone = mgr.CloneSelectedSensor(CSensor_Mgr::kRoleDYNA);
    ASSERT_NE(clone, nullptr);
    // The clone is a separate object with the same values, so changing it leaves the sensor in the
    // list alone.
    EXPECT_NE(clone.get(), mgr.GetSensor(0));
    EXPECT_EQ(clone->GetCoefficient(2), 3.5);

    // A role may name a sensor that does not exist; the first look-up forgets it.
    EXPECT_EQ(mgr.SelectSensor(CSensor_Mgr::kRoleQF, "NOPE"), nullptr);
    std::string serial;
    // Looks in the role map directly, which does not resolve the serial. It has to come before
    // GetSelectedSensor, which removes the entry once the sensor is not found.
    EXPECT_TRUE(mgr.GetRoles().Lookup("QF", serial));
    EXPECT_EQ(mgr.GetSelectedSensor(CSensor_Mgr::kRoleQF), nullptr);
    EXPECT_FALSE(mgr.GetRoles().Lookup("QF", serial));

    // An empty serial forgets the role; deleting the sensor makes its role stale.
    mgr.SelectSensor(CSensor_Mgr::kRolePLIFTCAS, "P1234");
    EXPECT_EQ(mgr.SelectSensor(CSensor_Mgr::kRolePLIFTCAS, ""), nullptr);
    EXPECT_FALSE(mgr.GetRoles().Lookup("PLIFTCAS", serial));
    EXPECT_EQ(mgr.DeleteSensor("PR500"), 1);
    EXPECT_EQ(mgr.DeleteSensor("PR500"), 0);
    EXPECT_EQ(mgr.GetSelectedSensorName(CSensor_Mgr::kRoleDYNA), "");
    EXPECT_EQ(mgr.CloneSelectedSensor(CSensor_Mgr::kRoleDYNA), nullptr);
    // The two sensors left are the pair that shares the serial P1234.
    EXPECT_EQ(mgr.GetSize(), 2);
    mgr.DeleteAll();
    EXPECT_TRUE(mgr.IsEmpty());
}

// The channel starts with coefficient 0 at 7, so the result shows where each value came from. A
// serial starting with PR leaves that 7 and sets coefficient 1 to 2 * 3 = 6; LC100 copies 2 and 3
// unchanged.
TEST_F(Sensor_MgrTest, LoadCalibrationOfPolishedRodAndOtherTransducers)
{
    struct Case { const char* serial; double c0; double c1; };
    const Case cases[] = {
        {"PR500", 7.0, 2.0 * 3.0},  // coefficient 0 kept, 1 = 2 x 3
        {"pr500", 7.0, 6.0},        // the prefix is compared without case
        {"LC100", 2.0, 3.0},
    };
    for (const Case& c : cases) {
        CSensor sensor(c.serial, "LOAD");
        sensor.SetCoefficient(0, 2.0);
        sensor.SetCoefficient(1, 3.0);
        sensor.SetZeroOffset(0.75);
        CChannel channel;
        channel.SetCoefficient(0, 7.0);
        EXPECT_EQ(CSensor_Mgr::ApplyLoadCalibration(&sensor, &channel), 1);
        EXPECT_EQ(channel.GetCoefficient(0), c.c0) << c.serial;
        EXPECT_EQ(channel.GetCoefficient(1), c.c1) << c.serial;
        // The offset and the units are set the same way for both kinds of transducer.
        EXPECT_EQ(channel.GetCalOffset(), 0.75);
        EXPECT_EQ(channel.GetEngUnits(), "Klbs");
    }
    EXPECT_EQ(CSensor_Mgr::ApplyLoadCalibration(nullptr, nullptr), 0);
}

// Comparing with hand-written bytes catches a layout change that Save and Load would make together
// and that a plain round trip would miss.
TEST_F(Sensor_MgrTest, FileBytesAreTheRoleMapThenTheSensorArray)
{
    FillTwo(mgr);
    ASSERT_EQ(mgr.Save(), 1);
    const std::string golden = AsString(HandFile().Bytes());
    EXPECT_EQ(ReadAll(cfg), golden);
    // A first save leaves the backup identical.
    EXPECT_EQ(ReadAll(bak), golden);

    CSensor_Mgr back;
    back.SetPath(folder);
    // Load must replace what the manager already holds, so this sensor has to be gone afterwards.
    back.CreateSensor("OLD", "X");
    ASSERT_EQ(back.Load(), 1);
    ASSERT_EQ(back.GetSize(), 2);
    const CSensor* s = back.GetSensor(1);
    EXPECT_EQ(s->GetSerialNumber(), "P1234");
    EXPECT_EQ(s->GetType(), "PRES");
    EXPECT_EQ(s->GetCoefficient(19), 7 + 19 * 0.25);
    EXPECT_EQ(s->GetZeroOffset(), 3.5);
    EXPECT_EQ(s->GetGunSerialNo(), "G7");
    EXPECT_EQ(s->GetFieldZeroDate().GetTime(), 1100000007);
    EXPECT_EQ(back.GetSelectedSensorName("DYNA"), "PR500");
    EXPECT_EQ(back.FindSensor("OLD"), nullptr);
}

TEST_F(Sensor_MgrTest, SecondSaveKeepsTheFirstInTheBackup)
{
    mgr.CreateSensor("A1", "PRES");
    ASSERT_EQ(mgr.Save(), 1);
    // Must be read before the second save overwrites the file. After that save the backup holds A1
    // alone and the main file holds A1 and B2.
    const std::string first = ReadAll(cfg);
    mgr.CreateSensor("B2", "PRES");
    ASSERT_EQ(mgr.Save(), 1);
    EXPECT_EQ(ReadAll(bak), first);
    EXPECT_NE(ReadAll(cfg), first);

    // A folder not there yet is made (a first start's transducers are kept).
    CSensor_Mgr fresh;
    // Two levels are missing here, so Save has to create the parent folder as well.
    fresh.SetPath(folder + "/missing/folder");
    EXPECT_EQ(fresh.Save(), 1);
    EXPECT_TRUE(files::Exists(folder + "/missing/folder/sensor.cfg"));
    EXPECT_TRUE(fresh.GetLastFailure().empty());

    // Nowhere to write (a file stands where the folder should be): the save fails and says why.
    ASSERT_TRUE(files::WriteFileAtomic(folder + "/blocked", "x"));
    CSensor_Mgr lost;
    lost.SetPath(folder + "/blocked/folder");
    EXPECT_EQ(lost.Save(), 0);
    EXPECT_NE(lost.GetLastFailure().find("could not be created"), std::string::npos) << lost.GetLastFailure();
}

TEST_F(Sensor_MgrTest, DamagedFileFallsBackToTheBackupAndNeverReplacesIt)
{
    const std::string logPath = folder + "/trace.log";
    // One log object is shared by the whole process, so the test closes and disables it at the
    // end; otherwise later tests would go on writing to this trace.
    CLogFile& log = CLogFile::GetLogFile();
    log.Enable();
    ASSERT_EQ(log.Open(logPath.c_str(), 5, 0), 0);

    const HandBytes good = HandFile();
    const std::string goodBytes = AsString(good.Bytes());
    struct Case { const char* what; std::string bytes; };
    // An empty role map, an array count of one, and then a zero where the object's class would
    // stand.
    std::string nullEntry = AsString(HandBytes().U16(0).U16(1).U16(0).Bytes());
    // The explicit lengths keep the zero byte inside the garbage text, which would otherwise end
    // the string early.
    const Case damaged[] = {
        {"cut short", AsString(good.Truncated(9))},
        {"garbage", std::string("\x01\x00\x05hello\x03", 9)},
        {"absurd count", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6)},
        {"null sensor", nullEntry},
    };
    for (const Case& c : damaged) {
        // Both files are written anew in each round, because the Save of the round before replaced
        // the main file.
        WriteAll(cfg, c.bytes);
        WriteAll(bak, goodBytes);
        mgr.SelectSensor("QF", "KEEP");
        ASSERT_EQ(mgr.Load(), 1) << c.what;
        // Two sensors also means that NEW, added to the same manager in the round before, did not
        // survive the load.
        EXPECT_EQ(mgr.GetSize(), 2) << c.what;
        EXPECT_EQ(mgr.GetSelectedSensorName("DYNA"), "PR500") << c.what;
        EXPECT_EQ(ReadAll(cfg), c.bytes) << "the damaged file stays for support: " << c.what;

        // Saving replaces the damaged file but keeps the good backup.
        mgr.CreateSensor("NEW", "PRES");
        ASSERT_EQ(mgr.Save(), 1);
        // Had Save copied the damaged main file over the backup as usual, the only readable copy
        // would be lost.
        EXPECT_EQ(ReadAll(bak), goodBytes) << c.what;
        CSensor_Mgr again;
        again.SetPath(folder);
        ASSERT_EQ(again.Load(), 1);
        // The backup does not contain NEW, so finding it proves that the rewritten main file was
        // read.
        EXPECT_NE(again.FindSensor("NEW"), nullptr);
    }

    // Both damaged: nothing read, no sensors, the roles as they were, both files kept.
    WriteAll(cfg, "\x02");
    WriteAll(bak, "\x03");
    mgr.SelectSensor("QF", "KEEP");
    EXPECT_EQ(mgr.Load(), 0);
    EXPECT_TRUE(mgr.IsEmpty());
    std::string serial;
    // Asks the map directly, since GetSelectedSensor would drop the role: no sensor KEEP exists.
    EXPECT_TRUE(mgr.GetRoles().Lookup("QF", serial));
    EXPECT_TRUE(files::Exists(cfg));
    EXPECT_TRUE(files::Exists(bak));
    // Both damaged, then saved: the new file becomes the backup too.
    mgr.CreateSensor("C3", "PRES");
    ASSERT_EQ(mgr.Save(), 1);
    // Unlike in the rounds above, the old backup was unreadable too, so there was nothing worth
    // keeping in it.
    EXPECT_EQ(ReadAll(bak), ReadAll(cfg));

    log.Close();
    log.Disable();
    const std::string trace = ReadAll(logPath);
    EXPECT_NE(trace.find("File Damaged: Sensor.cfg"), std::string::npos);
    EXPECT_NE(trace.find("File Damaged: Sensor.bak"), std::string::npos);
}

// The manager still holds two sensors from the middle step when both files are empty, so the last
// step also shows that a failed Load clears the list.
TEST_F(Sensor_MgrTest, EmptyAndMissingFiles)
{
    const std::string logPath = folder + "/trace.log";
    CLogFile& log = CLogFile::GetLogFile();
    log.Enable();
    ASSERT_EQ(log.Open(logPath.c_str(), 5, 0), 0);

    // Nothing at all.
    EXPECT_EQ(mgr.Load(), 0);
    // An empty file is deleted and the backup read.
    WriteAll(cfg, "");
    WriteAll(bak, AsString(HandFile().Bytes()));
    EXPECT_EQ(mgr.Load(), 1);
    EXPECT_EQ(mgr.GetSize(), 2);
    // Load reads the backup but does not write the main file again; that is left to the next Save.
    EXPECT_FALSE(files::Exists(cfg));
    // An empty backup goes too, and the list stays empty.
    WriteAll(cfg, "");
    WriteAll(bak, "");
    EXPECT_EQ(mgr.Load(), 0);
    EXPECT_TRUE(mgr.IsEmpty());
    EXPECT_FALSE(files::Exists(cfg));
    EXPECT_FALSE(files::Exists(bak));

    // The log is closed before its file is read, so the lines searched for below are complete.
    log.Close();
    log.Disable();
    const std::string trace = ReadAll(logPath);
    // The search respects case, and the last message spells the file name with a small s, unlike
    // the others.
    for (const char* line : {"Failed Open: Sensor.cfg\n", "Failed Open: Sensor.bak\n", "File Empty: Sensor.cfg\n",
                             "File Empty: sensor.bak\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
}

// Expects that no global manager exists at the start. A second create returns the existing object
// instead of a new one, and one delete is enough to remove it.
TEST(Sensor_MgrGlobal, CreateGetDelete)
{
    EXPECT_EQ(CSensor_Mgr::GetSensor_Mgr(), nullptr);
    CSensor_Mgr* mgr = CSensor_Mgr::CreateSensor_Mgr();
    EXPECT_EQ(CSensor_Mgr::CreateSensor_Mgr(), mgr);
    mgr->CreateSensor("A", "B");
    CSensor_Mgr::DeleteSensor_Mgr();
    EXPECT_EQ(CSensor_Mgr::GetSensor_Mgr(), nullptr);
}

} // namespace
