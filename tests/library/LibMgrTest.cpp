// The pumping-unit library manager on a synthetic library of a fictitious maker ("FICTIVE
// WORKS" and friends are made up for these tests; no maker's data is used).
#include "library/CLibMgr.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/CLogFile.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/HandBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HandBytes;

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr const char* kMaker = "FICTIVE WORKS";  // a fictitious maker

CUnit MakeUnit(const std::string& mfg, const std::string& cls, const std::string& api, int32_t flag, double gbx = 228000)
{
    CUnit u;
    u.m_strManufacturer = mfg;
    u.m_strClass = cls;
    u.m_strAPI = api;
    u.m_dGearboxRating = gbx;
    u.m_dStructureRating = 17300;
    u.m_dStrokeLength = 74;
    u.m_dA = 111, u.m_dC = 96, u.m_dP = 114, u.m_dI = 96, u.m_dK = 143;
    u.m_dR = {37, 32, 27, kMissing, kMissing, kMissing};
    u.m_dTau = 0;
    u.m_dSU = 450;
    u.m_nLibraryFlag = flag;
    u.m_strComment = "synthetic";
    return u;
}

void AppendUnitBody(HandBytes& b, const CUnit& u)
{
    b.I32(1).Str(u.m_strManufacturer).Str(u.m_strClass).Str(u.m_strAPI);
    b.F64(u.m_dGearboxRating).F64(u.m_dStructureRating).F64(u.m_dStrokeLength);
    b.F64(u.m_dA).F64(u.m_dC).F64(u.m_dP).F64(u.m_dI).F64(u.m_dK);
    for (double r : u.m_dR)
        b.F64(r);
    b.F64(u.m_dTau).F64(u.m_dSU).I32(u.m_nLibraryFlag).Str(u.m_strComment);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::string s;
    if (!files::ReadFile(path, s))
        return {};
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A library file written the way the manager writes one, from the given units.
void WriteLibraryFile(const std::string& path, const std::vector<CUnit>& units)
{
    CUnitMap map;
    for (const CUnit& u : units)
        CLibMgr::AddUnitToMap(map, u.m_strManufacturer, u.m_strClass, u.m_strAPI, u);
    std::vector<uint8_t> bytes;
    {
        CArchive ar(bytes);
        CStringArray header;
        header.Serialize(ar);
        map.Serialize(ar);
        ar.Close();
    }
    ASSERT_TRUE(files::WriteFileAtomic(path, std::string(bytes.begin(), bytes.end())));
}

std::string ReadLog(const std::string& path)
{
    std::string s;
    files::ReadFile(path, s);
    return s;
}

int Count(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    for (size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
        ++n;
    return n;
}

class LibMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = testsupport::TestName();
        m_root = testsupport::FreshDir("libmgr_" + name);
        m_program = path::WithSeparator(path::Join(m_root, "program"));
        m_library = path::WithSeparator(path::Join(m_root, "library"));
        m_workspace = path::WithSeparator(path::Join(m_root, "workspace"));
        for (const std::string& f : {m_program, m_library, m_workspace})
            files::CreateFolder(f);
        m_mgr.SetFolderSource({[this] { return m_program; }, [this] { return m_workspace; }});
        m_mgr.SetProfilePath(path::Join(m_root, "profile.ini"));
        m_mgr.SetDatabasePath(m_library);
    }

    std::string Opl(const std::string& folder) const { return path::Join(folder, "UnitLib.opl"); }
    std::string Upl(const std::string& folder) const { return path::Join(folder, "UnitLib.upl"); }

    std::string m_root, m_program, m_library, m_workspace;
    CLibMgr m_mgr;
    UiScript m_script;
};

