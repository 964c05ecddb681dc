// The pages of the dynamometer analysis sheet on a recorded card test, and its dialogs (card
// options, intake-pressure worksheet, stroke tolerance) run by script. Every page and dialog
// is drawn to test-output/dyno_sheet/.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/dialogs/CDynaCardOptionsDlg.h"
#include "modules/dynamometer/dialogs/CPumpIntakePressureWorksheet.h"
#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/sheet/COverlayPage.h"
#include "modules/dynamometer/sheet/CDynProcessedDataPage.h"
#include "modules/dynamometer/sheet/CLoadCurPwrPage.h"
#include "modules/dynamometer/sheet/CPumpCardPage.h"
#include "modules/dynamometer/sheet/CRodLoadingPage.h"
#include "modules/dynamometer/sheet/CTorquePage.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"

#include "platform/chart/QCObject.h"
#include "platform/ui/lists/CComboBox.h"
#include "support/TextFit.h"
#include "support/UiTestUtil.h"

#include <QTest>

namespace {

using analsheet::Fixture;
using analsheet::Record;

// Drives the dynamometer analysis sheet from end to end: a generated card is saved to a data set,
// recalled from its file, and the sheet opened on it is worked through messages, clicks and keys.
// Results are read from the pages and from the analysis objects behind them, so a test sees
// whether the two agree. Pages, strokes and analyses are borrowed pointers that must not be used
// once their sheet is closed. Profile switches and well data are mostly set before the sheet
// opens. Dialog scripts are queued before the action that opens the dialog.
class AnalysisPagesTest : public Fixture {
protected:
    // The result can be null and callers have to check it: an ASSERT that fails inside Recall
    // leaves Recall alone, and this method still goes on to open the sheet. The default record is
    // 60 s at 8 strokes a minute, which makes 8 strokes of 7.5 s, or 225 samples a stroke at 30
    // samples a second, without power or current.
    CDynTestAnalysis* OpenCardTest(const Record& r = {})
    {
        // SaveTest leaves its new data set open; recalling it by name makes the sheet work on what
        // came back from the file instead of the objects just built.
        Recall(SaveTest(r));
        OpenSheet();
        return m_sheet->GetDynAnalysis();
    }
    // Runs the dialog of the template by script: looks at it, draws it, checks that its texts
    // are whole, then presses the button.
    void ScriptDialog(int templateId, const std::string& picture, std::function<void(CDialog&)> look, int press)
    {
        // Queued now and run later, when the dialog opens, so the template id, the picture name,
        // the look function and the button are captured by copy. The look functions of the tests
        // capture their locals by reference, which means the dialog has to open before the calling
        // test leaves that scope.
        m_script.QueueDialog([=](CDialog& dlg) {
            // Checks in here and in the look functions are EXPECTs: a failing ASSERT would return
            // from the lambda before the closing button is pressed, and the dialog would get no
            // answer.
            EXPECT_EQ(dlg.Template().id, templateId);
            if (look)
                look(dlg);
            // Comes after the look function, so the picture and the check for cut-off texts see
            // the state that the script left, such as boxes just ticked or rows just hidden.
            dlg.GetWidget()->show();
            SaveWidget(dlg.GetWidget(), picture);
            EXPECT_EQ(uitest::CutOffTexts(dlg.GetWidget()), std::vector<std::string>{}) << picture;
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(press, BN_CLICKED), 0);
        });
    }
};

// Power recording is switched on because the Current and Power graphs are listed just for a test
// that has those channels. The calculated graphs, from Position on, follow the recorded ones in
// the list.
TEST_F(AnalysisPagesTest, TheCardTestShowsEveryPageItsAnalysisAllows)
{
    Record r;
    r.power = true;
    CDynTestAnalysis* a = OpenCardTest(r);
    ASSERT_NE(a, nullptr);
    const std::vector<std::string> tabs = Tabs();
    ASSERT_GE(tabs.size(), 4u);
    // The raw data come first whatever else the analysis allows; the tabs after it are looked up
    // by caption, so their order is left open here.
    EXPECT_EQ(tabs.front(), "Raw Data");
    for (const char* tab : {"Overlay", "Dyna Cards", "Rod Loading", "Load/Current"})
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), tab), tabs.end()) << tab;
    auto* raw = Show<CDynProcessedDataPage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetGraphNames(), (std::vector<std::string>{"Load", "Acceleration", "Current", "Power", "Position",
                                                              "Velocity", "Filtered Acceleration"}));
    EXPECT_TRUE(raw->IsChecked(CDynProcessedDataPage::IDC_ENGINEERING_UNITS));
    Picture("raw_load");
    // The index is zero-based in the list checked above: Load 0, Acceleration 1, Current 2, Power
    // 3, Position 4.
    raw->SelectGraph(4);
    Picture("raw_position");
    ASSERT_NE(Show<CRodLoadingPage>(), nullptr);
    Picture("rod_loading");
    ASSERT_NE(Show<CLoadCurPwrPage>(), nullptr);
    Picture("load_current");
    // Show returns null when the sheet has no such page, so a missing torque page costs its
    // picture but does not fail the test.
    if (Show<CTorquePage>())
        Picture("torque");
}

