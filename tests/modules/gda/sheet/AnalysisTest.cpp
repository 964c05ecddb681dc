// The general-acquisition analysis: the window rules of its pages, the sheet built from the
// session's test, the channel graph and the coefficients dialog, with pictures under
// test-output/gda/.
#include "../GdaFixture.h"

#include "app/graphs/CExQCGraph.h"
#include "app/sheets/CBasePropertySheet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/gda/sheet/CGDAChannelGraph.h"
#include "modules/gda/sheet/CGDAModuleAnalSheet.h"
#include "modules/gda/sheet/CGDAPlotsGraph.h"
#include "modules/gda/sheet/CGDAPlotsPage.h"
#include "modules/gda/sheet/CGDAXFerSelectDlg.h"
#include "modules/gda/acquisition/CGdaAcqCoeffDlg.h"
#include "modules/gda/sheet/CGdaAnalPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "modules/gda/sheet/CGdaRecordWindow.h"
#include "framework/controls/CExEdit.h"
#include "platform/chart/QCStaticData.h"
#include "model/MissingValue.h"
#include "platform/ui/dialogs/CDialog.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace gdatest;
using Scroll = CGdaRecordWindow::Scroll;
using Result = CGdaRecordWindow::LengthResult;

namespace {

void Save(QWidget* widget, const std::string& name)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->grab().toImage().save(QString::fromStdString(testsupport::SharedDir("gda") + "/" + name)));
}

// A window over a record of n samples at 30 per second.
CGdaRecordWindow Window(int n)
{
    CGdaRecordWindow w;
    w.Reset();
    w.UpdateLengths(n, 30.0);
    return w;
}

// Types a range into the page's bound range edit and presses Enter, as the operator does.
void TypeRange(CWnd* page, int id, const char* text)
{
    auto* edit = dynamic_cast<CExEdit*>(page->GetDlgItem(id));
    ASSERT_NE(edit, nullptr) << "the range edit is not bound";
    edit->SetWindowText(text);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    edit->PreTranslateMessage(&msg);
}

} // namespace

TEST(GdaRecordWindow, RangeTextsAreCheckedBeforeTheyZoom)
{
    const std::pair<const char*, Result> cases[] = {
        {"5s", Result::Invalid},   {"-2", Result::Invalid},     {"0", Result::Invalid},
        {"1e3", Result::Invalid},  {"1,5", Result::Invalid},    {"", Result::Invalid},
        {"0.5", Result::OutOfRange}, {"40.01", Result::OutOfRange}, {" 1.5 ", Result::Accepted},
    };
    for (const auto& [text, expected] : cases) {
        CGdaRecordWindow w = Window(1200);
        std::string message;
        EXPECT_EQ(w.SetLengthText(text, 30.0, &message), expected) << text;
        if (expected == Result::OutOfRange) {
            EXPECT_EQ(message, "Value out of ranger! Please enter a value between 1.00 and 40.00");
        }
        if (expected != Result::Accepted) {
            EXPECT_EQ(w.GetLength(), 1200) << text;  // unchanged
        }
    }
    CGdaRecordWindow w = Window(1200);
    ASSERT_EQ(w.SetLengthText("1.5", 30.0), Result::Accepted);
    EXPECT_EQ(w.GetLength(), 45);
    EXPECT_TRUE(w.IsZoomed());
    EXPECT_TRUE(w.IsScrollEnabled());
    EXPECT_EQ(w.GetScrollMax(), 1200 / 45);
    ASSERT_EQ(w.SetLengthText("40", 30.0), Result::Accepted);
    EXPECT_FALSE(w.IsScrollEnabled());  // the whole record
}

TEST(GdaRecordWindow, TheLastScrollPositionShowsTheLastFullWindow)
{
    CGdaRecordWindow w = Window(1000);
    ASSERT_EQ(w.SetLengthText("10", 30.0), Result::Accepted);  // 300 samples
    EXPECT_FALSE(w.OnScroll(Scroll::ThumbTrack, 2));
    EXPECT_EQ(w.GetStart(), 0);  // the window moves at the end of the scroll only
    EXPECT_TRUE(w.OnScroll(Scroll::EndScroll));
    EXPECT_EQ(w.GetStart(), 600);
    w.OnScroll(Scroll::Right);
    w.OnScroll(Scroll::EndScroll);
    EXPECT_EQ(w.GetScrollPos(), 3);
    EXPECT_EQ(w.GetEnd(), 1000);
    EXPECT_EQ(w.GetStart(), 700);
    w.OnScroll(Scroll::LineRight);  // clamped
    EXPECT_EQ(w.GetScrollPos(), 3);
    // More samples while zoomed: only the record grows; Full Trace shows it all.
    w.UpdateLengths(1500, 30.0);
    EXPECT_EQ(w.GetLength(), 300);
    EXPECT_EQ(w.GetUpper(), 50.0);
    w.FullTrace(30.0);
    EXPECT_EQ(w.GetLength(), 1500);
    EXPECT_EQ(w.GetText(), "50.00");
    EXPECT_FALSE(w.IsZoomed());
}

