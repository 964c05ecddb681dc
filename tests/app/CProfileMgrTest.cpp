/*
 * Exercises the profile manager through real ini files in a fresh test folder: what a load makes
 * of the stored text, what a save writes back, and which access words turn a switch on. One table
 * of getters with their default and changed text serves both the empty-profile and the
 * stored-profile test. These build a manager on a path, load, save and compare the file as text.
 * The password tests share a fixture with a profile, a workspace folder and a password file, and
 * ask without loading settings first.
 */
#include "app/session/CProfileMgr.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The profile SaveSettings writes into an empty file, section by section, key by key (the
// profile file puts a blank line before each section it adds).
const char* const kDefaultProfile =
    "[USERLEVEL]\n"
    "ExtraWarnings=1\n"
    "DataHints=1\n"
    "ControlHints=0\n"
    "AdvAnalysis=0\n"
    "AllowPRTTorque=0\n"
    "DataGuide=1\n"
    "AcousticThresh=100\n"
    "StrokeProcMethod=MethodD\n"
    "FilterType=LowPass\n"
    "FractionSampleRate=0.5\n"
    "AcousticMethodSelect=0\n"
    "\n"
    "[LICENSE]\n"
    "LastRun=0\n"
    "LastRunDate=\n"
    "ScreenSizeDlg=1\n"
    "LastAcousticShot=0\n"
    "GDA=0\n"
    "DYN=1\n"
    "POWER=1\n"
    "ACCU=1\n"
    "DRAV=0\n"
    "LLT=0\n"
    "PLIFT=0\n"
    "\n"
    "[PRINTPREFS]\n"
    "PrintHeader=1\n"
    "ShowDateTime=1\n"
    "ShowPageNums=1\n"
    "HeaderLineA=\n"
    "HeaderLineB=\n"
    "DateTimeFormat=%x %X\n"
    "DBG_Log=0\n"
    "LogLevel=0\n"
    "\n"
    "[DYNAGRAPHOPTIONS]\n"
    "OneGraph=0\n"
    "WrfPlusFo=0\n"
    "Wrf=0\n"
    "MeasuredTV=0\n"
    "MeasuredSV=0\n"
    "FoMaxLine=1\n"
    "FoCalcFromQF=0\n"
    "FoCalcFromValve=0\n"
    "ZeroLoad=0\n"
    "PumpFillage=1\n"
    "GasFree=0\n"
    "AdjustForGas=0\n"
    "AdjustForTime=0\n";

// Every key away from its default, in another order and case than the program writes.
const char* const kChangedProfile =
    "; kept as it is\n"
    "[dynagraphoptions]\n"
    "oneGraph=1\nWrfPlusFo=1\nWrf=1\nMeasuredTV=1\nMeasuredSV=1\nFoMaxLine=0\nFoCalcFromQF=1\n"
    "FoCalcFromValve=1\nZeroLoad=1\nPumpFillage=0\nGasFree=1\nAdjustForGas=1\nAdjustForTime=1\n"
    "[PRINTPREFS]\n"
    "PrintHeader=0\nShowDateTime=0\nShowPageNums=0\nHeaderLineA=Field North\nHeaderLineB=Unit 7\n"
    "DateTimeFormat=%d/%m/%Y\nDBG_Log=1\nLogLevel=4\n"
    "[LICENSE]\n"
    "LastRun=201\nScreenSizeDlg=0\nLastAcousticShot=202\nGDA=1\nDYN=0\nPOWER=0\nACCU=0\nDRAV=1\n"
    "LLT=1\nPLIFT=1\nLastRunDate=2026-03-14\n"
    "[USERLEVEL]\n"
    "ExtraWarnings=0\nDataHints=0\nControlHints=1\nAdvAnalysis=1\nAllowPRTTorque=1\nDataGuide=0\n"
    "AcousticThresh=250.5\nStrokeProcMethod=MethodB\nFilterType=BandPass\nFractionSampleRate=0.25\n"
    "AcousticMethodSelect=2\n";

