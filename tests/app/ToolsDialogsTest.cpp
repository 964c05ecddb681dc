// The tools dialogs driven through the script: what each shows on opening, what OK stores and
// that Cancel stores nothing.
#include "app/dialogs/CBaseExportDlg.h"
#include "app/dialogs/CDataUnitsDlg.h"
#include "app/dialogs/CDatabaseDlg.h"
#include "app/dialogs/CExportAnalysisPlotsDlg.h"
#include "app/dialogs/CExportBwhDlg.h"
#include "app/dialogs/CExportDynDlg.h"
#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/session/CProfileMgr.h"
#include "app/dialogs/CTextAttrib_Dlg.h"
#include "app/shell/CToolsHost.h"
#include "app/session/CWS_Mgr.h"
#include "app/dialogs/CWorkSpace_Dlg.h"
#include "framework/CLogFile.h"
#include "framework/data/DataFramework.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "support/TextFit.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends the dialog the command message of a button click and returns once the handler has run, so
// the next line can check the outcome. It works on a hidden button too. The message does not tick
// a box or move a radio mark, so tests do that themselves with CheckDlgButton.
void Press(CDialog& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Asks isHidden rather than isVisible, because a child of a dialog that is not on the screen is
// not visible even when nobody hid it. A control that does not exist counts as not shown.
bool Shown(CDialog& dlg, int id)
{
    CWnd* item = dlg.GetDlgItem(id);
    return item && !item->GetWidget()->isHidden();
}

// The managers above the shell, as a log of the calls the dialogs make.
class FakeHost : public CToolsHost {
public:
    // A real manager, not a log: the workspace tests read the stored folder back from it.
    CWS_Mgr ws;
    // Empty unless a test fills it, which stands for having no current well.
    std::unique_ptr<CWellData> well;
    // What the getters answer. The setters below write to the log and leave these alone, so a
    // dialog opened again still sees the starting folders.
    std::string databasePath = "/lib/", dosPath = "/dos/", exportPath = "/exp/";
    std::string libraryFile = "/lib/UnitLib.upl";
    bool inUse = false;
    std::string holder;
    // One text per call, in the order made. Tests compare the whole list, so an extra, missing or
    // misplaced call fails them.
    std::vector<std::string> calls;

    CWS_Mgr& GetWSMgr() override { return ws; }
    CWellData* GetCurrentWellData() override { return well.get(); }
    void SetSensorPath(const std::string& f) override { calls.push_back("sensor " + f); }
    std::string GetDatabasePath() override { return databasePath; }
    void SetDatabasePath(const std::string& f) override { calls.push_back("library " + f); }
    std::string GetDOSPath() override { return dosPath; }
    void SetDOSPath(const std::string& f) override { calls.push_back("dos " + f); }
    std::string GetExportPath() override { return exportPath; }
    void SetExportPath(const std::string& f) override { calls.push_back("export " + f); }
    std::string GetUserLibraryPath() override { return libraryFile; }
    bool IsLibraryInUse() override { return inUse; }
    std::string GetLibraryInUseBy() override { return holder; }
    void SetLibraryInUse(bool on, const std::string& name) override
    {
        // The name follows the verb and a blank, so freeing with an empty name is logged as "free
        // " with the blank at its end. inUse stays as the test set it.
        calls.push_back(std::string(on ? "take " : "free ") + name);
    }
    void SaveLibraries() override { calls.push_back("save libraries"); }
    void RunPumpLibDlg() override { calls.push_back("editor"); }
    void RunDatabaseMgmtDlg() override { calls.push_back("management"); }
    void RunAcousticThreshSelectDlg() override { calls.push_back("acoustic advanced"); }
    void RunDynAnalAdvancedDlg() override { calls.push_back("dyn advanced"); }
};

class ToolsDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder named after the test keeps the files of one test away from those of another.
        folder = path::WithSeparator(testsupport::FreshDir(
            std::string("tools_") + testsupport::TestName()));
        profilePath = folder + "brindlemark.ini";
        // The second path names a program settings file that the fixture does not create.
        profile = std::make_unique<CProfileMgr>(profilePath, folder + "no-program-settings.ini");
        profile->LoadSettings();
    }
    // The log is one object for the whole process. A test that switched it on would otherwise
    // leave it writing to its file during the tests that follow.
    void TearDown() override { CLogFile::GetLogFile().Disable(); }

    // A second manager reading the profile file as it is now.
    std::unique_ptr<CProfileMgr> Reloaded() const
    {
        // Reading the file afresh tells a setting that was saved from one that was changed in
        // memory alone.
        auto reread = std::make_unique<CProfileMgr>(profilePath, folder + "no-program-settings.ini");
        reread->LoadSettings();
        return reread;
    }

    std::string folder, profilePath;
    std::unique_ptr<CProfileMgr> profile;
    FakeHost host;
    UiScript script;
};

// ---- User Help Level ----

