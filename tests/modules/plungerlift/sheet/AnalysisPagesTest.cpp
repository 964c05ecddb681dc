// The Select Cycle and Cycle Limits pages in the analysis sheet of a recorded test: typed
// windows, centring, the marker questions, the scroll bar rebuilding only when a scroll ends,
// the interval choice, with pictures under test-output/plift/ (plunger_*.png).
#include "../PLiftFixture.h"
#include "../PlungerWell.h"

#include "modules/plungerlift/dialogs/CAnnotateOptionsDlg.h"
#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/analysis/CCollarMarker.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone1Graph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone2Graph.h"
#include "modules/plungerlift/dialogs/CFlowUnitWnd.h"
#include "modules/plungerlift/dialogs/CPLiftCalcAcuVelDlg.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/graphs/CPlungerEchoGraph.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/PLiftModule.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "model/well/CWellData.h"
#include "platform/chart/QCPlot.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CScrollBar.h"

#include "support/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <QWidget>

using namespace plifttest;

namespace {

// This makes 30 samples a second, the factor behind the step counts below: 4500 samples are 150 s.
constexpr int kSamples = 6000;  // 200 s

// Base for the analysis sheet checks. SetUp makes a full recording through the manager, saves it
// and opens the sheet on it, so a test starts with 6000 samples and no cycle marked. `a` is the
// analysis the sheet works on; it is borrowed, not owned here, and is shared by the pages, so
// markers a test sets on it are what the next activated page shows.
class AnalysisPages : public PLiftFixture {
protected:
    void SetUp() override
    {
        PLiftFixture::SetUp();
        // The pages are installed before the sheet is created, since the tests reach them by their
        // place in it.
        plungerlift::InstallPages();
        manager->CreateTest();
        // The order matters: a test is created, its sets are prepared, and then acquisition
        // begins, all before samples are fed.
        manager->PrepareAcqSets();
        manager->BeginAcquisition();
        // Feeds three samples at a time and processes them straight away, as a running acquisition
        // would. 6000 is a multiple of three, so the loop ends at exactly kSamples.
        for (int64_t i = 0; i < kSamples; i += 3) {
            Feed(i, 3);
            manager->ProcessData();
        }
        // The device is stopped and the test completed before it is saved, so the sheet opens on a
        // finished recording.
        manager->StopDevice();
        manager->SetCompleted();
        ASSERT_EQ(session->SaveDataSet(0, 0), 1);
        sheet = std::make_unique<CPLiftModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 640);
        sheet->GetWidget()->show();
        a = sheet->GetAnalysis();
        ASSERT_NE(a, nullptr);
        // The marker positions and expected windows in the tests are literal sample numbers, so
        // they rest on this length.
        ASSERT_EQ(a->GetNumPoints(), kSamples);
        a->SetTimeUnit(4);  // points: typed widths are exact sample counts
    }
    void TearDown() override
    {
        sheet->DestroyWindow();
        sheet.reset();
        PLiftFixture::TearDown();
    }
    // Pages are reached by their index in the sheet: 1 Select Cycle, 2 Cycle Limits, 4 gas
    // properties, 5 cycle analysis. The page is activated before it is returned, so it has already
    // taken up the markers set up to then.
    CPLiftSelectCyclePage& Select()
    {
        sheet->SetActivePage(1);
        auto* page = dynamic_cast<CPLiftSelectCyclePage*>(sheet->GetPageAt(1));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Called again after another page has been active, this also exercises leaving and returning.
    CPLiftCycleLimitsPage& Limits()
    {
        sheet->SetActivePage(2);
        auto* page = dynamic_cast<CPLiftCycleLimitsPage*>(sheet->GetPageAt(2));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    void Save(const std::string& name)
    {
        const QImage image = sheet->GetWidget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("plift") + "/" + name)));
    }
    // [A] 600, [B] 1500, [C] 3000.
    void MarkCycle()
    {
        // Gives intervals of 900 samples from [A] to [B] and 1500 from [B] to [C]. The markers [1]
        // to [4] stay unset, which the gas properties page treats as an incomplete cycle.
        a->SetMarkerAIndex(600);
        a->SetMarkerBIndex(1500);
        a->SetMarkerCIndex(3000);
    }
    CPLiftCycleAnalPage& Analysis()
    {
        sheet->SetActivePage(5);
        auto* page = dynamic_cast<CPLiftCycleAnalPage*>(sheet->GetPageAt(5));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // [A] 600, [1] 900, [2] 1200, [B] 1800, [3] 3000, [4] 3600, [C] 5100: 150 s.
    void MarkWholeCycle()
    {
        // The markers are set in rising order, so each one lies after those already placed. From
        // 600 to 5100 there are 4500 samples, or 150 s.
        a->SetMarkerAIndex(600);
        a->SetMarker1Index(900);
        a->SetMarker2Index(1200);
        a->SetMarkerBIndex(1800);
        a->SetMarker3Index(3000);
        a->SetMarker4Index(3600);
        a->SetMarkerCIndex(5100);
    }
    // The text of the latest message box, or an empty string when none has appeared, so a
    // comparison fails instead of reading past the list.
    std::string LastBox() const
    {
        const auto texts = script.BoxTexts();
        return texts.empty() ? std::string() : texts.back();
    }
    // Formats a sample count the way a user would type it. It relies on the time unit chosen in
    // SetUp, in which a width is an exact number of samples.
    std::string Width(int samples) const { return a->FormatTime(samples, false); }

    std::unique_ptr<CPLiftModuleAnalSheet> sheet;
    CPLiftTestAnalysis* a = nullptr;
};

} // namespace