// A row ties a profile key to its getter and to the text expected after loading an empty profile
// and after loading kChangedProfile. The name serves failure messages, not a lookup.
struct Value {
    const char* name;
    std::function<std::string(CProfileMgr&)> get;
    const char* byDefault;
    const char* changed;  // from kChangedProfile
};

// Wraps a const getter so that its result can be compared as text whatever its type. T is deduced
// from the member pointer, so a table row needs no type of its own; &P::GetAcousticThreshold gives
// a function that returns "250.5" once kChangedProfile is loaded.
template <typename T>
std::function<std::string(CProfileMgr&)> Text(T (CProfileMgr::*getter)() const)
{
    // The branches must be if constexpr, because std::to_string does not compile for a
    // std::string. Doubles go through %g, since std::to_string would give 100.000000 where the
    // table says 100.
    return [getter](CProfileMgr& m) {
        if constexpr (std::is_same_v<T, std::string>)
            return (m.*getter)();
        else if constexpr (std::is_same_v<T, double>)
            return text::Format("%g", (m.*getter)());
        else
            return std::to_string((m.*getter)());
    };
}

// Built on first use and shared by the tests in this process. The rows follow the order of
// kDefaultProfile; a key added to the profile needs a row here, or neither of the two table tests
// checks its getter.
const std::vector<Value>& Values()
{
    using P = CProfileMgr;
    static const std::vector<Value> values = {
        {"ExtraWarnings", Text(&P::GetExtraWarnings), "1", "0"},
        {"DataHints", Text(&P::GetDataHints), "1", "0"},
        {"ControlHints", Text(&P::GetControlHints), "0", "1"},
        {"AdvAnalysis", Text(&P::GetAdvAnalysis), "0", "1"},
        {"AllowPRTTorque", Text(&P::GetAllowPRTTorque), "0", "1"},
        {"DataGuide", Text(&P::GetDataGuide), "1", "0"},
        {"AcousticThresh", Text(&P::GetAcousticThreshold), "100", "250.5"},
        {"StrokeProcMethod", Text(&P::GetStrokeProcMethod), "MethodD", "MethodB"},
        {"FilterType", Text(&P::GetFilterType), "LowPass", "BandPass"},
        {"FractionSampleRate", Text(&P::GetFractionSampleRate), "0.5", "0.25"},
        {"AcousticMethodSelect", Text(&P::GetAcousticMethod), "0", "2"},
        {"LastRun", Text(&P::GetLastRun), "0", "201"},
        {"LastRunDate", Text(&P::GetLastRunDate), "", "2026-03-14"},
        {"ScreenSizeDlg", Text(&P::GetScreenSizeDlg), "1", "0"},
        {"LastAcousticShot", Text(&P::GetLastAcousticShot), "0", "202"},
        {"GDA", Text(&P::GetShowGdaModule), "0", "1"},
        {"DYN", Text(&P::GetShowDynModule), "1", "0"},
        {"POWER", Text(&P::GetShowPowerModule), "1", "0"},
        {"ACCU", Text(&P::GetShowAcousticModule), "1", "0"},
        {"DRAV", Text(&P::GetShowDravModule), "0", "1"},
        {"LLT", Text(&P::GetShowLltModule), "0", "1"},
        {"PLIFT", Text(&P::GetShowPlungerLiftModule), "0", "1"},
        {"PrintHeader", Text(&P::GetPrintHeader), "1", "0"},
        {"ShowDateTime", Text(&P::GetShowDateTime), "1", "0"},
        {"ShowPageNums", Text(&P::GetShowPageNums), "1", "0"},
        {"HeaderLineA", Text(&P::GetHeaderLineA), "", "Field North"},
        {"HeaderLineB", Text(&P::GetHeaderLineB), "", "Unit 7"},
        {"DateTimeFormat", Text(&P::GetDateTimeFormat), "%x %X", "%d/%m/%Y"},
        {"DBG_Log", Text(&P::GetDBG_Log), "0", "1"},
        {"LogLevel", Text(&P::GetLogLevel), "0", "4"},
        {"OneGraph", Text(&P::GetOneGraph), "0", "1"},
        {"WrfPlusFo", Text(&P::GetWrfPlusFo), "0", "1"},
        {"Wrf", Text(&P::GetWrf), "0", "1"},
        {"MeasuredTV", Text(&P::GetMeasuredTV), "0", "1"},
        {"MeasuredSV", Text(&P::GetMeasuredSV), "0", "1"},
        {"FoMaxLine", Text(&P::GetFoMaxLine), "1", "0"},
        {"FoCalcFromQF", Text(&P::GetFoCalcFromQF), "0", "1"},
        {"FoCalcFromValve", Text(&P::GetFoCalcFromValve), "0", "1"},
        {"ZeroLoad", Text(&P::GetZeroLoad), "0", "1"},
        {"PumpFillage", Text(&P::GetPumpFillage), "1", "0"},
        // Stored as 1, yet every start begins without them.
        {"GasFree", Text(&P::GetGasFree), "0", "0"},
        {"AdjustForGas", Text(&P::GetAdjustForGas), "0", "0"},
        {"AdjustForTime", Text(&P::GetAdjustForTime), "0", "0"},
    };
    return values;
}