TEST_F(ToolsDialogs, HelpLevelShowsTheProfileAndHidesTheLogControlsWithoutAdvancedAnalysis)
{
    profile->SetControlHints(1);
    profile->SetShowGdaModule(1);
    profile->SetShowDynModule(0);
    profile->SetDBG_Log(1);
    profile->SetLogLevel(3);
    for (int adv : {0, 1}) {
        // Set before the dialog is built and opened, so each pass opens with its own value: first
        // without advanced analysis, then with it.
        profile->SetAdvAnalysis(adv);
        CHelpLevel_Dlg dlg(host, nullptr, profile.get());
        // The queued function runs inside DoModal, while the dialog is open. When it returns
        // without having ended the dialog, the script closes it as Cancel, which is why DoModal
        // answers IDCANCEL below.
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "KOV: User Help Level");
            EXPECT_TRUE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_EXTRA_WARNINGS));
            EXPECT_TRUE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_CONTROL_HINTS));
            EXPECT_FALSE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_ALLOW_PRT_TORQUE));
            EXPECT_TRUE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_GDA));
            EXPECT_FALSE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_DYN));
            // Holds in both passes: the box is loaded from the profile even when it is hidden. OK
            // relies on that to store the old value back.
            EXPECT_TRUE(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_DBG_LOG));
            EXPECT_EQ(d.GetDlgItemText(CHelpLevel_Dlg::IDC_LOG_LEVEL), "3");
            EXPECT_EQ(d.GetDlgItemText(CHelpLevel_Dlg::IDC_DYN),
                      "Dynamometer (Surface Card, Travleing Valve, Counter Balance)");
            for (int id : {3373, 3374, 3375, 3376})
                EXPECT_EQ(Shown(d, id), adv == 1) << id << " adv " << adv;
            EXPECT_TRUE(Shown(d, CHelpLevel_Dlg::IDC_DATA_GUIDE));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(dlg.LogWasOn());
    }
}

