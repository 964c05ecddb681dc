// The advanced stroke-processing dialog opened from the user-level dialog through the tools
// host, run by script (OK, Cancel, RESET), and the pictures a person checks: the dialog and a
// located 480 Hz record with its stroke boundaries, under test-output/dyno/.
#include "support/StubToolsHost.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "modules/dynamometer/dialogs/CDynAnalAdvancedDlg.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CToolsHost.h"
#include "framework/CLogFile.h"
#include "framework/data/DataFramework.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/UiScript.h"
#include "simulator/CRodMotionGenerator.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "support/TextFit.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sends the WM_COMMAND that a click on the control gives its dialog, and returns once the dialog
// has handled it. It moves no radio mark by itself, so a test that changes a radio button sets the
// mark first and then presses it.
void Press(CDialog& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::string PictureFolder()
{
    // The path ends in a slash, so callers append the bare file name; the folder is made on each
    // call, before anything is saved into it.
    const std::string folder = testsupport::OutputDir() + "/dyno/";
    files::CreateFolder(folder);
    return folder;
}

// A tools host of the test's own whose "Advanced..." runs the dynamometer's advanced dialog on
// the test's preferences and session (the program's own registration is tested in
// tests/program).
class Host : public StubToolsHost {
public:
    // Both pointers are borrowed: the profile and the session must outlive the host.
    Host(CProfileMgr* p, CSession_Mgr* s) : profile(p), session(s) {}
    CProfileMgr* profile;
    CSession_Mgr* session;
    void RunDynAnalAdvancedDlg() override { dynamometer::RunDynAnalAdvancedDlg(nullptr, profile, session); }
};

// Each test gets its own ini folder, profile, session and host. The tests compare three places:
// the controls in the open dialog, the profile in memory, and the ini file read again through
// Reloaded().
class AdvancedDialog : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        // A folder of its own: the tests run in parallel.
        folder = path::WithSeparator(testsupport::FreshDir(
            std::string("dyn_advanced_") + testsupport::TestName()));
        profile = std::make_unique<CProfileMgr>(folder + "brindlemark.ini", folder + "none.ini");
        profile->LoadSettings();
        session = std::make_unique<CSession_Mgr>();
        // Made last because it keeps raw pointers to the profile and the session.
        host = std::make_unique<Host>(profile.get(), session.get());
    }
    void TearDown() override
    {
        // The host goes before the session it points to, and the managers and framework that SetUp
        // started first are shut down last.
        host.reset();
        session.reset();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }
    std::unique_ptr<CProfileMgr> Reloaded() const
    {
        // A second manager on the same two paths, so it shows what reached the file and not what
        // the test's own profile holds in memory.
        auto p = std::make_unique<CProfileMgr>(folder + "brindlemark.ini", folder + "none.ini");
        p->LoadSettings();
        return p;
    }
    // Opens the user-level dialog, presses its dynamometer "Advanced..." and runs the
    // advanced dialog with the handler; the user-level dialog is then cancelled.
    void RunFromUserLevel(const UiScript::DialogHandler& advanced)
    {
        CHelpLevel_Dlg level(*host, nullptr, profile.get());
        // Both handlers are queued before DoModal because that call does not return until the
        // dialog closes. They are used in the order the dialogs open: this press opens the
        // advanced dialog from inside the first handler, and that dialog takes the second one.
        script.QueueDialog([](CDialog& d) { Press(d, CHelpLevel_Dlg::IDC_DYN_ADVANCED); });
        script.QueueDialog(advanced);
        level.DoModal();
    }

    // Ends with a separator, so the ini names are appended directly.
    std::string folder;
    std::unique_ptr<CProfileMgr> profile;
    std::unique_ptr<CSession_Mgr> session;
    std::unique_ptr<Host> host;
    // Hands the queued handlers to the dialogs as they open and records the dialogs and message
    // boxes met, which the tests read back through Dialogs() and Boxes().
    UiScript script;
};