class GdaAnalysis : public GdaFixture {
protected:
    void TearDown() override
    {
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        GdaFixture::TearDown();
    }
    // A recording of n samples of the configured slots, kept in a new data set.
    CTest* Recorded(int n)
    {
        auto test = CGdaModuleAcqSheet::BuildTest(*cfg, true, kExcitationVolts);
        CAcqSet* set = test->GetAcqSet(0);
        driver->ProgramAcqInfo(set);
        driver->StartAcqDataCapture(0);
        driver->Push(n);
        session->NewDataSet(false);
        CTest* raw = test.release();
        EXPECT_EQ(session->AddTest("GEN_DATA_ACQ", raw), 1);
        return raw;
    }
    void Open()
    {
        sheet = std::make_unique<CGDAModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 640);
        sheet->GetWidget()->show();
    }
    std::unique_ptr<CGDAModuleAnalSheet> sheet;
};

TEST_F(GdaAnalysis, WithoutADataSetOrAGdaTestTheSheetIsIncomplete)
{
    Open();
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"NOTE!\nData Set Unavailable\nReload File."});
    ASSERT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(sheet->GetAcqSet(), nullptr);
    Save(sheet->GetWidget(), "gda_anal_incomplete.png");
    sheet->DestroyWindow();
    sheet.reset();

    CTest* test = Recorded(90);
    test->SetSubType("OTHER");
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(sheet->GetAcqSet(), nullptr);
}

TEST_F(GdaAnalysis, OnePagePerRecordedChannelWithItsGraphAndCoefficients)
{
    CTest* test = Recorded(900);
    // A channel whose samples were not kept gets no page.
    test->GetAcqSet(0)->FindChannelById(11)->GetSignalData()->SetCount(0);
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 3);  // and "All Channels"
    auto* load = dynamic_cast<CGdaAnalPage*>(sheet->GetPageAt(0));
    auto* temp = dynamic_cast<CGdaAnalPage*>(sheet->GetPageAt(1));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(load->GetTabTitle(), "Channel 10");
    sheet->SetActivePage(0);
    EXPECT_EQ(load->GetWindow().GetLength(), 900);
    EXPECT_TRUE(load->GetGraph()->GetEngUnits());
    EXPECT_EQ(load->GetGraph()->GetYTitle(), "Channel [10]: Load (lbs)");
    ASSERT_NE(load->GetGraph()->GetData(), nullptr);
    EXPECT_EQ(load->GetGraph()->GetData()->GetCount(), 900);
    Save(sheet->GetWidget(), "gda_anal_load.png");
    sheet->SetActivePage(1);
    EXPECT_FALSE(temp->GetDlgItem(CGdaAnalPage::IDC_COEFFICIENTS)->IsWindowEnabled());
    EXPECT_FALSE(temp->GetDlgItem(CGdaAnalPage::IDC_ENG_UNITS)->IsWindowEnabled());
    EXPECT_EQ(temp->GetGraph()->GetYTitle(), "Channel [12] Temp./Accel. (V)");
    Save(sheet->GetWidget(), "gda_anal_temp.png");

    // The coefficients of the load channel, of a normalised one that does not convert, and
    // of a channel not in the set.
    CAcqSet* set = test->GetAcqSet(0);
    std::string caption;
    // What the read-only fields show, from their data objects.
    auto shown = [](CDialog& dialog) {
        std::string texts;
        for (int id : {CGdaAcqCoeffDlg::IDC_NAME, CGdaAcqCoeffDlg::IDC_RATE, CGdaAcqCoeffDlg::IDC_NORMALIZED,
                       CGdaAcqCoeffDlg::IDC_UNITS, CGdaAcqCoeffDlg::IDC_C1, CGdaAcqCoeffDlg::IDC_C2,
                       CGdaAcqCoeffDlg::IDC_C3, CGdaAcqCoeffDlg::IDC_OFFSET})
            texts += dialog.GetDlgItem(id)->GetWindowText() + "|";
        return texts;
    };
    std::string fields;
    script.QueueDialog([&](CDialog& dialog) {
        caption = dialog.GetWindowText();
        fields = shown(dialog);
        Save(dialog.GetWidget(), "gda_coefficients.png");
    });
    CGdaAcqCoeffDlg coefficients(set, 10);
    coefficients.DoModal();
    EXPECT_EQ(caption, "Acquisition Coefficients - Channel 10");
    EXPECT_EQ(fields, "Load|30|Yes|lbs|100|2000|3|50|");
    EXPECT_EQ(coefficients.GetC(1), 2000.0);
    script.QueueDialog([&](CDialog& dialog) {
        caption = dialog.GetWindowText();
        fields = shown(dialog);
    });
    CGdaAcqCoeffDlg missing(set, 5);
    missing.DoModal();
    EXPECT_EQ(caption, "Aquistion Coefficients");
    EXPECT_EQ(fields, "||||||||");
}