TEST_F(LibMgrTest, SavedBytesEqualHandWrittenLibraries)
{
    const CUnit a = MakeUnit(kMaker, CUnit::kClassConventional, "C-228D-173-74", 0);
    const CUnit b = MakeUnit("OTHER FICTIVE", CUnit::kClassMarkII, "M-640D-305-144", 0, 640000);

    // No units: an empty string array and an empty map.
    HandBytes empty;
    empty.U16(0).U16(0);

    HandBytes one;
    one.U16(0).U16(1).Str(kMaker);
    one.NewClass(0, "CMapStringToOb").U16(1).Str("Conventional");  // class 1, object 2
    one.ClassRef(1).U16(1).Str("C-228D-173-74");                   // object 3
    one.NewClass(0, "CUnit");                                      // class 4, object 5
    AppendUnitBody(one, a);

    // Two makers: the second reuses both class tags.
    HandBytes two;
    two.U16(0).U16(2).Str(kMaker);
    two.NewClass(0, "CMapStringToOb").U16(1).Str("Conventional");
    two.ClassRef(1).U16(1).Str("C-228D-173-74");
    two.NewClass(0, "CUnit");
    AppendUnitBody(two, a);
    two.Str("OTHER FICTIVE").ClassRef(1).U16(1).Str("Mark II");  // objects 6, 7
    two.ClassRef(1).U16(1).Str("M-640D-305-144");
    two.ClassRef(4);
    AppendUnitBody(two, b);

    struct Case {
        std::vector<CUnit> units;
        const HandBytes* bytes;
    };
    for (const Case& c : {Case{{a}, &one}, Case{{a, b}, &two}}) {
        CLibMgr mgr;
        mgr.SetFolderSource({[this] { return m_program; }, [this] { return m_workspace; }});
        mgr.SetProfilePath(path::Join(m_root, "profile.ini"));
        mgr.SetDatabasePath(m_library);
        for (const CUnit& u : c.units) {
            CUnit copy = u;
            copy.SetInLibrary(true);
            ASSERT_TRUE(mgr.AddUnit(u.m_strManufacturer, u.m_strClass, u.m_strAPI, copy));
        }
        mgr.SaveLibraries();
        EXPECT_EQ(ReadBytes(Upl(m_library)), c.bytes->Bytes());

        // Read back: every field equal, the in-library flag off.
        CArchive ar(c.bytes->Bytes().data(), c.bytes->Size());
        CStringArray header;
        header.Serialize(ar);
        CUnitMap map;
        map.Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        for (const CUnit& u : c.units) {
            const CUnit* back = CLibMgr::MapFindUnit(map, u.m_strManufacturer, u.m_strClass, u.m_strAPI);
            ASSERT_TRUE(back);
            EXPECT_FALSE(back->IsInLibrary());
            EXPECT_EQ(back->FormatTextRecord("|"), u.FormatTextRecord("|"));
        }
    }

    // The empty library reads back as no units.
    CArchive ar(empty.Bytes().data(), empty.Size());
    CStringArray header;
    header.Serialize(ar);
    CUnitMap map;
    map.Serialize(ar);
    EXPECT_TRUE(map.IsEmpty());
}

TEST_F(LibMgrTest, UserUnitHidesSystemUnitAndTheSystemFileKeepsIt)
{
    const CUnit shared = MakeUnit(kMaker, CUnit::kClassConventional, "C-228D-173-74", 1);
    const CUnit systemOnly = MakeUnit(kMaker, CUnit::kClassConventional, "C-320D-213-86", 1);
    CUnit userCopy = shared;
    userCopy.m_dGearboxRating = 1;  // the user's own version
    WriteLibraryFile(Opl(m_program), {shared, systemOnly});
    WriteLibraryFile(Upl(m_library), {userCopy});
    const std::vector<uint8_t> oplBefore = ReadBytes(Opl(m_program));

    const std::string logPath = path::Join(m_root, "trace.log");
    CLogFile& log = CLogFile::GetLogFile();
    log.Enable();
    ASSERT_EQ(log.Open(logPath.c_str(), 1, 0), 0);
    m_mgr.LoadLibraries();
    log.Close();
    log.Disable();

    EXPECT_EQ(Count(ReadLog(logPath), "DupUnit: FICTIVE WORKS - Conventional - C-228D-173-74\n"), 1);
    const CUnit* u = m_mgr.FindUnit(kMaker, "Conventional", "C-228D-173-74");
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->IsUserUnit());
    EXPECT_EQ(u->m_dGearboxRating, 1);
    const CUnit* s = m_mgr.FindUnit(kMaker, "Conventional", "C-320D-213-86");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsSystemUnit());
    EXPECT_TRUE(s->IsInLibrary());

    // Without the changed flag the system file is not touched.
    m_mgr.SaveLibraries();
    EXPECT_EQ(ReadBytes(Opl(m_program)), oplBefore);

    // With it, the hidden system unit is written back beside the others.
    m_mgr.SetSystemLibraryChanged(true);
    m_mgr.SaveLibraries();
    CLibMgr again;
    again.SetFolderSource({[this] { return m_program; }, [this] { return m_workspace; }});
    again.SetProfilePath(path::Join(m_root, "profile.ini"));
    again.SetDatabasePath(m_library);
    ASSERT_EQ(again.LoadSystemLibrary(), CLibMgr::FileResult::ok);
    EXPECT_EQ(ReadBytes(Opl(m_program)), oplBefore);

    // A user unit moved to the system library takes the keys there.
    CUnit* moved = m_mgr.FindUnit(kMaker, "Conventional", "C-228D-173-74");
    moved->m_nLibraryFlag = 1;
    m_mgr.SaveLibraries();
    again.LoadLibraries();
    const CUnit* back = again.FindUnit(kMaker, "Conventional", "C-228D-173-74");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsSystemUnit());
    EXPECT_EQ(back->m_dGearboxRating, 1);
    EXPECT_TRUE(m_script.BoxTexts().empty());
}

