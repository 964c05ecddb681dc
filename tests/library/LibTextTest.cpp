// The library's text report and imports, on synthetic units of fictitious makers.
#include "library/CLibMgr.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

class LibTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = testsupport::TestName();
        m_root = path::WithSeparator(testsupport::FreshDir("libtext_" + name));
        m_mgr.SetFolderSource({[this] { return m_root; }, [this] { return m_root; }});
        m_mgr.SetProfilePath(path::Join(m_root, "profile.ini"));
        m_mgr.SetDatabasePath(m_root);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string p = path::Join(m_root, name);
        EXPECT_TRUE(files::WriteFileAtomic(p, text));
        return p;
    }
    CUnit* Add(const std::string& mfg, const std::string& cls, const std::string& api, int32_t flag)
    {
        CUnit u;
        u.m_strManufacturer = mfg, u.m_strClass = cls, u.m_strAPI = api;
        u.m_dStrokeLength = 64, u.m_dR[0] = 30, u.m_dR[1] = 25, u.m_dR[2] = 20;
        u.m_nLibraryFlag = flag;
        u.SetInLibrary(true);
        return m_mgr.AddUnit(mfg, cls, api, u);
    }

    std::string m_root;
    CLibMgr m_mgr;
    UiScript m_script;
};

// A DOS record of 19 fields for a fictitious maker.
std::string DosLine(const std::string& mfg, const std::string& api, const std::string& code)
{
    return mfg + "," + api + ",228000,17300,74,111,96,114,96,143,37,32,27,0,0,450," + code + ",x,y";
}

std::string LongLine(const std::string& code, const std::string& flag)
{
    return " FICTIVE LONG ," + code + ", L-1-2-3 ,1,2,3,4,5,6,7,8,30,25,20,15,10,5,1.5,-200," + flag + ", a note ,z";
}

TEST_F(LibTextTest, ExportWritesTheReport)
{
    Add("FICTIVE A", "Conventional", "C-1-1-1", 0);
    Add("FICTIVE A", "Mark II", "M-2-2-2", 1);
    Add("FICTIVE B", "RotaFlex", "R-3-3-3", 0);
    const std::string out = path::Join(m_root, "report.txt");
    EXPECT_EQ(m_mgr.ExportText(out, false), 3);
    ASSERT_EQ(m_script.BoxTexts().size(), 1u);
    EXPECT_EQ(m_script.BoxTexts()[0], "File Export Complete.\n3 lines written to output file.");

    std::vector<std::string> lines;
    ASSERT_TRUE(CLibMgr::ReadTextLines(out, lines));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Mfg | Class | API | GBX |PRLoad | SL | A | C | P | I | K | R1 | R2 | R3 | R4 | R5 | R6 | TAU "
                        "| SU | System | Comment");
    EXPECT_EQ(lines[2], "FICTIVE A|Conventional|C-1-1-1|0|0|64|0|0|0|0|0|30|25|20|0|0|0|0|0|0||");
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(lines[i].back(), '|');

    // A report that cannot be written counts no lines.
    EXPECT_EQ(m_mgr.ExportText(path::Join(m_root, "no/such/folder/r.txt"), true), 0);
}