// Follows one stroke selection through three pages: chosen on the results page, seen on the torque
// page, changed on the card page and seen on the results page again. The analysis holds the index,
// and the pages are expected to read it when they are shown.
TEST_F(AnalysisPagesTest, ThePowerPagesShowTheCurrentStrokesPowerAnalysis)
{
    Record r;
    r.power = true;
    // The name is kept because the same file is recalled a second time below for the RotaFlex
    // unit.
    const std::string name = SaveTest(r);
    Recall(name);
    OpenSheet();
    CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
    ASSERT_NE(a, nullptr);
    // Stroke index 2 is chosen further down, so at least three strokes must have been found.
    ASSERT_GE(a->GetStrokeCount(), 3);
    ASSERT_TRUE(a->CanAnalysePower()) << a->GetMessages();
    const std::vector<std::string> tabs = Tabs();
    // Gives the tab's position, or the number of tabs when the caption is missing. That is why the
    // first check below is against the size: a missing tab would otherwise pass for a position
    // just past the end.
    const auto at = [&](const char* tab) { return std::find(tabs.begin(), tabs.end(), tab) - tabs.begin(); };
    ASSERT_LT(at("Power Results"), static_cast<long>(tabs.size()));
    EXPECT_EQ(at("Power Torque"), at("Load/Current") + 1);
    EXPECT_EQ(at("Power Results"), at("Load/Current") + 2);
    EXPECT_EQ(at("Analysis Plot"), at("Load/Current") + 3);

    auto* results = Show<CPwrAnalEconPage>();
    ASSERT_NE(results, nullptr);
    auto* strokes = dynamic_cast<CComboBox*>(results->GetDlgItem(CPwrAnalPage::IDC_STROKE));
    ASSERT_NE(strokes, nullptr);
    EXPECT_FALSE(strokes->GetWidget()->isHidden());
    EXPECT_EQ(strokes->GetCount(), a->GetStrokeCount());
    EXPECT_EQ(strokes->GetCurSel(), a->GetCurrentStrokeIndex());
    // Compares pointers, not figures: the page has to show the very analysis object that belongs
    // to the current stroke.
    EXPECT_EQ(results->GetAnalysis(), a->GetCurrentStroke()->GetPowerAnalysis());
    ASSERT_NE(results->GetGraph(), nullptr);
    EXPECT_TRUE(results->GetGraph()->IsBuilt()) << "the stroke's power and current drawn";
    EXPECT_EQ(uitest::CutOffTexts(results->GetWidget()), std::vector<std::string>{});
    EXPECT_FALSE(results->GetDlgItem(CPwrAnalEconPage::IDC_RUN_TIME_UNIT)->GetWindowText().empty()) << "a unit shown";
    // The stroke's power is a quantity to plot, sample for sample.
    std::vector<double> power(static_cast<size_t>(plotchannels::PlotSampleCount(a)), kMissingValue);
    ASSERT_FALSE(power.empty());
    // Quantity 4 is the stroke's power. The buffer was filled with kMissingValue beforehand, so if
    // the call wrote too few samples the last element would still be missing and the comparison
    // below would fail.
    ASSERT_TRUE(plotchannels::GetPlotChannelData(power.data(), 4, a));
    EXPECT_EQ(power.back(), results->GetAnalysis()->GetPowerSamples()[power.size() - 1]);
    Picture("power_results");
    // A stroke chosen here is every page's stroke.
    strokes->SetCurSel(2);
    // The choice reaches the page as a command message with the control id in the low word and the
    // notification code in the high word, so the test sends it after setting the selection.
    results->SendMessage(WM_COMMAND, MAKEWPARAM(CPwrAnalPage::IDC_STROKE, CBN_SELCHANGE), 0);
    EXPECT_EQ(a->GetCurrentStrokeIndex(), 2);
    EXPECT_EQ(results->GetAnalysis(), a->GetStroke(2)->GetPowerAnalysis());
    auto* torque = Show<CPwrTorquePage>();
    ASSERT_NE(torque, nullptr);
    // The torque page was told nothing directly; it has to pick up stroke 2 from the shared
    // analysis when it becomes active.
    EXPECT_EQ(torque->GetAnalysis(), a->GetStroke(2)->GetPowerAnalysis());
    EXPECT_EQ(uitest::CutOffTexts(torque->GetWidget()), std::vector<std::string>{});
    EXPECT_FALSE(torque->GetDlgItem(CBasePwrTorquePage::IDC_TORQUE_UNIT)->GetWindowText().empty()) << "a unit shown";
    Picture("power_torque");
    // And one chosen on the cards is the power pages' when they show again.
    auto* cards = Show<CPumpCardPage>();
    ASSERT_NE(cards, nullptr);
    auto* cardStrokes = dynamic_cast<CComboBox*>(cards->GetDlgItem(CDynAnalPage::IDC_STROKE_LIST));
    ASSERT_NE(cardStrokes, nullptr);
    cardStrokes->SetCurSel(1);
    cards->SendMessage(WM_COMMAND, MAKEWPARAM(CDynAnalPage::IDC_STROKE_LIST, CBN_SELCHANGE), 0);
    ASSERT_EQ(a->GetCurrentStrokeIndex(), 1);
    // The same page object must come back. The pointers results and strokes are used again below
    // and would dangle if the sheet built its pages anew on showing them.
    ASSERT_EQ(Show<CPwrAnalEconPage>(), results);
    EXPECT_EQ(results->GetAnalysis(), a->GetStroke(1)->GetPowerAnalysis());
    EXPECT_EQ(strokes->GetCurSel(), 1);
    ASSERT_NE(results->GetGraph(), nullptr);
    CloseSheet();

    // A RotaFlex unit has its own torque page under the same caption.
    Recall(name);
    // Set after the recall and before the sheet opens, because the choice between the two torque
    // pages is expected to follow the unit found at opening.
    Well()->GetBeamPump().SetGeometryKind(4);
    ASSERT_TRUE(Well()->GetBeamPump().IsRotaFlex());
    OpenSheet();
    // Show searches with dynamic_cast, so a page class derived from CPwrTorquePage would be found
    // here too; the RotaFlex page has to be a separate type.
    EXPECT_EQ(Show<CPwrTorquePage>(), nullptr);
    auto* rotaFlex = Show<CRotoFlexPwrTorquePage>();
    ASSERT_NE(rotaFlex, nullptr);
    EXPECT_EQ(rotaFlex->GetCaption(), "Power Torque");
    EXPECT_EQ(uitest::CutOffTexts(rotaFlex->GetWidget()), std::vector<std::string>{});
    Picture("power_torque_rotaflex");
}

// Takes a channel away between recall and opening and checks that the page offers nothing that
// would have needed it.
TEST_F(AnalysisPagesTest, RawDataListsOnlyWhatTheTestRecorded)
{
    // Without acceleration no strokes: the load alone, no engineering-units box.
    Record r;
    Recall(SaveTest(r));
    // The channel is removed from the recalled objects in memory and not from the file. It has to
    // be gone before OpenSheet, since the strokes are looked for on the sheet's way up.
    m_session->GetTest("DYNAMOMETER")->FindAcqSet("DYNA")->DeleteChannelById(12);
    OpenSheet();
    auto* raw = Show<CDynProcessedDataPage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetGraphNames(), std::vector<std::string>{"Load"});
    EXPECT_FALSE(raw->IsItemVisible(CDynProcessedDataPage::IDC_ENGINEERING_UNITS));
}

