// The Plots page, its graph and its export, and the acquisition-set export dialog, on the
// generated cycle: the combos, NONE, shared and inverted scales, the indicator, typed ranges,
// a data range too short to move, the export file read back by Python's csv module (also under
// de_DE.UTF-8), a file that cannot be written, and the channel lists. Pictures plunger_plots*.png.
#include "../ReportScreensFixture.h"

#include "modules/plungerlift/dialogs/CExportAcqSetDlg.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "modules/plungerlift/dialogs/CPlotExportDlg.h"
#include "modules/plungerlift/graphs/CPlotsGraph.h"
#include "modules/plungerlift/analysis/PLiftExports.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/lists/CListBox.h"
#include "app/graphs/CExQCGraph.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"
#include "model/analysis/CTestAnalysis.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <fstream>

using namespace plifttest;

namespace {

using P = CPLiftPlotsPage;

class PlotsPage : public ReportScreens {
protected:
    P* Open(int collars = 10)
    {
        MakeCycle(collars);
        OpenSheet();
        return ShowPage<P>(6);
    }
    std::vector<int> Types(CComboBox& combo)
    {
        std::vector<int> types;
        for (int k = 0; k < combo.GetCount(); ++k)
            types.push_back(static_cast<int>(combo.GetItemData(k)));
        return types;
    }
    void Choose(P& page, CComboBox& combo, int type)
    {
        for (int k = 0; k < combo.GetCount(); ++k)
            if (static_cast<int>(combo.GetItemData(k)) == type)
                combo.SetCurSel(k);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE), 0);
    }
};

} // namespace

TEST_F(PlotsPage, CombosExcludeEachOtherFiveTypesWithoutACycleEighteenWith)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(a->GetPrintMode(), CPLiftTestAnalysis::kPrintPlots);
    // NONE, the 18 offered types but the other axis' one.
    const std::vector<int> left = Types(page->GetLeftCombo());
    ASSERT_EQ(left.size(), 18u);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), 21), 0);  // on the right
    Choose(*page, page->GetLeftCombo(), 16);
    const std::vector<int> right = Types(page->GetRightCombo());
    EXPECT_EQ(std::count(right.begin(), right.end(), 16), 0);
    EXPECT_EQ(std::count(right.begin(), right.end(), 20), 1);
    ASSERT_NE(page->GetGraph(), nullptr);
    EXPECT_TRUE(page->GetGraph()->IsLeftInverted());  // depth grows downward
    Save(sheet->GetWidget(), "plunger_plots.png");

    // Without a cycle, the collars alone: five types.
    CloseSheet();
    a->ClearSecondaryMarkers();
    a->m_nLeftPlotType = 20;
    a->m_nRightPlotType = 21;
    OpenSheet();
    page = ShowPage<P>(6);
    EXPECT_EQ(Types(page->GetLeftCombo()), (std::vector<int>{0, 20, 22, 16, 17}));
    EXPECT_EQ(CPlotExportDlg::ExportTypes(a->IsCycleReady()).size(), 5u);
    // The indicator steps between the first and the last collar.
    a->m_dPlotIndicator = a->GetCollars().back()->GetIndex() - 3;
    page->GetSlider().SetPos(1);
    page->StepForward();
    EXPECT_EQ(a->m_dPlotIndicator, a->GetCollars().back()->GetIndex());
    a->m_dPlotIndicator = a->GetCollars().front()->GetIndex() + 3;
    page->StepBackward();
    EXPECT_EQ(a->m_dPlotIndicator, a->GetCollars().front()->GetIndex());
}

TEST_F(PlotsPage, WithoutCycleAndCollarsTheNoteShowsAndTheGraphGoes)
{
    P* page = Open();
    ASSERT_NE(page->GetGraph(), nullptr);
    a->ClearCollarList();
    a->ClearSecondaryMarkers();
    sheet->SetActivePage(0);
    sheet->SetActivePage(6);
    EXPECT_EQ(page->GetGraph(), nullptr);
    EXPECT_TRUE(page->GetDlgItem(P::IDC_NOTE)->IsWindowVisible());
    EXPECT_FALSE(page->GetDlgItem(P::IDC_LEFT)->IsWindowEnabled());
    Save(sheet->GetWidget(), "plunger_plots_no_cycle.png");
}