TEST_F(LibTextTest, ImportCases)
{
    Add("FICTIVE SYS", "Conventional", "C-9-9-9", 1);
    Add("FICTIVE USER", "Mark II", "U-1-1-1", 0);
    struct Case {
        const char* what;
        std::string line;
        bool allowLong;
        std::vector<int> answers;
        int added;           // units the line adds
        std::string cls;     // class of the unit under the line's keys afterwards ("" none)
        size_t boxes;        // message boxes shown, the summary included
    };
    const std::vector<Case> cases = {
        {"DOS C", DosLine("FICTIVE DOS", "D-1-1-1", "C"), false, {}, 1, "Conventional", 1},
        {"DOS lower c", DosLine("FICTIVE DOS", "D-2-2-2", "c"), false, {}, 1, "Mark II", 1},
        {"long refused", LongLine("RM", "0"), false, {}, 0, "", 2},
        {"long RM", LongLine("RM", "0"), true, {}, 1, "Reverse Mark", 1},
        {"long Rm", LongLine("Rm", "0"), true, {}, 1, "Unknown", 1},
        {"system unit", DosLine("FICTIVE SYS", "C-9-9-9", "C"), false, {}, 0, "Conventional", 1},
        {"user unit kept", DosLine("FICTIVE USER", "U-1-1-1", "M"), false, {IDNO}, 0, "Mark II", 2},
        {"empty line", "", false, {}, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScript script;
        for (int a : c.answers)
            script.QueueAnswer(a);
        CStringArray before;
        int unitsBefore = 0;
        CLibMgr::ForEachUnit(m_mgr.GetWorkingLibrary(), [&](auto&, auto&, auto&, CUnit&) { ++unitsBefore; });
        EXPECT_EQ(m_mgr.ConvertTextLibrary(Write("in.dbs", c.line + "\n"), false, c.allowLong), 1);
        int unitsAfter = 0;
        CLibMgr::ForEachUnit(m_mgr.GetWorkingLibrary(), [&](auto&, auto&, auto&, CUnit&) { ++unitsAfter; });
        EXPECT_EQ(unitsAfter - unitsBefore, c.added);
        EXPECT_EQ(script.BoxTexts().size(), c.boxes);
        if (!c.cls.empty()) {
            std::vector<std::string> f;
            CLibMgr::SplitLine(c.line, ',', f);
            const CUnit parsed(f);
            const CUnit* u = m_mgr.FindUnit(parsed.m_strManufacturer, parsed.m_strClass, parsed.m_strAPI);
            ASSERT_TRUE(u);
            EXPECT_EQ(u->m_strClass, c.cls);
        }
    }
    // The long record carries its comment, its flag and all six holes.
    const CUnit* l = m_mgr.FindUnit("FICTIVE LONG", "Reverse Mark", "L-1-2-3");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->m_strComment, "a note");
    EXPECT_EQ(l->m_dR[5], 5);
    EXPECT_EQ(l->m_dSU, -200);
    EXPECT_TRUE(l->IsUserUnit());
    EXPECT_TRUE(m_mgr.IsSystemLibraryChanged());

    // Overwriting a user unit on Yes; the summary counts it.
    UiScript yes;
    yes.QueueAnswer(IDYES);
    std::string line = DosLine("FICTIVE USER", "U-1-1-1", "M");
    line.replace(line.find("228000"), 6, "999");
    m_mgr.ConvertTextLibrary(Write("in.dbs", line + "\nshort,line\n"), false, false);
    EXPECT_EQ(m_mgr.FindUnit("FICTIVE USER", "Mark II", "U-1-1-1")->m_dGearboxRating, 999);
    ASSERT_EQ(yes.BoxTexts().size(), 3u);  // the question, the short line, the summary
    EXPECT_EQ(yes.BoxTexts()[1], "Unable to convert the unit\nshort, line");
    EXPECT_EQ(yes.BoxTexts()[2], "Conversion Complete.\n\tUnable to convert 1 files.\n\tFiles Overwritten: 1\n\tTotal "
                                 "Files Converted: 1\n");

    // Quiet: no question, the user unit stays; a missing file converts nothing and says 0.
    UiScript quiet;
    line.replace(line.find("999"), 3, "5");
    m_mgr.ConvertTextLibrary(Write("in.dbs", line), true, false);
    EXPECT_EQ(m_mgr.FindUnit("FICTIVE USER", "Mark II", "U-1-1-1")->m_dGearboxRating, 999);
    EXPECT_EQ(m_mgr.ConvertTextLibrary(path::Join(m_root, "absent.dbs"), true, false), 0);
    EXPECT_TRUE(quiet.BoxTexts().empty());
}

TEST_F(LibTextTest, LongRecordFlagTwoStaysOutOfBothFiles)
{
    m_mgr.ConvertTextLibrary(Write("in.csv", LongLine("C", "2")), true, true);
    ASSERT_TRUE(m_mgr.FindUnit("FICTIVE LONG", "Conventional", "L-1-2-3"));
    m_mgr.SaveLibraries();
    CLibMgr reader;
    reader.SetFolderSource({[this] { return m_root; }, [this] { return m_root; }});
    reader.SetProfilePath(path::Join(m_root, "profile.ini"));
    reader.SetDatabasePath(m_root);
    reader.LoadLibraries();
    EXPECT_FALSE(reader.FindUnit("FICTIVE LONG", "Conventional", "L-1-2-3"));
}