TEST_F(ToolsDialogs, HelpLevelOkStoresEveryBoxAndSavesCancelStoresNothing)
{
    profile->SetAdvAnalysis(0);
    profile->SetDBG_Log(1);
    profile->SetLogLevel(2);
    // Saved now so the file holds the starting values. The reload after Cancel then compares
    // against known contents.
    ASSERT_TRUE(profile->SaveSettings());
    CHelpLevel_Dlg dlg(host, nullptr, profile.get());

    // The same edits serve both runs, so the difference in outcome comes from the button alone.
    auto change = [](CDialog& d) {
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_EXTRA_WARNINGS, BST_UNCHECKED);
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_ALLOW_PRT_TORQUE, BST_CHECKED);
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_SCREEN_SIZE_DLG, BST_UNCHECKED);
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_DATA_GUIDE, BST_UNCHECKED);
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_PLIFT, BST_CHECKED);
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_ACCU, BST_UNCHECKED);
    };
    script.QueueDialog([&](CDialog& d) { change(d); Press(d, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(profile->GetExtraWarnings(), 1);
    // The box was ticked before Cancel, so a 0 in the file shows that the edit did not reach it.
    EXPECT_EQ(Reloaded()->GetShowPlungerLiftModule(), 0);

    // The same dialog object is opened again. The edits are repeated because the cancelled ones
    // were dropped.
    script.QueueDialog([&](CDialog& d) { change(d); Press(d, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const auto saved = Reloaded();
    // Checks the manager in memory and the one read back from the file, since OK has to change the
    // first and save it too.
    for (CProfileMgr* p : {profile.get(), saved.get()}) {
        EXPECT_EQ(p->GetExtraWarnings(), 0);
        EXPECT_EQ(p->GetAllowPRTTorque(), 1);
        EXPECT_EQ(p->GetScreenSizeDlg(), 0);
        EXPECT_EQ(p->GetDataGuide(), 0);
        EXPECT_EQ(p->GetShowPlungerLiftModule(), 1);
        EXPECT_EQ(p->GetShowAcousticModule(), 0);
        EXPECT_EQ(p->GetDataHints(), 1) << "untouched boxes keep their values";
        // Hidden debug controls store what they were loaded with.
        EXPECT_EQ(p->GetDBG_Log(), 1);
        EXPECT_EQ(p->GetLogLevel(), 2);
    }
}

TEST_F(ToolsDialogs, HelpLevelSwitchesTheLogOnAtAClampedLevelAndOffAtOnce)
{
    CLogFile& log = CLogFile::GetLogFile();
    // The level is handed to the log when it goes from off to on, so the test has to start with it
    // off.
    log.Disable();
    profile->SetAdvAnalysis(1);
    CHelpLevel_Dlg dlg(host, nullptr, profile.get());
    // Set before opening, so that the log file is created in the test's own folder.
    dlg.m_logFileName = folder + "trace.log";

    script.QueueDialog([&](CDialog& d) {
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_DBG_LOG, BST_CHECKED);
        // 9 is above the highest level and becomes 5. The blank after the digit does not spoil the
        // number.
        d.SetDlgItemText(CHelpLevel_Dlg::IDC_LOG_LEVEL, "9 ");
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(profile->GetDBG_Log(), 1);
    EXPECT_EQ(profile->GetLogLevel(), 5);
    EXPECT_EQ(Reloaded()->GetLogLevel(), 5);
    EXPECT_TRUE(log.IsEnabled());
    EXPECT_EQ(log.GetLevel(), 5);
    EXPECT_EQ(log.GetFileName(), folder + "trace.log");
    EXPECT_TRUE(files::Exists(folder + "trace.log"));

    // On and staying on: a new level is stored for the next start, the log keeps its own.
    script.QueueDialog([&](CDialog& d) {
        d.SetDlgItemText(CHelpLevel_Dlg::IDC_LOG_LEVEL, "1");
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(profile->GetLogLevel(), 1);
    EXPECT_EQ(log.GetLevel(), 5);
    EXPECT_TRUE(log.IsEnabled());

    script.QueueDialog([&](CDialog& d) {
        d.CheckDlgButton(CHelpLevel_Dlg::IDC_DBG_LOG, BST_UNCHECKED);
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(log.IsEnabled());
    EXPECT_EQ(Reloaded()->GetDBG_Log(), 0);

    // Switched on with a level in range: that level (negative levels become 5 as well).
    for (auto [typed, level] : {std::pair{"3", 3}, std::pair{"-1", 5}, std::pair{"x", 0}}) {
        script.QueueDialog([&](CDialog& d) {
            d.CheckDlgButton(CHelpLevel_Dlg::IDC_DBG_LOG, BST_CHECKED);
            d.SetDlgItemText(CHelpLevel_Dlg::IDC_LOG_LEVEL, typed);
            Press(d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(log.GetLevel(), level) << typed;
        EXPECT_EQ(profile->GetLogLevel(), level) << typed;
        // Both the log and the profile's flag go back to off, so the next pass switches the log on
        // again. With the log still on, it would keep the level of the pass before.
        log.Disable();
        profile->SetDBG_Log(0);
    }
}

TEST_F(ToolsDialogs, HelpLevelAdvancedButtonsRunTheModuleDialogs)
{
    CHelpLevel_Dlg dlg(host, nullptr, profile.get());
    script.QueueDialog([](CDialog& d) {
        Press(d, CHelpLevel_Dlg::IDC_DYN_ADVANCED);
        Press(d, CHelpLevel_Dlg::IDC_ACCU_ADVANCED);
        // The module dialogs run while this one stays open, so pressing both buttons in one visit
        // is possible. The Cancel result comes from the script closing the dialog afterwards.
        EXPECT_FALSE(d.HasEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dyn advanced", "acoustic advanced"}));
}

TEST_F(ToolsDialogs, HelpLevelAdvancedButtonsStandBesideTheirModulesBoxes)
{
    // With advanced analysis on, the log controls are shown as well, so the layout is checked at
    // its fullest.
    profile->SetAdvAnalysis(1);
    CHelpLevel_Dlg dlg(host, nullptr, profile.get());
    script.QueueDialog([](CDialog& d) {
        // The dialog is shown first so that the positions compared below are those of the laid-out
        // window.
        uitest::ShowActive(d.GetWidget());
        for (auto [box, button] : {std::pair{CHelpLevel_Dlg::IDC_ACCU, CHelpLevel_Dlg::IDC_ACCU_ADVANCED},
                                   std::pair{CHelpLevel_Dlg::IDC_DYN, CHelpLevel_Dlg::IDC_DYN_ADVANCED}}) {
            const QRect b = d.GetDlgItem(box)->GetWidget()->geometry();
            const QRect a = d.GetDlgItem(button)->GetWidget()->geometry();
            // The button has to start at or past the middle of the box: for a box at x 20 that is
            // 100 wide, at 70 or further right. The next check lets the two centres differ by one
            // box height at most.
            EXPECT_GE(a.left(), b.left() + b.width() / 2) << box << ": to the right of its box";
            EXPECT_LE(std::abs(a.center().y() - b.center().y()), b.height()) << box << ": on its box's row";
        }
        // Comparing with an empty list instead of a count makes a failure print the texts that
        // were found.
        EXPECT_EQ(uitest::CutOffTexts(d.GetWidget()), std::vector<std::string>{});
        EXPECT_THAT(uitest::SavePicture(d.GetWidget(), testsupport::OutputDir() + "/help_level.png"), testing::IsEmpty());
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// ---- Text Attributes ----

struct TextSettings {
    // The five values a text dialog is opened on. The dialog is bound to these variables and OK
    // writes into them, so the struct has to outlive the dialog. The defaults are values its lists
    // hold; 4, for example, is shown as Red.
    int32_t color = 4;
    std::string face = "Arial";
    int32_t size = 10;
    int32_t style = 3;
    int32_t printSize = 18;
};

TEST_F(ToolsDialogs, TextAttributesOkTakesTheChosenValuesAndKeepsTheStyle)
{
    TextSettings s;
    CTextAttrib_Dlg dlg(s.color, s.face, s.size, s.style, s.printSize);
    // The cast gives null if the control is missing or is not a combo box, and the calls made
    // through it would then crash the test.
    auto combo = [](CDialog& d, int id) { return dynamic_cast<CComboBox*>(d.GetDlgItem(id)); };
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Text Attributes");
        EXPECT_EQ(combo(d, CTextAttrib_Dlg::IDC_COLOR)->GetCount(), 12);
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_COLOR), "Red");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_FONT), "Arial");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_SIZE), "10");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_PRINT_SIZE), "18");
        EXPECT_FALSE(d.IsDlgButtonChecked(CTextAttrib_Dlg::IDC_BOLD)) << "whatever the style";
        // Every value is moved away from its start before Cancel, so unchanged settings afterwards
        // mean that the edits were dropped.
        combo(d, CTextAttrib_Dlg::IDC_COLOR)->SetCurSel(9);
        combo(d, CTextAttrib_Dlg::IDC_SIZE)->SetCurSel(5);
        combo(d, CTextAttrib_Dlg::IDC_PRINT_SIZE)->SetCurSel(0);
        d.CheckDlgButton(CTextAttrib_Dlg::IDC_BOLD, BST_CHECKED);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(s.color, 4);
    EXPECT_EQ(s.size, 10);
    EXPECT_EQ(s.printSize, 18);

    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_COLOR), "Red") << "Cancel kept it";
        // A colour is stored as its position in the list, so 9 gives 9. A size is stored as the
        // number in the entry: position 5 of the sizes is 14 and position 0 of the print sizes is
        // 10.
        combo(d, CTextAttrib_Dlg::IDC_COLOR)->SetCurSel(9);
        combo(d, CTextAttrib_Dlg::IDC_SIZE)->SetCurSel(5);
        combo(d, CTextAttrib_Dlg::IDC_PRINT_SIZE)->SetCurSel(0);
        d.CheckDlgButton(CTextAttrib_Dlg::IDC_BOLD, BST_CHECKED);
        d.CheckDlgButton(CTextAttrib_Dlg::IDC_ITALIC, BST_CHECKED);
        Press(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(s.color, 9);
    EXPECT_EQ(s.face, "Arial");
    EXPECT_EQ(s.size, 14);
    EXPECT_EQ(s.printSize, 10);
    EXPECT_EQ(s.style, 3) << "Bold and Italic change nothing";
}

TEST_F(ToolsDialogs, TextAttributesDefaultKeepsThePrintSizeAndUnknownValuesShowBlackOrNothing)
{
    // An RGB colour, a face and a size the lists do not hold.
    TextSettings s{0x00FF8000, "Courier", 9, 2, 16};
    // Built once and opened three times: the settings that one visit stores are what the next one
    // starts from.
    CTextAttrib_Dlg dlg(s.color, s.face, s.size, s.style, s.printSize);
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_COLOR), "Black");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_FONT), "");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_SIZE), "");
        // OK is pressed with nothing touched, so what changes below comes from how the dialog
        // opened. The colour has no entry, Black is selected for it, and its 0 replaces the RGB
        // value.
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(s.color, 0) << "the name shown is what OK takes";
    EXPECT_EQ(s.face, "Courier") << "an empty list keeps the setting";
    EXPECT_EQ(s.size, 9);
    EXPECT_EQ(s.style, 2);

    script.QueueDialog([&](CDialog& d) { Press(d, CTextAttrib_Dlg::IDC_DEFAULT); Press(d, IDCANCEL); });
    dlg.DoModal();
    EXPECT_EQ(s.style, 2) << "Cancel after Default stores nothing";

    // The first OK left the colour at 0, which is also the default. Another value is needed to see
    // Default bring it back to 0.
    s.color = 5;
    script.QueueDialog([&](CDialog& d) {
        Press(d, CTextAttrib_Dlg::IDC_DEFAULT);
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_COLOR), "Black");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_FONT), "Arial");
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_SIZE), "8");
        // Default changes the colour, face, size and style. The print size stays at the 16 the
        // test began with.
        EXPECT_EQ(d.GetDlgItemText(CTextAttrib_Dlg::IDC_PRINT_SIZE), "16");
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(s.color, 0);
    EXPECT_EQ(s.face, "Arial");
    EXPECT_EQ(s.size, 8);
    EXPECT_EQ(s.style, 0);
    EXPECT_EQ(s.printSize, 16);
}