TEST_F(PlotsPage, NoneOnTheLeftDrawsNothingAndSharedScalesNeedAPairAndTheBox)
{
    P* page = Open();
    Choose(*page, page->GetLeftCombo(), 0);
    EXPECT_EQ(page->GetGraph()->GetLeftSet(), nullptr);
    EXPECT_EQ(page->m_dLeftValue, kMissingValue);
    EXPECT_EQ(page->m_dRightValue, kMissingValue);
    EXPECT_EQ(page->m_strElapsed, "");

    Choose(*page, page->GetLeftCombo(), 20);  // tubing, casing on the right: both pressures
    ASSERT_NE(page->GetGraph()->GetRightSet(), nullptr);
    EXPECT_FALSE(page->GetGraph()->IsSharedScale());
    EXPECT_NE(page->GetGraph()->GetRightAxis(), nullptr);
    page->CheckDlgButton(P::IDC_BASE_RIGHT, BST_CHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_BASE_RIGHT, BN_CLICKED), 0);
    EXPECT_TRUE(page->GetGraph()->IsSharedScale());
    Save(sheet->GetWidget(), "plunger_plots_shared.png");
    Choose(*page, page->GetRightCombo(), 22);  // acoustic: another kind
    EXPECT_FALSE(page->GetGraph()->IsSharedScale());

    // Velocity downward only by the View Data flag.
    Choose(*page, page->GetLeftCombo(), 17);
    EXPECT_FALSE(page->GetGraph()->IsLeftInverted());
    a->m_bInvertVelocity = 1;
    page->RedrawGraph();
    EXPECT_TRUE(page->GetGraph()->IsLeftInverted());
}

TEST_F(PlotsPage, TheIndicatorOnlyStrictlyInsideAndClicksOnTheEdgeDoNothing)
{
    P* page = Open();
    CPlotsGraph& graph = *page->GetGraph();
    a->m_dPlotIndicator = a->m_dPlotStart + 600;
    page->RedrawGraph();
    EXPECT_TRUE(graph.HasIndicator());
    a->m_dPlotIndicator = a->m_dPlotStart;
    page->RedrawGraph();
    EXPECT_FALSE(graph.HasIndicator());
    graph.ClickAt(graph.GetXMin());
    QApplication::processEvents();
    EXPECT_EQ(a->m_dPlotIndicator, a->m_dPlotStart);
    graph.ClickAt(graph.GetXMin() + 1000.5);
    QApplication::processEvents();
    EXPECT_EQ(a->m_dPlotIndicator, graph.GetXMin() + 1000.5);
    EXPECT_TRUE(graph.HasIndicator());
}

TEST_F(PlotsPage, ARangeOfSixSamplesIsTakenFiveRefused)
{
    P* page = Open();
    a->SetTimeUnit(CPLiftTestAnalysis::kPoints);
    page->m_strRange = "6";
    page->SetRangeFromText();
    EXPECT_EQ(a->m_dPlotSpan, 6.0);
    EXPECT_TRUE(script.BoxTexts().empty());
    page->m_strRange = "5";
    page->SetRangeFromText();
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0], P::kOutOfRange);
    EXPECT_EQ(a->m_dPlotSpan, page->GetDataEnd() - page->GetDataStart());
    page->m_strRange = "abc";
    page->SetRangeFromText();
    EXPECT_EQ(script.BoxTexts().back(), P::kInvalidTime);
}