// With text left null no file is written, so the manager starts from a missing file; an empty text
// writes an empty one.
std::string ProfilePath(const std::string& dir, const char* text = nullptr)
{
    const std::string path = testsupport::FreshDir(dir) + "/brindlemark.ini";
    if (text) {
        EXPECT_TRUE(files::WriteFileAtomic(path, text));
    }
    return path;
}

std::string FileText(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(files::ReadFile(path, bytes));
    return bytes;
}

TEST(ProfileMgrTest, EmptyProfileGivesTheDefaultsAndWritesThemBack)
{
    const std::string path = ProfilePath("profmgr_empty");
    CProfileMgr first(path);
    EXPECT_EQ(first.GetDBG_Log(), 0);
    EXPECT_EQ(first.GetLogLevel(), 0);
    first.LoadSettings();
    for (const Value& v : Values())
        EXPECT_EQ(v.get(first), v.byDefault) << v.name;
    // Values kept in memory only never reach the file.
    first.SetReportHeaderLineA("Batch A");
    first.SetReportHeaderLineB("Batch B");
    EXPECT_EQ(first.GetBitmapModeBars(), 1);
    ASSERT_TRUE(first.SaveSettings());
    EXPECT_EQ(FileText(path), kDefaultProfile);

    // Shows that the written defaults load as the same defaults, and that entries such as
    // HeaderLineA= come back as empty text.
    CProfileMgr second(path);
    second.LoadSettings();
    for (const Value& v : Values())
        EXPECT_EQ(v.get(second), v.byDefault) << v.name;
    EXPECT_EQ(second.GetReportHeaderLineA(), "");
    EXPECT_EQ(second.GetReportHeaderLineB(), "");
    // Saving an already complete profile must give the same bytes: no key twice, no further blank
    // line between sections.
    ASSERT_TRUE(second.SaveSettings());
    EXPECT_EQ(FileText(path), kDefaultProfile);
}

TEST(ProfileMgrTest, StoredValuesComeBackExceptTheSessionOnlyOptions)
{
    // The sections stand in reverse order and some names differ in case, oneGraph for OneGraph, so
    // the load has to find keys by name without regard to case or position.
    const std::string path = ProfilePath("profmgr_changed", kChangedProfile);
    CProfileMgr mgr(path);
    mgr.LoadSettings();
    for (const Value& v : Values())
        EXPECT_EQ(v.get(mgr), v.changed) << v.name;

    // Saving rewrites the values in place: only the three session-only options change.
    mgr.SetAdjustForTime(1);
    // AdjustForTime was stored as 1, loaded as 0 and set to 1 just above, so its line is saved as
    // it was. GasFree and AdjustForGas were loaded as 0 and not touched, so their stored 1 becomes
    // 0.
    ASSERT_TRUE(mgr.SaveSettings());
    std::string expected = kChangedProfile;
    const std::string stored = "GasFree=1\nAdjustForGas=1\n";
    // The two lines must stay next to each other in kChangedProfile. If they were parted, find
    // would return npos and replace would throw std::out_of_range.
    expected.replace(expected.find(stored), stored.size(), "GasFree=0\nAdjustForGas=0\n");
    EXPECT_EQ(FileText(path), expected);
}