TEST_F(AnalysisPages, SelectCycleTypedWindowsAndCentring)
{
    CPLiftSelectCyclePage& page = Select();
    // With nothing typed yet, the view is the whole record.
    EXPECT_EQ(page.GetView().GetWidth(), kSamples);
    // This row stands for no annotation, and it is there even when the list is otherwise empty.
    EXPECT_EQ(page.GetAnnotationRows(), std::vector<std::string>{"-*-"});
    // The window is centred on the marker and then pushed inside the record. Width 900 at 1800
    // starts at 1800 - 450 = 1350. At 100 it would start at -350 and is moved to 0. At 5900 it
    // would run from 5450 to 6350, so it starts at 6000 - 900 = 5100.
    struct Case {
        int marker, width, start, shownWidth;
    };
    // 5 samples or fewer, or the whole record and more, become the whole record; a window
    // centred near the start begins at 0, near the end it ends at the record end.
    for (const Case c : {Case{1800, 4, 0, kSamples}, Case{1800, kSamples + 30, 0, kSamples}, Case{1800, 900, 1350, 900},
                         Case{100, 900, 0, 900}, Case{5900, 900, 5100, 900}}) {
        a->SetMarkerAIndex(c.marker);
        page.SetRangeText(Width(c.width));
        page.ApplyViewRange();
        EXPECT_EQ(page.GetView().GetStart(), c.start) << c.marker << " " << c.width;
        EXPECT_EQ(page.GetView().GetWidth(), c.shownWidth) << c.marker << " " << c.width;
        // The field is rewritten with the width really shown, so a typed 4 turns into the length
        // of the whole record.
        EXPECT_EQ(page.GetRangeText(), Width(c.shownWidth));
    }
    EXPECT_TRUE(script.Boxes().empty());
    // Text that is no time raises the message, and the field goes back to the last accepted width,
    // 900.
    page.SetRangeText("x:y");
    page.ApplyViewRange();
    EXPECT_EQ(LastBox(), CPLiftSelectCyclePage::kInvalidTimeText);
    EXPECT_EQ(page.GetRangeText(), Width(900));
    Save("plunger_select_cycle.png");
}

TEST_F(AnalysisPages, SelectingBWhileUnsetPlacesItInTheMiddleOfItsRange)
{
    CPLiftSelectCyclePage& page = Select();
    a->SetMarkerAIndex(1000);
    // Selection 1 is [B]. The member is set directly, so it is Refresh that notices the unset
    // marker and places it.
    a->m_nPrimaryMarkerSel = 1;
    page.Refresh();
    // With [C] unset the range runs from [A] to the end of the record: (6000 - 1000) / 2 + 1000 =
    // 3500.
    EXPECT_EQ(a->GetMarkerBIndex(), (kSamples - 1000) / 2 + 1000);
    EXPECT_EQ(page.GetMarkerTime(1), a->FormatTime(3500));
    // The arrow moves to the selected marker, and the one at [A] disappears.
    EXPECT_TRUE(page.GetDlgItem(CPLiftSelectCyclePage::IDC_ARROW_B)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(CPLiftSelectCyclePage::IDC_ARROW_A)->IsWindowVisible());
    EXPECT_EQ(page.GetDlgItem(CPLiftSelectCyclePage::IDC_MARKER_B)->GetWindowText(),
              std::string("Marker [B]: ") + CPLiftTestAnalysis::kValveCloses);
}

// The marker time fields of Select Cycle ([A], [B], [C]) and Cycle Limits ([1] to [4]) only
// show where the marker stands: the selected marker's field takes the focus but no typing, and
// Enter leaves the marker and the text as they were.
TEST_F(AnalysisPages, MarkerTimeFieldsAreReadOnly)
{
    // All seven markers are set beforehand, so every field has a time to show and selecting a
    // marker does not place it.
    MarkWholeCycle();
    struct Field {
        int page, radio, edit;
        // A function rather than a number, because the marker position is read again after the
        // typing.
        std::function<int()> index;
    };
    const Field fields[] = {
        {1, CPLiftSelectCyclePage::IDC_MARKER_A, CPLiftSelectCyclePage::IDC_TIME_A, [&] { return a->GetMarkerAIndex(); }},
        {1, CPLiftSelectCyclePage::IDC_MARKER_B, CPLiftSelectCyclePage::IDC_TIME_B, [&] { return a->GetMarkerBIndex(); }},
        {1, CPLiftSelectCyclePage::IDC_MARKER_C, CPLiftSelectCyclePage::IDC_TIME_C, [&] { return a->GetMarkerCIndex(); }},
        {2, CPLiftCycleLimitsPage::IDC_MARKER_1, CPLiftCycleLimitsPage::IDC_TIME_1, [&] { return a->GetMarker1Index(); }},
        {2, CPLiftCycleLimitsPage::IDC_MARKER_2, CPLiftCycleLimitsPage::IDC_TIME_2, [&] { return a->GetMarker2Index(); }},
        {2, CPLiftCycleLimitsPage::IDC_MARKER_3, CPLiftCycleLimitsPage::IDC_TIME_3, [&] { return a->GetMarker3Index(); }},
        {2, CPLiftCycleLimitsPage::IDC_MARKER_4, CPLiftCycleLimitsPage::IDC_TIME_4, [&] { return a->GetMarker4Index(); }},
    };
    for (const Field& f : fields) {
        CDialog* page = f.page == 1 ? static_cast<CDialog*>(&Select()) : static_cast<CDialog*>(&Limits());
        auto* radio = qobject_cast<QAbstractButton*>(page->GetDlgItem(f.radio)->GetWidget());
        ASSERT_NE(radio, nullptr) << f.edit;
        // Selecting the marker is what enables its field, so the radio button is clicked before
        // the field is examined.
        QTest::mouseClick(radio, Qt::LeftButton);
        QApplication::processEvents();
        auto* edit = qobject_cast<QLineEdit*>(page->GetDlgItem(f.edit)->GetWidget());
        ASSERT_NE(edit, nullptr) << f.edit;
        ASSERT_TRUE(edit->isEnabled()) << f.edit << ": the selected marker's field";
        const std::string before = page->GetDlgItemText(f.edit);
        const int index = f.index();
        // An empty field would make the comparison below meaningless, since nothing would be there
        // to change.
        ASSERT_FALSE(before.empty()) << f.edit;
        QTest::mouseClick(edit, Qt::LeftButton);
        // The caret goes to the end, so that accepted digits would be added to the time and show
        // up in the comparison.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "99");
        EXPECT_EQ(page->GetDlgItemText(f.edit), before) << f.edit << " took typing";
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(page->GetDlgItemText(f.edit), before) << f.edit;
        EXPECT_EQ(f.index(), index) << f.edit;
        EXPECT_TRUE(edit->isReadOnly()) << f.edit;
    }
}