TEST_F(ToolsDialogs, TextAttributesPicture)
{
    TextSettings s;
    CTextAttrib_Dlg dlg(s.color, s.face, s.size, s.style, s.printSize);
    QImage image;
    std::vector<std::string> faults;
    // The picture and its faults are taken while the dialog is open and kept outside the function,
    // so they can be checked after DoModal returns.
    script.QueueDialog([&](CDialog& d) {
        d.GetWidget()->show();
        image = d.GetWidget()->grab().toImage();
        faults = uitest::PictureFaults(d.GetWidget(), image);
    });
    dlg.DoModal();
    // Stops here if the function did not run or the grab failed, since the checks below need a
    // picture.
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 200);
    EXPECT_GT(image.height(), 120);
    EXPECT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/text_attributes.png")));
    EXPECT_THAT(faults, testing::IsEmpty());
}

// ---- Workspace ----

TEST_F(ToolsDialogs, WorkspaceShowsTheFoldersAndOkHandsThemOnInOrder)
{
    // The manager adds the closing separator, so "/old/ws" is read back as "/old/ws/".
    host.ws.SetWorkSpace("/old/ws");
    CWorkSpace_Dlg dlg(host);
    // Each press of a browse button takes the next queued folder. The order here therefore has to
    // match the order of the presses below: workspace, library, export.
    script.QueueFolder("/new/ws");
    script.QueueFolder(std::nullopt);  // library chooser cancelled
    script.QueueFolder("/new/export");
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_WORKSPACE), "/old/ws/");
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_LIBRARY), "/lib/");
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_DOS_IMPORT), "/dos/");
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_EXPORT), "/exp/");
        Press(d, CWorkSpace_Dlg::IDC_BROWSE_WORKSPACE);
        Press(d, CWorkSpace_Dlg::IDC_BROWSE_LIBRARY);
        Press(d, CWorkSpace_Dlg::IDC_BROWSE_EXPORT);
        // The box shows the folder as the chooser gave it. The separator is added when the manager
        // stores it on OK.
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_WORKSPACE), "/new/ws");
        // A cancelled chooser leaves the box as it was.
        EXPECT_EQ(d.GetDlgItemText(CWorkSpace_Dlg::IDC_LIBRARY), "/lib/");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Two boxes had new folders in them, yet Cancel passes nothing on to the host.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.ws.GetWorkSpace(), "/old/ws/");

    // The earlier answers are used up, so this visit needs its own.
    script.QueueFolder("/new/ws");
    script.QueueDialog([](CDialog& d) {
        Press(d, CWorkSpace_Dlg::IDC_BROWSE_WORKSPACE);
        Press(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(host.ws.GetWorkSpace(), "/new/ws/");
    // The sensor path gets the text of the box, without the separator the manager adds. The three
    // folders that were not touched are handed on too, in this order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sensor /new/ws", "library /lib/", "dos /dos/",
                                                    "export /exp/"}));
}