TEST_F(LibMgrTest, LastUserUnitRemovedDeletesTheUserFile)
{
    WriteLibraryFile(Upl(m_library), {MakeUnit(kMaker, "Conventional", "C-57D-89-42", 0)});
    m_mgr.LoadLibraries();
    m_mgr.RemoveUnit(kMaker, "Conventional", "C-57D-89-42");
    m_mgr.SaveLibraries();
    EXPECT_FALSE(files::Exists(Upl(m_library)));
}

TEST_F(LibMgrTest, DamagedUserFileIsReportedAndSurvivesLaterSaves)
{
    const CUnit sys = MakeUnit(kMaker, "Conventional", "C-228D-173-74", 1);
    WriteLibraryFile(Opl(m_program), {sys});
    WriteLibraryFile(Upl(m_library), {MakeUnit(kMaker, "Mark II", "M-912D-365-168", 0)});
    std::vector<uint8_t> damaged = ReadBytes(Upl(m_library));
    damaged.resize(damaged.size() - 9);  // cut inside the last unit
    ASSERT_TRUE(files::WriteFileAtomic(Upl(m_library), std::string(damaged.begin(), damaged.end())));

    m_mgr.LoadLibraries();
    ASSERT_EQ(m_script.BoxTexts().size(), 1u);
    EXPECT_NE(m_script.BoxTexts()[0].find("could not be read"), std::string::npos);
    EXPECT_TRUE(m_mgr.FindUnit(kMaker, "Conventional", "C-228D-173-74"));  // the good file still loads

    m_mgr.SaveLibraries();  // no user units: the file is not deleted
    EXPECT_EQ(ReadBytes(Upl(m_library)), damaged);

    CUnit added = MakeUnit(kMaker, "Conventional", "C-57D-89-42", 0);
    added.SetInLibrary(true);
    m_mgr.AddUnit(kMaker, "Conventional", "C-57D-89-42", added);
    m_mgr.SaveLibraries();  // not written over either, and the user is told
    EXPECT_EQ(ReadBytes(Upl(m_library)), damaged);
    EXPECT_EQ(m_script.BoxTexts().size(), 2u);

    // A reload that meets the damaged file keeps the library in memory.
    m_mgr.LoadLibraries();
    EXPECT_TRUE(m_mgr.FindUnit(kMaker, "Conventional", "C-57D-89-42"));
}