TEST_F(AnalysisPages, ApplyingAnAnnotationToAAsksAboutBThenC)
{
    CPLiftSelectCyclePage& page = Select();
    MarkCycle();
    // The annotation lies after all three markers. Moving [A] to 3200 would leave [B] at 1500 and
    // [C] at 3000 before it, which is why two questions follow.
    a->AddAnnotation("Comment", "late", 3200);
    page.Refresh();
    ASSERT_EQ(page.GetAnnotationRows().size(), 2u);
    EXPECT_EQ(page.GetAnnotationRows()[1], a->FormatTime(3200) + " late");
    // "-*-" chosen: nothing to copy.
    page.ChooseAnnotationRow(0);
    page.OnApplyToMarker();
    EXPECT_EQ(LastBox(), CPLiftAnalysisPage::kNoAnnotationText);
    // No to [B]; Yes to [B] and No to [C]: nothing changes.
    for (const std::vector<int>& answers : {std::vector<int>{IDNO}, std::vector<int>{IDYES, IDNO}}) {
        // The first round answers No to the question about [B]; the second says Yes there and No
        // about [C]. A single No must leave all three markers alone, including the [B] already
        // agreed to.
        page.ChooseAnnotationRow(1);
        for (int answer : answers)
            script.QueueAnswer(answer);
        page.OnApplyToMarker();
        EXPECT_EQ(a->GetMarkerAIndex(), 600);
        EXPECT_EQ(a->GetMarkerBIndex(), 1500);
        EXPECT_EQ(a->GetMarkerCIndex(), 3000);
    }
    const auto texts = script.BoxTexts();
    // One box from the "-*-" row, one from the first round and two from the second make four; the
    // last two are the questions about [B] and [C], in that order.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[texts.size() - 2], "Make Primary Marker Two not have a value, because it is less than Primary Marker One");
    EXPECT_EQ(texts.back(), "Make Primary Marker Three not have a value, because it is less than Primary Marker One");
    page.ChooseAnnotationRow(1);
    script.QueueAnswer(IDYES);
    script.QueueAnswer(IDYES);
    page.OnApplyToMarker();
    EXPECT_EQ(a->GetMarkerAIndex(), 3200);
    // With both questions answered Yes, [A] takes the annotation's sample and the two markers
    // before it lose their values.
    EXPECT_FALSE(a->IsMarkerBSet() || a->IsMarkerCSet());
}

TEST_F(AnalysisPages, ThePatternQuestionAndTheResetQuestion)
{
    CPLiftSelectCyclePage& page = Select();
    MarkCycle();
    page.Refresh();
    // Cancel: the pattern in force before stays.
    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    // The analysis already holds the new pattern when the handler runs, so the answer has to be
    // queued before the call.
    script.QueueAnswer(IDCANCEL);
    page.OnPatternChange();
    // Cancel has to put the earlier pattern back, although the member was overwritten just before
    // the call.
    EXPECT_EQ(a->m_strMarkerPattern, CPLiftTestAnalysis::kValveOpens);
    // OK, then No to the reset: the new pattern names the markers, none is unset.
    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    script.QueueAnswer(IDOK);
    // Answers are used up in the order they are queued: OK goes to the pattern question, No to the
    // reset question.
    script.QueueAnswer(IDNO);
    page.OnPatternChange();
    EXPECT_EQ(a->m_strMarkerPattern, CPLiftTestAnalysis::kValveCloses);
    // The pattern names the event at [A], and [B] takes the opposite one; the positions stay where
    // they were.
    EXPECT_EQ(a->GetMarkerADescription(), CPLiftTestAnalysis::kValveCloses);
    EXPECT_EQ(a->GetMarkerBDescription(), CPLiftTestAnalysis::kValveOpens);
    EXPECT_EQ(a->GetMarkerBIndex(), 1500);
    EXPECT_EQ(a->GetMarkerCIndex(), 3000);
    EXPECT_EQ(LastBox(), CPLiftSelectCyclePage::kResetQuestion);
}

TEST_F(AnalysisPages, ADraggedThumbMovesTheWindowAndRebuildsOnlyWhenTheScrollEnds)
{
    CPLiftSelectCyclePage& page = Select();
    // Centred on sample 100, a window of 360 would begin at -80, so the view starts at 0 and has
    // the whole record to move through.
    a->SetMarkerAIndex(100);
    page.SetRangeText(Width(360));
    page.ApplyViewRange();
    // Taken after the range is applied, so the checks below count just the rebuilds that scrolling
    // causes.
    const int built = page.GetRebuildCount();
    // A scroll message carries the bar it comes from in its last parameter, as in the Windows API.
    const LPARAM bar = reinterpret_cast<LPARAM>(&page.GetScrollBar());
    // Thumb positions on the bar's own scale, not sample numbers; the last one brings the window
    // to the end of the record.
    for (int thumb : {4000, 12000, 32766}) {
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, thumb), bar);
        EXPECT_LE(page.GetView().GetEnd(), kSamples);
    }
    // Three tracking messages have moved the view without rebuilding the graph.
    EXPECT_EQ(page.GetRebuildCount(), built);
    EXPECT_EQ(page.GetView().GetEnd(), kSamples);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
    EXPECT_EQ(page.GetRebuildCount(), built + 1);
    // The view's end is one past its last sample, 6000, while the graph counts the last sample
    // itself, 5999.
    EXPECT_EQ(page.GetGraph()->GetWindowEnd(), kSamples - 1);
    // Scrolling through the bar moves the view and brings one further rebuild, without a separate
    // end message sent by the test.
    page.GetScrollBar().Scroll(SB_LEFT);
    EXPECT_EQ(page.GetView().GetStart(), 0);
    EXPECT_EQ(page.GetRebuildCount(), built + 2);
}