TEST_F(ToolsDialogs, WorkspaceChangeLeavesTheGroupFolderAsItWas)
{
    host.ws.SetWorkSpace("/old/ws");
    ASSERT_EQ(host.ws.SetGroup("MyWells"), 1);
    // Kept from before the change, because the group path must still be this one after OK.
    const std::string groupPath = host.ws.GetGroupPath();
    CWorkSpace_Dlg dlg(host);
    script.QueueDialog([](CDialog& d) {
        // Sets the text directly instead of going through the chooser. OK reads the box, so both
        // ways lead to the same result.
        d.SetDlgItemText(CWorkSpace_Dlg::IDC_WORKSPACE, "/new/ws");
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(host.ws.GetWorkSpace(), "/new/ws/");
    // The new workspace does not make the manager work out the group path again.
    EXPECT_EQ(host.ws.GetGroupPath(), groupPath);
}

TEST_F(ToolsDialogs, WorkspaceBoxesShowTheirFoldersWholeAsReadOnlyFields)
{
    // Long enough to overrun a narrow box, so the check for cut-off values has something to find.
    const std::string deep = "/home/field-operator/.local/share/brindlemark/workspace/";
    host.ws.SetWorkSpace(deep);
    host.databasePath = deep + "library/";
    host.dosPath = "/home/field-operator/Documents/Old DOS field files/imports/";
    host.exportPath = "/home/field-operator/Documents/Brindlemark exports/";
    CWorkSpace_Dlg dlg(host);
    script.QueueDialog([&](CDialog& d) {
        uitest::ShowActive(d.GetWidget());
        EXPECT_EQ(uitest::CutOffValues(d.GetWidget()), std::vector<std::string>{});
        const QImage picture = d.GetWidget()->grab().toImage();
        // A point two pixels from the left edge, halfway down, is taken as the plain dialog colour
        // that the boxes are compared with.
        const QColor face = picture.pixelColor(2, picture.height() / 2);
        for (int id : {CWorkSpace_Dlg::IDC_WORKSPACE, CWorkSpace_Dlg::IDC_LIBRARY, CWorkSpace_Dlg::IDC_DOS_IMPORT,
                       CWorkSpace_Dlg::IDC_EXPORT}) {
            QWidget* box = d.GetDlgItem(id)->GetWidget();
            // Inside the frame, right of the text: the dialog's face, not a field's white.
            const QPoint inside = box->mapTo(d.GetWidget(), QPoint(box->width() - 5, box->height() / 2));
            EXPECT_EQ(picture.pixelColor(inside), face) << id;
            // The text is read before the keys are sent and compared after them, so the check does
            // not depend on which folder the box shows.
            const std::string before = d.GetDlgItemText(id);
            uitest::Focus(box);
            QTest::keyClicks(box, "typed");
            EXPECT_EQ(d.GetDlgItemText(id), before) << id << ": takes no typing";
        }
        picture.save(QString::fromStdString(testsupport::OutputDir() + "/work_area_paths.png"));
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ToolsDialogs, LibraryUtilityShowsTheWholeLibraryPath)
{
    // The short path the host starts with would fit a narrow box, so a long one is set before the
    // dialog is built.
    host.libraryFile = "/home/field-operator/.local/share/brindlemark/workspace/UnitLib.upl";
    CDatabaseDlg dlg(host, nullptr, profile.get());
    script.QueueDialog([](CDialog& d) {
        uitest::ShowActive(d.GetWidget());
        EXPECT_EQ(uitest::CutOffValues(d.GetWidget()), std::vector<std::string>{});
        EXPECT_THAT(uitest::SavePicture(d.GetWidget(), testsupport::OutputDir() + "/library_utility.png"),
                    testing::IsEmpty());
    });
    dlg.DoModal();
}

// ---- Library Utility ----

TEST_F(ToolsDialogs, LibraryButtonsTakeTheLibraryForTheEditorOrTheManager)
{
    CDatabaseDlg dlg(host, nullptr, profile.get());
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDatabaseDlg::IDC_LIBRARY_FILE), "/lib/UnitLib.upl");
        EXPECT_FALSE(Shown(d, CDatabaseDlg::IDC_MANAGE)) << "no access word";
        Press(d, CDatabaseDlg::IDC_EDIT);
        // The button is hidden here, but the message still reaches its handler, so the manager's
        // calls can be tested without an access word.
        Press(d, CDatabaseDlg::IDC_MANAGE);
        Press(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The library is taken before a dialog opens and freed after it closes. The editor's visit
    // saves the libraries before freeing them, and the manager's visit does not save here.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"take Pump Unit Library Editor", "editor",
                                                    "save libraries", "free ",
                                                    "take Pump Unit Library Manager", "management",
                                                    "free "}));

    // Without this, the calls of the first visit would hide whether the refused one made its own.
    host.calls.clear();
    host.inUse = true;
    host.holder = "Pumping Unit page";
    script.QueueDialog([](CDialog& d) { Press(d, CDatabaseDlg::IDC_EDIT); });
    dlg.DoModal();
    // A library held elsewhere stops the button before it takes anything, so there is neither a
    // "take" nor a "free". The message names the holder the host reports.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(script.BoxTexts().back(), "The library is already in use by:\n\nPumping Unit page\n\n"
                                        "To use the libary, change off of this page.");
}

