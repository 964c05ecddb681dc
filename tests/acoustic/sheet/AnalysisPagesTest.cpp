// The pages of the acoustic analysis sheet and the dialogs they open, on a shot saved into
// the session's data set and read back through the data-set files.
#include "../AnalysisSheetFixture.h"

#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CBHPPage.h"
#include "modules/acoustic/dialogs/CCalcAcuVelDlg.h"
#include "modules/acoustic/sheet/CCollarsPage.h"
#include "modules/acoustic/sheet/CDeLiqPage.h"
#include "modules/acoustic/dialogs/CDepthMarkerDlg.h"
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"
#include "modules/acoustic/dialogs/CLLNotFoundDlg.h"
#include "modules/acoustic/dialogs/CLiqBelowTubularDlg.h"
#include "modules/acoustic/dialogs/CReservoirPressureStaticDlg.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/acoustic/dialogs/CShotDetectMethoddlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"

#include "calc/CalcMissing.h"
#include "support/TextFit.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"

#include <QImage>

#include <functional>

namespace {

using P = CSelectFluidLevelPage;
using V = CACUVelocityPage;
using B = CBHPPage;

// Static helpers that take any CWnd, so the same calls drive a sheet page and a modal dialog.
// Dialog tests queue a handler in m_script before the action that opens the dialog; the handler
// works the open dialog and its checks run before the opening call returns.
class AnalysisPagesTest : public acqtest::AnalysisSheetTest {
protected:
    // Sends the parent the click notification only. It does not toggle a check box, so a test that
    // needs a box checked must call CheckDlgButton first. The ASSERT leaves just this helper when
    // the control is missing, and the calling test goes on.
    static void Click(CWnd* page, int id)
    {
        ASSERT_NE(page->GetDlgItem(id), nullptr) << id;
        page->GetDlgItem(id)->NotifyParent(BN_CLICKED);
    }
    // A control that does not exist counts as not visible, so EXPECT_FALSE(Visible(...)) also
    // passes for an id the page never created. Tests that switch a control both ways prove that it
    // is there.
    static bool Visible(CWnd* page, int id) { return page->GetDlgItem(id) && page->GetDlgItem(id)->IsWindowVisible(); }
    // As with Visible, a missing control gives false, the same answer as a disabled one.
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id) && page->GetDlgItem(id)->IsWindowEnabled(); }
    // Returns "?" for a missing control, which keeps it apart from a control whose text is empty.
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id) ? page->GetDlgItem(id)->GetWindowText() : "?"; }
    // Types into a bound edit and presses Enter.
    static void Type(CWnd* page, int id, const std::string& text)
    {
        CWnd* edit = page->GetDlgItem(id);
        ASSERT_NE(edit, nullptr) << id;
        // Setting the text changes only what the edit shows; the Enter that follows is what
        // commits it to the bound value.
        edit->SetWindowText(text);
        MSG enter;
        enter.hwnd = edit;
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        // The key message is handed straight to the edit instead of going through the message
        // queue, so the new value is in place when Type returns and the test can check it on the
        // next line.
        edit->PreTranslateMessage(&enter);
    }
    static void DialogPicture(CDialog& d, const std::string& name)
    {
        d.GetWidget()->show();
        // Lets the pending layout and paint events run first, otherwise the grab could catch the
        // dialog before its controls are in their final places.
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::OutputDir() + "/acuanal_" + name + ".png")));
    }
};

TEST_F(AnalysisPagesTest, LiquidLevelPageWalksTheKicksScalesAndSteps)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<P>();
    ASSERT_NE(page, nullptr);
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    const int count = static_cast<int>(a->m_Kick.candIndex.size());
    // With a single candidate, stepping forward and back would stay on index 0 and the wrap checks
    // below would prove nothing.
    ASSERT_GE(count, 2);
    EXPECT_FALSE(page->GetDlgItemText(P::IDC_INDICATOR).empty());
    // The candidates wrap both ways.
    a->m_Kick.current = count - 1;
    // From the last index, count - 1, one step forward gives 0, and the step back from 0 gives
    // count - 1 again.
    page->NextKick(+1);
    EXPECT_EQ(a->m_Kick.current, 0);
    page->NextKick(-1);
    EXPECT_EQ(a->m_Kick.current, count - 1);
    // Reset searches again and comes back to the analysis' own choice.
    page->ResetKicks();
    // A negative selected index means the analysis chose none, and the current candidate is then
    // 0, because current must stay a usable index.
    EXPECT_EQ(a->m_Kick.current, std::max(a->m_Kick.selected, 0));
    // The tolerance of 39 is one percent of the expected depth of 3900.
    EXPECT_NEAR(a->m_Depth.md, 3900.0, 39.0);
    // Scale Down stops at 20, Scale Up has no floor, Reset returns to 0.
    for (int i = 0; i < 25; ++i)
        Click(page, P::IDC_SCALE_DOWN);
    // Twenty-five clicks are five more than the limit, so the last five must leave the count at
    // 20.
    EXPECT_EQ(a->m_Trace.zoomSteps, P::kMaxScaleSteps);
    for (int i = 0; i < 22; ++i)
        Click(page, P::IDC_SCALE_UP);
    // Starting from 20, twenty-two clicks up give 20 - 22 = -2, which shows that the count passes
    // through zero instead of stopping there.
    EXPECT_EQ(a->m_Trace.zoomSteps, -2);
    Click(page, P::IDC_RESET_SCALE);
    EXPECT_EQ(a->m_Trace.zoomSteps, 0);
    // Right moves the kick by the step the trackbar gives when the thumb comes to rest.
    page->GetStepSlider().Scroll(TB_THUMBPOSITION, 1);
    EXPECT_EQ(a->m_Kick.stepIndex, 1);
    const int kick = a->m_Kick.kick;
    Click(page, P::IDC_RIGHT);
    EXPECT_EQ(a->m_Kick.kick, kick + 10);
    Click(page, P::IDC_LEFT);
    EXPECT_EQ(a->m_Kick.kick, kick);
    // Outside a series the mute window is not offered; without AdvAnalysis neither are the options.
    EXPECT_FALSE(Visible(page, P::IDC_MUTE_WIDTH));
    EXPECT_FALSE(Visible(page, P::IDC_ADVANCED));
    EXPECT_TRUE(m_script.Dialogs().empty()) << "a kick was found";
}