TEST_F(LibMgrTest, DamagedFilesOfEveryKindAreRefused)
{
    const CUnit u = MakeUnit(kMaker, "Conventional", "C-228D-173-74", 0);
    HandBytes good;
    good.U16(0).U16(1).Str(kMaker).NewClass(0, "CMapStringToOb").U16(1).Str("Conventional");
    good.ClassRef(1).U16(1).Str("C-228D-173-74").NewClass(0, "CUnit");
    AppendUnitBody(good, u);

    HandBytes badCount;  // more makers than bytes
    badCount.U16(0).U16(0xFFFE);
    HandBytes badClass;  // a unit where a class map belongs
    badClass.U16(0).U16(1).Str(kMaker).NewClass(0, "CUnit");
    AppendUnitBody(badClass, u);
    HandBytes badSchema;
    badSchema.U16(0).U16(1).Str(kMaker).NewClass(3, "CMapStringToOb").U16(0);
    HandBytes unknownClass;
    unknownClass.U16(0).U16(1).Str(kMaker).NewClass(0, "CNoSuchThing").U16(0);
    HandBytes tooDeep;  // maps below the API level
    tooDeep.U16(0).U16(1).Str(kMaker).NewClass(0, "CMapStringToOb").U16(1).Str("c");
    tooDeep.ClassRef(1).U16(1).Str("a").ClassRef(1).U16(0);

    const std::vector<std::vector<uint8_t>> cases = {good.Truncated(1), good.Truncated(good.Size() - 3),
                                                     badCount.Bytes(), badClass.Bytes(), badSchema.Bytes(),
                                                     unknownClass.Bytes(), tooDeep.Bytes()};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(files::WriteFileAtomic(Upl(m_library), std::string(cases[i].begin(), cases[i].end())));
        EXPECT_EQ(m_mgr.LoadUserLibrary(true), CLibMgr::FileResult::damaged);
    }
    ASSERT_TRUE(files::WriteFileAtomic(Upl(m_library), std::string(good.Bytes().begin(), good.Bytes().end())));
    EXPECT_EQ(m_mgr.LoadUserLibrary(true), CLibMgr::FileResult::ok);
}

TEST_F(LibMgrTest, FoldersOfTheTwoFiles)
{
    // The system file beside the program wins over the one in the library folder.
    WriteLibraryFile(Opl(m_program), {MakeUnit(kMaker, "Conventional", "C-1D-1-1", 1)});
    WriteLibraryFile(Opl(m_library), {MakeUnit(kMaker, "Conventional", "C-2D-2-2", 1)});
    EXPECT_EQ(m_mgr.GetSystemLibraryPath(true), Opl(m_program));
    EXPECT_EQ(m_mgr.GetSystemLibraryPath(false), m_program);
    m_mgr.LoadLibraries();
    EXPECT_TRUE(m_mgr.FindUnit(kMaker, "Conventional", "C-1D-1-1"));
    EXPECT_FALSE(m_mgr.FindUnit(kMaker, "Conventional", "C-2D-2-2"));

    // No user file anywhere: a save writes it into the library folder.
    EXPECT_EQ(m_mgr.GetUserLibraryPath(true), Upl(m_library));
    CUnit u = MakeUnit(kMaker, "Mark II", "M-3D-3-3", 0);
    u.SetInLibrary(true);
    m_mgr.AddUnit(kMaker, "Mark II", "M-3D-3-3", u);
    m_mgr.SaveLibraries();
    EXPECT_TRUE(files::Exists(Upl(m_library)));
    EXPECT_FALSE(files::Exists(Upl(m_workspace)));

    // A user file only in the workspace is read and written there.
    files::Rename(Upl(m_library), Upl(m_workspace));
    EXPECT_EQ(m_mgr.GetUserLibraryPath(true), Upl(m_workspace));

    // A folder without its separator is stored with one, and the profile at once.
    m_mgr.SetDatabasePath(path::Join(m_root, "elsewhere"));
    EXPECT_EQ(m_mgr.GetDatabasePath(), path::Join(m_root, "elsewhere") + "/");
    CProfileFile profile(path::Join(m_root, "profile.ini"));
    EXPECT_EQ(profile.GetProfileString("LibMGR", "PathDatabase"), m_mgr.GetDatabasePath());
    CLibMgr fresh;
    fresh.SetFolderSource({[this] { return m_program; }, [this] { return m_workspace; }});
    fresh.LoadSettings(profile);
    EXPECT_EQ(fresh.GetDatabasePath(), m_mgr.GetDatabasePath());
    CLibMgr defaulted;
    defaulted.SetFolderSource({[this] { return m_program; }, [this] { return m_workspace; }});
    defaulted.LoadSettings(CProfileFile(path::Join(m_root, "none.ini")));
    EXPECT_EQ(defaulted.GetDatabasePath(), m_workspace);
}