TEST_F(ToolsDialogs, LibraryManagerButtonIsShownToTheLibraryAdministrator)
{
    // Written straight into the file after SetUp has loaded the profile, so the button depends on
    // the word being looked up later than that load.
    CProfileFile(profilePath).WriteProfileString(CProfileMgr::kAccessWordsSection,
                                                 CProfileMgr::kLibraryAdminKey, "pumpmaster");
    // The password file is looked for in the workspace, so the profile has to be pointed at the
    // folder it is written to.
    profile->SetWorkSpace(folder);
    // The word stands among others and in capitals, while the profile has it in small letters. The
    // match must therefore ignore case and find one word in the text.
    ASSERT_TRUE(files::WriteFileAtomic(folder + "password", "x PUMPMASTER y\n"));
    CDatabaseDlg dlg(host, nullptr, profile.get());
    script.QueueDialog([](CDialog& d) {
        EXPECT_TRUE(Shown(d, CDatabaseDlg::IDC_MANAGE));
        EXPECT_TRUE(d.GetDlgItem(CDatabaseDlg::IDC_MANAGE)->IsWindowEnabled());
    });
    dlg.DoModal();
}

// ---- Data Units ----

TEST_F(ToolsDialogs, DataUnitsButtonsApplyTheirPresetAtOnce)
{
    // The framework has to be up before the manager is built. The inner block destroys the manager
    // and the dialog before the framework is shut down.
    InitDataFramework();
    {
        CWellDataDO_Mgr mgr;
        mgr.SetWorkspaceFolder(folder);
        // Starts from a known preset that differs from the one chosen below, so the change can be
        // seen.
        mgr.SetUnitsSI();
        CDataUnitsDlg dlg(nullptr, &mgr);
        script.QueueDialog([&](CDialog& d) {
            // The title bar has room for the whole caption beside its three buttons.
            const QFontMetrics title(QApplication::font());
            // Leaves 32 pixels for each button: a caption 170 pixels wide needs a dialog of at
            // least 266.
            EXPECT_GE(d.GetWidget()->width(), title.horizontalAdvance("Data Units Configuration") + 3 * 32)
                << d.GetWidget()->width();
            EXPECT_EQ(uitest::CutOffTexts(d.GetWidget()), std::vector<std::string>{});
            EXPECT_EQ(d.GetCheckedRadioButton(2606, 2611), CDataUnitsDlg::IDC_UNITS_SI);
            // Press sends the message alone, so the radio marks are moved by hand first, as a real
            // click would do.
            d.CheckDlgButton(CDataUnitsDlg::IDC_UNITS_SI, BST_UNCHECKED);
            d.CheckDlgButton(CDataUnitsDlg::IDC_UNITS_US, BST_CHECKED);
            Press(d, CDataUnitsDlg::IDC_UNITS_US);
            // Checked while the dialog is still open: the preset takes effect on the click and
            // does not wait for OK.
            EXPECT_EQ(mgr.GetUnitType(), "UNITS_US");
            Press(d, CDataUnitsDlg::IDC_SAVE);
            Press(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(files::Exists(mgr.GetUserUnitsPath()));

        // The dialog is opened again on the same manager, so the mark now has to stand on the
        // preset chosen last time.
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetCheckedRadioButton(2606, 2611), CDataUnitsDlg::IDC_UNITS_US);
            Press(d, CDataUnitsDlg::IDC_UNITS_USER);
        });
        dlg.DoModal();
        EXPECT_EQ(mgr.GetUnitType(), "UNITS_USER") << "the click acts, even when closed by Cancel";
    }
    ShutdownDataFramework();
}