TEST_F(AnalysisPagesTest, ImplosionGunIsStoredWithTheShotAndTheTraceReprocessed)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<P>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // The sample at the kick is used for comparison before and after the click. Its index is taken
    // once, so a kick that moved in the reprocessing could not shift the comparison to another
    // sample.
    const size_t at = static_cast<size_t>(a->m_Kick.kick);
    const double before = a->m_Trace.x.at(at);
    // Zero equals its own negative, so a zero sample would pass the inversion check below even if
    // nothing had been inverted.
    ASSERT_NE(before, 0.0);
    EXPECT_EQ(page->GetGunType(), 0);
    Click(page, P::IDC_IMPLOSION);
    EXPECT_EQ(page->GetGunType(), 1);
    EXPECT_TRUE(m_anal->GetTest()->FindAcqSet("SHOT")->GetSensor()->IsImplosionPulse());
    // Exact comparison is right here, since changing the sign of a double loses no precision.
    EXPECT_DOUBLE_EQ(a->m_Trace.x.at(at), -before) << "the trace read again from the channel, inverted";
    EXPECT_TRUE(m_anal->HasChanged());
}

TEST_F(AnalysisPagesTest, ShotPathFollowsTheWellsPipes)
{
    SaveShot();
    // A flowing well with casing but no tubing, whose shot was stored as down the tubing.
    Well()->m_strArtLiftType = "Flowing Well (Gas)";
    // A missing outside diameter is how the well says it has no tubing.
    Well()->m_pdoTbgOD = kMissingValue;
    OpenAnalysis();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // Written straight into the analysis to stand for a stored path the well cannot have. Showing
    // the velocity page and then the liquid level page makes the latter activate after this
    // change, and there the path goes from 1 to 0.
    a->m_bTubingShot = 1;
    ASSERT_NE(Show<V>(), nullptr);
    auto* page = Show<P>();
    EXPECT_EQ(a->m_bTubingShot, 0);
    EXPECT_TRUE(Visible(page, P::IDC_CASING));
    EXPECT_FALSE(Enabled(page, P::IDC_TUBING));
    EXPECT_TRUE(page->IsDlgButtonChecked(P::IDC_CASING));
    // The caption of the third page follows the shot path, so correcting the path to casing must
    // also rename this tab.
    EXPECT_EQ(m_anal->GetPageAt(2)->GetCaption(), "Casing Pressure");
    // The sheet is closed before the well becomes another type and opened again, so the second
    // half starts from a sheet built for the rod-pumped well.
    CloseAnalysis();
    // A rod-pumped well: hidden whatever the stored path.
    Well()->m_strArtLiftType = "Rod Pump";
    OpenAnalysis();
    m_anal->GetAnalysis()->m_bTubingShot = 1;
    page = Show<P>();
    EXPECT_FALSE(Visible(page, P::IDC_SHOT_DOWN));
    EXPECT_FALSE(Visible(page, P::IDC_TUBING));
    // Where the choice is hidden the page leaves the stored value alone; the correction to casing
    // applies to the flowing well above.
    EXPECT_EQ(m_anal->GetAnalysis()->m_bTubingShot, 1);
}

TEST_F(AnalysisPagesTest, NoKickFoundOpensTheNoticeOnEveryActivation)
{
    SaveShot();
    OpenAnalysis();
    // Makes a good shot look as if no kick had been detected, without needing a record that really
    // has none.
    m_anal->GetAnalysis()->m_Kick.detected = 0;
    // One handler is queued although two notices are expected: the first is examined and drawn,
    // the second opens with no handler of the test's own.
    m_script.QueueDialog([](CDialog& d) {
        EXPECT_NE(d.GetWidget()->findChildren<QWidget*>().size(), 0);
        DialogPicture(d, "ll_not_found");
    });
    ASSERT_NE(Show<V>(), nullptr);
    ASSERT_NE(Show<P>(), nullptr);
    ASSERT_NE(Show<V>(), nullptr);
    ASSERT_NE(Show<P>(), nullptr);
    // The list holds every dialog in the order it opened. Two equal entries mean one notice for
    // each activation of the liquid level page and none from the velocity page in between.
    EXPECT_EQ(m_script.Dialogs(), (std::vector<int>{CLLNotFoundDlg::IDD, CLLNotFoundDlg::IDD}));
}