// A leading number is used and the rest dropped, so 75.25dB gives 75.25; text without a number
// gives 0. An empty entry is a case of its own: the threshold and the sample rate fall back to 100
// and 0.5, while the acoustic method becomes 1 although a missing key gives 0.
TEST(ProfileMgrTest, NumbersKeptAsText)
{
    // Profile text of the key -> what the getter makes of it; none for a missing key.
    struct Case {
        const char* key;
        const char* stored;
        double value;
    } cases[] = {
        {"AcousticMethodSelect", nullptr, 0},
        {"AcousticMethodSelect", "", 1},
        {"AcousticMethodSelect", "3", 3},
        {"AcousticMethodSelect", "2abc", 2},
        {"AcousticMethodSelect", "abc", 0},
        {"AcousticThresh", nullptr, 100},
        {"AcousticThresh", "", 100},
        {"AcousticThresh", "abc", 0},
        {"AcousticThresh", "75.25dB", 75.25},
        {"FractionSampleRate", nullptr, 0.5},
        {"FractionSampleRate", "", 0.5},
        {"FractionSampleRate", "0.125", 0.125},
        {"FractionSampleRate", "x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "(missing)"));
        // A null stored text stands for a missing key: the profile is then an empty file without
        // the section.
        const std::string profile = c.stored ? "[USERLEVEL]\n" + std::string(c.key) + "=" + c.stored + "\n" : "";
        CProfileMgr mgr(ProfilePath("profmgr_numbers", profile.c_str()));
        mgr.LoadSettings();
        const double got = std::string(c.key) == "AcousticMethodSelect" ? mgr.GetAcousticMethod()
                           : std::string(c.key) == "AcousticThresh"     ? mgr.GetAcousticThreshold()
                                                                        : mgr.GetFractionSampleRate();
        EXPECT_DOUBLE_EQ(got, c.value);
    }
}

// A missing-value constant is stored as default text, 100.0, 0.5 or 0, and a real double with six
// decimals, so 12.5 becomes 12.500000. A negative method is stored as given.
TEST(ProfileMgrTest, NumberSettersStoreTheirText)
{
    struct Case {
        std::function<void(CProfileMgr&)> set;
        const char* key;
        const char* stored;
    } cases[] = {
        {[](CProfileMgr& m) { m.SetAcousticThreshold(CDataInfo::kMissingDouble); }, "AcousticThresh", "100.0"},
        {[](CProfileMgr& m) { m.SetAcousticThreshold(12.5); }, "AcousticThresh", "12.500000"},
        {[](CProfileMgr& m) { m.SetFractionSampleRate(CDataInfo::kMissingDouble); }, "FractionSampleRate", "0.5"},
        {[](CProfileMgr& m) { m.SetFractionSampleRate(0.75); }, "FractionSampleRate", "0.750000"},
        {[](CProfileMgr& m) { m.SetAcousticMethod(CDataInfo::kMissingInt); }, "AcousticMethodSelect", "0"},
        {[](CProfileMgr& m) { m.SetAcousticMethod(-3); }, "AcousticMethodSelect", "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string path = ProfilePath("profmgr_setters");
        CProfileMgr mgr(path);
        mgr.LoadSettings();
        c.set(mgr);
        ASSERT_TRUE(mgr.SaveSettings());
        // Read through a separate CProfileFile to compare the stored text itself. As numbers, 12.5
        // and 12.500000 could not be told apart.
        EXPECT_EQ(CProfileFile(path).GetProfileString("USERLEVEL", c.key, "(missing)"), c.stored);
    }
}

// A line break inside a value cannot be kept on one profile line, so that entry is refused and
// SaveSettings reports false. The save must still go on: LogLevel follows HeaderLineA in its
// section, and AdjustForTime is the last key of the last section.
TEST(ProfileMgrTest, TextThatCannotBeStoredFailsTheSaveButNotTheOtherKeys)
{
    const std::string path = ProfilePath("profmgr_badtext");
    CProfileMgr mgr(path);
    mgr.LoadSettings();
    mgr.SetHeaderLineA("two\nlines");
    mgr.SetLogLevel(3);
    EXPECT_FALSE(mgr.SaveSettings());
    CProfileFile profile(path);
    EXPECT_EQ(profile.GetProfileString("PRINTPREFS", "HeaderLineA", "(missing)"), "(missing)");
    EXPECT_EQ(profile.GetProfileInt("PRINTPREFS", "LogLevel", -1), 3);
    EXPECT_EQ(profile.GetProfileInt("DYNAGRAPHOPTIONS", "AdjustForTime", -1), 0);
}

// The access words of these tests are made up; the program's own are settings.
class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs each test in a process of its own, side by side: one folder per test.
        m_dir = testsupport::FreshDir(std::string("profmgr_")
                                      + testsupport::TestName());
        m_profile = m_dir + "/brindlemark.ini";
        m_workSpace = m_dir + "/workspace";
        ASSERT_TRUE(files::CreateFolder(m_workSpace));
    }
    void Words(const char* section)
    {
        ASSERT_TRUE(files::WriteFileAtomic(m_profile, section));
    }
    void Password(const char* text)
    {
        ASSERT_TRUE(files::WriteFileAtomic(m_workSpace + "/password", text));
    }
    // The second path names a settings file that the fixture does not create, so the words can
    // come from the profile alone. LoadSettings is not called; the access questions work without
    // it.
    std::unique_ptr<CProfileMgr> Manager()
    {
        auto mgr = std::make_unique<CProfileMgr>(m_profile, m_dir + "/no-program-settings.ini");
        mgr->SetWorkSpace(m_workSpace);
        return mgr;
    }
    std::string m_dir, m_profile, m_workSpace;
};

