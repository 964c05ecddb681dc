// The shot-detection worksheet on hand-made traces: where each method puts the shot start,
// the limits of moving it by hand, the preview window, and that only OK hands the result to
// the analysis.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/dialogs/CShotDetectMethoddlg.h"

#include "framework/data/DataFramework.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using D = CShotDetectMethoddlg;

// Runs the shot-detection dialog by script against an analysis whose trace and kick settings the
// test fills in itself. A test calls Trace and sets m_Kick, then Run queues a handler and opens
// the dialog on that analysis, and the handler works the controls and reads the dialog's own
// start, method and threshold. Samples are in volts and the threshold in millivolts, so 100 means
// a band of ±0.1. The analysis belongs to the fixture, so a second Run in one test starts from
// what the first left there.
class ShotDetectDialog : public testing::Test {
protected:
    void SetUp() override { InitDataFramework(); }
    void TearDown() override { ShutdownDataFramework(); }

    // A trace of n samples at 1000 Hz, 0 except where set.
    void Trace(int n, std::vector<std::pair<int, double>> values = {})
    {
        analysis.m_Trace.rate = 1000.0;
        analysis.m_Trace.n = n;
        analysis.m_Trace.x.assign(static_cast<size_t>(n), 0.0);
        for (const auto& [at, v] : values)
            analysis.m_Trace.x[static_cast<size_t>(at)] = v;
    }
    // The handler has to be queued before DoModal, which does not return until the dialog has
    // ended. The result is DoModal's own, so a test can tell OK from Cancel.
    int Run(const std::function<void(D&)>& handler)
    {
        // The cast to a reference throws std::bad_cast if the script is handed a dialog of another
        // class, instead of going on with a null pointer.
        script.QueueDialog([&handler](CDialog& d) { handler(dynamic_cast<D&>(d)); });
        D dlg(nullptr);
        dlg.m_pAnalysis = &analysis;
        return static_cast<int>(dlg.DoModal());
    }
    // Sends the command a click would send. SendMessage returns after the dialog has handled it,
    // so the next line may check the effect.
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    CQFTestAnalysis analysis;
    UiScript script;
};

TEST_F(ShotDetectDialog, LocateShotByMethod)
{
    struct Case {
        const char* what;
        int n;
        std::vector<std::pair<int, double>> values;
        int method;
        int expected;
    };
    // At a threshold of 100 a sample must lie strictly beyond ±0.1: 0.09 and -0.1 do not count,
    // and without a crossing the start is 1. In the last row -1.95 is left out, so the deepest
    // swing is -1.0 and the limit 0.9 × -1.0 = -0.9; -0.5 at 310 fails it and 320 is the first to
    // pass.
    const std::vector<Case> cases = {
        {"never leaves the band", 1000, {{500, 0.09}, {501, -0.1}}, 0, 1},
        {"a crossing in the last five samples", 1000, {{996, 0.5}}, 0, 1},
        {"the first sample strictly beyond", 1000, {{250, 0.1}, {300, -0.11}}, 0, 300},
        {"gun noise without a negative swing keeps the crossing", 1000, {{300, 0.5}, {350, 0.3}}, 1, 300},
        {"gun noise: the first sample below 0.9 of the deepest, rail ignored", 1000,
         {{300, 0.5}, {310, -0.5}, {320, -1.0}, {325, -1.95}, {330, -0.95}}, 1, 320},
    };
    for (const Case& c : cases) {
        Trace(c.n, c.values);
        analysis.m_Kick.detectMethod = c.method;
        analysis.m_Kick.threshold = 100.0;
        // Clears the start, so that a value from the case before cannot pass for this one.
        analysis.m_Kick.shotStart = CQFTestAnalysis::kMissingInt;
        Run([&c](D& dlg) {
            dlg.LocateShot();
            EXPECT_EQ(dlg.GetShotStart(), c.expected) << c.what;
        });
    }
    // By hand: a start the operator placed stays when the threshold changes.
    Trace(1000, {{300, 0.5}});
    // Method 2 is placement by hand. A search at 250 mV would stop at the 0.5 V sample and give
    // 300, so 123 shows that none took place.
    analysis.m_Kick.detectMethod = 2;
    analysis.m_Kick.shotStart = 123;
    Run([](D& dlg) {
        dlg.SetDlgItemText(D::IDC_THRESHOLD, "250");
        dlg.LocateShot();
        EXPECT_EQ(dlg.GetShotStart(), 123);
        EXPECT_TRUE(dlg.GetDlgItem(D::IDC_LEFT)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(D::IDC_RIGHT)->IsWindowEnabled());
    });
}