TEST_F(AnalysisPagesTest, AdvancedOptionsOnTheShotReanalyseIt)
{
    // Set before the sheet opens, so that the page is built and shown with the options already
    // allowed.
    m_prefs->SetAdvAnalysis(1);
    SaveShot();
    OpenAnalysis();
    auto* page = Show<P>();
    EXPECT_TRUE(Visible(page, P::IDC_ADVANCED));
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // Copied before the dialog opens, because OK changes shotStart and both the handler and the
    // later checks need the old value.
    const int shot = a->m_Kick.shotStart;
    // The recorded shot around its start; OK by hand 100 samples later re-analyses from there.
    m_script.QueueDialog([shot](CDialog& d) {
        // Casting to a reference throws if some other dialog opened, so the test fails here
        // instead of working the wrong dialog.
        auto& dlg = dynamic_cast<CShotDetectMethoddlg&>(d);
        EXPECT_EQ(dlg.GetShotStart(), shot);
        DialogPicture(d, "shot_detection");
        // Manual detection is chosen before moving the start. One click on Right then shifts it by
        // 100 samples.
        Click(&d, CShotDetectMethoddlg::IDC_MANUAL);
        Click(&d, CShotDetectMethoddlg::IDC_RIGHT);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Click(page, P::IDC_ADVANCED);
    EXPECT_EQ(a->m_Kick.detectMethod, 2);
    EXPECT_EQ(a->m_Kick.shotStart, shot + 100);
    EXPECT_TRUE(a->m_bAnalysisDone);
    // The travel time counts from the new start. For an unchanged kick it would be shorter by 100
    // / rate seconds; the kick is read again here because the new analysis may have placed it
    // elsewhere.
    EXPECT_NEAR(a->m_Kick.timeToLiquid, (a->m_Kick.kick - shot - 100) / a->m_Trace.rate, 1e-9);
    // Switches the preference off again, the state in which other tests expect the options and the
    // filter width to be hidden.
    m_prefs->SetAdvAnalysis(0);
}

TEST_F(AnalysisPagesTest, DepthPageOpensTheMethodsDialogsAndKeepsTheChoice)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<V>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    EXPECT_TRUE(Visible(page, V::IDC_DIVIDER));
    EXPECT_FALSE(Visible(page, V::IDC_MARKER));
    // The marker method: its dialog at once; Done leaves the method at 2.
    m_script.QueueDialog([](CDialog& d) {
        auto& dlg = dynamic_cast<CDepthMarkerDlg&>(d);
        EXPECT_EQ(d.GetWindowText(), "Determine Liquid Level From Marker Depth");
        DialogPicture(d, "marker");
        // Done sends the cancel command here, yet the method stays at the marker afterwards:
        // closing the dialog does not undo the choice that opened it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.HasEnded());
    });
    // Choosing the method opens its dialog within this call, so the handler has already run when
    // the next line looks at the list of dialogs.
    page->SetDepthMethod(CQFTestAnalysis::kDownHoleMarker);
    EXPECT_EQ(m_script.Dialogs().back(), CDepthMarkerDlg::IDD);
    EXPECT_EQ(a->m_Depth.method, CQFTestAnalysis::kDownHoleMarker);
    EXPECT_TRUE(Visible(page, V::IDC_MARKER));
    EXPECT_FALSE(Visible(page, V::IDC_DIVIDER));
    EXPECT_TRUE(Visible(page, V::IDC_METHOD_VELOCITY));
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this phrase; whatever follows it is left open.
    EXPECT_EQ(Text(page, V::IDC_MARKER_TEXT).rfind("Liquid Level Extrapolated from Marker Selection", 0), 0u);
    EXPECT_EQ(Tabs().back(), "BHP") << "no collar count for the marker method";
    Picture("depth_marker");
    // The velocity method: its dialog; the text by the velocity input.
    a->m_Depth.velocityInput = "GasGravity";
    page->SetDepthMethod(CQFTestAnalysis::kAcousticVelocity);
    EXPECT_EQ(m_script.Dialogs().back(), CCalcAcuVelDlg::IDD);
    EXPECT_NE(Text(page, V::IDC_VELOCITY_TEXT).find("user supplied Gas Gravity."), std::string::npos);
    // Back to automatic by hand: remembered, so a later analysis keeps it.
    page->SetDepthMethod(CQFTestAnalysis::kAutomatic);
    // The flag records that a person picked the method, even when the pick is the automatic one,
    // and so tells it apart from automatic by default.
    EXPECT_EQ(a->m_Depth.methodChosen, 1);
    EXPECT_EQ(Tabs().back(), "Collars");
    // Counting by hand, turning the collar count off removes the Collars tab, on appends it again.
    page->SetDepthMethod(CQFTestAnalysis::kManual);
    a->m_Depth.applyCollarCount = 0;
    // The field was written directly, so the page has to be told. This call is what brings the
    // tabs into line with the flag, removing or appending Collars at the end.
    page->OnCollarCountChanged();
    EXPECT_EQ(Tabs().back(), "BHP");
    a->m_Depth.applyCollarCount = 1;
    page->OnCollarCountChanged();
    EXPECT_EQ(Tabs().back(), "Collars");
}

TEST_F(AnalysisPagesTest, AKickTooEarlyForCollarsHidesTheCollarCountButKeepsTheChosenMethod)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<V>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    page->SetDepthMethod(CQFTestAnalysis::kAutomatic);
    EXPECT_TRUE(Visible(page, V::IDC_APPLY_COLLARS));
    ASSERT_NE(Show<P>(), nullptr);
    // A kick 1 s after the shot: too early to count collars.
    a->m_Kick.kick = a->m_Kick.shotStart + static_cast<int>(a->m_Trace.rate);
    ASSERT_TRUE(a->IsKickTooEarly());
    // Coming back to the page makes it look at the moved kick. Leaving it beforehand matters,
    // since the field was changed behind its back.
    page = Show<V>();
    // An early kick only hides the option; the chosen method must survive, so that moving the kick
    // back would find it unchanged.
    EXPECT_EQ(a->m_Depth.method, CQFTestAnalysis::kAutomatic);
    EXPECT_FALSE(Visible(page, V::IDC_APPLY_COLLARS));
    EXPECT_TRUE(Visible(page, V::IDC_FILTER)) << "the rest of the collar-count group stays";
}

TEST_F(AnalysisPagesTest, DividerScaleReadsMillivoltsThenMicrovolts)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<V>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    for (int i = 0; i < 25; ++i)
        Click(page, V::IDC_SCALE_DOWN);
    EXPECT_EQ(a->m_Depth.collarZoomSteps, V::kMaxScaleSteps);
    Click(page, V::IDC_SCALE_RESET);
    EXPECT_EQ(a->m_Depth.collarZoomSteps, 0);
    EXPECT_EQ(page->GetScaleUnit(), "mV");
    // Each Up narrows the range by the square root of 10: below 0.9 mV the readout turns to uV.
    std::string unit = "mV", last;
    int steps = 0;
    // Counts the clicks until the unit changes. The bound of 20 ends the loop if it never does,
    // and the ASSERT below then reports that.
    while (unit == "mV" && steps < 20) {
        last = page->GetScaleText();
        Click(page, V::IDC_SCALE_UP);
        unit = page->GetScaleUnit();
        ++steps;
    }
    ASSERT_EQ(unit, "uV");
    // The last reading still in millivolts must be at or above the switching point, which shows
    // that the unit did not stay in millivolts too long.
    EXPECT_GE(std::stod(last), 0.9);
    EXPECT_LT(std::stod(page->GetScaleText()), 900.0);
    // One step divides the range by about 3.162, so from 0.9 mV the first microvolt reading is
    // about 285, well over 100. The 0.05 allows for rounding in the displayed text.
    EXPECT_GE(std::stod(page->GetScaleText()), 100.0 - 0.05);
    EXPECT_EQ(Text(page, V::IDC_SCALE_UNIT), "uV");
    // Each Up takes one from the count, which Reset had put at 0, so after n clicks it stands at
    // -n.
    EXPECT_EQ(a->m_Depth.collarZoomSteps, -steps);
}