TEST_F(AnalysisPages, CycleLimitsWithoutACycleSaysSoAndDrawsNothing)
{
    // SetUp marks no cycle, so the page has no interval to draw: it shows its note, creates no
    // graph and disables the interval choice.
    CPLiftCycleLimitsPage& page = Limits();
    EXPECT_TRUE(page.GetDlgItem(CPLiftAnalysisPage::IDC_NOTE)->IsWindowVisible());
    EXPECT_EQ(page.GetGraph(), nullptr);
    EXPECT_FALSE(page.GetDlgItem(CPLiftCycleLimitsPage::IDC_FIRST_SHOWN)->IsWindowEnabled());
}

TEST_F(AnalysisPages, CycleLimitsIntervalChoiceKeepsAndSwitchesTheView)
{
    MarkCycle();
    CPLiftCycleLimitsPage& page = Limits();
    ASSERT_NE(dynamic_cast<CCycleLimitsGraph*>(page.GetGraph()), nullptr);
    // With both intervals shown, the view runs from [A] at 600 to [C] at 3000.
    EXPECT_EQ(page.GetView().GetStart(), 600);
    EXPECT_EQ(page.GetView().GetWidth(), 2400);
    // The doubled ampersand is how control text writes a single visible one; the text comes back
    // in its escaped form.
    EXPECT_EQ(page.GetDlgItem(CPLiftCycleLimitsPage::IDC_FIRST_GROUP)->GetWindowText(),
              "Interval [A] to [B]: Defines Unloading && After-flow Time Periods");
    // Unchecking the first interval shows the second; unchecking it then shows the first.
    a->m_nSecondaryMarkerSel = 0;
    // The accessor returns a reference to the check value. The test changes it and then calls the
    // handler, as a click on the box would.
    page.FirstShown() = 0;
    page.OnFirstIntervalToggled();
    ASSERT_NE(dynamic_cast<CCycleLimitsZone2Graph*>(page.GetGraph()), nullptr);
    // At least one interval stays shown, so clearing the first box sets the second.
    EXPECT_EQ(page.SecondShown(), 1);
    EXPECT_EQ(a->GetSecondaryMarkerSel(), 2);  // [1] became [3]
    // The second interval is [B] 1500 to [C] 3000, which gives the width of 1500 below.
    EXPECT_EQ(page.GetView().GetStart(), 1500);
    EXPECT_EQ(page.GetView().GetWidth(), 1500);
    a->m_nSecondaryMarkerSel = 3;
    page.SecondShown() = 0;
    page.OnSecondIntervalToggled();
    ASSERT_NE(dynamic_cast<CCycleLimitsZone1Graph*>(page.GetGraph()), nullptr);
    EXPECT_EQ(a->GetSecondaryMarkerSel(), 0);  // [4] became [1]
    // Back in the first interval: 600 to 1500 is 900 samples.
    EXPECT_EQ(page.GetView().GetWidth(), 900);
    // A narrower window survives leaving and coming back with the same choice.
    page.SetRangeText(Width(300));
    page.ApplyViewRange();
    // Where the window starts depends on the centring, so the value is noted instead of being
    // written out.
    const int start = page.GetView().GetStart();
    Select();
    Limits();
    EXPECT_EQ(page.GetView().GetWidth(), 300);
    EXPECT_EQ(page.GetView().GetStart(), start);
    Save("plunger_cycle_limits.png");
}

TEST_F(AnalysisPages, CycleLimitsTypedWidthsAndCentringInsideTheInterval)
{
    MarkCycle();
    CPLiftCycleLimitsPage& page = Limits();
    // Hiding the first interval leaves the second as the one that typed widths are held against.
    page.FirstShown() = 0;
    page.OnFirstIntervalToggled();  // [B] 1500 to [C] 3000
    const size_t boxes = script.Boxes().size();
    page.SetRangeText(Width(1501));
    page.ApplyViewRange();
    EXPECT_EQ(script.Boxes().size(), boxes);  // the interval length + 1 is taken
    EXPECT_EQ(page.GetView().GetStart(), 1500);
    // The interval has 1500 samples and 1501 is still taken; 1502 is the first width refused, and
    // the view then stands at 1500.
    page.SetRangeText(Width(1502));
    page.ApplyViewRange();
    EXPECT_EQ(LastBox(), CPLiftCycleLimitsPage::kOutOfRangeText);
    EXPECT_EQ(page.GetView().GetWidth(), 1500);
    // [3] close to [B]: the window starts at [B], not before it.
    a->m_nSecondaryMarkerSel = 2;
    // Centred on 1560, a window of 600 would start at 1260. It is moved to start at 1500 and so
    // ends at 2100.
    a->SetMarker3Index(1560);
    page.SetRangeText(Width(600));
    page.ApplyViewRange();
    EXPECT_EQ(page.GetView().GetStart(), 1500);
    EXPECT_EQ(page.GetView().GetEnd(), 2100);
    // The typed 600 still stands, so just the marker changes: centred on 2950 the window would end
    // at 3250, and it is moved back to 2400 to 3000.
    a->SetMarker3Index(2950);
    page.ApplyViewRange();
    EXPECT_EQ(page.GetView().GetEnd(), 3000);
    EXPECT_EQ(page.GetView().GetWidth(), 600);
}

TEST_F(AnalysisPages, AStepTheAnalysisRefusesIsUndone)
{
    MarkCycle();
    // [1] is put five samples after [A], closer than the step of ten used below.
    a->SetMarker1Index(605);
    a->SetMarker2Index(900);
    CPLiftCycleLimitsPage& page = Limits();
    a->m_nSecondaryMarkerSel = 0;
    page.GetSlider().SetPos(1);  // 10 samples
    // The step would lead to 595, before [A] at 600. The marker stays at 605 and one message
    // appears.
    page.OnStepBack();           // before [A]
    EXPECT_EQ(a->GetMarker1Index(), 605);
    EXPECT_EQ(script.Boxes().size(), 1u);
    // Forward leads to 615, well before [2] at 900, so the same step size is accepted this time.
    page.OnStepForward();
    EXPECT_EQ(a->GetMarker1Index(), 615);
    EXPECT_EQ(page.GetMarkerTime(0), a->FormatTime(615));
}