TEST_F(GdaAnalysis, AReopenedRecordingKeepsItsChannelsButNotTheExcitationSamples)
{
    CTest* recorded = Recorded(900);
    ASSERT_EQ(recorded->GetAcqSet(0)->FindChannelById(11)->GetSignalCount(), 900);  // measured live
    ASSERT_EQ(session->SaveDataSet(), 1);
    ASSERT_EQ(session->ReloadDataSet(), 1);
    CTest* test = session->GetTest("GEN_DATA_ACQ");
    ASSERT_NE(test, nullptr);
    CAcqSet* set = test->GetAcqSet(0);
    ASSERT_EQ(set->GetChannelCount(), 3);
    const CChannel* excitation = set->GetChannel(0);
    EXPECT_EQ(excitation->GetId(), 11);
    EXPECT_EQ(excitation->GetName(), "EXCITATION");
    EXPECT_EQ(excitation->GetSignalCount(), 0);
    EXPECT_EQ(excitation->GetSignalBuffer(), nullptr);
    ASSERT_EQ(set->FindChannelById(10)->GetSignalCount(), 900);
    const auto* mvv = static_cast<const double*>(set->FindChannelById(10)->GetSignalBuffer());
    EXPECT_NEAR(mvv[450], scenario->Sample(10, 450, 30.0) * 1000.0 / kExcitationVolts, 1e-12);

    // The analysis converts the stored mV/V again and shows no page for the excitation.
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 3);
    for (int i : {0, 1}) {
        auto* page = dynamic_cast<CGdaAnalPage*>(sheet->GetPageAt(i));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetTabTitle(), i == 0 ? "Channel 10" : "Channel 12");
    }
    ASSERT_EQ(set->FindChannelById(10)->GetEngineeringCount(), 900);
    const auto* lbs = static_cast<const double*>(set->FindChannelById(10)->GetEngineeringBuffer());
    EXPECT_NEAR(lbs[450], LoadOf(mvv[450]), 1e-9);
    auto* plots = dynamic_cast<CGDAPlotsPage*>(sheet->GetPageAt(2));
    ASSERT_NE(plots, nullptr);
    ASSERT_EQ(plots->GetEntries().size(), 4u);  // "NONE", the load twice, the temperature
    for (const auto& entry : plots->GetEntries())
        EXPECT_EQ(entry.caption.find("EXCITATION"), std::string::npos) << entry.caption;
}

TEST_F(GdaAnalysis, ZoomAndScrollOnAPageAndNoDataOutsideTheRecord)
{
    Recorded(900);
    Open();
    auto* load = dynamic_cast<CGdaAnalPage*>(sheet->GetPageAt(0));
    sheet->SetActivePage(0);
    CScrollBar& bar = load->GetScrollBar();
    ASSERT_TRUE(bar.IsWindow());
    EXPECT_FALSE(bar.IsWindowEnabled());  // the whole record
    TypeRange(load, CGdaAnalPage::IDC_RANGE, "1e3");
    EXPECT_EQ(script.BoxTexts().back(), "Invalid Value Entered!");
    EXPECT_EQ(load->GetWindow().GetLength(), 900);
    TypeRange(load, CGdaAnalPage::IDC_RANGE, "7");
    EXPECT_EQ(load->GetWindow().GetLength(), 210);
    EXPECT_TRUE(bar.IsWindowEnabled());
    // Out of the record: the limits told, the zoom and its text kept.
    TypeRange(load, CGdaAnalPage::IDC_RANGE, "31");
    EXPECT_EQ(script.BoxTexts().back(), "Value out of ranger! Please enter a value between 1.00 and 30.00");
    EXPECT_EQ(load->GetDlgItem(CGdaAnalPage::IDC_RANGE)->GetWindowText(), "7");
    EXPECT_EQ(load->GetWindow().GetLength(), 210);
    // The bar's thumb dragged: the graph moves when it is let go, to the last full window.
    bar.Scroll(SB_THUMBTRACK, 2);
    EXPECT_EQ(load->GetWindow().GetStart(), 420);
    bar.Scroll(SB_RIGHT);
    EXPECT_EQ(bar.GetScrollPos(), 900 / 210);
    EXPECT_EQ(load->GetWindow().GetEnd(), 900);
    ASSERT_NE(load->GetGraph()->GetData(), nullptr);
    EXPECT_EQ(load->GetGraph()->GetData()->GetCount(), 210);
    Save(sheet->GetWidget(), "gda_anal_zoomed.png");
    load->OnFullTrace();
    EXPECT_EQ(load->GetWindow().GetLength(), 900);
    EXPECT_EQ(load->GetDlgItem(CGdaAnalPage::IDC_RANGE)->GetWindowText(), "30.00");
    EXPECT_FALSE(bar.IsWindowEnabled());
}