TEST_F(AnalysisPagesTest, MetresForTheDepthRefreshTheCollarMarks)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<V>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    CUnitsCategory* depth = a->FindDataObject("m_pdoMainDepthToLiqLev")->GetCategory();
    ASSERT_NE(depth, nullptr);
    // The old unit is kept because the category is not the page's own; it is put back and
    // broadcast at the end of the test.
    CUnits* feet = depth->GetUnit();
    const int before = page->GetCollarMarkUpdates();
    depth->SetUnit(CUnitsManager::GetUnitsManager()->FindUnit("M"));
    // Setting the unit alone is followed by this broadcast, which tells the bound controls to show
    // their values again. The page must answer with exactly one refresh of the collar marks.
    CControlManager::Broadcast(depth, WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(page->GetCollarMarkUpdates(), before + 1);
    // The stored depth stays in feet and only the display is converted: 3900 ft, for example,
    // reads about 1188.72 m.
    EXPECT_NEAR(std::stod(page->GetDlgItemText(V::IDC_DEPTH)), a->m_Depth.md / 3.2808399, 0.01);
    Picture("depth_metres");
    depth->SetUnit(feet);
    CControlManager::Broadcast(depth, WM_DO_UPDATE, nullptr, 1);
}

TEST_F(AnalysisPagesTest, MarkerDialogEntryModesScaleAndWindowEdge)
{
    SaveShot();
    OpenAnalysis();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // A missing marker makes the dialog choose its own starting place; a stored one would hide
    // that choice.
    a->m_Depth.marker = CQFTestAnalysis::kMissingInt;
    // Mode 0 is entry by joints, so the joints edit starts enabled and the depth edit disabled.
    a->m_Depth.markerEntryMode = 0;
    a->m_Depth.jointsToMarker = 40.0;
    m_script.QueueDialog([a](CDialog& d) {
        auto& dlg = dynamic_cast<CDepthMarkerDlg&>(d);
        // The marker starts midway between the shot and the end of the record.
        const int middle = (a->m_Trace.n + a->m_Kick.shotStart) / 2;
        EXPECT_EQ(a->m_Depth.marker, middle);
        // The indicator time runs from the shot, not from the start of the record: samples since
        // the shot divided by samples per second.
        EXPECT_DOUBLE_EQ(dlg.GetIndicatorTime(), (middle - a->m_Kick.shotStart) / a->m_Trace.rate);
        EXPECT_TRUE(d.GetDlgItem(CDepthMarkerDlg::IDC_JOINTS)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDepthMarkerDlg::IDC_DEPTH)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDepthMarkerDlg::IDC_FILTER)->IsWindowVisible());
        // 40 joints of 32.5 ft: the velocity from the marker's time.
        EXPECT_NEAR(a->m_Depth.markerVelocity, 1300.0 / (0.5 * dlg.GetIndicatorTime()), 1e-6);
        Click(&d, CDepthMarkerDlg::IDC_ENTER_DEPTH);
        EXPECT_FALSE(d.GetDlgItem(CDepthMarkerDlg::IDC_JOINTS)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CDepthMarkerDlg::IDC_DEPTH)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CDepthMarkerDlg::IDC_DEPTH_UNIT)->IsWindowEnabled());
        for (int i = 0; i < 25; ++i)
            Click(&d, CDepthMarkerDlg::IDC_SCALE_DOWN);
        EXPECT_EQ(a->m_Trace.zoomSteps, CDepthMarkerDlg::kMaxScaleSteps);
        Click(&d, CDepthMarkerDlg::IDC_SCALE_UP);
        EXPECT_EQ(a->m_Trace.zoomSteps, CDepthMarkerDlg::kMaxScaleSteps - 1);
        // Puts the vertical scale back, so that the window checks below do not start from a trace
        // at the zoom limit.
        a->m_Trace.zoomSteps = 0;
        // One-second zoom; moving right past the window's end lands on its edge, recentred.
        Click(&d, CDepthMarkerDlg::IDC_ONE_SECOND);
        EXPECT_EQ(a->m_Depth.markerZoom, 1);
        dlg.GetStepSlider().Scroll(TB_THUMBPOSITION, 4);
        // A new graph is built only when the window has to move, so a rise in this count shows the
        // moment the marker crosses the edge.
        const int builds = dlg.GetGraphBuilds();
        int moves = 0;
        // The number of clicks needed depends on the window and the step, so the loop runs until
        // the rebuild; 100 is only a stop against an endless loop.
        while (dlg.GetGraphBuilds() == builds && moves < 100) {
            Click(&d, CDepthMarkerDlg::IDC_RIGHT);
            ++moves;
        }
        EXPECT_EQ(dlg.GetGraphBuilds(), builds + 1);
        // Together with the next check: the window includes its start but not its end, and the
        // marker must lie inside after recentring.
        EXPECT_LE(a->m_Depth.markerWindowStart, a->m_Depth.marker);
        EXPECT_GT(a->m_Depth.markerWindowStart + a->m_Depth.markerWindowLength, a->m_Depth.marker);
        // Enter alone closes nothing; Done ends with OK.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.HasEnded());
        Click(&d, CDepthMarkerDlg::IDC_DONE);
        EXPECT_EQ(dlg.Result(), IDOK);
    });
    auto* page = Show<V>();
    page->OpenMarkerDialog();
    EXPECT_EQ(m_script.Dialogs().size(), 1u);
}