TEST_F(AnalysisPages, GasPropertiesNeedsACompleteCycle)
{
    // [A], [B] and [C] alone do not make a complete cycle: the page shows its note and disables
    // the choice of method.
    MarkCycle();
    sheet->SetActivePage(4);
    auto* page = dynamic_cast<CPLiftGasGravityPage*>(sheet->GetPageAt(4));
    ASSERT_NE(page, nullptr);
    CWnd* note = page->GetDlgItem(CPLiftGasGravityPage::IDC_NOTE);
    EXPECT_TRUE(note->IsWindowVisible());
    EXPECT_EQ(note->GetWindowText(), CPLiftGasGravityPage::kIncompleteText);
    EXPECT_FALSE(page->GetDlgItem(CPLiftGasGravityPage::IDC_METHOD_ENTER)->IsWindowEnabled());
}

TEST_F(AnalysisPages, GasPropertiesMethodsAndEchoes)
{
    // The whole cycle, with collars in the fall.
    MarkWholeCycle();
    // The collars stand at 2000, 2100 and 2200, between [B] at 1800 and [3] at 3000.
    for (int k = 0; k < 3; ++k)
        a->InsertCollar(std::make_unique<CCollarMarker>(std::to_string(k + 1), "*", 2000 + 100 * k, 30.0));
    // Two different gravities, so the result tells which method supplied it.
    a->m_dMethAVGasGravity = 0.71;
    a->m_dPrevAcuGasGravity = 0.82;
    sheet->SetActivePage(4);
    auto* page = dynamic_cast<CPLiftGasGravityPage*>(sheet->GetPageAt(4));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetDlgItem(CPLiftGasGravityPage::IDC_NOTE)->IsWindowVisible());
    ASSERT_TRUE(page->HasFallView());
    // Choosing a method takes its gravity at once.
    for (const auto& [id, gravity] : {std::pair{int{CPLiftGasGravityPage::IDC_METHOD_ENTER}, 0.71},
                                      std::pair{int{CPLiftGasGravityPage::IDC_METHOD_RETRIEVE}, 0.82}}) {
        auto* radio = qobject_cast<QAbstractButton*>(page->GetDlgItem(id)->GetWidget());
        ASSERT_NE(radio, nullptr);
        radio->click();
        EXPECT_DOUBLE_EQ(a->m_dGasGravity, gravity) << id;
    }
    // Retrieve was the last method chosen in the loop, so its button is enabled and the one for
    // the gas dialog is not.
    EXPECT_TRUE(page->GetDlgItem(CPLiftGasGravityPage::IDC_RETRIEVE)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(CPLiftGasGravityPage::IDC_GAS_DIALOG)->IsWindowEnabled());
    qobject_cast<QAbstractButton*>(page->GetDlgItem(CPLiftGasGravityPage::IDC_METHOD_ECHOES)->GetWidget())->click();
    EXPECT_EQ(a->m_nSGMethod, 2);
    // One echo after a collar; a second after the same collar is refused.
    a->m_EchoCursor.SetIndex(2020);
    // The cursor at 2020 lies between the collars at 2000 and 2100, so the echo goes to the first
    // of them.
    page->OnAdd();
    ASSERT_EQ(a->GetEchoCount(), 1);
    // 2040 is still before the collar at 2100 and so belongs to the same collar, which already has
    // its echo.
    a->m_EchoCursor.SetIndex(2040);
    page->OnAdd();
    EXPECT_EQ(a->GetEchoCount(), 1);
    EXPECT_EQ(LastBox(), "Echo has already been defined for the current collar");
    EXPECT_EQ(page->GetEchoRows().size(), 1u);
    // The acoustic trace alone, black, whatever the foreground option.
    EXPECT_FALSE(page->GetGraph()->IsDrawn(CPLiftGraph::kTubing));
    EXPECT_EQ(page->GetGraph()->GetPlot(CPLiftGraph::kAcoustic)->line.colour, 0);
    Save("plunger_gas_properties.png");
}