// Walks the overlay buttons to both ends of the stroke list, then checks which settings survive
// closing the sheet and recalling the data set.
TEST_F(AnalysisPagesTest, OverlayStepsThroughTheStrokesAndKeepsItsPlace)
{
    const std::string name = SaveTest();
    Recall(name);
    OpenSheet();
    auto* page = Show<COverlayPage>();
    ASSERT_NE(page, nullptr);
    CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
    const int n = a->GetStrokeCount();
    ASSERT_GE(n, 3);
    // The page counts from one while the analysis counts from zero: the text \"1\" goes with
    // overlay index 0, and Next then gives index 1.
    EXPECT_EQ(page->GetItemText(COverlayPage::IDC_INDEX), "1");
    EXPECT_EQ(page->GetItemText(COverlayPage::IDC_COUNT), std::to_string(n));
    EXPECT_FALSE(page->IsItemEnabled(COverlayPage::IDC_PREVIOUS));
    EXPECT_FALSE(page->IsItemEnabled(COverlayPage::IDC_BEGIN));
    ASSERT_NE(page->GetGraph(), nullptr);
    EXPECT_TRUE(page->GetGraph()->IsStrokeShown(0));
    EXPECT_FALSE(page->GetGraph()->IsStrokeShown(1));
    Press(page, COverlayPage::IDC_NEXT);
    EXPECT_EQ(a->GetOverlayStrokeIndex(), 1);
    EXPECT_TRUE(page->GetGraph()->IsStrokeShown(1));
    // Show All moves the overlay index to the last stroke, n - 1, which is also the end where Next
    // has to be disabled.
    Press(page, COverlayPage::IDC_SHOW_ALL);
    EXPECT_EQ(a->GetOverlayStrokeIndex(), n - 1);
    EXPECT_TRUE(page->GetGraph()->IsStrokeShown(n - 1));
    EXPECT_FALSE(page->IsItemEnabled(COverlayPage::IDC_NEXT));
    Picture("overlay_all");
    Press(page, COverlayPage::IDC_BEGIN);
    EXPECT_EQ(a->GetOverlayStrokeIndex(), 0);
    // Going back to the beginning must take the other strokes off the graph as well as reset the
    // index; stroke 0 stays, so the check starts at 1.
    for (int i = 1; i < n; ++i)
        EXPECT_FALSE(page->GetGraph()->IsStrokeShown(i)) << i;
    // Two steps leave the overlay index at 2, the value expected after the data set has been
    // recalled.
    Press(page, COverlayPage::IDC_NEXT);
    Press(page, COverlayPage::IDC_NEXT);
    // A click on the graph's frame opens nothing.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CDynAnalPage::IDC_GRAPH_FRAME, BN_CLICKED), 0);
    EXPECT_TRUE(m_script.Boxes().empty());

    // The stroke, the overlay index, the fillage, the plot axes and the Fo choices come back
    // with the data set.
    a->SetCurrentStrokeIndex(2);
    a->GetStroke(2)->SetPumpFillage(0.5);
    a->SetPlotAxes({1, 2, 23});
    a->SetUpStrokeMethod("US_Maximum");
    a->SetDownStrokeMethod("DS_Minimum");
    // The test does not save the data set itself. The values set above have to reach the file
    // through closing the sheet or through the recall that follows.
    CloseSheet();
    Recall(name);
    OpenSheet();
    // Fetched anew because the earlier analysis pointer belongs to the data set that was open
    // before the recall.
    CDynTestAnalysis* again = m_sheet->GetDynAnalysis();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetOverlayStrokeIndex(), 2);
    EXPECT_EQ(again->GetCurrentStrokeIndex(), 2);
    // Reads the stored value, the 0.5 that was set, and not GetPumpFillage, which can also give
    // the stroke's own estimate.
    EXPECT_DOUBLE_EQ(again->GetStroke(2)->GetStoredPumpFillage(), 0.5);
    EXPECT_EQ(again->GetPlotAxes().horizontal, 1);
    EXPECT_EQ(again->GetPlotAxes().firstVertical, 2);
    EXPECT_EQ(again->GetPlotAxes().secondVertical, 23);
    EXPECT_EQ(again->GetUpStrokeMethod(), "US_Maximum");
    EXPECT_EQ(again->GetDownStrokeMethod(), "DS_Minimum");
}

// Presses the fillage buttons more often than the range needs, so that the presses left over show
// whether the value is held at 1.0 and at 0.01.
TEST_F(AnalysisPagesTest, PumpCardFillageStepsStopAtTheEndsAndReturnToTheEstimate)
{
    CDynTestAnalysis* a = OpenCardTest();
    ASSERT_NE(a, nullptr);
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    Picture("dyna_cards");
    CStrokeAnalysis* stroke = a->GetCurrentStroke();
    ASSERT_NE(stroke, nullptr);
    // Taken before a button is pressed, while the stroke still gives its own estimate; Best has to
    // lead back to it.
    const double estimate = stroke->GetPumpFillage();
    ASSERT_NE(estimate, kMissingValue);
    // With the larger step forty presses are enough to cross the whole range: from 0.01 to 1.0 is
    // 0.99, so a press has to move at least about 0.025.
    stroke->SetFillageStepMultiplier(10);
    for (int i = 0; i < 40; ++i)
        Press(page, CPumpCardPage::IDC_RIGHT);
    EXPECT_DOUBLE_EQ(stroke->GetStoredPumpFillage(), 1.0);
    // The graph's fillage line follows the stroke.
    ASSERT_NE(page->GetPumpGraph()->GetFillageLine(), nullptr);
    EXPECT_DOUBLE_EQ(page->GetPumpGraph()->GetFillageLine()->x1, stroke->GetFillagePosition());
    for (int i = 0; i < 40; ++i)
        Press(page, CPumpCardPage::IDC_LEFT);
    EXPECT_DOUBLE_EQ(stroke->GetStoredPumpFillage(), 0.01);
    Press(page, CPumpCardPage::IDC_BEST);
    EXPECT_NEAR(stroke->GetPumpFillage(), estimate, 0.01) << "the stroke's own estimate again";
    // The slider sets the step multiplier when the thumb comes to rest.
    page->GetSlider().Scroll(TB_THUMBPOSITION, 3);
    // The multiplier was 10 since the start of the test, so 3 can have come just from the slider.
    EXPECT_EQ(stroke->GetFillageStepMultiplier(), 3);
}

// Changes the rod string of a recalled well twice and opens the sheet after each change: first
// with a fibreglass top taper that can be calculated, then with a grade that is not known.
TEST_F(AnalysisPagesTest, AFibreglassTopTaperHasItsCardAndAnUnknownGradeSaysWhyThereIsNone)
{
    Recall(SaveTest());
    CRodString& rods = Well()->m_RodString;
    // Taper 0 is the top one. The two lengths, 2,000 and 3,000 ft, add up to the 5,000 ft of the
    // single taper that FillWell sets, so the string keeps its total length.
    rods.SetTaper(0, 2000, 1.0, "f");
    rods.SetTaper(1, 3000, 0.875, "D");
    m_session->SetChanged();
    OpenSheet();
    ASSERT_NE(m_sheet->GetDynAnalysis(), nullptr);
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(m_sheet->GetDynAnalysis()->GetCurrentStroke()->IsCardValid());
    for (int id : {CPumpCardPage::IDC_PPRL, CPumpCardPage::IDC_MPRL, CPumpCardPage::IDC_PPUMPL, CPumpCardPage::IDC_MPUMPL,
                   CPumpCardPage::IDC_FLUID_LOAD, CPumpCardPage::IDC_PUMP_HP, CPumpCardPage::IDC_DISPLACEMENT,
                   CPumpCardPage::IDC_PIP, CPumpCardPage::IDC_EFF_STROKE}) {
        // A figure that could not be calculated would show as an empty text or as \"nan\", so both
        // are ruled out for the card's figures.
        const std::string text = page->GetItemText(id);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_EQ(text.find("nan"), std::string::npos) << id << ": " << text;
    }
    Picture("dyna_cards_fibreglass");
    CloseSheet();

    // The reference to the rod string is still good here, because the sheet was closed without
    // another recall that would open the data set again.
    rods.SetTaper(0, 2000, 1.0, "Q");
    m_session->SetChanged();
    OpenSheet();
    const std::vector<std::string> tabs = Tabs();
    // Without a valid rod string the two pages that rest on the calculated card are left out, and
    // a message page gives the reason.
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "Dyna Cards"), tabs.end());
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "Rod Loading"), tabs.end());
    auto* errors = Show<CMessagePage>();
    ASSERT_NE(errors, nullptr);
    // The message counts tapers from one, so the bad grade in taper 0 is reported for Taper 1.
    EXPECT_NE(errors->m_strMessage.find("Unknown Rod Grade \"Q\" For Taper 1\r\n"), std::string::npos)
        << errors->m_strMessage;
}