TEST_F(AnalysisPagesTest, VelocityDialogChecksGravityAndComposition)
{
    SaveShot();
    OpenAnalysis();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // Left missing, so that the dialog has to fill it in from the surface pressure.
    a->m_Depth.inputPressure = kMissingValue;
    a->m_BuildUp.surfacePressure = 123.456;
    a->m_BuildUp.useMeasured = 0;
    // The same number is given to the well and to the build-up, so the expected pressure does not
    // depend on which of the two is read.
    Well()->m_pdoCsgPressure = 123.456;
    a->m_Depth.velocityInput = "GasGravity";
    // The order is CO2, H2S, N2, as the percentages in the message below show: 10 CO2, 5 N2 and 0
    // H2S.
    a->GetOwnGasImpurities().Set(10.0, 0.0, 5.0);
    a->m_Depth.inputGravity = 0.65;
    m_script.QueueDialog([a](CDialog& d) {
        auto& dlg = dynamic_cast<CCalcAcuVelDlg&>(d);
        // The pressure is cut to two decimals, not rounded: 123.456 becomes 123.45, where rounding
        // would give 123.46.
        EXPECT_DOUBLE_EQ(a->m_Depth.inputPressure, 123.45);
        // The entered gravity of 0.65 lies below this minimum, which brings up the warning; in the
        // message 0.67017 appears rounded to 0.6702.
        EXPECT_NEAR(CCalcAcuVelDlg::MinimumGasGravity(10.0, 0.0, 5.0), 0.67017, 1e-9);
        // Too light for its impurities: the warning, and still a velocity.
        EXPECT_TRUE(dlg.IsWarningShown());
        EXPECT_NE(dlg.GetMessage().find("The 0.6500 Gas Gravity"), std::string::npos);
        EXPECT_NE(dlg.GetMessage().find("greater than 0.6702."), std::string::npos);
        EXPECT_NE(dlg.GetMessage().find("10.0% CO2, 5.0%N2, and 0.0%H2S"), std::string::npos);
        EXPECT_TRUE(d.GetDlgItem(CCalcAcuVelDlg::IDC_GRAVITY)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(CCalcAcuVelDlg::IDC_RESULT_VELOCITY)->IsWindowVisible());
        EXPECT_GT(a->m_Depth.velocityUsed, 0.0);
        DialogPicture(d, "velocity_gravity");
        // A composition summing to exactly 100.2 passes, 100.3 does not and Done stays.
        CGasComposition& gas = a->GetGasComposition();
        // All components start from zero, so that in the cases below the total comes from C1 and
        // C2 alone.
        for (int c = 0; c < CGasComposition::kComponentCount; ++c)
            gas.SetComponent(static_cast<CGasComposition::Component>(c), 0.0);
        Click(&d, CCalcAcuVelDlg::IDC_BY_COMPOSITION);
        EXPECT_EQ(a->m_Depth.velocityInput, "GasComposition");
        struct Case {
            double c1, c2;
            bool passes;
        };
        // 88.0 + 12.2 = 100.2 sits on the limit and passes, 88.0 + 12.3 = 100.3 is over it. The
        // failing case comes last on purpose, because its values are still set when the velocity
        // is calculated next.
        for (const Case& c : {Case{88.0, 12.2, true}, Case{88.0, 12.3, false}}) {
            gas.SetComponent(CGasComposition::C1, c.c1);
            gas.SetComponent(CGasComposition::C2, c.c2);
            EXPECT_EQ(dlg.ValidateComposition(), c.passes) << c.c2;
        }
        dlg.CalculateVelocity();
        EXPECT_TRUE(dlg.IsWarningShown());
        EXPECT_EQ(dlg.GetMessage(), CCalcAcuVelDlg::kOverfullMessage);
        DialogPicture(d, "velocity_composition");
        Click(&d, CCalcAcuVelDlg::IDC_DONE);
        // Done must not close the dialog over a composition that fails, or the analysis would be
        // left with it. Lowering C2 afterwards clears the warning.
        EXPECT_FALSE(dlg.HasEnded());
        gas.SetComponent(CGasComposition::C2, 10.0);
        dlg.CalculateVelocity();
        EXPECT_FALSE(dlg.IsWarningShown());
        EXPECT_EQ(d.GetDlgItemText(CCalcAcuVelDlg::IDC_TOTAL), "100.00");
        // Entered velocity: the results' gravity instead of its velocity.
        Click(&d, CCalcAcuVelDlg::IDC_BY_USER);
        EXPECT_FALSE(d.GetDlgItem(CCalcAcuVelDlg::IDC_RESULT_VELOCITY)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(CCalcAcuVelDlg::IDC_RESULT_GRAVITY)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(CCalcAcuVelDlg::IDC_USER_VELOCITY)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(CCalcAcuVelDlg::IDC_WELL_GRAVITY)->IsWindowEnabled());
        DialogPicture(d, "velocity_user");
        Click(&d, CCalcAcuVelDlg::IDC_DONE);
        EXPECT_EQ(dlg.Result(), IDOK);
    });
    Show<V>()->OpenVelocityDialog();
    // One box in the whole run, with the overfull text: the gravity warning is shown in the dialog
    // itself and opens no box.
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, CCalcAcuVelDlg::kOverfullMessage);
}

TEST_F(AnalysisPagesTest, BhpPageFollowsTheWellState)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<B>();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // The first half checks the producing layout, so the test stops here if the shot opened in
    // another state.
    ASSERT_TRUE(a->IsProducing());
    EXPECT_TRUE(Visible(page, B::IDC_GAS_FLOW));
    EXPECT_TRUE(Visible(page, B::IDC_PIP));
    EXPECT_TRUE(Visible(page, B::IDC_PBHP));
    EXPECT_FALSE(Visible(page, B::IDC_OIL_COLUMN));
    EXPECT_FALSE(Visible(page, B::IDC_SBHP_WORKSHEET));
    EXPECT_TRUE(Enabled(page, B::IDC_IPR_METHOD));
    // The static pressure can be typed while the well produces; in the static state the edit turns
    // read-only, as checked further down.
    EXPECT_FALSE(page->GetDlgItem(B::IDC_SBHP)->GetStyle() & ES_READONLY);
    EXPECT_NEAR(page->GetAcousticVelocity(), a->m_Depth.velocity, 1e-9);
    EXPECT_EQ(page->GetDiagram().GetData()->GetLiquidLevel(), a->m_Depth.md);
    // "Transient" only for a pressure-transient shot.
    auto* states = dynamic_cast<CComboBox*>(page->GetDlgItem(B::IDC_WELL_STATE));
    ASSERT_NE(states, nullptr);
    // Producing and Static only, since this shot is not a pressure-transient one.
    EXPECT_EQ(states->GetCount(), 2);
    // Static: the columns and the worksheet instead of the producing rows.
    a->m_strWellState = "Static";
    // The state was written directly, so the page's handler is called by hand, as the combo box
    // would do after a choice.
    page->OnWellStateChanged();
    EXPECT_FALSE(Visible(page, B::IDC_GAS_FLOW));
    EXPECT_FALSE(Visible(page, B::IDC_PIP));
    EXPECT_FALSE(Visible(page, B::IDC_PBHP));
    EXPECT_TRUE(Visible(page, B::IDC_OIL_COLUMN));
    EXPECT_TRUE(Visible(page, B::IDC_WATER_COLUMN));
    EXPECT_TRUE(Visible(page, B::IDC_SBHP_WORKSHEET));
    EXPECT_FALSE(Enabled(page, B::IDC_IPR_METHOD));
    EXPECT_TRUE(page->GetDlgItem(B::IDC_SBHP)->GetStyle() & ES_READONLY);
    EXPECT_FALSE(Visible(page, B::IDC_OIL_COLUMN_TVD)) << "a vertical well";
    Picture("bhp_static");
    a->m_strWellState = "Producing";
    // Switching back proves that the static layout leaves nothing behind: the producing rows
    // return and the columns go.
    page->OnWellStateChanged();
    EXPECT_TRUE(Visible(page, B::IDC_PBHP));
    EXPECT_FALSE(Visible(page, B::IDC_OIL_COLUMN));
}