// The gas dialog behind "Gas Gravity Determination Dialog...", opened from the page.
TEST_F(AnalysisPages, GasDialogChecksTheCompositionAndNotesTheGravityBounds)
{
    using G = CPLiftCalcAcuVelDlg;
    ASSERT_NE(a->GetWellData(), nullptr);
    // The well data and the markers are in place before the page is activated, because the dialog
    // starts from the pressures averaged over the cycle.
    FillPlungerWell(*a->GetWellData());
    MarkWholeCycle();
    // Fills in the hooks through which the page opens its dialogs; they are emptied again at the
    // end of the test.
    plungerlift::InstallDialogs();
    sheet->SetActivePage(4);
    auto* page = dynamic_cast<CPLiftGasGravityPage*>(sheet->GetPageAt(4));
    ASSERT_NE(page, nullptr);
    a->m_strAVGasMethod = "GasComposition";
    // Marks every component as missing, so the dialog opens with no composition entered.
    for (int c = 0; c < CGasComposition::kComponentCount; ++c)
        a->m_GasComposition.SetComponent(static_cast<CGasComposition::Component>(c), kMissingValue);
    // The session's well is kept apart from the analysis, because Update and Retrieve are checked
    // against it.
    CWellData* well = session->GetWellData();
    ASSERT_NE(well, nullptr);
    size_t boxes = 0;
    // These steps are only queued here. They run when the page opens the dialog, inside the
    // SendMessage call near the end of the test, so the captured locals are still alive.
    script.QueueDialog([&](CDialog& d) {
        auto& dlg = dynamic_cast<G&>(d);
        auto click = [&](int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
        auto shown = [&](int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowVisible(); };
        EXPECT_EQ(d.GetWidget()->windowTitle().toStdString(), "Gas Properties");
        // The pressure starts at the mean of the cycle's averages, cut to two decimals.
        ASSERT_NE(a->m_dAvgCasingPressure, kMissingValue);
        ASSERT_NE(a->m_dAvgPBHP, kMissingValue);
        // Truncated, not rounded: averages of 250.00 and 310.57 have the mean 280.285, which
        // becomes 280.28.
        EXPECT_DOUBLE_EQ(a->m_dAVPressure,
                         std::trunc((a->m_dAvgPBHP + a->m_dAvgCasingPressure) / 2.0 * 100.0) / 100.0);
        // Nothing entered: the note, and Done keeps the dialog.
        EXPECT_TRUE(shown(G::IDC_WARNING));
        EXPECT_EQ(d.GetDlgItemText(G::IDC_WARNING), CCalcAcuVelDlg::kNoCompositionMessage);
        // Done is refused while there is no composition: the note's text comes up as a message and
        // the dialog stays open.
        click(G::IDC_DONE);
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_EQ(LastBox(), CCalcAcuVelDlg::kNoCompositionMessage);
        // C1 and C2 as entered, with the total and note expected after Calculate. 88 + 12.1
        // exceeds 100 by 0.1 and still passes, leaving C6+ at -0.1; 88 + 12.3 exceeds it by 0.3
        // and is refused.
        struct Case {
            double c1, c2;
            const char* total;
            const char* message;  // empty when the check passes
        };
        // C6+ takes up the rest, so the total reads 100 even past it.
        for (const Case& c : {Case{100.0, kMissingValue, "100.00", ""}, Case{88.0, 12.1, "100.00", ""},
                              Case{88.0, 12.3, "100.00", CCalcAcuVelDlg::kOverfullMessage}}) {
            // Calculate fills C6+, so all components are cleared before each case to keep the
            // previous remainder out of the sum.
            for (int k = 0; k < CGasComposition::kComponentCount; ++k)
                a->m_GasComposition.SetComponent(static_cast<CGasComposition::Component>(k), kMissingValue);
            a->m_GasComposition.SetComponent(CGasComposition::C1, c.c1);
            a->m_GasComposition.SetComponent(CGasComposition::C2, c.c2);
            click(G::IDC_CALCULATE);
            EXPECT_EQ(d.GetDlgItemText(G::IDC_TOTAL), c.total) << c.c2;
            EXPECT_EQ(d.GetDlgItemText(G::IDC_WARNING), c.message) << c.c2;
            EXPECT_EQ(shown(G::IDC_WARNING), *c.message != '\0') << c.c2;
            // The maximum makes a missing C2 count as nothing, so C1 = 100 leaves 0 for C6+.
            if (*c.message == '\0')
                EXPECT_NEAR(a->m_GasComposition.GetComponent(CGasComposition::C6Plus), 100.0 - c.c1 - std::max(c.c2, 0.0),
                            1e-9);
        }
        // The overfull mixture of the last case is still in force, so Done is refused with that
        // message.
        click(G::IDC_DONE);
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_EQ(LastBox(), CCalcAcuVelDlg::kOverfullMessage);
        // 88 + 12 is exactly 100, a mixture that passes, so a velocity can be calculated.
        a->m_GasComposition.SetComponent(CGasComposition::C2, 12.0);
        click(G::IDC_CALCULATE);
        EXPECT_GT(a->m_dMethAVAcousticVel, 0.0);
        // The composition's gravity to four decimals, as the dialog formats it.
        EXPECT_EQ(d.GetDlgItemText(G::IDC_RESULT_GRAVITY), text::Format("%.4f", a->m_dMethAVGasGravity));
        d.GetWidget()->show();
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("plift") + "/plunger_calc_acu_vel.png")));
        // Update writes the gas into the session's well; Retrieve reads it back.
        a->m_dInputAVGasGravity = 0.6789;
        click(G::IDC_UPDATE);
        EXPECT_DOUBLE_EQ(well->GetEnteredGasGravity(), 0.6789);
        EXPECT_DOUBLE_EQ(well->GetGasComposition().GetComponent(CGasComposition::C2), 12.0);
        // Overwritten with another value first; otherwise the check after Retrieve would pass even
        // if nothing had been read back.
        a->m_dInputAVGasGravity = 0.9;
        click(G::IDC_RETRIEVE);
        EXPECT_DOUBLE_EQ(a->m_dInputAVGasGravity, 0.6789);
        // An entered velocity: its gravity, clamped with a note at either end.
        qobject_cast<QAbstractButton*>(d.GetDlgItem(G::IDC_BY_USER)->GetWidget())->click();
        EXPECT_EQ(a->m_strAVGasMethod, "User");
        // Entering the velocity by hand swaps the result display for an input field, and the
        // well's gravity is disabled.
        EXPECT_TRUE(shown(G::IDC_USER_VELOCITY));
        EXPECT_FALSE(shown(G::IDC_RESULT_VELOCITY));
        EXPECT_FALSE(d.GetDlgItem(G::IDC_WELL_GRAVITY)->IsWindowEnabled());
        a->m_strAVGravitySource = "Calc";
        // A velocity too high for any gravity of 0.55 to 4: the search's bound, and its note.
        a->m_dInputAVAcousticVel = 5000.0;
        // Counted just before Calculate, so exactly one new box can be attributed to the clamp.
        boxes = script.Boxes().size();
        click(G::IDC_CALCULATE);
        // Sound travels faster in lighter gas, so a very high velocity drives the search to its
        // lower end, just above 0.55.
        EXPECT_EQ(a->m_dMethAVGasGravity, 0.55001);
        EXPECT_EQ(script.Boxes().size(), boxes + 1);
        EXPECT_EQ(LastBox(), G::kLowClampNote);
        // The well's gravity in its place: the display enabled, the result at once.
        well->SetEnteredGasGravity(0.75);
        a->m_strAVGravitySource = "WellFile";
        // The source is changed in the member, so the switch is called directly. It fills in the
        // result itself, with no Calculate click in between.
        dlg.SwitchGravitySource();
        EXPECT_TRUE(d.GetDlgItem(G::IDC_WELL_GRAVITY)->IsWindowEnabled());
        EXPECT_DOUBLE_EQ(a->m_dMethAVGasGravity, well->GetGasGravity());
        // Makes sure the clamped value of the step before has really been replaced.
        EXPECT_NE(a->m_dMethAVGasGravity, 0.55001);
        click(G::IDC_DONE);
        EXPECT_EQ(dlg.Result(), IDOK);
    });
    // Opens the dialog through the page's own button; the queued steps have run by the time this
    // returns.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftGasGravityPage::IDC_GAS_DIALOG, BN_CLICKED), 0);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs().back(), CPLiftCalcAcuVelDlg::IDD);
    // The hooks are reached through a free function and not through the fixture, so they are
    // emptied here to keep them from staying set for later tests.
    pliftdialogs::Get() = {};
}