TEST_F(LibTextTest, DosAndLongFormsImportEqual)
{
    CUnit u;
    u.m_strManufacturer = "FICTIVE ROUND", u.m_strClass = "Mark II", u.m_strAPI = "M-640D-305-144";
    u.m_dGearboxRating = 640000, u.m_dStructureRating = 30500, u.m_dStrokeLength = 144.5;
    u.m_dA = 210, u.m_dC = 120.25, u.m_dP = 160, u.m_dI = 110, u.m_dK = 170;
    u.m_dR = {42, 37, 32, 27, kMissing, kMissing};
    u.m_dTau = -24, u.m_dSU = -1500;
    std::vector<std::string> f;
    CLibMgr::SplitLine(u.FormatDosRecord(","), ',', f);
    ASSERT_EQ(f.size(), 19u);
    const CUnit dos(f);
    EXPECT_EQ(dos.m_strClass, "Mark II");
    EXPECT_TRUE(dos.IsUserUnit());
    for (double CUnit::*field : {&CUnit::m_dGearboxRating, &CUnit::m_dStructureRating, &CUnit::m_dStrokeLength,
                                 &CUnit::m_dA, &CUnit::m_dC, &CUnit::m_dP, &CUnit::m_dI, &CUnit::m_dK, &CUnit::m_dTau,
                                 &CUnit::m_dSU})
        EXPECT_EQ(dos.*field, u.*field);
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ(dos.m_dR[h], u.m_dR[h]);
    EXPECT_EQ(dos.m_dR[4], kMissing);  // the DOS form has four holes

    // A long record of the same unit: every field but the missing marks (written as 0).
    const std::string line = "FICTIVE ROUND,M,M-640D-305-144,640000,30500,144.5,210,120.25,160,110,170,42,37,32,27,0,"
                             "0,-24,-1500,1,comment,";
    CLibMgr::SplitLine(line, ',', f);
    const CUnit longUnit(f);
    EXPECT_EQ(longUnit.FormatTextRecord("|"), "FICTIVE ROUND|Mark II|M-640D-305-144|640000|30500|144.5|210|120.25|160|"
                                              "110|170|42|37|32|27|0|0|-24|-1500|1|comment|");

    f = {"a", "b"};
    EXPECT_EQ(CUnit(f).m_strManufacturer, "");  // any other count stays cleared
}

TEST_F(LibTextTest, CreateFromTextWritesTheChosenFolder)
{
    Add("FICTIVE SYS", "Conventional", "C-9-9-9", 1);
    Add("FICTIVE USER", "Mark II", "U-1-1-1", 0);
    const std::string chosen = path::WithSeparator(path::Join(m_root, "chosen"));
    files::CreateFolder(chosen);
    m_mgr.SetDatabasePath(chosen);
    EXPECT_EQ(m_mgr.CreateFromText(Write("in.dbs", DosLine("FICTIVE DOS", "D-1-1-1", "C")), true, false), 1);

    CLibMgr reader;
    reader.SetFolderSource({[chosen] { return chosen; }, [chosen] { return chosen; }});
    reader.SetProfilePath(path::Join(m_root, "profile.ini"));
    reader.SetDatabasePath(chosen);
    reader.LoadLibraries();
    // The system unit stays a system unit; the class list heads each file.
    ASSERT_TRUE(reader.FindUnit("FICTIVE SYS", "Conventional", "C-9-9-9"));
    EXPECT_TRUE(reader.FindUnit("FICTIVE SYS", "Conventional", "C-9-9-9")->IsSystemUnit());
    ASSERT_TRUE(reader.FindUnit("FICTIVE USER", "Mark II", "U-1-1-1"));
    EXPECT_TRUE(reader.FindUnit("FICTIVE USER", "Mark II", "U-1-1-1")->IsUserUnit());
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path::Join(chosen, "UnitLib.upl"), bytes));
    EXPECT_EQ(bytes.substr(0, 15), std::string("\x07\x00\x0C" "Conventional", 15));
    // The converted unit is in memory, on disk after the next save.
    EXPECT_TRUE(m_mgr.FindUnit("FICTIVE DOS", "Conventional", "D-1-1-1"));
    EXPECT_FALSE(reader.FindUnit("FICTIVE DOS", "Conventional", "D-1-1-1"));
}

TEST(LibTextOldNames, MapOldManufacturer)
{
    struct Case {
        const char* oldName;
        const char* key;
        const char* cls;
        bool found;
    };
    const Case cases[] = {
        {"Lufkin Mark II", "LUFKIN", "Mark II", true},
        {"Lufkin Reverse Mark", "LUFKIN", "Reverse Mark", true},
        {"XXXX", "DARCO", "Conventional", true},
        {"Dominion Bridge Conv.", "DOMINION BRIDGE", "Conventional", true},
        {"Baker Torqmaster", "BAKER", "Air Balance", true},  // the class passed in stays
        {"CK (Russia)", "CK (RUSSIA)", "Air Balance", true},
        {"Lufkin", "Lufkin", "Air Balance", false},
        {"lufkin mark ii", "lufkin mark ii", "Air Balance", false},  // exact, with case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldName);
        std::string key, cls;
        EXPECT_EQ(CLibMgr::MapOldManufacturer(c.oldName, "Air Balance", key, cls), c.found);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(cls, c.cls);
    }
    std::vector<std::string> f;
    CLibMgr::SplitLine("", ',', f);
    EXPECT_EQ(f, std::vector<std::string>{""});
    CLibMgr::SplitLine("a,,b,", ',', f);
    EXPECT_EQ(f, (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