TEST_F(AnalysisPagesTest, BhpPageShowsSmallPressureChangesWithThreeDecimals)
{
    SaveShot(0);
    struct Case {
        double dp;
        const char* shown;
    };
    // 0.05 is below 0.1 and gets three decimals, as one decimal would hide most of it. 0.1 itself
    // already uses the short form, so the boundary belongs to the larger values.
    for (const Case& c : {Case{0.05, "0.050"}, Case{0.1, "0.1"}}) {
        Well()->m_pdoDeltaPressure = c.dp;
        OpenAnalysis();
        // Makes the page use the pressure change given by the well instead of a measured one; the
        // recalculation below then brings it into the display.
        m_anal->GetAnalysis()->m_BuildUp.useMeasured = 0;
        auto* page = Show<B>();
        page->Recalculate();
        EXPECT_EQ(page->GetDlgItemText(2856), c.shown) << c.dp;
        CloseAnalysis();
    }
}

TEST_F(AnalysisPagesTest, BhpPageRecalculatesOnEachBuildUpPointWhileInFront)
{
    SaveShot(12);
    OpenAnalysis();
    // The flag says that a background acquisition is running. It is set before the page is shown,
    // because the page decides on activation whether to follow.
    m_anal->GetTest()->SetBkgndAcqFlag(1);
    auto* page = Show<B>();
    EXPECT_TRUE(page->IsFollowing());
    const int before = page->GetRecalculations();
    // Sends the notice of a stored point by hand, so no acquisition has to run. One notice must
    // cause exactly one recalculation.
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CPresBUBkgrndAcq::kKeyPointStored);
    EXPECT_EQ(page->GetRecalculations(), before + 1);
    ASSERT_NE(Show<P>(), nullptr);
    // Once another page is in front, the page stops following and does no work for points nobody
    // sees there.
    EXPECT_FALSE(page->IsFollowing());
    m_anal->GetTest()->SetBkgndAcqFlag(0);
}

TEST_F(AnalysisPagesTest, BhpPageHidesGasFlowForATubingShotOfAFlowingWell)
{
    SaveShot();
    Well()->m_strArtLiftType = "Flowing Well (Gas)";
    OpenAnalysis();
    // The well keeps its tubing here, unlike in the shot path test, so a shot down the tubing is a
    // possible path and the labels speak of tubing.
    m_anal->GetAnalysis()->m_bTubingShot = 1;
    auto* page = Show<B>();
    EXPECT_FALSE(Visible(page, B::IDC_GAS_FLOW));
    EXPECT_EQ(Text(page, B::IDC_PRESSURE_LABEL), "Tubing Pressure");
    EXPECT_EQ(Text(page, B::IDC_SUBMERGENCE_GROUP), "Formation Submergence");
    EXPECT_EQ(Text(page, B::IDC_PIP_LABEL), "Tubing Intake Pressure");
}

TEST_F(AnalysisPagesTest, DeviatedStaticWellShowsTheColumnsTvd)
{
    SaveShot();
    CDeviatedWellbore& survey = Well()->GetDeviatedWellbore();
    survey.SetPoint(0, 0.0, 0.0);
    // Each point gives the measured depth and then the true vertical depth: at 3000 along the hole
    // the well is 2900 deep. The difference between the two is what makes the survey deviated.
    survey.SetPoint(1, 3000.0, 2900.0);
    survey.SetPoint(2, 6500.0, 5900.0);
    ASSERT_TRUE(survey.IsDeviated());
    OpenAnalysis();
    // Set before the BHP page is first shown, so it comes up in the static layout without a call
    // to its state handler.
    m_anal->GetAnalysis()->m_strWellState = "Static";
    auto* page = Show<B>();
    EXPECT_TRUE(Visible(page, B::IDC_DEVIATED));
    EXPECT_TRUE(Visible(page, B::IDC_OIL_COLUMN_TVD));
    EXPECT_TRUE(Visible(page, B::IDC_LIQUID_TVD));
}

// Every page shows its labels and values whole, and no control lies over another: on a
// producing vertical well and on a deviated static one, whose BHP page shows the TVD column.
// Each page is drawn to test-output/acuanal_fit_<case>_<n>.png.
TEST_F(AnalysisPagesTest, EveryPageShowsItsTextsAndValuesWhole)
{
    for (const bool deviated : {false, true}) {
        // Names the case in a failure message, since both runs go through the same checks; the
        // inner trace adds the tab.
        SCOPED_TRACE(deviated ? "deviated static" : "vertical producing");
        SaveShot();
        if (deviated) {
            CDeviatedWellbore& survey = Well()->GetDeviatedWellbore();
            survey.SetPoint(0, 0.0, 0.0);
            survey.SetPoint(1, 3000.0, 2900.0);
            survey.SetPoint(2, 6500.0, 5900.0);
        }
        OpenAnalysis();
        if (deviated)
            m_anal->GetAnalysis()->m_strWellState = "Static";
        const std::vector<std::string> tabs = Tabs();
        // Goes by the sheet's own page count, so the loop covers whatever tabs the current well
        // state gives.
        for (int i = 0; i < m_anal->GetPageCount(); ++i) {
            SCOPED_TRACE(tabs[static_cast<size_t>(i)]);
            m_anal->SetActivePage(i);
            // The checks measure real widget positions, so the layout of the page just activated
            // has to be settled first.
            QApplication::processEvents();
            const QWidget* page = m_anal->GetPageAt(i)->GetWidget();
            // Comparing with an empty list instead of testing for emptiness makes a failure print
            // the texts that were cut off.
            EXPECT_EQ(uitest::CutOffTexts(page), std::vector<std::string>{});
            EXPECT_EQ(uitest::CutOffValues(page), std::vector<std::string>{});
            EXPECT_EQ(uitest::OverlappingControls(page), std::vector<std::string>{});
            Picture(std::string("fit_") + (deviated ? "deviated_" : "vertical_") + std::to_string(i + 1));
        }
        CloseAnalysis();
    }
}