TEST_F(GdaAnalysis, AllChannelsPlotsTwoEntriesWithACursor)
{
    CTest* test = Recorded(900);
    CAcqSet* set = test->GetAcqSet(0);
    set->FindChannelById(11)->GetSignalData()->SetCount(0);
    set->FindChannelById(12)->GetSignalData()->SetCount(600);  // stopped earlier
    Open();
    sheet->SetActivePage(2);
    auto* plots = dynamic_cast<CGDAPlotsPage*>(sheet->GetPageAt(2));
    ASSERT_NE(plots, nullptr);
    // "NONE", then the load's volts and pounds, then the temperature.
    const auto& entries = plots->GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].caption, "Channel [10] : Load (mV/V)");
    EXPECT_EQ(entries[2].caption, "Channel [10] : Load (lbs)");
    EXPECT_EQ(plots->GetLeftValue(), kMissingValue);
    plots->ChooseLeft(2);
    EXPECT_EQ(plots->GetLeftCombo().GetCount(), 4);
    EXPECT_EQ(plots->GetRightCombo().GetCount(), 3);  // the left choice is not offered
    EXPECT_EQ(plots->GetRightCombo().GetLBText(0), "NONE");
    EXPECT_EQ(plots->GetWindow().GetRecordLength(), 900);
    plots->ChooseRight(3);
    EXPECT_EQ(plots->GetWindow().GetRecordLength(), 600);  // the shorter side
    EXPECT_EQ(plots->GetLeftName(), "Channel [10] : Load");
    EXPECT_EQ(plots->GetLeftUnit(), "lbs");
    EXPECT_EQ(plots->GetRightName(), "Channel [12] Temp./Accel.");
    EXPECT_DOUBLE_EQ(plots->GetCursorTime(), 10.0);  // half the window
    const auto* lbs = static_cast<const double*>(set->FindChannelById(10)->GetEngineeringBuffer());
    EXPECT_EQ(plots->GetLeftValue(), lbs[300]);
    EXPECT_TRUE(plots->GetGraph()->IsCursorDrawn());
    Save(sheet->GetWidget(), "gda_anal_allchannels.png");

    // The step slider to its end: ten thousand samples a step.
    EXPECT_EQ(plots->GetStepSlider().GetRangeMax(), 4);
    plots->GetStepSlider().Scroll(TB_BOTTOM);
    EXPECT_EQ(plots->GetCursorStep(), 10000);
    plots->OnCursorRight();
    EXPECT_DOUBLE_EQ(plots->GetCursorTime(), 20.0);  // the record's end
    EXPECT_EQ(plots->GetLeftValue(), lbs[600]);  // the time of sample 600, within the 900 of the entry
    plots->OnCursorLeft();
    EXPECT_EQ(plots->GetCursorTime(), 0.0);

    // Zoomed and scrolled away from the cursor: not drawn, still read.
    TypeRange(plots, CGDAPlotsPage::IDC_RANGE, "5");
    TypeRange(plots, CGDAPlotsPage::IDC_RANGE, "0.2");
    EXPECT_EQ(script.BoxTexts().back(), "Value out of ranger! Please enter a value between 1.00 and 20.00");
    EXPECT_EQ(plots->GetDlgItem(CGDAPlotsPage::IDC_RANGE)->GetWindowText(), "5");
    EXPECT_EQ(plots->GetWindow().GetLength(), 150);
    plots->SetCursorTime(1.0);
    plots->GetScrollBar().Scroll(SB_RIGHT);
    EXPECT_EQ(plots->GetWindow().GetStart(), 450);
    EXPECT_FALSE(plots->GetGraph()->IsCursorDrawn());
    EXPECT_EQ(plots->GetLeftValue(), lbs[30]);
    // "NONE" on the left ends the zoom: a channel again shows the whole record.
    plots->ChooseLeft(0);
    plots->ChooseLeft(1);
    EXPECT_EQ(plots->GetWindow().GetStart(), 0);
    EXPECT_EQ(plots->GetWindow().GetLength(), 600);
}