TEST_F(AdvancedDialog, OpensOnThePreferencesAndOkStoresAndSavesThem)
{
    // Each starting value differs from the one picked later (MethodD to MethodC, LowPass to
    // MovingAvg, 0.5 to 0.75), so the checks at the end cannot pass on values left as they were.
    profile->SetStrokeProcMethod("MethodD");
    profile->SetFilterType("LowPass");
    profile->SetFractionSampleRate(0.5);
    // Cleared so that the 1 expected at the end comes from this run of the dialog.
    session->ClearReanalyze();
    RunFromUserLevel([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Advanced Dynamometer Analysis Parameters");
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(CDynAnalAdvancedDlg::IDC_METHOD));
        // A failed ASSERT here leaves only the handler, not the test around it.
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(combo->GetCurSel()), "Histogram with fixed interval. [Default]");
        EXPECT_TRUE(d.IsDlgButtonChecked(CDynAnalAdvancedDlg::IDC_LOW_PASS));
        // The width belongs to the moving average: with the low-pass filter chosen the field is
        // disabled, yet it still shows the stored 0.5.
        EXPECT_FALSE(d.GetDlgItem(CDynAnalAdvancedDlg::IDC_FRACTION)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(CDynAnalAdvancedDlg::IDC_FRACTION), "0.5");
        // The user picks the classic method, the moving average and 0.75 s.
        combo->SetCurSel(0);
        // This only moves the mark within the group; the press after it runs the dialog's own
        // click handling, which enables the width field.
        d.CheckRadioButton(CDynAnalAdvancedDlg::IDC_LOW_PASS, CDynAnalAdvancedDlg::IDC_MOVING_AVERAGE,
                           CDynAnalAdvancedDlg::IDC_MOVING_AVERAGE);
        Press(d, CDynAnalAdvancedDlg::IDC_MOVING_AVERAGE);
        EXPECT_TRUE(d.GetDlgItem(CDynAnalAdvancedDlg::IDC_FRACTION)->IsWindowEnabled());
        d.SetDlgItemText(CDynAnalAdvancedDlg::IDC_FRACTION, "0.75");
        Press(d, CDynAnalAdvancedDlg::IDC_OK);
    });
    EXPECT_EQ(script.Dialogs(), (std::vector<int>{CHelpLevel_Dlg::IDD, CDynAnalAdvancedDlg::IDD}));
    const auto reread = Reloaded();
    // The same checks on both: the profile in memory shows that OK stored the values, the reread
    // one that it also saved them.
    for (CProfileMgr* p : {profile.get(), reread.get()}) {
        EXPECT_EQ(p->GetStrokeProcMethod(), "MethodC");
        EXPECT_EQ(p->GetFilterType(), "MovingAvg");
        EXPECT_DOUBLE_EQ(p->GetFractionSampleRate(), 0.75);
    }
    EXPECT_EQ(session->GetReanalyze(), 1);
}

