// The work area: workspace and group folders, their profile settings, and the naming rules of
// groups and wells.
#include "app/session/CWS_Mgr.h"
#include "app/session/WorkAreaNames.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WorkArea, WorkspaceEndsWithOneSeparatorAndGroupFoldersLieInIt)
{
    CWS_Mgr ws;
    EXPECT_EQ(ws.GetWorkSpace(), files::WorkspaceFolder());  // the user's work area to start with
    EXPECT_EQ(ws.GetDefaultWorkSpace() + "/", files::WorkspaceFolder());
    EXPECT_FALSE(ws.HasGroup());
    EXPECT_EQ(ws.GetGroupPath(), "");

    for (const char* folder : {"/data/wells", "/data/wells/"}) {
        ws.SetWorkSpace(folder);
        EXPECT_EQ(ws.GetWorkSpace(), "/data/wells/") << folder;
    }

    const struct {
        const char* name;
        int result;
        const char* folder;
    } groups[] = {
        {"MyWells", 1, "/data/wells/MyWells/"},
        {"North Field 2", 1, "/data/wells/North Field 2/"},
        {"", 0, ""},
        {"..", 0, ""},          // names that would leave the workspace are refused
        {"../etc", 0, ""},
        {"a/b", 0, ""},
        {"a\\b", 0, ""},
        {"tab\there", 0, ""},
    };
    for (const auto& g : groups) {
        ws.SetGroup("Before");
        EXPECT_EQ(ws.SetGroup(g.name), g.result) << g.name;
        EXPECT_EQ(ws.HasGroup(), g.result) << g.name;
        EXPECT_EQ(ws.GetGroup(), g.result ? g.name : "") << g.name;
        EXPECT_EQ(ws.GetGroupPath(), g.folder) << g.name;
    }

    // The group folder is built from the workspace of that moment.
    ws.SetGroup("MyWells");
    ws.SetWorkSpace("/elsewhere");
    EXPECT_EQ(ws.GetGroupPath(), "/data/wells/MyWells/");
    ws.SetGroup(ws.GetGroup());
    EXPECT_EQ(ws.GetGroupPath(), "/elsewhere/MyWells/");
}

TEST(WorkArea, SettingsRoundTripThroughSectionFIOMGR)
{
    const std::string dir = testsupport::FreshDir("workarea_settings");
    CProfileFile profile(dir + "/brindlemark.ini");

    // Nothing saved: the user's work area, group "MyWells", no shot files; the configuration
    // is loaded from the new workspace.
    CWS_Mgr ws;
    ws.SetWorkSpace("/somewhere");
    std::string seenByLoader;
    ws.SetConfigLoader([&] { seenByLoader = ws.GetWorkSpace() + "|" + ws.GetGroupPath(); });
    ws.LoadSettings(profile);
    EXPECT_EQ(ws.GetWorkSpace(), files::WorkspaceFolder());
    EXPECT_EQ(ws.GetGroup(), "MyWells");
    EXPECT_EQ(ws.GetGroupPath(), files::WorkspaceFolder() + "MyWells/");
    EXPECT_EQ(ws.GetShowDravFiles(), 0);
    EXPECT_EQ(seenByLoader, files::WorkspaceFolder() + "|" + files::WorkspaceFolder() + "MyWells/");

    ws.SetWorkSpace(dir + "/ws");
    ws.SetGroup("Lease 4");
    ws.SetShowDravFiles(1);
    ASSERT_TRUE(ws.SaveSettings(profile));
    std::string ini;
    ASSERT_TRUE(files::ReadFile(profile.GetPath(), ini));
    EXPECT_NE(ini.find("[FIOMGR]"), std::string::npos);
    EXPECT_NE(ini.find("WorkSpace=" + dir + "/ws/\n"), std::string::npos);
    EXPECT_NE(ini.find("Group=Lease 4\n"), std::string::npos);
    EXPECT_NE(ini.find("ShowDravFiles=1\n"), std::string::npos);

    CWS_Mgr back;
    back.LoadSettings(profile);  // "WorkSpace" written is "Workspace" read
    EXPECT_EQ(back.GetWorkSpace(), dir + "/ws/");
    EXPECT_EQ(back.GetGroup(), "Lease 4");
    EXPECT_EQ(back.GetGroupPath(), dir + "/ws/Lease 4/");
    EXPECT_EQ(back.GetShowDravFiles(), 1);

    // A group saved empty stays empty (only a missing key gives "MyWells"); a hand-edited one
    // that leads out of the workspace gives no group.
    for (const char* saved : {"", "../../etc"}) {
        ASSERT_TRUE(profile.WriteProfileString("FIOMGR", "Group", saved));
        back.LoadSettings(profile);
        EXPECT_FALSE(back.HasGroup()) << saved;
        EXPECT_EQ(back.GetGroupPath(), "") << saved;
    }
}

TEST(WorkArea, GroupAndWellNameRules)
{
    const std::string twenty(20, 'g');
    const std::string thirty(30, 'w');
    const std::string accented20 = [] { std::string s; for (int i = 0; i < 20; ++i) s += "\xC3\xA9"; return s; }();
    const struct {
        std::string name;
        bool group;
        bool well;
    } cases[] = {
        {"MyWells", true, true},
        {"Hawk 7", true, true},
        {twenty, true, true},
        {twenty + "g", false, true},
        {thirty, false, true},
        {thirty + "w", false, false},
        {accented20, true, true},   // characters, not bytes
        {"Unit.2", true, false},    // a well name is cut before its first '.'
        {"", false, false},
        {"..", false, false},
        {"a\x01" "b", false, false},
        {"a/b", false, false}, {"a\\b", false, false}, {"a:b", false, false}, {"a*b", false, false},
        {"a?b", false, false}, {"a\"b", false, false}, {"a<b", false, false}, {"a>b", false, false},
        {"a|b", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workarea::IsGroupName(c.name), c.group) << c.name;
        EXPECT_EQ(workarea::IsWellName(c.name), c.well) << c.name;
    }
    EXPECT_EQ(workarea::WellNameFromText("  Hawk 7.bwf \t"), "Hawk 7");
    EXPECT_EQ(workarea::WellNameFromText(".bwf"), "");
}

} // namespace