TEST_F(GdaAnalysis, AClickInTheAllChannelsPlotMovesTheCursorWithinTheRecord)
{
    CTest* test = Recorded(900);
    CAcqSet* set = test->GetAcqSet(0);
    set->FindChannelById(11)->GetSignalData()->SetCount(0);
    Open();
    sheet->SetActivePage(2);
    auto* plots = dynamic_cast<CGDAPlotsPage*>(sheet->GetPageAt(2));
    ASSERT_NE(plots, nullptr);
    CGDAPlotsGraph* graph = plots->GetGraph();
    // Nothing chosen on the left: a press moves nothing.
    const double before = plots->GetCursorTime();
    EXPECT_EQ(graph->OnGraphLButtonDown(), 1);
    EXPECT_EQ(plots->GetCursorTime(), before);

    plots->ChooseLeft(2);
    plots->ChooseRight(3);
    const auto* lbs = static_cast<const double*>(set->FindChannelById(10)->GetEngineeringBuffer());
    // A press in the chart window, as the mouse makes it; the chart is rebuilt for the new
    // cursor after the press has been handled.
    auto click = [&](double seconds) {
        CExQCGraph* chart = graph->GetChart();
        ASSERT_NE(chart, nullptr);
        const QPointF at = chart->WorldToPixel(nullptr, seconds, graph->GetLeftData()->GetY()[0]);
        const LPARAM where = MAKELPARAM(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
        chart->SendMessage(WM_LBUTTONDOWN, 0, where);
        CBase_Page::PumpMessages(3);
        ASSERT_NE(graph->GetChart(), nullptr);
        graph->GetChart()->SendMessage(WM_LBUTTONUP, 0, where);
    };
    click(7.5);
    EXPECT_NEAR(plots->GetCursorTime(), 7.5, 0.05);
    EXPECT_EQ(plots->GetLeftValue(), lbs[static_cast<int>(std::floor(30.0 * plots->GetCursorTime()))]);
    EXPECT_TRUE(graph->IsCursorDrawn());
    // Left of the axis or past the rounded end: the record's first or last instant.
    click(-3.0);
    EXPECT_EQ(plots->GetCursorTime(), 0.0);
    EXPECT_EQ(plots->GetLeftValue(), lbs[0]);
    click(31.0);
    EXPECT_DOUBLE_EQ(plots->GetCursorTime(), 30.0);
    EXPECT_EQ(plots->GetLeftValue(), lbs[899]);
}

TEST_F(GdaAnalysis, SaveAsTextOpensTheFileChooserInTheExportFolder)
{
    Recorded(300);
    Open();
    uitest::ShowActive(sheet->GetWidget());
    CGDAPlotsPage* plots = nullptr;
    for (int i = 0; i < sheet->GetPageCount() && !plots; ++i)
        if ((plots = dynamic_cast<CGDAPlotsPage*>(sheet->GetPageAt(i))))
            sheet->SetActivePage(i);
    ASSERT_NE(plots, nullptr);
    QApplication::processEvents();
    const std::string exports = testsupport::FreshDir("gda_save_as_text") + "/";
    const auto saveAsText = [&] {
        script.QueueDialog([](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CGDAXFerSelectDlg::IDC_SELECT_ALL, BN_CLICKED), 0);
            QTest::mouseClick(d.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
        script.QueueFile(std::nullopt);  // looked at, then cancelled
        QTest::mouseClick(plots->GetDlgItem(CGDAPlotsPage::IDC_SAVE_TEXT)->GetWidget(), Qt::LeftButton);
        QApplication::processEvents();
        return script.FileChooserStarts().empty() ? std::string() : script.FileChooserStarts().back();
    };
    // Without the program's export folder, the workspace; with it, that folder.
    EXPECT_EQ(saveAsText(), session->GetWS_Mgr()->GetWorkSpace() + "data");
    session->GetWS_Mgr()->SetExportFolderSource([&] { return exports; });
    EXPECT_EQ(saveAsText(), exports + "data");
    session->GetWS_Mgr()->SetExportFolderSource({});
    EXPECT_EQ(script.FileChooserStarts().size(), 2u);
}