TEST_F(AdvancedDialog, CancelChangesNothingAndResetGivesTheDefaults)
{
    profile->SetStrokeProcMethod("MethodC");
    profile->SetFilterType("LowPass");
    profile->SetFractionSampleRate(0.25);
    // Puts values other than the defaults into the file, so the defaults read back at the end of
    // the test must have been written by OK.
    ASSERT_TRUE(profile->SaveSettings());
    session->ClearReanalyze();
    RunFromUserLevel([](CDialog& d) {
        // RESET fills the controls only; the Cancel that follows must leave the profile and the
        // reanalyze flag as they were.
        Press(d, CDynAnalAdvancedDlg::IDC_RESET);
        EXPECT_TRUE(d.IsDlgButtonChecked(CDynAnalAdvancedDlg::IDC_MOVING_AVERAGE));
        EXPECT_FALSE(d.IsDlgButtonChecked(CDynAnalAdvancedDlg::IDC_LOW_PASS));
        EXPECT_TRUE(d.GetDlgItem(CDynAnalAdvancedDlg::IDC_FRACTION)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(CDynAnalAdvancedDlg::IDC_FRACTION), "1");
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(CDynAnalAdvancedDlg::IDC_METHOD));
        EXPECT_EQ(combo->GetLBText(combo->GetCurSel()), "Histogram with fixed interval. [Default]");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(profile->GetStrokeProcMethod(), "MethodC");
    EXPECT_EQ(profile->GetFilterType(), "LowPass");
    EXPECT_DOUBLE_EQ(profile->GetFractionSampleRate(), 0.25);
    EXPECT_EQ(session->GetReanalyze(), 0);

    RunFromUserLevel([](CDialog& d) {
        Press(d, CDynAnalAdvancedDlg::IDC_RESET);
        Press(d, CDynAnalAdvancedDlg::IDC_OK);
    });
    const auto saved = Reloaded();
    EXPECT_EQ(saved->GetStrokeProcMethod(), "MethodD");
    EXPECT_EQ(saved->GetFilterType(), "MovingAvg");
    EXPECT_DOUBLE_EQ(saved->GetFractionSampleRate(), 1.0);
}

TEST_F(AdvancedDialog, AWidthOfNoTimeOrLessIsRefusedAndTheDialogStaysOpen)
{
    profile->SetFilterType("MovingAvg");
    profile->SetFractionSampleRate(0.5);
    // Opened directly and not through the user-level dialog, because the test needs the result of
    // DoModal, which RunFromUserLevel drops.
    CDynAnalAdvancedDlg dlg(nullptr, profile.get(), session.get());
    script.QueueDialog([&](CDialog& d) {
        for (const char* typed : {"0", "-1"}) {
            d.SetDlgItemText(CDynAnalAdvancedDlg::IDC_FRACTION, typed);
            Press(d, CDynAnalAdvancedDlg::IDC_OK);
        }
        // One box for "0" and one for "-1".
        EXPECT_EQ(script.Boxes().size(), 2u) << "each refusal says why";
        Press(d, IDCANCEL);
    });
    // Still open after both: only Cancel ended it.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(profile->GetFractionSampleRate(), 0.5);
    EXPECT_DOUBLE_EQ(Reloaded()->GetFractionSampleRate(), 0.5);
}

TEST_F(AdvancedDialog, Picture)
{
    QImage image;
    std::vector<std::string> cut, faults;
    CDynAnalAdvancedDlg dlg(nullptr, profile.get(), session.get());
    script.QueueDialog([&](CDialog& d) {
        // The picture and the text checks need the live widget, so they are made in the handler
        // and their results kept in locals for after the dialog has closed.
        d.GetWidget()->show();
        image = d.GetWidget()->grab().toImage();
        cut = uitest::CutOffTexts(d.GetWidget());
        faults = uitest::PictureFaults(d.GetWidget(), image);
    });
    dlg.DoModal();
    // The image stays null if the handler never ran.
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_TRUE(image.save(QString::fromStdString(PictureFolder() + "stroke_advanced_dialog.png")));
    EXPECT_EQ(cut, std::vector<std::string>{}) << "every text whole";
    EXPECT_THAT(faults, testing::IsEmpty());
}

// ---- the module's entry points -----------------------------------------------------------------

TEST(DynamometerModule, APowerTestGetsThePowerAnalysis)
{
    InitDataFramework();
    dynamometer::RegisterAnalyses();
    // Registered a second time on purpose: repeating the call must still leave a power test with
    // its analysis.
    dynamometer::RegisterAnalyses();
    {
        // The inner scope destroys the test, and the analysis reached through it, before the
        // framework shuts down.
        CTest test("POWER", "ANY");
        CTestAnalysis* analysis = test.GetTestAnalysis();
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(analysis->GetTypeName(), "POWER");
        EXPECT_NE(dynamic_cast<CPwrTestAnalysis*>(analysis), nullptr);
        EXPECT_EQ(analysis->GetTest(), &test);
    }
    ShutdownDataFramework();
}

// ---- the located record, drawn -------------------------------------------------------------------

TEST(StrokePicture, ALocated480HzRecordWithItsStrokeBoundaries)
{
    CRodMotionGenerator g;
    g.SetSpm(7.3);
    g.SetSampleRate(480);
    g.SetStrokeLength(100);
    g.AddHarmonic(2, 0.05);
    g.SetStartPhase(0.3);
    g.SetNoise(0.05, 3);
    // Five strokes of about 3945.2 samples are some 19,726 samples, or 41 seconds.
    const int n = static_cast<int>(5 * g.GetSamplesPerStroke());
    const std::vector<double> accel = g.Accelerations(n), position = g.Positions(n);
    auto proc = CBaseStrokeProc::Create("MethodD");
    proc->LocateStrokes(accel.data(), n, 1.0 / 480);
    // What the picture shows: whole strokes one after another, each as long as the pumping
    // unit's stroke (480 x 60 / 7.3 = 3945.2 samples), at the unit's speed.
    ASSERT_GE(proc->GetStrokeCount(), 3);
    EXPECT_NEAR(proc->GetAverageSpm(), 7.3, 0.05);
    for (int k = 0; k < proc->GetStrokeCount(); ++k) {
        SCOPED_TRACE(k);
        const int first = proc->GetStroke(k)->GetFirst(), last = proc->GetStroke(k)->GetLast();
        EXPECT_GE(first, 0);
        EXPECT_LT(last, n);
        // GetLast() is the stroke's own last sample, hence the + 1. The tolerance of 40 samples is
        // about 1% of a stroke.
        EXPECT_NEAR(last - first + 1, 480.0 * 60.0 / 7.3, 40.0);
        if (k > 0) {
            EXPECT_NEAR(first, proc->GetStroke(k - 1)->GetLast() + 1, 1) << "strokes follow one another";
        }
    }

    QImage image(1400, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans", 11);
    painter.setFont(font);
    const QRect plot(90, 60, 1270, 500);
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(QRect(0, 10, 1400, 30), Qt::AlignHCenter,
                     QString("Method D at 480 Hz: %1 strokes, %2 SPM").arg(proc->GetStrokeCount()).arg(proc->GetAverageSpm(), 0, 'f', 2));
    // Sample 0 falls on the plot's left edge and sample n - 1 one plot width further right, at 90
    // + 1270 = 1360.
    auto x = [&](double i) { return plot.left() + i / (n - 1) * plot.width(); };
    // Maps lo to the plot's bottom and hi one plot height above it, so the two must differ. On the
    // position scale of -10 to 110, 50 in gives 60 / 120 = 0.5, half way up. Every fourth sample
    // is enough: that still leaves nearly four points per pixel column.
    auto trace = [&](const std::vector<double>& v, const QColor& colour, double lo, double hi) {
        painter.setPen(QPen(colour, 1.5));
        QPointF last;
        for (int i = 0; i < n; i += 4) {
            const QPointF p(x(i), plot.bottom() - (v[static_cast<size_t>(i)] - lo) / (hi - lo) * plot.height());
            if (i > 0)
                painter.drawLine(last, p);
            last = p;
        }
    };
    const double amax = *std::max_element(accel.begin(), accel.end()), amin = *std::min_element(accel.begin(), accel.end());
    // The acceleration swings to both sides of zero, so multiplying both extremes by 1.1 widens
    // the scale at each end.
    trace(accel, QColor(0, 90, 200), amin * 1.1, amax * 1.1);
    trace(position, QColor(200, 60, 0), -10, 110);
    painter.setPen(QPen(QColor(0, 140, 0), 2, Qt::DashLine));
    for (int k = 0; k < proc->GetStrokeCount(); ++k) {
        // One stroke's last sample and the next one's first lie far less than a pixel apart, so
        // neighbouring strokes appear to share a line.
        for (int edge : {proc->GetStroke(k)->GetFirst(), proc->GetStroke(k)->GetLast()})
            painter.drawLine(QPointF(x(edge), plot.top()), QPointF(x(edge), plot.bottom()));
        painter.drawText(QRectF(x(proc->GetStroke(k)->GetFirst()) + 4, plot.top() + 4, 120, 20), QString("stroke %1").arg(k + 1));
    }
    painter.setPen(Qt::black);
    // A label every 5 s, from 0 to 40 for this record; second 5 is sample 2400, at x of about 244.
    for (int s = 0; s <= static_cast<int>(n / 480.0); s += 5)
        painter.drawText(QRectF(x(s * 480.0) - 20, plot.bottom() + 6, 40, 20), Qt::AlignHCenter, QString::number(s));
    painter.drawText(QRect(0, plot.bottom() + 30, 1400, 24), Qt::AlignHCenter, "time (s)");
    painter.setPen(QColor(0, 90, 200));
    painter.drawText(QPointF(plot.left() + 10, plot.bottom() - 10), "acceleration (in/s\u00B2)");
    painter.setPen(QColor(200, 60, 0));
    painter.drawText(QPointF(plot.left() + 220, plot.bottom() - 10), "polished-rod position (in)");
    painter.setPen(QColor(0, 140, 0));
    painter.drawText(QPointF(plot.left() + 460, plot.bottom() - 10), "stroke boundaries");
    // The painter must let go of the image before it is saved and its pixels are read.
    painter.end();
    EXPECT_TRUE(image.save(QString::fromStdString(PictureFolder() + "stroke_located_480hz.png")));
    // Both traces drawn, and each boundary's dashed line where the stroke begins and ends.
    EXPECT_TRUE(uitest::HasColour(image, QColor(0, 90, 200), 24, plot.adjusted(0, 0, 0, -40)));
    // The bottom 40 rows are left out because the legend there is written in the traces' own
    // colours and would satisfy the check without any trace.
    EXPECT_TRUE(uitest::HasColour(image, QColor(200, 60, 0), 24, plot.adjusted(0, 0, 0, -40)));
    for (int k = 0; k < proc->GetStrokeCount(); ++k)
        for (int edge : {proc->GetStroke(k)->GetFirst(), proc->GetStroke(k)->GetLast()}) {
            const int at = static_cast<int>(std::lround(x(edge)));
            // A strip three pixels wide round the line allows for rounding. It starts 30 rows
            // below the top, under the green stroke labels, and stops 50 rows above the bottom,
            // over the green legend, so only the dashed line can supply the colour.
            EXPECT_TRUE(uitest::HasColour(image, QColor(0, 140, 0), 24, QRect(at - 1, plot.top() + 30, 3, plot.height() - 80)))
                << "stroke " << k + 1 << " boundary at sample " << edge;
        }
}

} // namespace