TEST_F(AnalysisPagesTest, LiquidBelowTubingSetsTheFractionsOnOk)
{
    SaveShot();
    OpenAnalysis();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    CQFTestAnalysis::Pressures& p = a->m_Pressures;
    // Queues the handler, builds a fresh dialog on the same analysis and returns how it ended. The
    // analysis must be set before DoModal, and a new dialog each time means that only values
    // stored in the analysis carry over.
    auto run = [&](const std::function<void(CDialog&)>& handler) {
        m_script.QueueDialog(handler);
        CLiqBelowTubularDlg dlg(nullptr);
        dlg.m_pAnalysis = a;
        return dlg.DoModal();
    };
    // Default option: 0 % oil, 100 % water, whatever was typed before.
    p.useEnteredSplit = 0;
    // Left over from an earlier entry: with the default option on, the 40 and 60 must not reach
    // the calculated fractions.
    p.enteredOil = 40.0;
    p.enteredWater = 60.0;
    EXPECT_EQ(run([](CDialog& d) {
                  EXPECT_FALSE(d.GetDlgItem(CLiqBelowTubularDlg::IDC_WATER)->IsWindowEnabled());
                  EXPECT_FALSE(d.GetDlgItem(CLiqBelowTubularDlg::IDC_LIQUID)->IsWindowEnabled());
                  DialogPicture(d, "liquid_below_tubing");
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              }),
              IDOK);
    EXPECT_EQ(p.calcOilFraction, 0.0);
    EXPECT_EQ(p.calcWaterFraction, 100.0);
    // The liquid fraction stays missing, not zero, because zero would be a real value to the
    // calculation.
    EXPECT_FALSE(calc::IsValue(p.calcLiquidFraction));
    // Entered: 30 % water makes 70 % oil; clearing the water leaves the oil empty.
    p.useEnteredSplit = 1;
    // Lets the liquid percentage be entered as well; it is independent of the oil and water split,
    // which sums to 100 on its own.
    p.useEnteredLiquid = 1;
    EXPECT_EQ(run([&p](CDialog& d) {
                  EXPECT_TRUE(d.GetDlgItem(CLiqBelowTubularDlg::IDC_WATER)->IsWindowEnabled());
                  Type(&d, CLiqBelowTubularDlg::IDC_WATER, "30");
                  EXPECT_DOUBLE_EQ(p.enteredOil, 70.0);
                  EXPECT_EQ(d.GetDlgItemText(CLiqBelowTubularDlg::IDC_OIL), "70");
                  // An empty edit means a missing value, not 0 %, so the oil must become missing
                  // too and not 100.
                  Type(&d, CLiqBelowTubularDlg::IDC_WATER, "");
                  EXPECT_FALSE(calc::IsValue(p.enteredOil));
                  Type(&d, CLiqBelowTubularDlg::IDC_WATER, "25");
                  Type(&d, CLiqBelowTubularDlg::IDC_LIQUID, "80");
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              }),
              IDOK);
    // The last entry counts: 25 % water leaves 100 - 25 = 75 % oil. The 30 typed first has no
    // trace in the result.
    EXPECT_DOUBLE_EQ(p.calcOilFraction, 75.0);
    EXPECT_DOUBLE_EQ(p.calcWaterFraction, 25.0);
    EXPECT_DOUBLE_EQ(p.calcLiquidFraction, 80.0);
    // Cancel keeps the fractions.
    EXPECT_EQ(run([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }), IDCANCEL);
    EXPECT_DOUBLE_EQ(p.calcOilFraction, 75.0);
}