// Works through four depths on one open page; the well is changed directly and Reset has to read
// the depth at the moment it is pressed.
TEST_F(AnalysisPagesTest, ResetSetsTheDampingByPumpDepth)
{
    OpenCardTest();
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    struct Case {
        double depth, damping;
    };
    // A missing depth is a case of its own and gives 0.05, which lies between the values for 3,000
    // ft and 10,000 ft.
    for (const Case& c : {Case{kMissingValue, 0.05}, Case{3000, 0.03}, Case{10000, 0.075}, Case{20000, 0.1}}) {
        SCOPED_TRACE(c.depth);
        Well()->m_pdoPumpDepth = c.depth;
        // Starts from 0.5, a value that none of the cases expects, so a Reset that did nothing
        // would fail, and so would one that set just the up or the down damping.
        Well()->m_RodString.SetDamping(0.5, 0.5);
        Press(page, CPumpCardPage::IDC_RESET);
        EXPECT_NEAR(Well()->m_RodString.GetDampUp(), c.damping, 1e-12);
        EXPECT_NEAR(Well()->m_RodString.GetDampDown(), c.damping, 1e-12);
    }
}

// Changes the well behind the page's back and then calls the page's own handler, which has to
// bring the stroke's figures up to date for a new damping and for a new tubing pressure.
TEST_F(AnalysisPagesTest, DampingAndTubingPressureRecomputeTheCard)
{
    CDynTestAnalysis* a = OpenCardTest();
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    CStrokeAnalysis* stroke = a->GetCurrentStroke();
    const double before = stroke->GetPeakPumpLoad();
    Well()->m_RodString.SetDamping(0.3, 0.3);
    page->OnDampingChanged();
    EXPECT_NE(stroke->GetPeakPumpLoad(), before) << "a new damping gives another pump card";
    // Read after the damping was recalculated, so that the difference found below comes from the
    // tubing pressure alone.
    const double pip = stroke->GetPIP();
    Well()->m_pdoTbgPressure = 400;
    page->OnDampingChanged();
    EXPECT_NE(stroke->GetPIP(), pip) << "the tubing pressure enters the intake pressure";
}

// Opens the card page under two sets of profile switches. One graph replaces the separate surface
// and pump frames with the combined one; the advanced setting swaps the plain intake-pressure
// label for the worksheet button and brings in the options.
TEST_F(AnalysisPagesTest, OneGraphAndTheAdvancedControls)
{
    // Both switches are set before the sheet opens, so the page is laid out for them from the
    // start.
    m_prefs->SetOneGraph(1);
    m_prefs->SetAdvAnalysis(0);
    OpenCardTest();
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_COMBINED_FRAME));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_SURFACE_FRAME));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_PUMP_FRAME));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_OPTIONS));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_KR));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_PIP_WORKSHEET));
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_PIP_LABEL));
    EXPECT_FALSE(page->GetItemText(CPumpCardPage::IDC_PPRL).empty()) << "the figures still follow the stroke";
    Picture("dyna_cards_one_graph");
    CloseSheet();

    m_prefs->SetOneGraph(0);
    m_prefs->SetAdvAnalysis(1);
    OpenCardTest();
    // The earlier page went with its sheet, so the pointer has to be fetched again from the new
    // one.
    page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_PUMP_FRAME));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_COMBINED_FRAME));
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_OPTIONS));
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_PIP_WORKSHEET));
    EXPECT_FALSE(page->IsItemVisible(CPumpCardPage::IDC_PIP_LABEL));
    Picture("dyna_cards_advanced");
}

// Turns on the profile's line switches together and draws the card page in both layouts, where the
// many labels and lines are most likely to crowd each other.
TEST_F(AnalysisPagesTest, EveryCardLineOnThePageInBothLayouts)
{
    m_prefs->SetAdvAnalysis(1);
    using Switch = void (CProfileMgr::*)(int);
    // Called through a local: GCC 12 with both the address and the undefined-behaviour
    // sanitizers miscompiles a member-pointer call on the fixture's member in this loop.
    CProfileMgr& prefs = *m_prefs;
    // The switches have the same signature, so they are set through member pointers in one loop; a
    // new line switch of this kind can be added to the list.
    for (Switch on : {&CProfileMgr::SetWrfPlusFo, &CProfileMgr::SetWrf, &CProfileMgr::SetMeasuredTV,
                      &CProfileMgr::SetMeasuredSV, &CProfileMgr::SetFoMaxLine, &CProfileMgr::SetFoCalcFromQF,
                      &CProfileMgr::SetFoCalcFromValve, &CProfileMgr::SetZeroLoad, &CProfileMgr::SetPumpFillage})
        (prefs.*on)(1);
    for (int oneGraph : {0, 1}) {
        SCOPED_TRACE(oneGraph);
        m_prefs->SetOneGraph(oneGraph);
        CDynTestAnalysis* a = OpenCardTest();
        ASSERT_NE(a, nullptr);
        // These two belong to the analysis and not to the profile, so they are set again for the
        // new recording in each round, before the card page is shown.
        a->SetStretchOnSurfaceCard(1);
        a->SetTubingUnanchored(1);
        auto* page = Show<CPumpCardPage>();
        ASSERT_NE(page, nullptr);
        // Just the graphs of the chosen layout are expected to be built; the others are hidden and
        // not checked.
        if (oneGraph) {
            EXPECT_TRUE(page->GetCombinedGraph()->IsBuilt());
        } else {
            EXPECT_TRUE(page->GetSurfaceGraph()->IsBuilt());
            EXPECT_TRUE(page->GetPumpGraph()->IsBuilt());
        }
        EXPECT_EQ(uitest::CutOffTexts(page->GetWidget()), std::vector<std::string>{});
        Picture(oneGraph ? "dyna_cards_all_lines_one_graph" : "dyna_cards_all_lines");
        // Closed before the next round because OpenSheet replaces m_sheet, and that alone would
        // drop the old sheet without the DestroyWindow that CloseSheet calls first.
        CloseSheet();
    }
}