TEST(CycleAnalysisAutoStep, ThePeriodCrossesTheCycleInFifteenSecondsAndNeverDividesByZero)
{
    struct Case {
        int steps, period;
    };
    // The period is 15000 ms divided by the steps in whole numbers: 15000 / 14 gives 1071. With
    // 20000 steps the quotient would be 0, so it is held at 1, and no steps at all gives 0.
    for (const Case c : {Case{0, 0}, Case{1, 15000}, Case{14, 1071}, Case{15, 1000}, Case{150, 100},
                         Case{20000, 1}})
        EXPECT_EQ(CPLiftCycleAnalPage::AutoStepPeriod(c.steps), c.period) << c.steps;
}

TEST_F(AnalysisPages, CycleAnalysisStepsPlaysAndSwitchesTheFlowUnit)
{
    CWellData* well = a->GetWellData();
    ASSERT_NE(well, nullptr);
    // The well is filled before the page is opened, so the page computes with it from its first
    // activation.
    FillPlungerWell(*well);
    // [A] to [C]: 150 steps of a second.
    MarkWholeCycle();
    a->m_nStepIncrement = 1;
    CPLiftCycleAnalPage& page = Analysis();
    // 4500 samples at 30 a second are 150 s, and the increment is one second.
    ASSERT_EQ(page.StepCount(), 150);
    EXPECT_EQ(page.GetDlgItem(CPLiftCycleAnalPage::IDC_PHASE_BAR)->GetWindowText(), CPLiftCycleAnalPage::kOpensBar);
    // Auto-Step at the last step starts again from the first, one step every 100 ms.
    a->m_nCurrentStep = 150;
    page.Play();
    EXPECT_TRUE(page.IsPlaying());
    EXPECT_EQ(page.GetTimerPeriod(), 100);
    EXPECT_EQ(a->m_nCurrentStep, 0);
    // The increment is locked while playing, since changing it would alter the step count under
    // the running timer.
    EXPECT_FALSE(page.GetDlgItem(CPLiftCycleAnalPage::IDC_STEP_INCREMENT)->IsWindowEnabled());
    // The tick is called directly, so the test does not wait for the timer.
    page.OnTimerTick();
    EXPECT_EQ(a->m_nCurrentStep, 1);
    // Play works as a switch: the second call stops the run and releases the increment.
    page.Play();
    EXPECT_FALSE(page.IsPlaying());
    EXPECT_TRUE(page.GetDlgItem(CPLiftCycleAnalPage::IDC_STEP_INCREMENT)->IsWindowEnabled());
    // The bar keeps the step inside 0 to the step count.
    const LPARAM bar = reinterpret_cast<LPARAM>(&page.GetScrollBar());
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), bar);
    // One step left of the first would be -1; the step stays at 0.
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), bar);
    EXPECT_EQ(a->m_nCurrentStep, 0);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), bar);
    // Likewise, one step right of the last would be 151 and stays at 150.
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), bar);
    EXPECT_EQ(a->m_nCurrentStep, 150);
    // On this page the thumb position is the step number itself.
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), bar);
    EXPECT_EQ(a->m_nCurrentStep, 40);
    EXPECT_EQ(page.GetDiagram().GetData().GetTubingBottomDepth(), 6000.0);
    // "Scf Cum/Cyc" hides the casing and tubing-effect rates; every unit label agrees.
    page.SendMessage(CFlowUnitWnd::kUnitMessage, 1, 0);
    // One message to the page switches all four unit labels, so they cannot disagree.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(page.GetFlowUnitWnd(k)->GetUnit(), 1) << k;
    EXPECT_EQ(page.GetDlgItem(CPLiftCycleAnalPage::IDC_FORMATION_UNIT)->GetWindowText(), "Scf Cum/Cyc");
    for (int id : {CPLiftCycleAnalPage::IDC_CASING_RATE, CPLiftCycleAnalPage::IDC_TUBING_RATE,
                   CPLiftCycleAnalPage::IDC_CASING_UNIT, CPLiftCycleAnalPage::IDC_TUBING_LABEL})
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(page.GetDlgItem(CPLiftCycleAnalPage::IDC_FORMATION_RATE)->IsWindowVisible());
    // Unit 0 brings the hidden rates back.
    page.SendMessage(CFlowUnitWnd::kUnitMessage, 0, 0);
    EXPECT_TRUE(page.GetDlgItem(CPLiftCycleAnalPage::IDC_CASING_RATE)->IsWindowVisible());
    Save("plunger_cycle_analysis.png");
}

// Every page of the sheet on a whole marked cycle shows its texts, values and list items whole
// and no control over another; each is drawn to test-output/plift/plunger_fit_<n>.png.
TEST_F(AnalysisPages, EveryPageShowsItsTextsWholeAndApart)
{
    // With the well filled and the cycle complete, the pages show their values instead of notes
    // about missing markers.
    FillPlungerWell(*a->GetWellData());
    MarkWholeCycle();
    a->m_nStepIncrement = 1;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        sheet->SetActivePage(i);
        QApplication::processEvents();
        const QWidget* page = sheet->GetPageAt(i)->GetWidget();
        // Names the page in a failure message, since the same checks run for all of them.
        SCOPED_TRACE(sheet->GetPageAt(i)->GetCaption());
        // Compared with an empty list rather than by its size, so that a failure prints the
        // offending texts.
        EXPECT_EQ(uitest::CutOffTexts(page), std::vector<std::string>{});
        EXPECT_EQ(uitest::CutOffValues(page), std::vector<std::string>{});
        EXPECT_EQ(uitest::CutOffComboItems(page), std::vector<std::string>{});
        EXPECT_EQ(uitest::OverlappingControls(page), std::vector<std::string>{});
        Save("plunger_fit_" + std::to_string(i + 1) + ".png");
    }
}