TEST_F(PlotsPage, OneCollarWithoutACycleNeitherScrollsNorTakesARange)
{
    P* page = Open(1);
    a->ClearSecondaryMarkers();
    CloseSheet();
    OpenSheet();
    page = ShowPage<P>(6);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDataEnd() - page->GetDataStart(), 0.0);
    EXPECT_FALSE(page->GetDlgItem(P::IDC_SCROLL)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(P::IDC_RANGE)->IsWindowEnabled());
    page->OnHScroll(SB_LINERIGHT, 0);
    page->m_strRange = "10";
    page->SetRangeFromText();
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST_F(PlotsPage, ScrollingMovesTheWindowByTenthsAndPages)
{
    P* page = Open();
    a->SetTimeUnit(CPLiftTestAnalysis::kPoints);
    page->m_strRange = "2610";  // a tenth of the span
    page->SetRangeFromText();
    page->GetScrollBar().SetScrollPos(0);
    page->OnHScroll(SB_LINERIGHT, 0);
    const int line = static_cast<int>(2610 * 0.1 * 32767.0 / 26100.0);
    EXPECT_EQ(page->GetScrollBar().GetScrollPos(), line);
    EXPECT_EQ(a->m_dPlotStart, 900 + std::trunc(line * 26100.0 / 32767.0));
    EXPECT_EQ(a->m_dPlotEnd - a->m_dPlotStart, 2610.0);
    // The thumb is a tenth of the bar; the far right stops a page early, the window at [C].
    SCROLLINFO info;
    page->GetScrollBar().GetScrollInfo(&info);
    EXPECT_EQ(info.nPage, 3276u);
    EXPECT_EQ(page->GetScrollBar().GetScrollLimit(), CPLiftPlotsPage::kScrollMax - 3276 + 1);
    page->OnHScroll(SB_RIGHT, 0);
    EXPECT_EQ(page->GetScrollBar().GetScrollPos(), CPLiftPlotsPage::kScrollMax - 3276 + 1);
    EXPECT_EQ(a->m_dPlotEnd, 27000.0);
    page->OnHScroll(SB_ENDSCROLL, 0);
    Save(sheet->GetWidget(), "plunger_plots_scrolled.png");  // the thumb a tenth wide, at the right
    page->OnHScroll(SB_THUMBTRACK, CPLiftPlotsPage::kScrollMax);  // a thumb past the limit
    EXPECT_EQ(a->m_dPlotEnd, 27000.0);
    page->OnHScroll(SB_PAGELEFT, 0);
    EXPECT_EQ(page->GetScrollBar().GetScrollPos(), CPLiftPlotsPage::kScrollMax - 2 * 3276 + 1);
    page->OnFullTrace();
    page->GetScrollBar().GetScrollInfo(&info);
    EXPECT_EQ(info.nPage, 32767u) << "the whole record shown: the thumb fills the bar";
    EXPECT_EQ(info.nPos, 0);
}