// Runs the options dialog twice, with Cancel and with OK. The line and layout switches wait for
// OK, whereas the tubing switch acts on the analysis at once and is not undone by Cancel.
TEST_F(AnalysisPagesTest, CardOptionsStoreOnOkAndCancelLeavesTheProfile)
{
    m_prefs->SetAdvAnalysis(1);
    CDynTestAnalysis* a = OpenCardTest();
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    // A fresh profile: Fo max and fillage lines only, two graphs.
    EXPECT_EQ(m_prefs->GetFoMaxLine(), 1);
    EXPECT_EQ(m_prefs->GetPumpFillage(), 1);
    EXPECT_EQ(m_prefs->GetZeroLoad(), 0);
    EXPECT_EQ(m_prefs->GetOneGraph(), 0);
    const int tubing = a->IsTubingUnanchored();
    ScriptDialog(CDynaCardOptionsDlg::IDD, "card_options", [&](CDialog& dlg) {
        // The cast is to a reference, so a dialog of another class throws instead of giving a null
        // pointer.
        auto& options = dynamic_cast<CDynaCardOptionsDlg&>(dlg);
        // The values are read by row index: 9 is the zero line, 6 the maximum Fo and 11 the hidden
        // gas-free fillage.
        EXPECT_DOUBLE_EQ(options.GetValue(9), 0.0) << "the zero line's value";
        EXPECT_DOUBLE_EQ(options.GetValue(6), a->GetFoMax());
        // The gas-free fillage row is filled from the stroke, though hidden.
        const double gasFree = a->GetCurrentStroke()->GetEffectivePlungerStroke();
        EXPECT_NE(gasFree, kMissingValue);
        EXPECT_DOUBLE_EQ(options.GetValue(11), gasFree);
        EXPECT_TRUE(dlg.GetDlgItem(CDynaCardOptionsDlg::kValueBoxes[11])->GetWidget()->isHidden());
        EXPECT_EQ(dlg.IsDlgButtonChecked(CDynaCardOptionsDlg::IDC_FO_MAX), BST_CHECKED);
        // These boxes are changed so that Cancel has something to throw away; the profile must
        // still read 0 for both afterwards.
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_ZERO_LOAD, BST_CHECKED);
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_ONE_GRAPH, BST_CHECKED);
        // The tubing switch changes the analysis at once.
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_TUBING_STRETCH, tubing ? BST_UNCHECKED : BST_CHECKED);
        // Setting the box changes its look; the click message is what makes the dialog act on it,
        // so both are needed here.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CDynaCardOptionsDlg::IDC_TUBING_STRETCH, BN_CLICKED), 0);
        EXPECT_EQ(a->IsTubingUnanchored(), tubing ? 0 : 1);
    }, IDCANCEL);
    // The press opens the dialog and the queued script runs inside this call, so the checks below
    // already see the outcome.
    Press(page, CPumpCardPage::IDC_OPTIONS);
    EXPECT_EQ(m_prefs->GetZeroLoad(), 0) << "Cancel leaves the profile";
    EXPECT_EQ(m_prefs->GetOneGraph(), 0);
    EXPECT_EQ(a->IsTubingUnanchored(), tubing ? 0 : 1) << "but the tubing switch stays";

    ScriptDialog(CDynaCardOptionsDlg::IDD, "card_options_ok", [&](CDialog& dlg) {
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_ZERO_LOAD, BST_CHECKED);
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_ONE_GRAPH, BST_CHECKED);
        // A box is cleared as well as two set, so OK is shown to store a 0 over the 1 that the
        // profile held.
        dlg.CheckDlgButton(CDynaCardOptionsDlg::IDC_FO_MAX, BST_UNCHECKED);
    }, IDOK);
    Press(page, CPumpCardPage::IDC_OPTIONS);
    EXPECT_EQ(m_prefs->GetZeroLoad(), 1);
    EXPECT_EQ(m_prefs->GetOneGraph(), 1);
    EXPECT_EQ(m_prefs->GetFoMaxLine(), 0);
    EXPECT_TRUE(page->IsItemVisible(CPumpCardPage::IDC_COMBINED_FRAME)) << "the page lays itself out again";
}