TEST_F(LibMgrTest, CurrentUnitNewDuplicateStore)
{
    CUnit u = MakeUnit(kMaker, "Conventional", "C-228D-173-74", 0);
    u.SetInLibrary(true);
    m_mgr.AddUnit(kMaker, "Conventional", "C-228D-173-74", u);
    EXPECT_FALSE(m_mgr.AddUnit(kMaker, "Conventional", "C-228D-173-74", u));  // never replaces
    EXPECT_TRUE(m_mgr.HasUnit(" FICTIVE WORKS ", "Conventional\t", "C-228D-173-74"));

    m_mgr.LoadCurrentUnit(kMaker, "Conventional", "C-228D-173-74");
    m_mgr.GetCurrentUnit().m_dSU = 7;
    EXPECT_FALSE(m_mgr.NewUnit(kMaker, "Conventional", "C-228D-173-74"));
    EXPECT_EQ(m_mgr.GetCurrentUnit().m_dSU, 7);  // unchanged

    EXPECT_TRUE(m_mgr.DuplicateUnit(kMaker, "Conventional", "C-228D-173-64"));
    EXPECT_EQ(m_mgr.GetCurrentUnit().m_dSU, 7);
    EXPECT_EQ(m_mgr.GetCurrentApi(), "C-228D-173-64");
    CUnit* stored = m_mgr.StoreCurrentUnit();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, &m_mgr.GetCurrentUnit());  // the library files a copy

    EXPECT_TRUE(m_mgr.NewUnit("NEW FICTIVE", "Mark II", "M-1"));
    EXPECT_TRUE(m_mgr.GetCurrentUnit().IsUserUnit());
    EXPECT_EQ(m_mgr.GetCurrentUnit().m_dSU, kMissing);
    m_mgr.LoadCurrentUnit("nobody", "none", "no");
    EXPECT_EQ(m_mgr.GetCurrentLibraryFlag(), CUnit::kLibraryFlagNotSet);

    m_mgr.RemoveUnit(kMaker, "Conventional", "C-228D-173-74");
    m_mgr.RemoveUnit(kMaker, "Conventional", "C-228D-173-64");
    EXPECT_TRUE(m_mgr.IsClassEmpty(kMaker, "Conventional"));
    EXPECT_TRUE(m_mgr.HasClass(kMaker, "Conventional"));  // stays until removed
    m_mgr.RemoveClass(kMaker, "Conventional");
    EXPECT_TRUE(m_mgr.IsManufacturerEmpty(kMaker));

    m_mgr.SetInUse(true, "Pump Unit Library Editor");
    EXPECT_EQ(m_mgr.GetInUseBy(), "Pump Unit Library Editor");
    m_mgr.SetInUse(false, "");
    EXPECT_EQ(m_mgr.GetInUseBy(), "");
}

TEST(LibMgrOrder, DesignationOrder)
{
    CStringArray in;
    for (const char* d : {"M-912D-365-168", "C-228D-173-74", "c-228D-173-74", "C-228D-173-64", "C-160D-173-74"})
        in.Add(d);
    CStringArray out;
    CLibMgr::SortApis(in, out);
    const std::vector<std::string> expected = {"C-160D-173-74", "C-228D-173-64", "C-228D-173-74", "c-228D-173-74",
                                               "M-912D-365-168"};
    EXPECT_EQ(out.Items(), expected);

    CLibMgr::ApiParts p;
    EXPECT_TRUE(CLibMgr::ParseApiDesignation("C-228D-173-74", p));
    EXPECT_EQ(p.prefix, "C");
    EXPECT_EQ(p.torque, 228);
    EXPECT_EQ(p.torqueLetter, 'D');
    EXPECT_EQ(p.load, 173);
    EXPECT_EQ(p.loadLetter, -1);
    EXPECT_EQ(p.stroke, 74);
    EXPECT_TRUE(CLibMgr::ParseApiDesignation("57-89-7", p));
    EXPECT_EQ(p.prefix, "");
    EXPECT_EQ(p.stroke, 7);
    EXPECT_FALSE(CLibMgr::ParseApiDesignation("C-228D", p));
    EXPECT_FALSE(CLibMgr::ParseApiDesignation(" 228-173", p));  // ends, gives some order
    EXPECT_FALSE(CLibMgr::ParseApiDesignation("", p));

    EXPECT_EQ(CLibMgr::CompareApiParts(1, 'A', 1, 'A'), 0);
    EXPECT_EQ(CLibMgr::CompareApiParts(1, -1, 1, 'A'), -1);
    EXPECT_EQ(CLibMgr::CompareApiParts(2, -1, 1, 'A'), 1);
}

}  // namespace