// A switch is on when its word occurs within one line of the password file, whatever the case and
// also inside a longer word: tiberonian holds Tiberon. TIBE and RON on two lines do not join. CRLF
// line ends and a last line without an end are accepted.
TEST_F(PasswordFileTest, SwitchesFollowTheFile)
{
    struct Case {
        const char* words;     // the profile
        const char* password;  // none: no file
        bool admin;
        bool exportAll;
    } cases[] = {
        {"[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n", nullptr, false, false},
        {"[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n", "", false, false},
        {"[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n", "guest\nTIBE\nRON\n", false, false},
        {"[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n", "guest\nmy tiberonian key\n", true, false},
        {"[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n", "VALQUIST\r\nTiberon", true, true},
        {"[accesswords]\nlibraryadmin=tiberon\n", "TIBERON\n", true, false},
        // No word set, or an empty one, switches nothing on whatever the file holds.
        {"", "Tiberon Valquist\n", false, false},
        {"[ACCESSWORDS]\nLibraryAdmin=\nExportAllTest= \n", "Tiberon Valquist\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.words) + "|" + (c.password ? c.password : "(no file)"));
        Words(c.words);
        // The folder is shared by the cases, so the file of the case before has to go, or a case
        // without a password file would read it. The result is ignored because the first case has
        // nothing to delete.
        files::Delete(m_workSpace + "/password");
        if (c.password)
            Password(c.password);
        auto mgr = Manager();
        EXPECT_EQ(mgr->IsLibraryAdmin(), c.admin);
        EXPECT_EQ(mgr->HasAccess(CProfileMgr::kExportAllTestKey), c.exportAll);
    }
}

TEST_F(PasswordFileTest, WordsTheProfileLacksComeFromTheProgramSettings)
{
    const std::string shipped = m_dir + "/settings.ini";
    ASSERT_TRUE(files::WriteFileAtomic(shipped, "[ACCESSWORDS]\nLibraryAdmin=Tiberon\nExportAllTest=Valquist\n"));
    // Holds both shipped words and stays unchanged to the end, so the two false answers below come
    // from the changed profile and not from the password file.
    Password("tiberon valquist\n");

    Words("");  // nothing of the user's own: the shipped words answer
    auto mgr = std::make_unique<CProfileMgr>(m_profile, shipped);
    mgr->SetWorkSpace(m_workSpace);
    EXPECT_TRUE(mgr->IsLibraryAdmin());
    EXPECT_TRUE(mgr->HasAccess(CProfileMgr::kExportAllTestKey));

    // The user's profile overrides, an empty word included (switched off).
    Words("[ACCESSWORDS]\nLibraryAdmin=Other\nExportAllTest=\n");
    EXPECT_FALSE(mgr->IsLibraryAdmin());
    EXPECT_FALSE(mgr->HasAccess(CProfileMgr::kExportAllTestKey));
}

TEST(ProgramSettings, ShippedBesideTheProgramInTheBuildTree)
{
    // The file the build copies next to the program holds both access words.
    const std::string shipped = std::string(BRINDLEMARK_TEST_OUTPUT_DIR) + "/../share/brindlemark/settings.ini";
    CProfileFile settings(shipped);
    EXPECT_FALSE(settings.GetProfileString(CProfileMgr::kAccessWordsSection, CProfileMgr::kLibraryAdminKey).empty());
    EXPECT_FALSE(settings.GetProfileString(CProfileMgr::kAccessWordsSection, CProfileMgr::kExportAllTestKey).empty());
}

// One manager is kept while the password file appears and changes. An answer remembered from the
// first question would fail the second or third.
TEST_F(PasswordFileTest, EachQuestionReadsTheFileAgain)
{
    Words("[ACCESSWORDS]\nLibraryAdmin=Tiberon\n");
    auto mgr = Manager();
    EXPECT_FALSE(mgr->IsLibraryAdmin());
    Password("tiberon\n");
    EXPECT_TRUE(mgr->IsLibraryAdmin());
    Password("nothing here\n");
    EXPECT_FALSE(mgr->IsLibraryAdmin());
    EXPECT_TRUE(mgr->PasswordFileHasWord("HERE"));
    // Empty text is found in any line, so an empty word has to be refused on its own.
    EXPECT_FALSE(mgr->PasswordFileHasWord(""));
}

TEST_F(PasswordFileTest, WorkspaceFolder)
{
    CProfileMgr mgr(m_profile);
    EXPECT_EQ(mgr.GetWorkSpace(), files::WorkspaceFolder());
    mgr.SetWorkSpace(m_workSpace);
    // The getter gives the folder with one slash at its end whether or not the caller supplied it,
    // so file names can be appended directly.
    EXPECT_EQ(mgr.GetWorkSpace(), m_workSpace + "/");
    mgr.SetWorkSpace(m_workSpace + "/");
    EXPECT_EQ(mgr.GetWorkSpace(), m_workSpace + "/");

    // A folder named like the file answers no; so does an empty workspace text.
    ASSERT_TRUE(files::CreateFolder(m_workSpace + "/password"));
    EXPECT_FALSE(mgr.PasswordFileHasWord("a"));
    mgr.SetWorkSpace("");
    EXPECT_FALSE(mgr.PasswordFileHasWord("a"));
}

// Needs a process in which no program-wide manager exists yet, and leaves it that way. A second
// create returns the existing manager, so the pointer stays the same until the delete.
TEST(ProfileMgrTest, OneProgramWideManager)
{
    ASSERT_EQ(CProfileMgr::GetProfileMgr(), nullptr);
    const std::string path = ProfilePath("profmgr_global");
    CProfileMgr* mgr = CProfileMgr::CreateProfileMgr(path);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(CProfileMgr::GetProfileMgr(), mgr);
    EXPECT_EQ(CProfileMgr::CreateProfileMgr(path), mgr);
    EXPECT_EQ(mgr->GetProfilePath(), path);
    CProfileMgr::DeleteProfileMgr();
    EXPECT_EQ(CProfileMgr::GetProfileMgr(), nullptr);
}

} // namespace