// Changes methods, friction and the user line in the worksheet, where they take effect while it is
// open. Cancel has to put back the stroke and the analysis, and OK has to hand the chosen methods
// to the strokes.
TEST_F(AnalysisPagesTest, WorksheetOkKeepsTheChoicesAndCancelRestoresTheStroke)
{
    m_prefs->SetAdvAnalysis(1);
    CDynTestAnalysis* a = OpenCardTest();
    auto* page = Show<CPumpCardPage>();
    ASSERT_NE(page, nullptr);
    CStrokeAnalysis* stroke = a->GetCurrentStroke();
    // Copies of what Cancel must restore. The friction is kept by the stroke and by the analysis
    // separately, so both values are remembered.
    const std::string up = stroke->GetFoUpMethod(), down = stroke->GetFoDownMethod();
    const double friction = stroke->GetUnaccountedFriction(), userUp = stroke->GetUserFoUp(),
                 userDown = stroke->GetUserFoDown(), analysisFriction = a->GetUnaccountedFriction();
    ScriptDialog(CPumpIntakePressureWorksheet::IDD, "pip_worksheet", [&](CDialog& dlg) {
        auto& ws = dynamic_cast<CPumpIntakePressureWorksheet&>(dlg);
        // No fluid-level shot or valve check in this data set.
        EXPECT_FALSE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_SHOW_FLUID_LEVEL)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_SHOW_VALVE)->IsWindowEnabled());
        // Average of the down-stroke hides the friction; the minimum shows it editable.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_DS_AVERAGE, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_FRICTION)->GetWidget()->isHidden());
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_DS_MINIMUM, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_FRICTION)->GetWidget()->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_FRICTION)->IsWindowEnabled());
        // A friction beyond the range is refused with a box; 500 and Enter recompute Fo and
        // the intake pressure at once, and the worksheet stays open.
        uitest::ShowActive(dlg.GetWidget());
        // Inside this script friction is the edit box and hides the number of the same name
        // outside, which is compared after Cancel.
        CWnd* friction = dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_FRICTION);
        uitest::Focus(friction->GetWidget());
        const double shown = ws.GetFriction(), foDown = ws.GetFoDown(), pip = ws.GetIntakePressure();
        const double analysisShown = a->GetUnaccountedFriction();
        // The list of boxes grows through the test, so one more than before is expected and not a
        // fixed count.
        const size_t boxes = m_script.Boxes().size();
        friction->SetWindowText("2000000");
        QTest::keyClick(friction->GetWidget(), Qt::Key_Return);
        EXPECT_EQ(m_script.Boxes().size(), boxes + 1);
        // Enter in a dialog commonly presses the default button; here it has to commit the field
        // and leave the worksheet open.
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_EQ(ws.GetFriction(), shown);
        EXPECT_EQ(a->GetUnaccountedFriction(), analysisShown);
        friction->SetWindowText("500");
        QTest::keyClick(friction->GetWidget(), Qt::Key_Return);
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_DOUBLE_EQ(ws.GetFriction(), 500.0);
        EXPECT_DOUBLE_EQ(a->GetUnaccountedFriction(), 500.0);
        EXPECT_DOUBLE_EQ(stroke->GetUnaccountedFriction(), 500.0);
        // Fo down moves by the change in friction, with a missing friction counted as 0. If 200
        // was shown before, entering 500 raises it by 300; if nothing was set, by the full 500.
        EXPECT_NEAR(ws.GetFoDown(), foDown + 500.0 - (shown == kMissingValue ? 0.0 : shown), 1e-6);
        EXPECT_NE(ws.GetIntakePressure(), pip);
        // The user line's buttons only with User Input.
        EXPECT_FALSE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_UP_LINE_UP)->IsWindowEnabled());
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_US_USER, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.GetDlgItem(CPumpIntakePressureWorksheet::IDC_UP_LINE_UP)->IsWindowEnabled());
        const double foUp = ws.GetFoUp();
        // Position 5 stands for a step of 1.0 klb, so one press of the down button takes 1,000 lbf
        // off the user line.
        ws.GetUpSlider().SetPos(5);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_UP_LINE_DOWN, BN_CLICKED), 0);
        EXPECT_NEAR(ws.GetFoUp(), foUp - 1000.0, 1e-6) << "one step of 1 klb down";
        EXPECT_NEAR(ws.GetFluidLoad(), ws.GetFoUp() - ws.GetFoDown(), 1e-6);
    }, IDCANCEL);
    Press(page, CPumpCardPage::IDC_PIP_WORKSHEET);
    // The script above had already written its changes to the stroke and the analysis, so these
    // values hold only if Cancel really puts them back.
    EXPECT_EQ(stroke->GetFoUpMethod(), up);
    EXPECT_EQ(stroke->GetFoDownMethod(), down);
    EXPECT_EQ(stroke->GetUnaccountedFriction(), friction);
    EXPECT_EQ(stroke->GetUserFoUp(), userUp);
    EXPECT_EQ(stroke->GetUserFoDown(), userDown);
    EXPECT_EQ(a->GetUnaccountedFriction(), analysisFriction);

    ScriptDialog(CPumpIntakePressureWorksheet::IDD, "pip_worksheet_ok", [&](CDialog& dlg) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_DS_AVERAGE, BN_CLICKED), 0);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPumpIntakePressureWorksheet::IDC_US_MAXIMUM, BN_CLICKED), 0);
    }, IDOK);
    Press(page, CPumpCardPage::IDC_PIP_WORKSHEET);
    EXPECT_EQ(a->GetDownStrokeMethod(), "DS_Average");
    EXPECT_EQ(a->GetUpStrokeMethod(), "US_Maximum");
    // The choice was made while one stroke was shown; the loop confirms that the down-stroke
    // method reached the rest of them too.
    for (int i = 0; i < a->GetStrokeCount(); ++i)
        EXPECT_EQ(a->GetStroke(i)->GetFoDownMethod(), "DS_Average") << "every stroke takes the methods";
}

// The step is a static function of the slider position, so no session or sheet is needed.
// Positions 1 to 5 give steps from 0.01 to 1.0 klb; 0 and 6, on either side of them, give 0.
TEST(WorksheetSteps, SliderPositionsGiveTheLineSteps)
{
    const double expected[] = {0.0, 0.01, 0.05, 0.1, 0.5, 1.0, 0.0};
    for (int p = 0; p <= 6; ++p)
        EXPECT_DOUBLE_EQ(CPumpIntakePressureWorksheet::StepForPosition(p), expected[p]) << p;
}

// Asks the stroke-length question directly, without a sheet, and checks the texts, the button
// chosen beforehand and how each way of closing the dialog is turned into an answer.
TEST_F(AnalysisPagesTest, StrokeToleranceOpensBeyondATenthAndSaysWhichC6WouldAgree)
{
    FillWell(*Well());
    Well()->m_strWellName = "Dyna 3";
    CTest test("DYNAMOMETER", "DYNA");
    // The parts of the time differ from one another, so a swapped day and month would show in the
    // title, which puts the month first.
    test.SetTestTime(CTime(2026, 3, 4, 5, 6, 7));
    CAcqSet* set = test.AddNewAcqSet("DYNA");
    auto sensor = std::make_unique<CSensor>();
    sensor->SetSerialNumber("HT-4711");
    // Coefficients are counted from zero, so index 5 is the one that the dialog calls C6.
    sensor->SetCoefficient(5, 2.0);
    set->SetSensor(std::move(sensor));
    Well()->GetBeamPump().SetStrokeLength(100.0);
    // 89 in against 100 in is a difference of 11 %, and it gives the suggested C6: 2.00 x 89 / 100
    // = 1.78. FillWell must come earlier, as it sets up the unit.
    Well()->GetBeamPump().SetAnalysisStrokeLength(89.0);
    ScriptDialog(CStrokeToleranceDlg::IDD, "stroke_tolerance", [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(CStrokeToleranceDlg::IDC_TITLE), "Dyna 3 03/04/26 05:06:07");
        EXPECT_EQ(dlg.GetDlgItemText(CStrokeToleranceDlg::IDC_SERIAL), "HT-4711");
        // The note at the end appears because no sensor with this serial number has been created
        // in the sensor manager yet; that happens further down.
        EXPECT_EQ(dlg.GetDlgItemText(CStrokeToleranceDlg::IDC_C6_TEXT),
                  "The Calculated Stroke Length was obtained using Sensor C6 [  2.00].\nIf desired change C6 to [  1.78] "
                  "to make calculated match Well File Stroke Length.\n(Note: Unable to locate HT-4711 in current data base.)");
        EXPECT_EQ(dlg.IsDlgButtonChecked(CStrokeToleranceDlg::IDC_USE_WELL_FILE), BST_CHECKED);
        dlg.CheckRadioButton(CStrokeToleranceDlg::IDC_USE_WELL_FILE, CStrokeToleranceDlg::IDC_USE_CALCULATED,
                             CStrokeToleranceDlg::IDC_USE_CALCULATED);
    }, IDOK);
    using Choice = CAnalysisInteraction::StrokeLengthChoice;
    CAnalysisInteraction interaction;
    // OK with the calculated length chosen is reported as Measured, although the dialog had the
    // well file's length selected at first.
    EXPECT_EQ(interaction.AskStrokeLength(set, Well(), &test, 100.0, 89.0), Choice::Measured);
    // Batch work gives no answer (the unit's stroke is kept) without a window.
    CAnalysisInteraction batch(IDNO);
    EXPECT_EQ(batch.AskStrokeLength(set, Well(), &test, 100.0, 89.0), Choice::NotAnswered);
    // Still the one dialog from before: the batch object answered without opening another.
    EXPECT_EQ(m_script.Dialogs().size(), 1u);

    // A well-file stroke of 1 in or less: the calculated one is chosen and nothing is suggested.
    m_sensors->CreateSensor("HT-4711", "DYN");
    // With 1 in there is no usable length to scale C6 to, so the text ends after its first
    // sentence and the calculated length is chosen beforehand.
    Well()->GetBeamPump().SetStrokeLength(1.0);
    ScriptDialog(CStrokeToleranceDlg::IDD, "stroke_tolerance_unit_1", [&](CDialog& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(CStrokeToleranceDlg::IDC_USE_CALCULATED), BST_CHECKED);
        EXPECT_EQ(dlg.GetDlgItemText(CStrokeToleranceDlg::IDC_C6_TEXT),
                  "The Calculated Stroke Length was obtained using Sensor C6 [  2.00].");
    }, IDCANCEL);
    EXPECT_EQ(interaction.AskStrokeLength(set, Well(), &test, 1.0, 89.0), Choice::NotAnswered)
        << "Cancel is no answer: the unit's stroke is kept";
}