TEST_F(AnalysisPagesTest, StaticWorksheetStoresOnlyWhenAsked)
{
    SaveShot();
    Well()->m_pdoStaticBHP = 1234.0;
    OpenAnalysis();
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    a->m_strWellState = "Static";
    auto* page = Show<B>();
    // Set once more after the page was shown, so that the value the dialog meets is known whatever
    // the page did with it on activation.
    Well()->m_pdoStaticBHP = 1234.0;  // the operator's value
    a->m_Pressures.liquidCorrection = 100.0;
    // With no producing depth the diagram has no level to draw and falls back to 0.
    a->m_Pressures.producingDepth = kMissingValue;
    // Exactly at the limit: 0.01 does not yet count as water, while the 0.011 used further down
    // does.
    Well()->m_pdoBWPD = 0.01;
    m_script.QueueDialog([this, a](CDialog& d) {
        auto& dlg = dynamic_cast<CReservoirPressureStaticDlg&>(d);
        // Shown, not stored.
        EXPECT_EQ(Well()->m_pdoStaticBHP, 1234.0);
        ASSERT_TRUE(calc::IsValue(a->m_Pressures.sbhp));
        EXPECT_FALSE(d.GetDlgItemText(CReservoirPressureStaticDlg::IDC_SBHP).empty());
        EXPECT_NE(d.GetDlgItemText(CReservoirPressureStaticDlg::IDC_TEXT).find("STATIC BOTTOMHOLE CALCULATION"),
                  std::string::npos);
        CWellboreData* producing = dlg.GetProducingDiagram().GetData();
        EXPECT_EQ(producing->GetLiquidLevel(), 0.0) << "no producing-case level";
        EXPECT_FALSE(producing->GetGaseousColumn());
        EXPECT_FALSE(producing->GetShowWater()) << "0.01 bbl/D";
        DialogPicture(d, "sbhp");
        // 99.9 % liquid shows a gaseous column; 0.011 bbl/D of water shows water.
        a->m_Pressures.liquidCorrection = 99.9;
        Well()->m_pdoBWPD = 0.011;
        dlg.UpdateDiagrams();
        EXPECT_TRUE(producing->GetGaseousColumn());
        EXPECT_TRUE(producing->GetShowWater());
        EXPECT_TRUE(dlg.GetStaticDiagram().GetData()->GetShowWater());
        EXPECT_EQ(Well()->m_pdoStaticBHP, 1234.0);
        // This button is the one step that writes the result to the well; opening the dialog and
        // redrawing it left the 1234 in place.
        Click(&d, CReservoirPressureStaticDlg::IDC_CALCULATE);
        EXPECT_EQ(Well()->m_pdoStaticBHP, a->m_Pressures.sbhp);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    const int before = page->GetRecalculations();
    page->OpenStaticWorksheet();
    EXPECT_EQ(page->GetRecalculations(), before + 1) << "stored, so the page shows it";
    // Closing without a calculation: nothing stored, the page left alone.
    Well()->m_pdoStaticBHP = 1500.0;
    m_script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->OpenStaticWorksheet();
    EXPECT_EQ(Well()->m_pdoStaticBHP, 1500.0);
}

TEST_F(AnalysisPagesTest, CollarWindowsStackInTheFrame)
{
    SaveShot();
    OpenAnalysis();
    auto* page = Show<CCollarsPage>();
    ASSERT_NE(page, nullptr);
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    // Layout returns the number of windows it placed: one for each segment up to the maximum, or 0
    // when the method does not use collars.
    const int shown = page->Layout();
    EXPECT_EQ(shown, std::min(a->m_Collars.segmentCount, CCollarsPage::kMaxWindows));
    ASSERT_GT(shown, 0);
    EXPECT_FALSE(Visible(page, CCollarsPage::IDC_NOT_USED));
    EXPECT_FALSE(Visible(page, CCollarsPage::IDC_APPLY_COLLARS));
    EXPECT_FALSE(Visible(page, 2742)) << "filter width without AdvAnalysis";
    Picture("collars_windows");
    const int h = page->GetDlgItem(CAcuAnalPage::IDC_GRAPH_FRAME)->GetWidget()->height();
    // One window: half the usable height; a window without collars has no rate label.
    a->m_Collars.segmentCount = 1;
    // A rate of 0 stands for a segment in which no collars were found.
    a->m_Collars.segmentRates = {0.0};
    ASSERT_EQ(page->Layout(), 1);
    // A single window is kept from filling the frame: 10 pixels go to the margins and it takes
    // half of the rest.
    EXPECT_EQ(page->GetWindowRect(0).Height(), (h - 10) / 2);
    EXPECT_EQ(page->GetRateLabel(0), nullptr);
    // Fifteen of twenty: fifteen windows of equal height, each with its rate.
    a->m_Collars.segmentCount = 20;
    a->m_Collars.segmentRates.assign(20, 18.08);
    ASSERT_EQ(page->Layout(), CCollarsPage::kMaxWindows);
    // Fourteen gaps of 2 and margins of 10 come off before dividing by fifteen, and the division
    // drops the remainder. A frame 488 high gives (488 - 28 - 10) / 15 = 30.
    const int height = (h - 14 * 2 - 10) / 15;
    // Each window starts its height plus the gap of 2 below the one before, after a top margin of
    // 5. With a height of 30 the last one starts at 32 x 14 + 5 = 453.
    EXPECT_EQ(page->GetWindowRect(14).top, (height + 2) * 14 + 5);
    EXPECT_EQ(page->GetWindowRect(14).Height(), height);
    ASSERT_NE(page->GetRateLabel(14), nullptr);
    EXPECT_EQ(page->GetRateLabel(14)->GetWindowText(), "18.08");
    Picture("collars_fifteen");
    // Another method: the note instead.
    a->m_Depth.method = CQFTestAnalysis::kAcousticVelocity;
    EXPECT_EQ(page->Layout(), 0);
    EXPECT_TRUE(Visible(page, CCollarsPage::IDC_NOT_USED));
    // The windows of the previous layout must be gone, or they would lie over the note.
    EXPECT_EQ(page->GetFrame(0), nullptr);
    // Puts back a method that uses collars, so the sheet closes in the state it was opened in.
    a->m_Depth.method = CQFTestAnalysis::kAutomatic;
}

TEST_F(AnalysisPagesTest, DeLiquificationOffersFiveTubingSizesAndTheSbhpOnceEntered)
{
    SaveShot();
    Well()->m_strArtLiftType = "Flowing Well (Gas)";
    // With no tubing of its own, the well has the page offer a choice of sizes.
    Well()->m_pdoTbgOD = kMissingValue;
    Well()->m_pdoStaticBHP = kMissingValue;
    OpenAnalysis();
    ASSERT_NE(Show<P>(), nullptr);
    auto* page = Show<CDeLiqPage>();
    ASSERT_NE(page, nullptr);
    auto* ids = dynamic_cast<CComboBox*>(page->GetDlgItem(CDeLiqPage::IDC_TUBING_ID));
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->GetCount(), 5);
    // Compares by position, so the list must also keep the order of kTubingIDs.
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(std::stod(ids->GetLBText(i)), CDeLiqPage::kTubingIDs[i]);
    EXPECT_FALSE(Enabled(page, CDeLiqPage::IDC_SHOW_SBHP));
    const int before = page->GetRecalculations();
    // Enter commits the pressure, which causes one recalculation and enables the box, as there is
    // now a value to show.
    Type(page, CDeLiqPage::IDC_SBHP, "1500");
    EXPECT_EQ(page->GetRecalculations(), before + 1);
    EXPECT_TRUE(Enabled(page, CDeLiqPage::IDC_SHOW_SBHP));
    // Click sends only the notification and leaves the box unchecked. The handler reads the state
    // of the box instead of flipping the flag, so showSBHP stays 0 until the box is really
    // checked.
    Click(page, CDeLiqPage::IDC_SHOW_SBHP);
    EXPECT_EQ(m_anal->GetAnalysis()->m_Inflow.showSBHP, 0) << "the box was not checked";
    page->CheckDlgButton(CDeLiqPage::IDC_SHOW_SBHP, BST_CHECKED);
    Click(page, CDeLiqPage::IDC_SHOW_SBHP);
    EXPECT_EQ(m_anal->GetAnalysis()->m_Inflow.showSBHP, 1);
    Picture("deliquification_sbhp");
}

} // namespace
