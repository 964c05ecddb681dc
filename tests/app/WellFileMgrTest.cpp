// Base well files on disk: created, opened, copied and stored under "<group>/<well>.bwf",
// and a damaged or unwritable file that loses nothing.
#include "app/session/CBWF_Mgr.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "support/ArchiveBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh workspace named after it, with the two group folders the tests store
// into, and its own manager.
class WellFileMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The closing "/" is needed because paths are made by plain joining, as in ws + "MyWells".
        ws = testsupport::FreshDir(std::string("wellfiles_") + testsupport::TestName()) + "/";
        ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
        ASSERT_TRUE(files::CreateFolder(ws + "North"));
    }
    // Returns a value, so it cannot use ASSERT: an unreadable file is reported with its path and
    // the test goes on.
    std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(path, bytes)) << path;
        return bytes;
    }
    std::string ws;
    CBWF_Mgr mgr;
};

TEST_F(WellFileMgrTest, NewFileIsOneWellRecordAndOpensUnderItsName)
{
    ASSERT_EQ(mgr.NewWellFile(ws, "MyWells", "Hawk 7"), 1);
    EXPECT_EQ(mgr.GetFileName(), "Hawk 7");
    ASSERT_NE(mgr.GetWellData(), nullptr);
    EXPECT_EQ(mgr.GetWellData()->GetWellName(), "Hawk 7");
    EXPECT_EQ(mgr.IsOpen(), 0);  // created, not yet opened

    // The whole file is the record's stream, version 21 first.
    const std::string bytes = Read(ws + "MyWells/Hawk 7.bwf");
    ASSERT_GE(bytes.size(), 4u);
    // The version is four bytes, lowest first: 21 is 0x15, then three zeros. The length 4 must be
    // given, or the string would end at the first zero byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x15\0\0\0", 4));
    const auto body = testsupport::StoreBody(*mgr.GetWellData());
    EXPECT_EQ(bytes, std::string(body.begin(), body.end()));

    // The session opens the file by the manager's own name.
    ASSERT_EQ(mgr.OpenWellFile(ws, "MyWells", mgr.GetFileName()), 1);
    EXPECT_EQ(mgr.IsOpen(), 1);
    EXPECT_EQ(mgr.GetFileName(), "Hawk 7");
    mgr.GetWellData()->m_strCompany = "Ridge Oil";
    // Set by hand so that the check after StoreCurrent shows the store clearing it.
    mgr.GetWellData()->SetModified(1);
    ASSERT_EQ(mgr.StoreCurrent(ws, "MyWells"), 1);
    EXPECT_EQ(mgr.GetWellData()->IsModified(), 0);

    auto back = mgr.LoadWellData(ws, "MyWells", "Hawk 7");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_strCompany, "Ridge Oil");

    mgr.Reset();
    EXPECT_EQ(mgr.GetWellData(), nullptr);
    EXPECT_EQ(mgr.GetFileName(), "");
    EXPECT_EQ(mgr.IsOpen(), 0);
}

TEST_F(WellFileMgrTest, NewFileFromAnotherWellCopiesItUnderTheNewName)
{
    ASSERT_EQ(mgr.NewWellFile(ws, "MyWells", "Hawk 7"), 1);
    mgr.GetWellData()->m_strLease = "Lease 9";
    ASSERT_EQ(mgr.StoreCurrent(ws, "MyWells"), 1);
    const std::string source = Read(ws + "MyWells/Hawk 7.bwf");

    // The new group and name come first, the source's after them. Unlike NewWellFile, this leaves
    // the new file open.
    ASSERT_EQ(mgr.NewWellFileFrom(ws, "North", "Hawk 8", "MyWells", "Hawk 7"), 1);
    EXPECT_EQ(mgr.IsOpen(), 1);
    EXPECT_EQ(mgr.GetFileName(), "Hawk 8");
    auto copy = mgr.LoadWellData(ws, "North", "Hawk 8");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWellName(), "Hawk 8");
    EXPECT_EQ(copy->m_strLease, "Lease 9");
    EXPECT_EQ(Read(ws + "MyWells/Hawk 7.bwf"), source);

    // A missing source drops the well that was current and leaves no half-made file behind.
    EXPECT_EQ(mgr.NewWellFileFrom(ws, "North", "Hawk 9", "MyWells", "Nobody"), 0);
    EXPECT_EQ(mgr.GetWellData(), nullptr);
    EXPECT_FALSE(files::Exists(ws + "North/Hawk 9.bwf"));
}