// Checks the wording straight from the static function, for a C6 of zero, a missing one and a set
// one, without running the dialog.
TEST_F(AnalysisPagesTest, AStrokeToleranceC6OfZeroIsNamedAsUnsetAndTheSuggestionStartsFromOne)
{
    // The acquisition divides by 1 where C6 is 0, so 1 x 89 / 100 is what would agree.
    EXPECT_EQ(CStrokeToleranceDlg::C6Text(0.0, 89.0, 100.0, true),
              "The Calculated Stroke Length was obtained with Sensor C6 not set, which counts as C6 [  1.00].\nIf "
              "desired set C6 to [  0.89] to make calculated match Well File Stroke Length.");
    // A missing C6 reads the same as a zero one. With a well stroke of 1 in the suggestion is
    // dropped, and the note about an unknown sensor goes with it although the last argument is
    // false.
    EXPECT_EQ(CStrokeToleranceDlg::C6Text(kMissingValue, 89.0, 1.0, false),
              "The Calculated Stroke Length was obtained with Sensor C6 not set, which counts as C6 [  1.00].");
    EXPECT_EQ(CStrokeToleranceDlg::C6Text(2.0, 89.0, 100.0, true),
              "The Calculated Stroke Length was obtained using Sensor C6 [  2.00].\nIf desired change C6 to [  1.78] "
              "to make calculated match Well File Stroke Length.");
}

// Opens the sheet on either side of the limit and counts the dialogs that come up while it opens.
TEST_F(AnalysisPagesTest, TheToleranceQuestionComesOnlyBeyondATenthOfTheUnitStroke)
{
    struct Case {
        double unitStroke;
        bool asked;
    };
    // The generator's card travels 100 in: a unit stroke of 112.5 differs by 11 %, 109 by 8 %.
    for (const Case& c : {Case{112.5, true}, Case{109.0, false}}) {
        SCOPED_TRACE(c.unitStroke);
        // The list of dialogs is not emptied between the rounds, so the count is taken as a
        // difference.
        const size_t before = m_script.Dialogs().size();
        const std::string name = SaveTest();
        Well()->GetBeamPump().SetStrokeLength(c.unitStroke);
        Recall(name);
        // Set again because the recall opens the data set as it was saved, before the unit's
        // stroke was changed; this is the value in force when the sheet opens.
        Well()->GetBeamPump().SetStrokeLength(c.unitStroke);
        OpenSheet();
        EXPECT_EQ(m_script.Dialogs().size() - before, c.asked ? 1u : 0u);
        CloseSheet();
    }
}