TEST_F(ShotDetectDialog, MovingByHandStaysInsideTheTrace)
{
    Trace(1000, {{300, 0.5}});
    analysis.m_Kick.detectMethod = 2;
    analysis.m_Kick.shotStart = 850;
    Run([](D& dlg) {
        dlg.GetStepSlider().Scroll(TB_THUMBPOSITION, 4);  // 1000 samples
        // 850 + 1000 = 1850 lies beyond the limit of 1000 - 100 = 900 and is held there; going
        // back, 900 - 1000 is negative and is held at 0.
        Press(dlg, D::IDC_RIGHT);
        EXPECT_EQ(dlg.GetShotStart(), 900) << "count - 100";
        Press(dlg, D::IDC_LEFT);
        EXPECT_EQ(dlg.GetShotStart(), 0);
        dlg.GetStepSlider().Scroll(TB_THUMBPOSITION, 1);  // 10 samples
        Press(dlg, D::IDC_RIGHT);
        EXPECT_EQ(dlg.GetShotStart(), 10);
    });
    // A trace shorter than the margin: the start stays on it.
    Trace(60, {{5, 0.5}});
    // Count - 100 would be -40 here, so the last sample, 60 - 1 = 59, is the limit. The second
    // press starts on the limit and must not leave it.
    analysis.m_Kick.shotStart = 30;
    Run([](D& dlg) {
        dlg.GetStepSlider().Scroll(TB_THUMBPOSITION, 2);
        Press(dlg, D::IDC_RIGHT);
        EXPECT_EQ(dlg.GetShotStart(), 59);
        Press(dlg, D::IDC_RIGHT);
        EXPECT_EQ(dlg.GetShotStart(), 59);
    });
}

TEST_F(ShotDetectDialog, PreviewWindowFollowsTheTimeScale)
{
    Trace(12800, {{1500, 0.5}});
    analysis.m_Kick.detectMethod = 0;
    analysis.m_Kick.shotStart = 1500;
    Run([](D& dlg) {
        // Opening: the middle of the scale around the analysis' own start.
        EXPECT_EQ(dlg.GetWindowLength(), static_cast<int>(500 * (12800 - 100) / 1000.0 + 100));
        // The length is 6350 + 100 = 6450, and half of it reaches back past sample 0 from 1500, so
        // the window starts at 0.
        EXPECT_EQ(dlg.GetWindowStart(), 1500 - dlg.GetWindowLength() / 2 < 0 ? 0 : 1500 - dlg.GetWindowLength() / 2);
        dlg.GetWidget()->show();
        // Lets Qt process the pending show and layout events before the widget is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(dlg.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::OutputDir() + "/acuanal_shot_detect.png")));
        dlg.GetTimeSlider().Scroll(TB_THUMBPOSITION, 999);
        EXPECT_EQ(dlg.GetWindowLength(), static_cast<int>(999 * 12700 / 1000.0 + 100));
        EXPECT_EQ(dlg.GetWindowStart(), 0);
        dlg.GetTimeSlider().Scroll(TB_THUMBPOSITION, 0);
        EXPECT_EQ(dlg.GetWindowLength(), 12800 / 128);
        // At the short end the window is 100 samples with the start in its middle: 1500 - 50 =
        // 1450.
        EXPECT_EQ(dlg.GetWindowStart(), 1500 - 50);
    });
}

TEST_F(ShotDetectDialog, OnlyOkWritesTheAnalysis)
{
    Trace(1000, {{300, 0.5}});
    analysis.m_Kick.detectMethod = 1;
    analysis.m_Kick.shotStart = 300;
    analysis.m_Kick.threshold = 250.0;
    EXPECT_EQ(Run([](D& dlg) {
                  dlg.CheckRadioButton(D::IDC_AT_THRESHOLD, D::IDC_MANUAL, D::IDC_MANUAL);
                  // CheckRadioButton only sets the button states, as in Win32; the notification is
                  // what makes the dialog switch its method.
                  dlg.GetDlgItem(D::IDC_MANUAL)->NotifyParent(BN_CLICKED);
                  EXPECT_EQ(dlg.GetMethod(), 2);
                  Press(dlg, D::IDC_RIGHT);
                  EXPECT_NE(dlg.GetShotStart(), 300);
                  Press(dlg, IDCANCEL);
              }),
              IDCANCEL);
    // Exact comparison is right even for the threshold: after Cancel these must be the very values
    // set above.
    EXPECT_EQ(analysis.m_Kick.detectMethod, 1);
    EXPECT_EQ(analysis.m_Kick.shotStart, 300);
    EXPECT_EQ(analysis.m_Kick.threshold, 250.0);
    // RESET: 100 mV at the threshold; OK hands it over.
    EXPECT_EQ(Run([](D& dlg) {
                  // This second dialog opens on the untouched settings, method 1 and 250 mV, so
                  // each value checked after RESET has really changed.
                  Press(dlg, D::IDC_RESET);
                  EXPECT_EQ(dlg.GetMethod(), 0);
                  EXPECT_EQ(dlg.GetThreshold(), 100.0);
                  EXPECT_EQ(std::stod(dlg.GetDlgItemText(D::IDC_THRESHOLD)), 100.0);
                  EXPECT_TRUE(dlg.IsDlgButtonChecked(D::IDC_AT_THRESHOLD));
                  EXPECT_FALSE(dlg.GetDlgItem(D::IDC_RIGHT)->IsWindowEnabled());
                  Press(dlg, IDOK);
              }),
              IDOK);
    EXPECT_EQ(analysis.m_Kick.detectMethod, 0);
    // At 100 mV the first sample beyond the band is still the one at 300, so the start stays the
    // same under the new method.
    EXPECT_EQ(analysis.m_Kick.shotStart, 300);
    EXPECT_EQ(analysis.m_Kick.threshold, 100.0);
}

} // namespace