TEST_F(WellFileMgrTest, DamagedMissingOrUnsafeFilesOpenNothingAndLoseNothing)
{
    InitDataFramework();
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    ASSERT_EQ(mgr.NewWellFile(ws, "MyWells", "Hawk 7"), 1);
    // Differs from the 14.7 set before each open below, so a cut record that passed its pressure
    // on before being refused would show.
    mgr.GetWellData()->m_dAtmosphericPressure = 11.5;  // a well high up
    ASSERT_EQ(mgr.StoreCurrent(ws, "MyWells"), 1);
    const std::string good = Read(ws + "MyWells/Hawk 7.bwf");
    // An empty file, one cut inside the four-byte version, one cut in the middle, and one that
    // lacks just its last byte.
    for (size_t size : {size_t{0}, size_t{3}, good.size() / 2, good.size() - 1}) {
        units->SetAtmosphericPressure(14.7, "PSI");
        ASSERT_TRUE(files::WriteFileAtomic(ws + "MyWells/Cut.bwf", good.substr(0, size)));
        EXPECT_EQ(mgr.OpenWellFile(ws, "MyWells", "Cut"), 0) << size;
        EXPECT_EQ(mgr.GetWellData(), nullptr);
        EXPECT_EQ(mgr.GetFileName(), "");
        EXPECT_EQ(mgr.IsOpen(), 0);
        EXPECT_EQ(Read(ws + "MyWells/Cut.bwf"), good.substr(0, size)) << size;
        EXPECT_EQ(units->GetAtmosphericPressure(), 14.7) << size;  // a refused record sets nothing
        EXPECT_NE(mgr.GetLastFailure(), "");
    }

    // "../MyWells/Hawk 7" would lead back to a file that exists and is good, so that row proves
    // the name itself is refused and not merely not found.
    const struct {
        const char* group;
        const char* name;
    } refused[] = {
        {"MyWells", "Nobody"}, {"Nowhere", "Hawk 7"}, {"..", "Hawk 7"}, {"MyWells", "../MyWells/Hawk 7"},
        {"MyWells", ""}, {"", "Hawk 7"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(mgr.LoadWellData(ws, r.group, r.name), nullptr) << r.group << "|" << r.name;
        EXPECT_EQ(mgr.OpenWellFile(ws, r.group, r.name), 0) << r.group << "|" << r.name;
        EXPECT_EQ(mgr.IsOpen(), 0);
    }
    CWellData record;
    EXPECT_EQ(mgr.StoreWellData(&record, ws, "Nowhere", "Hawk 7"), 0);  // no such group folder
    EXPECT_EQ(mgr.GetLastFailure(), "the file or its folder was not found");
    // North exists, so a store that followed this path would succeed; the listing of North below
    // shows that it wrote nothing.
    EXPECT_EQ(mgr.StoreWellData(&record, ws, "MyWells", "../North/Hawk 7"), 0);
    EXPECT_EQ(mgr.NewWellFile(ws, "..", "Hawk 7"), 0);
    EXPECT_EQ(mgr.GetWellData(), nullptr);
    // Success without a file: "Empty.bwf" must be absent from the listing that follows.
    EXPECT_EQ(mgr.StoreWellData(nullptr, ws, "MyWells", "Empty"), 1);  // nothing to write
    EXPECT_EQ(files::ListFiles(ws + "MyWells", "*"), (std::vector<std::string>{"Cut.bwf", "Hawk 7.bwf"}));
    EXPECT_EQ(files::ListFiles(ws + "North", "*").size(), 0u);
    EXPECT_EQ(files::ListFiles(ws, "*").size(), 0u);
    // The manager belongs to the fixture and outlives this body, so it is emptied before the
    // framework is shut down.
    mgr.Reset();
    ShutdownDataFramework();
}

TEST_F(WellFileMgrTest, SettingsKeepTheNameAndOpenNothing)
{
    CProfileFile profile(ws + "brindlemark.ini");
    mgr.SetFileName("Hawk 7");
    ASSERT_TRUE(mgr.SaveSettings(profile));
    // The default "-" tells a missing key from a saved one.
    EXPECT_EQ(profile.GetProfileString("FIOMGR", "BWF", "-"), "Hawk 7");

    CBWF_Mgr back;
    back.LoadSettings(profile);
    EXPECT_EQ(back.GetFileName(), "Hawk 7");
    EXPECT_EQ(back.GetWellData(), nullptr);
    EXPECT_EQ(back.IsOpen(), 0);
    // An empty name returns 0 but still clears the name held before.
    EXPECT_EQ(back.SetFileName(""), 0);
    EXPECT_EQ(back.GetFileName(), "");
}

} // namespace