// ---- Export ----

// An export dialog whose save-file chooser answers from a list.
template <class Base>
class ScriptedExport : public Base {
public:
    using Base::Base;
    // Used from the front, one for each press of the browse button. When the list is empty, the
    // chooser counts as cancelled.
    std::vector<std::string> answers;  // empty text: cancelled
    // What the dialog proposed the last time it asked. A later question overwrites an earlier one.
    std::string askedFolder, askedName, askedFilter;

protected:
    // Stands in for the file chooser. It notes the question, then takes the first answer off the
    // list. With the answers "" and a path, the first call drops the empty text and returns false,
    // and the second returns true with the path. On a cancel, chosen is left as it was.
    bool ChooseSaveFile(const std::string& f, const std::string& n, const std::string& filter,
                        std::string& chosen) override
    {
        askedFolder = f;
        askedName = n;
        askedFilter = filter;
        if (answers.empty() || answers.front().empty()) {
            if (!answers.empty())
                answers.erase(answers.begin());
            return false;
        }
        chosen = answers.front();
        answers.erase(answers.begin());
        return true;
    }
};

TEST_F(ToolsDialogs, ExportProposesTheWellNameInTheExportFolder)
{
    host.well = std::make_unique<CWellData>();
    // The blanks at both ends check the trimming: "  Well7 " has to give "Well7.wf". Left in, they
    // would also break the rule against spaces in the name.
    host.well->m_strWellName = "  Well7 ";
    host.exportPath = folder;
    CExportBwhDlg dlg(host);
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Export Base Well File");
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PROMPT), "Export current well data to:");
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PATH), folder + "Well7.wf");
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strExportPath, folder);
    EXPECT_EQ(dlg.m_strOrigPath, folder);
    EXPECT_EQ(dlg.m_strFileName, "Well7.wf");
    // No file of that name is in the fresh folder, so the question about overwriting does not come
    // up.
    EXPECT_TRUE(script.BoxTexts().empty());

    // The same well and folder give the same name with this export's own extension.
    CExportDynDlg dyn(host);
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Export DYN File");
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PROMPT), "Export DYN file to:");
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PATH), folder + "Well7.dyn");
    });
    dyn.DoModal();
    EXPECT_EQ(dyn.m_strFilter, "DYN Format (*.dyn)|*.dyn");
}

TEST_F(ToolsDialogs, ExportNamesAreCheckedBeforeTheDialogCloses)
{
    host.exportPath = folder;
    struct Case {
        // One name to type and what has to come of it: the messages, whether the dialog closes,
        // and the file name it keeps. An empty name means that the kept name is not checked.
        std::string shown;
        std::vector<std::string> boxes;
        bool closes;
        std::string name;
    };
    // "LongWellName" has 12 letters and breaks the limit of 8, though the extension is already
    // added to the name that is kept. "EIGHTCHR" has exactly 8 and passes. "a.b.c" already has an
    // ending, so ".wf" is not added.
    const Case cases[] = {
        {"LongWellName", {"Filename must be in MS-DOS format (8.3)"}, false, "LongWellName.wf"},
        {"Well 7.wf", {"Filename can not contain spaces."}, false, ""},
        {"EIGHTCHR", {}, true, "EIGHTCHR.wf"},
        {"a.b.c", {}, true, "a.b.c"},
    };
    for (const Case& c : cases) {
        // A script of its own for each case starts with no messages, so the list below holds those
        // of this case alone.
        UiScript local;
        ScriptedExport<CExportBwhDlg> dlg(host);
        local.QueueDialog([&](CDialog& d) {
            d.SetDlgItemText(CBaseExportDlg::IDC_PATH, folder + c.shown);
            Press(d, IDOK);
            // Asked inside the function, because after it returns the script closes a dialog that
            // is still open and the two outcomes would look alike.
            EXPECT_EQ(d.HasEnded(), c.closes) << c.shown;
        });
        dlg.DoModal();
        EXPECT_EQ(local.BoxTexts(), c.boxes) << c.shown;
        if (!c.name.empty()) {
            EXPECT_EQ(dlg.m_strFileName, c.name) << c.shown;
        }
    }

    // Without a separator there is no folder: the message, and the dialog stays open.
    ScriptedExport<CExportDynDlg> dyn(host);
    script.QueueDialog([](CDialog& d) {
        d.SetDlgItemText(CBaseExportDlg::IDC_PATH, "Well7.dyn");
        Press(d, IDOK);
        EXPECT_FALSE(d.HasEnded());
        // The DYN export has no 8.3 rule.
        d.SetDlgItemText(CBaseExportDlg::IDC_PATH, "/tmp/A rather long name");
        Press(d, IDOK);
        EXPECT_TRUE(d.HasEnded());
    });
    EXPECT_EQ(dyn.DoModal(), IDOK);
    // One message for two presses of OK: the missing folder is refused, and the long name with
    // spaces raises nothing.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"Invalid File or Path."}));
    // The name had no extension, so ".dyn" was added to it.
    EXPECT_EQ(dyn.m_strFileName, "A rather long name.dyn");
}