TEST_F(PlotsPage, TheExportFileRowByRowAndReadBackByPython)
{
    MakeCycle();
    a->m_nStepIncrement = 300;  // one row each 9000 samples
    const std::string text = CPlotExportDlg::FormatExport(*a, {20, 22});
    auto volts = [&](int i) { return text::Format("%g", a->GetAcousticValue(i)); };
    const std::string expected = "Time,Tubing Pressures - (psi (g)),Acoustic Values - (V)\r\n" + a->FormatTime(900, true) +
                                 ",100," + volts(900) + "\r\n" + a->FormatTime(9900, true) + ",101," + volts(9900) +
                                 "\r\n" + a->FormatTime(18900, true) + ",111," + volts(18900) + "\r\n";
    EXPECT_EQ(text, expected);
    // The percent liquid has no value outside the shut-in: an empty field.
    const std::string liquid = CPlotExportDlg::FormatExport(*a, {23});
    EXPECT_EQ(liquid.substr(0, liquid.find("\r\n", liquid.find("\r\n") + 2)),
              "Time,Percent Liquid - (%)\r\n" + a->FormatTime(900, true) + ",");
    // [C] not past [A]: the header alone.
    a->SetMarkerCIndex(900);
    EXPECT_EQ(CPlotExportDlg::FormatExport(*a, {20}), "Time,Tubing Pressures - (psi (g))\r\n");
    a->SetMarkerCIndex(27000);

    // Through the dialog under a comma-decimal locale, then Python's csv module.
    a->m_nStepIncrement = 60;
    const std::string out = testsupport::FreshDir("plift_plot_export") + "/";
    OpenSheet();
    P* page = ShowPage<P>(6);
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    script.QueueFile(out + "plots.csv");
    script.QueueDialog([this](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPlotExportDlg::IDC_SELECT_ALL, BN_CLICKED), 0);
        Save(d.GetWidget(), "plunger_plot_export.png");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    page->OnExport();
    std::setlocale(LC_ALL, "C");
    std::ofstream(out + "check.py") << "import csv, sys\n"
                                       "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                       "assert rows[0][0] == 'Time' and len(rows[0]) == 19, rows[0]\n"
                                       "assert len(rows) == 1 + 15, len(rows)\n"
                                       "assert all(len(r) == len(rows[0]) for r in rows), 'ragged'\n"
                                       "assert all(',' not in f for r in rows[1:] for f in r)\n"
                                       "float(rows[1][1]); float(rows[10][4])\n";
    const std::string command = "LC_ALL=" + std::string(german ? "de_DE.UTF-8" : "C") + " python3 " + out +
                                "check.py " + out + "plots.csv";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(PlotsPage, NothingCheckedOrAnUnwritableFileKeepTheDialogOpen)
{
    MakeCycle();
    CPlotExportDlg dialog;
    dialog.m_pAnalysis = a;
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.BoxTexts().back(), CPlotExportDlg::kNothingChecked);

    int ended = 0;
    script.QueueFile(std::string("/nonexistent-folder/out.csv"));
    script.QueueFile(std::nullopt);  // then Cancel in the chooser: nothing written, still open
    script.QueueDialog([&](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPlotExportDlg::IDC_SELECT_ALL, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ended += d.HasEnded();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ended += d.HasEnded();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(script.BoxTexts().back().rfind(CPlotExportDlg::kCannotWrite, 0), 0u);
    EXPECT_FALSE(files::Exists("/nonexistent-folder"));
}

TEST_F(PlotsPage, TheAcquisitionSetExportListsChannelsOnceInTheSetsOrder)
{
    MakeCycle();
    CAcqSet* set = a->GetPLiftAcqSet();
    ASSERT_NE(set, nullptr);
    set->GetChannel(0)->SetName("Tubing");
    set->GetChannel(1)->SetName("Casing");
    set->GetChannel(2)->SetName("Acoustic");
    std::vector<std::string> channels;
    std::string delimiter;
    pliftexports::Get().acqSet = [&](const std::string&, const std::string&, CAcqSet*,
                                     const std::vector<std::string>& c, const std::string& d, const std::string&,
                                     bool) {
        channels = c;
        delimiter = d;
        return true;
    };
    CExportAcqSetDlg dialog(set);
    dialog.SetDelimiter(",");
    dialog.SetOrderBySet(true);
    script.QueueFile(std::nullopt);
    script.QueueFile(dir + "set.csv");
    script.QueueDialog([this](CDialog& d) {
        auto* available = dynamic_cast<CListBox*>(d.GetDlgItem(CExportAcqSetDlg::IDC_AVAILABLE));
        auto* chosen = dynamic_cast<CListBox*>(d.GetDlgItem(CExportAcqSetDlg::IDC_EXPORT_LIST));
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CExportAcqSetDlg::IDC_TAB)->IsWindowEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(CExportAcqSetDlg::IDC_COMMA));
        // Acoustic, then Tubing, into the list; Acoustic once more from a second copy.
        available->SetSel(2);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAcqSetDlg::IDC_ADD, BN_CLICKED), 0);
        available->AddString("Acoustic");
        available->SetSel(-1, FALSE);
        available->SetSel(available->GetCount() - 1);
        available->SetSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAcqSetDlg::IDC_ADD, BN_CLICKED), 0);
        EXPECT_EQ(chosen->GetCount(), 2);
        EXPECT_EQ(chosen->GetText(0), "Acoustic");
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        // Moved back, a channel goes to the end of the available list.
        chosen->SetSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAcqSetDlg::IDC_REMOVE, BN_CLICKED), 0);
        EXPECT_EQ(available->GetText(available->GetCount() - 1), "Tubing");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAcqSetDlg::IDC_ADD_ALL, BN_CLICKED), 0);
        Save(d.GetWidget(), "plunger_export_acqset.png");
        // Cancel in the file chooser keeps the dialog; the second Export writes.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(d.HasEnded());
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    pliftexports::Get() = {};
    EXPECT_EQ(channels, (std::vector<std::string>{"Tubing", "Casing", "Acoustic"}));
    EXPECT_EQ(delimiter, ",");
}

