// The shot threshold dialog run by script on a profile of its own: what a fresh or an edited
// profile opens with, what OK stores and saves, that Cancel after RESET stores nothing, and
// that a threshold the trace cannot reach is refused where it is typed.
#include "modules/acoustic/AcousticModule.h"
#include "modules/acoustic/dialogs/CAcousticThreshSelectDlg.h"

#include "app/session/CProfileMgr.h"
#include "framework/data/DataFramework.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using Dlg = CAcousticThreshSelectDlg;

// Drives the threshold dialog by script against a profile kept in a folder made for the test, and
// checks both the profile in memory and the ini file. SetUp starts the data framework and loads
// the profile, Run queues a handler and opens the dialog on it, and the handler types, clicks
// through Press and reads the controls back. Load can be called again to read the file into a
// second profile, which shows what was really saved. A handler has to be queued before the dialog
// opens.
void Press(CDialog& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

class ThresholdDialog : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        // The separator matters because file names are simply appended to folder, here in Load and
        // in the tests.
        folder = path::WithSeparator(testsupport::FreshDir(
            std::string("acu_thresh_") + testsupport::TestName()));
        profile = Load();
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the profile is released here, while the data
        // framework is still up.
        profile.reset();
        ShutdownDataFramework();
    }
    // Builds a new manager on the same ini path at each call, so its settings come from the disk
    // and not from the profile under test. A missing file is a valid start: the manager then gives
    // the defaults.
    std::unique_ptr<CProfileMgr> Load() const
    {
        auto p = std::make_unique<CProfileMgr>(folder + "brindlemark.ini", folder + "none.ini");
        p->LoadSettings();
        return p;
    }
    void Run(const UiScript::DialogHandler& handler)
    {
        script.QueueDialog(handler);
        acoustic::RunAcousticThreshSelectDlg(nullptr, profile.get());
    }

    std::string folder;
    std::unique_ptr<CProfileMgr> profile;
    UiScript script;
};

} // namespace

TEST_F(ThresholdDialog, FreshProfileShowsTheDefaultsAndOkStoresWhatIsTyped)
{
    Run([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Threshold Voltage Used to Detect Shot In Trace");
        EXPECT_EQ(std::stod(d.GetDlgItemText(Dlg::IDC_THRESHOLD)), 100.0);
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::IDC_AT_THRESHOLD));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::IDC_AFTER_NOISE));
        d.GetWidget()->show();
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/acudialog_threshold.png")));
        d.SetDlgItemText(Dlg::IDC_THRESHOLD, "50"); // not in the list
        d.CheckRadioButton(Dlg::IDC_AT_THRESHOLD, Dlg::IDC_AFTER_NOISE, Dlg::IDC_AFTER_NOISE);
        // Setting the radio state is followed by the click command, the way a user's choice would
        // reach the dialog.
        Press(d, Dlg::IDC_AFTER_NOISE);
        Press(d, Dlg::IDC_OK);
    });
    // The profile in memory shows that OK stored the values; a second one read from the ini file
    // shows that it also saved them.
    const auto saved = Load();
    for (CProfileMgr* p : {profile.get(), saved.get()}) {
        EXPECT_DOUBLE_EQ(p->GetAcousticThreshold(), 50.0);
        EXPECT_EQ(p->GetAcousticMethod(), 1);
    }
}

TEST_F(ThresholdDialog, AnEmptyMethodOpensOnTheSecondChoice)
{
    {
        // The block closes the stream, so the text is on disk before Load reads it. The key is
        // present but has no value, which selects the second button, while a missing file selects
        // the first.
        std::ofstream ini(folder + "brindlemark.ini");
        ini << "[USERLEVEL]\nAcousticMethodSelect=\nAcousticThresh=250.000000\n";
    }
    // SetUp loaded its profile before this file existed, so it has to be replaced.
    profile = Load();
    Run([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::IDC_AFTER_NOISE));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::IDC_AT_THRESHOLD));
        EXPECT_EQ(std::stod(d.GetDlgItemText(Dlg::IDC_THRESHOLD)), 250.0);
        Press(d, IDCANCEL);
    });
}

TEST_F(ThresholdDialog, ResetThenCancelLeavesTheProfile)
{
    // Both values differ from those of RESET, 100 and 0, so a RESET that wrote through to the
    // profile would show. They are set in memory only, which lets the last check expect no file.
    profile->SetAcousticThreshold(750.0);
    profile->SetAcousticMethod(1);
    Run([](CDialog& d) {
        Press(d, Dlg::IDC_RESET);
        EXPECT_EQ(std::stod(d.GetDlgItemText(Dlg::IDC_THRESHOLD)), 100.0);
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::IDC_AT_THRESHOLD));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::IDC_AFTER_NOISE));
        Press(d, IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(profile->GetAcousticThreshold(), 750.0);
    EXPECT_EQ(profile->GetAcousticMethod(), 1);
    EXPECT_FALSE(files::Exists(folder + "brindlemark.ini")); // nothing saved
}

TEST_F(ThresholdDialog, AThresholdOutOfReachIsRefused)
{
    profile->SetAcousticThreshold(500.0);
    Run([this](CDialog& d) {
        // The limits themselves are refused: 0 and 2000 fail, while 1999 passes below. The dialog
        // stays open after each refusal, so one handler can try them all.
        for (const char* typed : {"0", "-5", "2000", "2500"}) {
            d.SetDlgItemText(Dlg::IDC_THRESHOLD, typed);
            Press(d, Dlg::IDC_OK);
        }
        EXPECT_EQ(script.Boxes().size(), 4u) << "each refusal says why";
        d.SetDlgItemText(Dlg::IDC_THRESHOLD, "1999");
        Press(d, Dlg::IDC_OK);
    });
    // Only the accepted value arrives; neither the 500 set at the start nor a refused entry is
    // left.
    EXPECT_DOUBLE_EQ(profile->GetAcousticThreshold(), 1999.0);
}
