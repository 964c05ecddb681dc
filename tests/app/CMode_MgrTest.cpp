/*
 * Checks how the mode manager takes its start mode from a profile, what it writes back, and how it
 * keeps a step, a shown step and active pages for each mode. The profile tests pass a real file
 * through LoadSettings and SaveSettings; the others work on a manager in memory. Only the mode is
 * seen to travel through the profile.
 */
#include "app/session/CMode_Mgr.h"

#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// FreshDir is called for each profile, so a case does not see the text written by the one before
// it.
CProfileFile ProfileWith(const std::string& dir, const std::string& text)
{
    const std::string path = testsupport::FreshDir(dir) + "/brindlemark.ini";
    EXPECT_TRUE(files::WriteFileAtomic(path, text));
    return CProfileFile(path);
}

TEST(ModeMgrTest, LoadedModeFromProfile)
{
    // A missing key and anything but 0 or 1 start in recall mode.
    struct Case {
        const char* profile;
        int mode;
    } cases[] = {
        {"", 1},
        {"[OTHER]\nMODE=0\n", 1},
        {"[APPMGR]\nMODE=0\n", 0},
        {"[appmgr]\nmode=0\n", 0},
        {"[APPMGR]\nMODE=1\n", 1},
        {"[APPMGR]\nMODE=\n", 1},
        {"[APPMGR]\nMODE=7\n", 1},
        {"[APPMGR]\nMODE=-1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        CMode_Mgr mgr;
        // A new manager is in mode 0, so a 1 after loading shows that LoadSettings chose it and
        // did not just leave the mode alone.
        ASSERT_EQ(mgr.GetMode(), 0);
        mgr.LoadSettings(ProfileWith("modemgr_load", c.profile));
        EXPECT_EQ(mgr.GetMode(), c.mode);
    }
}

// The profile starts with mode 0, and the child switches to recall mode before saving, so the next
// start finds 1. The child flag and the disabled steps belong to the running process and must not
// reach the next manager.
TEST(ModeMgrTest, AnalysisChildLeavesRecallModeForTheNextStart)
{
    CProfileFile profile = ProfileWith("modemgr_child", "[APPMGR]\nMODE=0\n");
    CMode_Mgr child;
    child.LoadSettings(profile);
    ASSERT_EQ(child.GetMode(), 0);
    // What start-up does for "analyze=".
    child.SetAnalysisChild(true);
    child.SetMode(CMode_Mgr::kRecallMode);
    child.SetDisabledSteps(CMode_Mgr::kAnalysisChildBits);
    child.SetStep(CMode_Mgr::kRecallMode, 1);
    ASSERT_TRUE(child.SaveSettings(profile));

    CMode_Mgr next;
    next.LoadSettings(profile);
    EXPECT_EQ(next.GetMode(), 1);
    EXPECT_FALSE(next.IsAnalysisChild());
    EXPECT_EQ(next.GetDisabledSteps(), 0);
    EXPECT_EQ(profile.GetProfileString("APPMGR", "MODE"), "1");
}

TEST(ModeMgrTest, ResetForgetsPagesAndShownSteps)
{
    CMode_Mgr mgr;
    EXPECT_FALSE(mgr.IsAnalysisChild());
    for (int mode = 0; mode < CMode_Mgr::kModeCount; ++mode) {
        // Each page gets its own number, 100 * mode + step + 1, so a mixed-up index would show:
        // mode 1, step 19 gives 120. None of them is 0, the value that stands for no page after
        // Reset.
        for (int step = 0; step < CMode_Mgr::kStepCount; ++step)
            EXPECT_EQ(mgr.SetActivePage(mode, step, 100 * mode + step + 1), 1);
        EXPECT_EQ(mgr.SetStep(mode, 3), 1);
        EXPECT_EQ(mgr.SetShownStep(mode, 2), 1);
    }
    EXPECT_EQ(mgr.GetActivePage(1, 19), 120);
    EXPECT_EQ(mgr.GetActivePage(0, 0), 1);
    mgr.SetMode(1);
    mgr.SetDisabledSteps(0xC3);

    mgr.Reset();
    EXPECT_EQ(mgr.GetMode(), 0);
    EXPECT_EQ(mgr.GetDisabledSteps(), 0);
    for (int mode = 0; mode < CMode_Mgr::kModeCount; ++mode) {
        EXPECT_EQ(mgr.GetStep(mode), 0);
        EXPECT_EQ(mgr.GetShownStep(mode), -1);
        for (int step = 0; step < CMode_Mgr::kStepCount; ++step)
            EXPECT_EQ(mgr.GetActivePage(mode, step), 0) << mode << "/" << step;
    }
}

// Only the shown steps go back to -1. Mode, current step and active pages must survive, unlike
// with Reset.
TEST(ModeMgrTest, ClearShownStepsKeepsTheRest)
{
    CMode_Mgr mgr;
    mgr.SetMode(1);
    mgr.SetStep(0, 4);
    mgr.SetShownStep(0, 4);
    mgr.SetShownStep(1, 2);
    mgr.SetActivePage(1, 2, 3);
    mgr.ClearShownSteps();
    EXPECT_EQ(mgr.GetShownStep(0), -1);
    EXPECT_EQ(mgr.GetShownStep(1), -1);
    EXPECT_EQ(mgr.GetMode(), 1);
    EXPECT_EQ(mgr.GetStep(0), 4);
    EXPECT_EQ(mgr.GetActivePage(1, 2), 3);
}

// The setters return 1 even for an index they ignore, so the result does not tell a caller whether
// anything was stored.
TEST(ModeMgrTest, IndexesOutsideTheTablesTouchNothing)
{
    CMode_Mgr mgr;
    // Fills the last valid page of mode 0. Together with page 0 of mode 1, checked below, it would
    // reveal a write at step 20 that ran on into a neighbouring entry.
    mgr.SetActivePage(0, 19, 5);
    EXPECT_EQ(mgr.SetActivePage(0, 20, 9), 1);
    EXPECT_EQ(mgr.SetActivePage(2, 0, 9), 1);
    EXPECT_EQ(mgr.SetStep(-1, 9), 1);
    EXPECT_EQ(mgr.SetMode(2), 1);
    EXPECT_EQ(mgr.GetActivePage(0, 19), 5);
    EXPECT_EQ(mgr.GetActivePage(1, 0), 0);
    EXPECT_EQ(mgr.GetActivePage(0, 20), 0);
    EXPECT_EQ(mgr.GetStep(-1), 0);
    EXPECT_EQ(mgr.GetMode(), 0);
}

} // namespace