// A tubing whose bore the gas traverse cannot take (an inside diameter of 0): the tubing's gas
// has no value, nor has anything summed from it (the slip, the flow line, the formation's
// balance), while the casing's has. The page's values, its curves, the export and the printed
// Plots page show them as not entered, never the no-value mark as a number, and a curve
// without a value says so.
TEST_F(PlotsPage, VolumesWithoutValueAreNeitherSummedNorShownExportedOrPrintedAsNumbers)
{
    MakeCycle();
    a->GetWellData()->m_pdoTbgID = 0.0;
    a->m_dGasGravity = 0.7;
    a->CalcDynamicIPR();
    auto isNumber = [](double v) { return v != kMissingValue && std::isfinite(v) && std::fabs(v) < 1e12; };

    // The export: the tubing, slip (before arrival), flow line and flow-line rate empty, the
    // casing's volume in every row, no field a huge number.
    const std::vector<int> types = CPlotExportDlg::ExportTypes(true);
    const std::string text = CPlotExportDlg::FormatExport(*a, types);
    std::vector<std::vector<std::string>> rows;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        rows.emplace_back();
        const std::string line = text.substr(at, end - at);
        for (size_t f = 0, comma;; f = comma + 1) {
            comma = line.find(',', f);
            rows.back().push_back(line.substr(f, comma == std::string::npos ? std::string::npos : comma - f));
            if (comma == std::string::npos)
                break;
        }
    }
    ASSERT_EQ(rows.size(), 16u);
    auto column = [&](int type) { return 1 + (std::find(types.begin(), types.end(), type) - types.begin()); };
    for (size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), types.size() + 1) << r;
        for (size_t f = 1; f < rows[r].size(); ++f)
            if (!rows[r][f].empty())
                EXPECT_TRUE(isNumber(std::strtod(rows[r][f].c_str(), nullptr))) << rows[0][f] << " row " << r << ": " << rows[r][f];
        EXPECT_EQ(rows[r][column(3)], "") << r;
        EXPECT_EQ(rows[r][column(8)], "") << r;
        EXPECT_EQ(rows[r][column(9)], "") << r;
        EXPECT_NE(rows[r][column(1)], "") << r;
    }
    EXPECT_EQ(rows[1][column(7)], "") << "the slip's balance holds the tubing";

    // The page: the flow line's volume on the left has no curve and no value, and says so;
    // the casing's on the right has both.
    OpenSheet();
    P* page = ShowPage<P>(6);
    ASSERT_NE(page, nullptr);
    Choose(*page, page->GetRightCombo(), 1);
    Choose(*page, page->GetLeftCombo(), 8);
    EXPECT_EQ(page->GetGraph()->GetLeftSet(), nullptr);
    EXPECT_EQ(page->m_dLeftValue, kMissingValue);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_LEFT_VALUE), "");
    Choose(*page, page->GetRightCombo(), 20);
    Choose(*page, page->GetLeftCombo(), 1);
    Choose(*page, page->GetRightCombo(), 8);
    ASSERT_NE(page->GetGraph()->GetLeftSet(), nullptr);
    EXPECT_TRUE(isNumber(page->m_dLeftValue));
    EXPECT_EQ(page->GetGraph()->GetRightSet(), nullptr);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_RIGHT_VALUE), "");
    Save(sheet->GetWidget(), "plunger_plots_no_values.png");
    bool said = false;
    for (const auto& o : page->GetGraph()->GetChart()->GetObjects())
        said |= o->text == "Flow Line Gas Volume: NO DATA AVAILABLE";
    EXPECT_TRUE(said);

    // The printed Plots page: the flow line's row reads as not entered.
    CRecordingDC dc;
    CPrintInfo info;
    dc.SetMapMode(MM_TWIPS);
    dc.SetPrinting(TRUE);
    CTestAnalysis::BeginPrinting(&dc, &info);
    a->SetPrintMode(CPLiftTestAnalysis::kPrintPlots);
    info.m_nCurPage = 1;
    a->PrintPage(&dc, &info);
    CTestAnalysis::EndPrinting();
    const CRecordingDC::Text* row = nullptr;
    for (const auto& t : dc.Texts()) {
        EXPECT_LT(t.text.size(), 80u) << t.text;
        if (t.text.rfind("Flow Line Gas Volume - (scf) : ", 0) == 0)
            row = &t;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text.find_first_of("0123456789"), std::string::npos) << row->text;
}