TEST_F(AnalysisPages, AStepIncrementOfNoSecondsBecomesOne)
{
    MarkCycle();
    CPLiftCycleAnalPage& page = Analysis();
    a->m_nStepIncrement = 0;
    page.Recalculate();
    EXPECT_EQ(a->m_nStepIncrement, 1);
    // From 600 to 3000 there are 2400 samples, or 80 s, and so 80 steps of one second. The zero
    // increment is replaced before the steps are counted.
    EXPECT_EQ(page.StepCount(), 80);
}

// The annotation dialog, run through its own hook as the pages open it.
class AnnotationDialog : public AnalysisPages {
protected:
    // Runs the dialog with the steps, then presses the button.
    void Run(const std::function<void(CAnnotateOptionsDlg&)>& steps, int button)
    {
        // Puts the real dialog behind the annotate hook that is called below.
        plungerlift::InstallDialogs();
        // The queued function refers to `steps` and `button` by reference, so the dialog must open
        // before Run returns; the Annotate call below sees to that.
        script.QueueDialog([&](CDialog& d) {
            auto* dialog = dynamic_cast<CAnnotateOptionsDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
            // Sent after the steps, so the button decides whether their changes are kept. A fatal
            // assertion inside the steps leaves just the steps, and the button is still pressed.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        pliftdialogs::AnnotateRequest request;
        request.fromAcquisition = false;
        result = pliftdialogs::Annotate(nullptr, *a, request);
    }
    void TearDown() override
    {
        // Clears the hooks that Run installed, so that they do not stay set after the test.
        pliftdialogs::Get().annotate = nullptr;
        pliftdialogs::Get().graphOptions = nullptr;
        AnalysisPages::TearDown();
    }
    // Starts at a value that is neither IDOK nor IDCANCEL, so a dialog that did not run cannot
    // pass for one that ended.
    int result = 0;
};

TEST_F(AnnotationDialog, ANewAnnotationIsACommentUntilAKindIsChosen)
{
    Run(
        [&](CAnnotateOptionsDlg& d) {
            // The cursor starts in the middle of the record, at sample 3000, and that is where
            // OnAdd puts the new annotation.
            EXPECT_EQ(d.GetCursor().GetIndex(), kSamples / 2);
            // Nothing is selected yet, so there is nothing to delete.
            EXPECT_FALSE(d.GetDlgItem(CAnnotateOptionsDlg::IDC_DELETE)->IsWindowEnabled());
            d.OnAdd();
            ASSERT_NE(d.GetSelected(), nullptr);
            EXPECT_EQ(d.GetSelected()->GetDescription(), "Comment");
            EXPECT_TRUE(d.GetDlgItem(CAnnotateOptionsDlg::IDC_COMMENT)->IsWindowEnabled());
            d.GetSelected()->SetDescription("Liquid Arrives");
            // The description was changed on the object itself; Refresh carries it into the
            // controls and the list.
            d.Refresh();
            // Free text belongs to the kind "Comment", so the field closes once an event is
            // chosen.
            EXPECT_FALSE(d.GetDlgItem(CAnnotateOptionsDlg::IDC_COMMENT)->IsWindowEnabled());
            EXPECT_EQ(d.GetListRows().back(), a->FormatTime(kSamples / 2) + " Liquid Arrives");
            // A second at the same sample is refused.
            d.OnCursor();
            // The cursor still stands at 3000, where the first annotation is, and the working list
            // keeps its single entry.
            d.OnAdd();
            EXPECT_EQ(LastBox(), CAnnotateOptionsDlg::kTakenText);
            EXPECT_EQ(d.GetWorkingList().size(), 1u);
            d.GetWidget()->grab().save(QString::fromStdString(testsupport::SharedDir("plift") + "/plunger_annotations.png"));
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    // OK takes the dialog's working list over into the analysis.
    ASSERT_EQ(a->GetAnnotationCount(), 1);
    EXPECT_EQ(a->GetAnnotation(0)->GetDescription(), "Liquid Arrives");
    EXPECT_EQ(a->GetAnnotation(0)->GetIndex(), kSamples / 2);
}

TEST_F(AnnotationDialog, AMovedAnnotationIsResortedAndNeverLandsOnAnother)
{
    a->AddAnnotation("Valve Closes", "", 1000);
    a->AddAnnotation("Odd kind", "note", 2000);
    Run(
        [&](CAnnotateOptionsDlg& d) {
            // Row 0 is not an annotation, so the two annotations stand in rows 1 and 2.
            ASSERT_EQ(d.GetListRows().size(), 3u);
            // Not one of the six events: it becomes a comment, shown by its label.
            d.OnSelectAnnotation(2);
            EXPECT_EQ(d.GetSelected()->GetDescription(), "Comment");
            // A click onto the other annotation's sample is refused; Delete then takes this one.
            d.MoveHighlight(1000);
            EXPECT_EQ(LastBox(), CAnnotateOptionsDlg::kTakenText);
            // The refused move leaves the annotation selected and at its old sample.
            EXPECT_EQ(d.GetSelected()->GetIndex(), 2000);
            // Moved before the other, it sorts first.
            d.MoveHighlight(500);
            // Compared by address: the working list is sorted again, while the selection stays on
            // the same object.
            EXPECT_EQ(d.GetWorkingList().front().get(), d.GetSelected());
            EXPECT_EQ(d.GetListRows()[1], a->FormatTime(500) + " note");
            d.OnDelete();
            // Delete took the selected annotation, now first at 500, and not the one at 1000.
            ASSERT_EQ(d.GetWorkingList().size(), 1u);
            EXPECT_EQ(d.GetWorkingList()[0]->GetIndex(), 1000);
            // A click left of the window puts the cursor at its first sample.
            d.MoveHighlight(-50);
            // With nothing selected after the deletion, the call moves the cursor instead, and -50
            // is held at 0.
            EXPECT_EQ(d.GetCursor().GetIndex(), 0);
        },
        IDCANCEL);
    // Cancel: the analysis keeps what it had.
    ASSERT_EQ(a->GetAnnotationCount(), 2);
    // The change of kind, the moves and the deletion were made on the working list, so the
    // original kind and sample are still here.
    EXPECT_EQ(a->GetAnnotation(1)->GetDescription(), "Odd kind");
    EXPECT_EQ(a->GetAnnotation(1)->GetIndex(), 2000);
}