TEST_F(ToolsDialogs, ExportAsksBeforeOverwritingUnlessTheNameWasBrowsed)
{
    host.exportPath = folder;
    host.well = std::make_unique<CWellData>();
    host.well->m_strWellName = "W1";
    // The same name the dialog will propose for this well, so pressing OK without typing meets an
    // existing file.
    const std::string existing = folder + "W1.wf";
    ASSERT_TRUE(files::WriteFileAtomic(existing, "old"));

    ScriptedExport<CExportBwhDlg> dlg(host);
    // Queued before the dialog opens, because the question comes up while OK is being handled and
    // takes its answer from the script.
    script.QueueAnswer(IDNO);
    // No brings the user back to the open dialog, and the old file stays on the disk.
    script.QueueDialog([](CDialog& d) { Press(d, IDOK); EXPECT_FALSE(d.HasEnded()); });
    dlg.DoModal();
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"The file already exists.  Overwrite it?"}));
    EXPECT_TRUE(files::Exists(existing));

    script.QueueAnswer(IDYES);
    script.QueueDialog([](CDialog& d) { Press(d, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The old file is already gone when the dialog closes. Nothing has been written in its place,
    // as the dialog settles the path and does not do the export.
    EXPECT_FALSE(files::Exists(existing));

    // Chosen through ". . .": deleted without a second question.
    const std::string other = folder + "sub/OTHER.wf";
    // The folder has to exist before the file can be written into it.
    files::CreateFolder(folder + "sub");
    ASSERT_TRUE(files::WriteFileAtomic(other, "old"));
    // The first press of the browse button is cancelled and the second returns the path.
    dlg.answers = {"", other};
    script.QueueDialog([&](CDialog& d) {
        Press(d, CBaseExportDlg::IDC_BROWSE);  // cancelled: nothing changes
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PATH), folder + "W1.wf");
        Press(d, CBaseExportDlg::IDC_BROWSE);
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PATH), other);
        Press(d, IDOK);
    });
    // Counted before the visit, since the script still holds the messages of the earlier ones. An
    // equal count afterwards means that no new question was asked.
    const std::size_t boxes = script.Boxes().size();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(script.Boxes().size(), boxes);
    EXPECT_FALSE(files::Exists(other));
    EXPECT_TRUE(dlg.m_bBrowsed);
    // The chosen path is split at its last separator: the folder keeps the separator and the rest
    // is the file name.
    EXPECT_EQ(dlg.m_strExportPath, folder + "sub/");
    EXPECT_EQ(dlg.m_strFileName, "OTHER.wf");
    // The chooser was offered the name that stood in the box. The cancelled press before had not
    // changed it.
    EXPECT_EQ(dlg.askedName, "W1.wf");
    EXPECT_EQ(dlg.askedFilter, "DOS Format Files (*.wf)|*.wf|All Files (*.)|*.*||");
}

TEST_F(ToolsDialogs, AnalysisPlotsExportKeepsItsCaptionAndReportsTheSpacing)
{
    host.exportPath = folder;
    CExportAnalysisPlotsDlg dlg(host);
    // Tabs are the starting choice, set before the dialog is opened.
    EXPECT_EQ(dlg.m_bTabSpacing, 1);
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Export Analysis Plots");
        EXPECT_EQ(d.GetCheckedRadioButton(3419, 3420), CExportAnalysisPlotsDlg::IDC_TAB_SPACING);
        // With no well the name is empty, so the extension alone follows the folder. OK accepts
        // even this name below.
        EXPECT_EQ(d.GetDlgItemText(CBaseExportDlg::IDC_PATH), folder + ".txt") << "no current well";
        // The mark is moved first and the click message follows, because Press does not move it.
        d.CheckRadioButton(3419, 3420, CExportAnalysisPlotsDlg::IDC_COMMA_SPACING);
        Press(d, CExportAnalysisPlotsDlg::IDC_COMMA_SPACING);
        Press(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bTabSpacing, 0);
}

} // namespace