// The counterweight weight typed on the Torque page and committed with Enter: the distance to
// move the counterweights is worked out again for it (the change over the weight).
TEST_F(AnalysisPagesTest, TheCounterweightEntryWorksOutTheMoveAgain)
{
    // The torque page needs neither power nor current, so the default recording will do.
    ASSERT_NE(OpenCardTest(), nullptr);
    auto* torque = Show<CTorquePage>();
    ASSERT_NE(torque, nullptr);
    CStrokeAnalysis* stroke = m_sheet->GetDynAnalysis()->GetCurrentStroke();
    ASSERT_NE(stroke, nullptr);
    QWidget* weight = torque->GetDlgItem(CTorquePage::IDC_WEIGHT)->GetWidget();
    // Types as a user would: select the old text, type over it and commit with Enter. It returns
    // the distance that the stroke holds afterwards.
    const auto enter = [&](const char* pounds) {
        uitest::Focus(weight);
        QTest::keyClick(weight, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(weight, pounds);
        QTest::keyClick(weight, Qt::Key_Return);
        QApplication::processEvents();
        return stroke->GetCounterweightDistance();
    };
    const double at1000 = enter("1000");
    ASSERT_NE(at1000, kMissingValue);
    // The typed weight is kept in the well's pumping unit and not just on the page.
    EXPECT_DOUBLE_EQ(Well()->GetBeamPump().GetCounterweightFactor(), 1000.0);
    const std::string shown = torque->GetDlgItemText(CTorquePage::IDC_DISTANCE);
    const double at4000 = enter("4000");
    // The distance is the change divided by the weight, so four times the weight gives a quarter
    // of the distance: 40 in at 1,000 lb would become 10 in at 4,000 lb.
    EXPECT_NEAR(at4000, at1000 / 4.0, 1e-9);
    EXPECT_NE(torque->GetDlgItemText(CTorquePage::IDC_DISTANCE), shown) << "the page shows the new distance";
    EXPECT_FALSE(torque->GetDlgItemText(CTorquePage::IDC_DIRECTION).empty());
}

// A click on a radio button's or check box's box.
void ClickBox(QWidget* button)
{
    // Qt takes a click on these buttons within the box and its text, so the middle of a wide
    // button with a short text could miss. A point 6 pixels from the left at half height lands on
    // the box.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Load/Current: the radio buttons switch the lower graph between current and power; a stroke
// without power samples shows current with the power button disabled, whatever was chosen.
TEST_F(AnalysisPagesTest, LoadCurrentSwitchesToPowerOnlyWhereTheStrokeHasIt)
{
    // The recording has both channels first, so the switch can be tried in both directions before
    // the power is taken away.
    Record r;
    r.power = true;
    ASSERT_NE(OpenCardTest(r), nullptr);
    auto* page = Show<CLoadCurPwrPage>();
    ASSERT_NE(page, nullptr);
    CStrokeAnalysis* stroke = m_sheet->GetDynAnalysis()->GetCurrentStroke();
    ASSERT_TRUE(stroke->HasPowerData());
    EXPECT_TRUE(page->GetDlgItem(CLoadCurPwrPage::IDC_SHOW_POWER)->IsWindowEnabled());
    EXPECT_EQ(page->GetDlgItemText(CLoadCurPwrPage::IDC_CURRENT_TITLE), "Current (Amps) vs Time");
    ClickBox(page->GetDlgItem(CLoadCurPwrPage::IDC_SHOW_POWER)->GetWidget());
    QApplication::processEvents();
    // The choice is kept by the stroke and not by the page, which is what lets the second half of
    // the test plant one beforehand.
    EXPECT_EQ(stroke->GetPowerDisplay(), 1);
    EXPECT_EQ(page->GetDlgItemText(CLoadCurPwrPage::IDC_CURRENT_TITLE), "Power (KW) vs Time");
    ClickBox(page->GetDlgItem(CLoadCurPwrPage::IDC_SHOW_CURRENT)->GetWidget());
    QApplication::processEvents();
    EXPECT_EQ(stroke->GetPowerDisplay(), 0);
    EXPECT_EQ(page->GetDlgItemText(CLoadCurPwrPage::IDC_CURRENT_TITLE), "Current (Amps) vs Time");
    CloseSheet();

    // A card recorded with its current but not its power, its stroke left asking for power.
    const std::string name = SaveTest(r);
    // SaveTest left its data set open, so the channel can be deleted there; the save below is
    // needed for the recall to read a file without it.
    CAcqSet* set = m_session->GetDataSet()->GetTest(0)->FindAcqSet("DYNA");
    set->DeleteChannel(set->FindChannel("POWER"));
    ASSERT_EQ(m_session->SaveDataSet(), 1);
    Recall(name);
    OpenSheet();
    ASSERT_NE(m_sheet->GetDynAnalysis(), nullptr);
    stroke = m_sheet->GetDynAnalysis()->GetCurrentStroke();
    ASSERT_FALSE(stroke->HasPowerData());
    // Planted before the page is shown: showing it must turn the choice back to current, as there
    // are no power samples to draw.
    stroke->SetPowerDisplay(1);
    page = Show<CLoadCurPwrPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetDlgItem(CLoadCurPwrPage::IDC_SHOW_POWER)->IsWindowEnabled());
    EXPECT_EQ(stroke->GetPowerDisplay(), 0);
    EXPECT_EQ(page->GetDlgItemText(CLoadCurPwrPage::IDC_CURRENT_TITLE), "Current (Amps) vs Time");
}

// Closing the sheet makes its card the data set's current card, in place of the one that was.
TEST_F(AnalysisPagesTest, ClosingMakesItsTestTheDataSetsCurrentCard)
{
    // Puts two card tests in one data set, makes the second the current one and opens the sheet on
    // the first, so closing has a current card to replace.
    const std::string name = SaveTest();
    auto second = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
    for (CChannel* channel : dynofixture::RecordCard(second->AddNewAcqSet("DYNA"), 60.0, 30.0, 8.0, false))
        channel->GetSignalData()->SetPersistent();
    // The new test goes into the data set that SaveTest left open; the count of 2 after the recall
    // confirms that it arrived in the file.
    ASSERT_EQ(m_session->AddTest("DYNAMOMETER", second.release()), 1);
    Recall(name);
    CDataSet* ds = m_session->GetDataSet();
    ASSERT_EQ(ds->GetTestCount(), 2);
    CTest* first = ds->GetTest(0);
    CTest* other = ds->GetTest(1);
    (void)other->GetTestAnalysis();
    ds->SetCurrentTest(other);
    // With two tests of the same type the search returns the current one, so this sets the
    // starting point that closing has to change.
    ASSERT_EQ(ds->FindTest("DYNAMOMETER", "DYNA"), other);
    OpenSheet();
    // Recall handed the first test to the session, so the sheet opens on that one although the
    // other is current.
    ASSERT_EQ(m_sheet->GetDynAnalysis(), first->GetCurrentAnalysis());
    CloseSheet();
    EXPECT_EQ(first->IsCurrent(), 1);
    EXPECT_EQ(other->IsCurrent(), 0);
    EXPECT_EQ(ds->FindTest("DYNAMOMETER", "DYNA"), first);
}

} // namespace

namespace {

// The main window behind the sheet: counts the print requests posted to it.
class PrintCountingFrame : public CWnd {
public:
    int prints = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the message and still passes it on, so the frame otherwise behaves as a plain
        // window.
        if (message == CBasePropertySheet::kPrintMessage)
            ++prints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The smallest object that SheetHost::For accepts here: it reports fixed values for mode and step
// and accepts a page change without doing anything.
struct NoModes {
    int GetMode() const { return 1; }
    int GetStep(int) const { return 3; }
    int SetActivePage(int, int, int) { return 1; }
};

} // namespace

// Sends Ctrl+P to whichever widget holds the focus on each page in turn, because an edit box, list
// or graph could swallow the key before the sheet sees it.
TEST_F(AnalysisPagesTest, CtrlPAsksForThePrintOnEveryPageWhateverHoldsTheFocus)
{
    Record r;
    r.power = true;
    Recall(SaveTest(r));
    PrintCountingFrame frame;
    // The frame needs a real window before its handle can be given to the sheet as the target for
    // print requests.
    frame.Own(new QWidget);
    NoModes modes;
    // Built by hand instead of through OpenSheet, because the host has to be set before the sheet
    // is created.
    m_sheet = std::make_unique<CDynModuleAnalSheet>(nullptr, 0);
    m_sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), modes));
    ASSERT_TRUE(m_sheet->Create(nullptr));
    m_sheet->GetWidget()->resize(1100, 720);
    // The window must be active, or the application has no focus widget to send the key to.
    uitest::ShowActive(m_sheet->GetWidget());
    for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
        m_sheet->SetActivePage(i);
        QApplication::processEvents();
        const std::string tab = m_sheet->GetPageAt(i)->GetCaption();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << tab;
        const int before = frame.prints;
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        // The request is posted, so it reaches the frame only when the events are processed.
        QApplication::processEvents();
        // Exactly one more is expected: none means that the focused widget kept the key, and two
        // would mean that it was handled twice.
        EXPECT_EQ(frame.prints, before + 1) << tab << ": the focus on a " << focus->metaObject()->className();
    }
}
