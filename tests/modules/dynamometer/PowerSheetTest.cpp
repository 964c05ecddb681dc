// Analyze Test of a power test on a recorded power test of the session's data set: the pages by
// what the analysis found (missing inputs, constant power, a beam or a RotaFlex unit), the
// run time cutting the energy costs, the constant torque, the counterbalance steps, the typed
// efficiency and speed variation and the marker on the torque page, the step sliders, the
// graphs kept inside their windows; the printed report and its batch sections. Pictures of every page go to
// test-output/dyno_power/, the report to test-output/dyno_print/.
#include "AnalSheetFixture.h"
#include "ReportOutput.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "modules/dynamometer/analysis/CReportGraphSource.h"
#include "modules/dynamometer/graphs/power/CPwrResultGraph.h"
#include "modules/dynamometer/graphs/power/CPwrTorqueGraph.h"
#include "modules/dynamometer/graphs/power/CPwrTwoStrokeGraph.h"
#include "modules/dynamometer/power/sheet/CBasePwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/sheet/CPwrConstPowerPage.h"
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"
#include "framework/data/CDataObject.h"
#include "model/print/PrintFrame.h"
#include "platform/chart/QCObject.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/chart/QCStaticData.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"

#include <QAbstractButton>
#include <QImage>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <array>
#include <map>
#include <cmath>
#include <typeinfo>

namespace {

// Drives the whole analysis sheet: a test records a power test in the session, opens the sheet on
// it, then types and presses on its pages and compares the widgets with the analysis behind them.
// The sheet reads the session when it is opened, so the well and the test have to be complete
// before Open.
class PowerSheet : public analsheet::Fixture {
protected:
    void TearDown() override
    {
        // The window is destroyed and the sheet released before the base fixture takes down the
        // session they were built on.
        if (m_power)
            m_power->DestroyWindow();
        m_power.reset();
        Fixture::TearDown();
    }
    // A power test of two strokes (a 10 s cycle at 30 Hz) or of a nearly constant power. A
    // heavy downstroke: a narrow spike starts each stroke, the broad hump comes in its second half.
    void SavePowerTest(bool constant, bool heavyDownstroke = false)
    {
        m_session->NewDataSet(true);
        ASSERT_NE(m_session->GetDataSet(), nullptr);
        CWellData& well = *Well();
        // The base fixture's well is filled first and the motor and cost inputs are laid over it.
        // They are the ones the power analysis refuses to run without, plus the voltage.
        FillWell(well);
        well.m_pdoFullLoadAmps = 40;
        well.m_pdoVoltage = 480;
        well.m_pdoPowerCostConsumption = 5;
        well.m_pdoPowerCostDemand = 8;
        well.m_pdoRunTime = 24;
        well.m_pdoPhase = 3;
        well.m_pdoHerz = 60;
        auto test = std::make_unique<CTest>("POWER", "POWER");
        CAcqSet* set = test->AddNewAcqSet("POWER");
        std::vector<double> kw(600), amps(600);
        for (int i = 0; i < 600; ++i) {
            // One stroke is 300 samples, 10 s at 30 Hz or 6 SPM, so the record holds two whole
            // strokes and the second peak lies exactly half a record after the first.
            const double phase = 2 * std::numbers::pi * i / 300.0, wave = std::sin(phase);
            // The distance to the nearest stroke start, as an angle: samples 5 and 295 are equally
            // near. This makes the spike symmetrical around samples 0 and 300.
            const double fromStart = std::min(i % 300, 300 - i % 300) / 300.0 * 2 * std::numbers::pi;
            // At samples 0 and 300 the spike reaches 22 kW, above the hump's 18 at sample 225, so
            // the stroke search settles on the spikes. A quarter into the stroke the power is 12 -
            // 6 = 6 kW and at three quarters 18, which makes the downstroke the heavy side.
            const double heavy = 12.0 + 10.0 * std::exp(-std::pow(fromStart / 0.15, 2)) - 6.0 * wave;
            // The constant record swings 1 kW around 20, inside the ten percent band, and the
            // ordinary one runs from 3 to 21 kW, far outside it.
            kw[static_cast<size_t>(i)] = constant ? 20.0 + 1.0 * wave : heavyDownstroke ? heavy : 12.0 + 9.0 * wave;
            amps[static_cast<size_t>(i)] = 30.0 + 10.0 * wave;
        }
        dynofixture::AddChannel(set, 0, "POWER", kw, 30.0)->GetSignalData()->SetPersistent();
        dynofixture::AddChannel(set, 9, "CURRENT", amps, 30.0)->GetSignalData()->SetPersistent();
        test->SetDescription("Power for the analysis");
        // The plain pointer is taken before release hands the test over to the session, because
        // SetTest below still needs it.
        CTest* added = test.get();
        ASSERT_EQ(m_session->AddTest("POWER", test.release()), 1);
        m_session->SetModule("POWER");
        m_session->SetTest("POWER", added);
    }
    CPwrModuleAnalSheet& Open()
    {
        m_power = std::make_unique<CPwrModuleAnalSheet>(nullptr, 0);
        EXPECT_TRUE(m_power->Create(nullptr));
        m_power->GetWidget()->resize(1000, 640);
        // The sheet is really shown and its events are run, so that layout, focus and pixel checks
        // work on finished widgets.
        m_power->GetWidget()->show();
        QApplication::processEvents();
        return *m_power;
    }
    std::vector<std::string> PowerTabs() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_power->GetPageCount(); ++i)
            out.push_back(m_power->GetPageAt(i)->GetCaption());
        return out;
    }
    // Finds the first page of the wanted type, brings it to the front and saves its picture. The
    // result is null when the sheet has no such page, which callers check before using it. The
    // page stays active afterwards, so the order of calls decides which page is in front.
    template <class Page>
    Page* ShowPage(const std::string& picture)
    {
        for (int i = 0; i < m_power->GetPageCount(); ++i)
            if (auto* p = dynamic_cast<Page*>(m_power->GetPageAt(i))) {
                m_power->SetActivePage(i);
                QApplication::processEvents();
                const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_power";
                std::filesystem::create_directories(dir);
                EXPECT_TRUE(m_power->GetWidget()->grab().toImage().save(
                    QString::fromStdString((dir / (picture + ".png")).string())));
                return p;
            }
        return nullptr;
    }
    // The number shown in a page's item, as opposed to the one the analysis holds; a missing item
    // or unreadable text counts as 0.
    static double Number(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        return item ? std::atof(item->GetWindowText().c_str()) : 0.0;
    }

    // Typed into the page's edit and Enter pressed.
    static void Type(CWnd* page, int id, const std::string& text)
    {
        CWnd* edit = page->GetDlgItem(id);
        ASSERT_NE(edit, nullptr);
        // The edit needs the focus and a real Enter key, because setting the text alone is not
        // what a user does to commit a value.
        edit->SetFocus();
        edit->SetWindowText(text);
        QTest::keyClick(edit->GetWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Dark pixels of the graph's window in the rectangle.
    static int InkIn(const QImage& image, const QRect& r)
    {
        int n = 0;
        // Both ends are included, as QRect's right and bottom are the last pixels inside: a strip
        // of height 2 at h - 2 covers the rows h - 2 and h - 1.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    }

    std::unique_ptr<CPwrModuleAnalSheet> m_power;
};

// One missing input without a default is enough to leave out the graph and result pages
// altogether, so no page can show figures from an analysis that did not run.
TEST_F(PowerSheet, MissingInputsShowOnlyTheErrors)
{
    SavePowerTest(false);
    Well()->m_pdoHerz = CDataInfo::kMissingInt;
    Open();
    ASSERT_EQ(PowerTabs(), std::vector<std::string>{"Errors/Warnings"});
    auto* errors = dynamic_cast<CMessagePage*>(m_power->GetPageAt(0));
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(errors->m_strMessage.find("Missing: Motor Hz"), std::string::npos) << errors->m_strMessage;
    EXPECT_EQ(errors->m_strHeading, "ERRORS and WARNINGS");
}

// Without a stroke there is no torque curve. The user is told so in a box, and the torque page
// gives way to one that works out a steady torque from power, efficiency and RPM.
TEST_F(PowerSheet, AConstantPowerRecordSaysSoAndOffersTheConstantTorque)
{
    SavePowerTest(true);
    CPwrModuleAnalSheet& sheet = Open();
    EXPECT_EQ(m_script.BoxTexts(),
              std::vector<std::string>{"NOTE!\nUnable to locate a stroke in data.\nWill perform Constant Power Analysis."});
    EXPECT_EQ(PowerTabs(), (std::vector<std::string>{"Power/Current", "Const. Power", "Power Results"}));
    auto* page = ShowPage<CPwrConstPowerPage>("const_power");
    ASSERT_NE(page, nullptr);
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    // Each value typed and Enter: 84,500 x kW x efficiency / RPM.
    Type(page, CPwrConstPowerPage::IDC_POWER, "10");
    // The page starts with efficiency 0.8 and 100 RPM, so 10 kW gives 6760. Efficiency 0.5 brings
    // it to 4225, and 50 RPM doubles that to 8450. Each entry keeps the values typed before it.
    EXPECT_DOUBLE_EQ(a->GetConstantTorque(), 84500.0 * 10 * 0.8 / 100);
    Type(page, CPwrConstPowerPage::IDC_EFFICIENCY, "0.5");
    EXPECT_DOUBLE_EQ(a->GetConstantTorque(), 84500.0 * 10 * 0.5 / 100);
    Type(page, CPwrConstPowerPage::IDC_RPM, "50");
    EXPECT_DOUBLE_EQ(a->GetConstantTorque(), 84500.0 * 10 * 0.5 / 50);
    EXPECT_NEAR(Number(page, CPwrConstPowerPage::IDC_TORQUE), 8450.0, 1.0) << "shown";
    // From the power data: the mean of the record, the torque at the next recalculation.
    Press(page, CPwrConstPowerPage::IDC_FROM_DATA);
    EXPECT_NEAR(a->GetEconomics().powerAvg, a->GetMeanPower(), 1e-9);
    // The edit shows the power rounded, so the tolerance allows half a unit of the first decimal
    // and a little more.
    EXPECT_NEAR(Number(page, CPwrConstPowerPage::IDC_POWER), a->GetMeanPower(), 0.051);
    // Taking the power from the data fills in the value but leaves the torque to the next
    // recalculation. With the record's mean of 20 kW that gives 84500 x 20 x 0.5 / 50 = 16,900.
    page->RecalcConstantTorque();
    EXPECT_DOUBLE_EQ(a->GetConstantTorque(), 84500.0 * a->GetMeanPower() * 0.5 / 50);
}

// The sheet chooses its torque page when it is built, so the unit's kind is set between saving the
// test and opening the sheet. The sheet of the previous pass is taken down before its data set is
// replaced.
TEST_F(PowerSheet, TheUnitsKindChoosesTheTorquePage)
{
    for (bool rotaFlex : {false, true}) {
        SCOPED_TRACE(rotaFlex ? "RotaFlex" : "beam");
        if (m_power)
            m_power->DestroyWindow();
        m_power.reset();
        SavePowerTest(false);
        if (rotaFlex)
            Well()->GetBeamPump().SetGeometryKind(CBeamPump::kRotaFlex);
        Open();
        EXPECT_EQ(PowerTabs(), (std::vector<std::string>{"Power/Current", "Power Torque", "Power Results"}));
        auto* torque = dynamic_cast<CBasePwrTorquePage*>(m_power->GetPageAt(1));
        ASSERT_NE(torque, nullptr);
        EXPECT_EQ(torque->GetTemplateId(), rotaFlex ? CRotoFlexPwrTorquePage::kTemplate : CPwrTorquePage::kTemplate);
        if (rotaFlex)
            ShowPage<CRotoFlexPwrTorquePage>("rotaflex_torque");
    }
}

// Goes through the first and last pages: the cursor line must follow the analysis's cursor, and a
// typed run time must reach the well and come back as new costs.
TEST_F(PowerSheet, PowerCurrentCursorAndTheRunTimeCuttingTheEnergyCosts)
{
    SavePowerTest(false);
    CPwrModuleAnalSheet& sheet = Open();
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    ASSERT_NE(a, nullptr);
    ASSERT_GT(a->GetStrokeSampleCount(), 200);

    auto* two = ShowPage<CPwrTwoStrokePage>("power_current");
    ASSERT_NE(two, nullptr);
    auto* graph = dynamic_cast<CPwrTwoStrokeGraph*>(two->GetGraph());
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetCursorLine(), nullptr);
    // The legend's labels inside the window, above the plot.
    ASSERT_NE(graph->GetChart(), nullptr);
    // Pixel rows count downward, so a top of at least 0 means inside the window, and a bottom no
    // greater than the plot's top means clear of the curves. The count at the end proves that both
    // labels were found and checked.
    int labels = 0;
    for (const auto& o : graph->GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::Text && (o->text == "Power" || o->text == "Current")) {
            ++labels;
            EXPECT_GE(o->drawn.top(), 0.0) << o->text;
            EXPECT_LE(o->drawn.bottom(), graph->GetChart()->GetPlotRect().top()) << o->text;
        }
    EXPECT_EQ(labels, 2);
    const double before = a->GetCursorPosition();
    Press(two, CPwrTwoStrokePage::IDC_RIGHT);
    EXPECT_GT(a->GetCursorPosition(), before);
    EXPECT_DOUBLE_EQ(graph->GetCursorLine()->x1, a->GetCursorPosition()) << "the line follows the cursor";

    auto* econ = ShowPage<CPwrAnalEconPage>("power_results");
    ASSERT_NE(econ, nullptr);
    // Taken as a copy, since the run time typed below recalculates the analysis's own results.
    const CPwrTestAnalysis::Economics day = a->GetEconomics();
    ASSERT_GT(day.costGenCredit, 0.0);
    // Typing 8 hours and Enter: both energy costs fall to a third, the demand cost stays.
    CWnd* runTime = econ->GetDlgItem(CPwrAnalEconPage::IDC_RUN_TIME);
    runTime->SetFocus();
    runTime->SetWindowText("8");
    QTest::keyClick(runTime->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Well()->m_pdoRunTime, 8.0);
    EXPECT_NEAR(a->GetEconomics().costGenCredit, day.costGenCredit / 3.0, 1e-9);
    EXPECT_NEAR(a->GetEconomics().cost, day.cost / 3.0, 1e-9);
    // The demand charge depends on the power drawn and not on the hours, so it must not move,
    // while energy over 8 of 24 hours costs a third.
    EXPECT_NEAR(a->GetEconomics().demandCost, day.demandCost, 1e-9);
}

// Follows the torque page through a manual change and back: pressing Increase turns the balanced
// curve and its labels into adjusted ones, and Balance restores them. The curve drawn, the labels
// and the analysis have to change together.
TEST_F(PowerSheet, IncreaseDecreaseBalanceAndTheMarkerOnTheTorquePage)
{
    SavePowerTest(false);
    CPwrModuleAnalSheet& sheet = Open();
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    auto* page = ShowPage<CPwrTorquePage>("power_torque");
    ASSERT_NE(page, nullptr);
    auto* graph = dynamic_cast<CPwrTorqueGraph*>(page->GetGraph());
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetBalancedCurve(), nullptr);
    const int n = a->GetStrokeSampleCount();
    // A copy of the curve as balanced, because the steps below rewrite the array the analysis
    // hands out.
    const std::vector<double> balanced(a->GetBalancedTorque(), a->GetBalancedTorque() + n);
    auto label = [&](int id) { return page->GetDlgItem(id)->GetWindowText(); };

    // Drawn: the two peak-search bars alone above the plot, the legend inside the window above
    // them, the stroke's positions naming the x axis under the plot, clear of the curves.
    CExQCGraph* chart = graph->GetChart();
    ASSERT_NE(chart, nullptr);
    std::vector<QRectF> bars;
    std::map<std::string, std::vector<QRectF>> texts;
    for (const auto& o : chart->GetObjects()) {
        // World y grows upward and pixel y downward, so the two corners come out swapped and the
        // rectangle is normalised before its top and bottom are compared.
        if (o->kind == QCObject::Kind::Rectangle && o->filled)
            bars.push_back(QRectF(chart->WorldToPixel(o->scale, o->x1, o->y1), chart->WorldToPixel(o->scale, o->x2, o->y2))
                               .normalized());
        if (o->kind == QCObject::Kind::Text)
            texts[o->text].push_back(o->drawn);
    }
    ASSERT_EQ(bars.size(), 2u);
    for (const char* legend : {"Measured", "Balanced Torq."}) {
        ASSERT_EQ(texts[legend].size(), 1u) << legend;
        const QRectF box = texts[legend].front();
        EXPECT_GE(box.top(), 0.0) << legend;
        for (const QRectF& bar : bars)
            EXPECT_LE(box.bottom(), bar.top()) << legend;
    }
    EXPECT_EQ(texts.count("BOTTOM") + texts.count("TOP"), 0u) << "no position text over the data";
    std::vector<std::string> positions;
    const double plotBottom = chart->GetPlotRect().bottom();
    // Only the axis that was given its own texts names the positions; label sets that number
    // themselves are passed over. The stroke begins and ends at the bottom, hence three texts for
    // two positions.
    for (const auto& labels : chart->GetLabels())
        if (!labels->given.empty()) {
            for (const auto& [x, text] : labels->given)
                positions.push_back(text);
            ASSERT_EQ(labels->drawn.size(), 3u);
            for (const QRectF& box : labels->drawn)
                EXPECT_GE(box.top(), plotBottom) << "under the plot";
        }
    EXPECT_EQ(positions, (std::vector<std::string>{"BOTTOM", "TOP", "BOTTOM"}));
    EXPECT_EQ(label(CBasePwrTorquePage::IDC_ADJ_UP_LABEL), "Balanced Upstroke Peak");

    Press(page, CBasePwrTorquePage::IDC_INCREASE);
    EXPECT_NE(std::vector<double>(a->GetBalancedTorque(), a->GetBalancedTorque() + n), balanced);
    // A quarter into the stroke the sine is 1 and the change shows in full, so a graph that kept
    // the old curve would be caught here.
    EXPECT_EQ(graph->GetBalancedCurve()->GetY()[n / 4], a->GetBalancedTorque()[n / 4]) << "the curve follows";
    for (int id : {int{CBasePwrTorquePage::IDC_ADJ_UP_LABEL}, int{CBasePwrTorquePage::IDC_ADJ_DOWN_LABEL},
                   int{CBasePwrTorquePage::IDC_CB_CHANGE_LABEL}})
        EXPECT_NE(label(id).find("Adjusted"), std::string::npos) << label(id);
    Press(page, CBasePwrTorquePage::IDC_DECREASE);
    // Back to the balance: the curve shown after balancing is the last iteration's, whose
    // change was corrected once more, within the balance's tolerance of 1 % of the peak.
    const double* measured = a->GetMeasuredTorque();
    // The loop below compares with the curve copied before the first step. Increase and Decrease
    // cancel in the counterbalance change, but the curve is then laid from the corrected change,
    // so the two agree to the balancing tolerance and not exactly.
    const double tolerance = 0.01 * std::fabs(*std::max_element(measured, measured + n));
    for (int i = 0; i < n; i += 37)
        EXPECT_NEAR(a->GetBalancedTorque()[i], balanced[static_cast<size_t>(i)], tolerance) << i;
    Press(page, CBasePwrTorquePage::IDC_BALANCE);
    EXPECT_EQ(label(CBasePwrTorquePage::IDC_ADJ_UP_LABEL), "Balanced Upstroke Peak");

    const double marker = a->GetMarkerPosition();
    Press(page, CBasePwrTorquePage::IDC_RIGHT);
    EXPECT_GT(a->GetMarkerPosition(), marker);
    ASSERT_NE(graph->GetMarkerLine(), nullptr);
    EXPECT_DOUBLE_EQ(graph->GetMarkerLine()->x1, a->GetMarkerPosition());
    Press(page, CBasePwrTorquePage::IDC_LEFT);
    // Right and then left brings the marker back to the same sample, which holds as long as
    // neither press runs into a limit.
    EXPECT_DOUBLE_EQ(a->GetMarkerPosition(), marker);
}

TEST_F(PowerSheet, TheTorqueFollowsTheEfficiencyAndTheSpeedVariationTyped)
{
    SavePowerTest(false);
    // These three ratings switch the SV from its default to one worked out from the motor. With a
    // peak of 21 kW and a mean of 12 it is 1 - 0.05 x 9 / 22.38 = 0.980.
    Well()->m_pdoMotorRating = 30;
    Well()->m_pdoRatedRPM = 1140;
    Well()->m_pdoSynchronousRPM = 1200;
    CPwrModuleAnalSheet& sheet = Open();
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    auto* page = ShowPage<CPwrTorquePage>("power_torque_inputs");
    ASSERT_NE(page, nullptr);
    const int n = a->GetStrokeSampleCount();
    const double* kw = a->GetPowerSamples();
    const double peak = *std::max_element(kw, kw + n), mean = std::accumulate(kw, kw + n, 0.0) / n;
    // From the motor: 1 - slip x (peak - mean power) / rated power.
    const double motorSV = 1.0 - (60.0 / 1200.0) * (peak - mean) / (30 * 0.746);
    EXPECT_NEAR(a->GetSpeedVariation(), motorSV, 1e-12);
    CWnd* sv = page->GetDlgItem(CBasePwrTorquePage::IDC_SV);
    EXPECT_FALSE(sv->IsWindowEnabled()) << "calculated";
    const int at = n / 4;
    const double before = a->GetMeasuredTorque()[at];

    Type(page, CBasePwrTorquePage::IDC_EFFICIENCY, "0.4");
    EXPECT_DOUBLE_EQ(a->GetEff(), 0.4);
    // All the power in this record is positive, so the torque is proportional to the efficiency,
    // and going from 0.8 to 0.4 halves it at any sample.
    EXPECT_NEAR(a->GetMeasuredTorque()[at], before / 2.0, 1e-9 * std::fabs(before)) << "half the efficiency";

    // Unchecked: the SV typed is kept through Balance; checked again, the motor's comes back.
    auto* check = qobject_cast<QAbstractButton*>(page->GetDlgItem(CBasePwrTorquePage::IDC_CALC_SV)->GetWidget());
    ASSERT_NE(check, nullptr);
    // A real click is used so that the page handles the change itself. Clearing the box sets the
    // keep-SV switch and opens the edit for typing.
    check->click();
    QApplication::processEvents();
    EXPECT_EQ(a->GetKeepSV(), 1);
    EXPECT_TRUE(sv->IsWindowEnabled());
    Type(page, CBasePwrTorquePage::IDC_SV, "0.5");
    Press(page, CBasePwrTorquePage::IDC_BALANCE);
    EXPECT_DOUBLE_EQ(a->GetSpeedVariation(), 0.5);
    // The torque goes with 1 / SV, so the halved torque is scaled by 0.980 / 0.5. Balance
    // recalculates the torque, which is why pressing it shows that the typed value survives.
    EXPECT_NEAR(a->GetMeasuredTorque()[at], before / 2.0 * motorSV / 0.5, 1e-9 * std::fabs(before));
    check->click();
    QApplication::processEvents();
    EXPECT_EQ(a->GetKeepSV(), 0);
    EXPECT_FALSE(sv->IsWindowEnabled());
    EXPECT_NEAR(a->GetSpeedVariation(), motorSV, 1e-12);
}

// The torque graph's scale holds both curves, the balanced torque swinging beyond the measured
// one; and a print copy of each power graph, where every curve is black, draws its two
// curves in different patterns.
TEST_F(PowerSheet, TheTorqueScaleHoldsBothCurvesAndPrintedCurvesKeepTheirPatterns)
{
    // The heavy downstroke makes the peaks unequal, so balancing has a real change to make and the
    // two curves separate.
    SavePowerTest(false, true);
    CPwrModuleAnalSheet& sheet = Open();
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    auto* page = ShowPage<CPwrTorquePage>("power_torque_heavy_downstroke");
    ASSERT_NE(page, nullptr);
    const int n = a->GetStrokeSampleCount();
    // Every curve drawn lies inside the graph's scale.
    auto holdsBoth = [&](const char* when) {
        // The curves and the chart are fetched again on each call, since a press may rebuild the
        // graph and its scale.
        CExQCGraph* chart = page->GetGraph() ? page->GetGraph()->GetChart() : nullptr;
        ASSERT_NE(chart, nullptr) << when;
        const auto [mlo, mhi] = std::minmax_element(a->GetMeasuredTorque(), a->GetMeasuredTorque() + n);
        const auto [blo, bhi] = std::minmax_element(a->GetBalancedTorque(), a->GetBalancedTorque() + n);
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        chart->GetScale(xmin, ymin, xmax, ymax);
        EXPECT_LE(ymin, std::min(*mlo, *blo)) << when;
        EXPECT_GE(ymax, std::max(*mhi, *bhi)) << when;
    };
    holdsBoth("balanced");
    // More counterbalance swings the adjusted torque down, past the measured curve's least.
    auto least = [n](const double* v) { return *std::min_element(v, v + n); };
    // Presses until the adjusted curve dips below the measured one. The limit of 60 keeps a page
    // that ignores the button from looping forever, and the assertion after the loop tells the two
    // endings apart.
    for (int i = 0; i < 60 && least(a->GetBalancedTorque()) >= least(a->GetMeasuredTorque()); ++i)
        Press(page, CBasePwrTorquePage::IDC_INCREASE);
    ASSERT_LT(least(a->GetBalancedTorque()), least(a->GetMeasuredTorque()));
    holdsBoth("adjusted");
    ShowPage<CPwrTorquePage>("power_torque_adjusted");

    // These graphs are made directly on the analysis, without a page, because a print copy needs
    // nothing from the sheet.
    CPwrResultGraph result(a);
    CPwrTwoStrokeGraph twoStroke(a);
    CPwrTorqueGraph torque(a);
    for (CPwrGraph* graph : std::initializer_list<CPwrGraph*>{&result, &twoStroke, &torque}) {
        SCOPED_TRACE(typeid(*graph).name());
        ASSERT_TRUE(graph->OpenPrintPage());
        CExQCGraph* copy = graph->GetPrintPage()->GetChartGraph();
        ASSERT_NE(copy, nullptr);
        std::vector<int> styles;
        // Plots without data draw nothing and are skipped, which leaves the two curves in the
        // order they were added.
        for (const auto& plot : copy->GetPlots())
            if (plot->data)
                styles.push_back(plot->line.style);
        ASSERT_EQ(styles.size(), 2u);
        EXPECT_NE(styles[0], styles[1]) << "two curves printed alike";
        // Each legend sample is the line drawn just before its label: it shows its curve's pattern.
        std::vector<int> samples;
        // Objects are kept in drawing order. A legend entry is recognised as a horizontal line
        // followed at once by a text placed higher than it, so a change in how legends are drawn
        // has to keep that pair together.
        const auto& objects = copy->GetObjects();
        for (size_t i = 1; i < objects.size(); ++i)
            if (objects[i]->kind == QCObject::Kind::Text && objects[i - 1]->kind == QCObject::Kind::Line &&
                objects[i - 1]->y1 == objects[i - 1]->y2 && objects[i]->y1 > objects[i - 1]->y1)
                samples.push_back(objects[i - 1]->line.style);
        // Comparing the whole lists also checks the order: the first sample must belong to the
        // first curve, and there may be no sample too many or too few.
        EXPECT_EQ(samples, styles) << "the legend's samples as the curves print";
        graph->ClosePrintPage();
    }
}

// Covers the two cases in which the torque graph is built differently: a record without its
// current channel, which must still give both curves, and a unit whose peaks are not limited to
// search windows.
TEST_F(PowerSheet, TheTorqueGraphWithoutCurrentAndOnARotaFlexUnit)
{
    for (bool rotaFlex : {false, true}) {
        SCOPED_TRACE(rotaFlex ? "RotaFlex" : "beam, no current");
        if (m_power)
            m_power->DestroyWindow();
        m_power.reset();
        SavePowerTest(false);
        if (rotaFlex)
            Well()->GetBeamPump().SetGeometryKind(CBeamPump::kRotaFlex);
        else
            m_session->GetTest("POWER")->FindAcqSet("POWER")->DeleteChannelById(9);
        // The unit's kind and the deleted channel must be in place before this, as the analysis is
        // made with the sheet.
        CPwrModuleAnalSheet& sheet = Open();
        const int n = sheet.GetAnalysis()->GetStrokeSampleCount();
        ASSERT_GT(n, 0);
        // The cast gives both branches one type, the base page they share; the two page classes
        // are otherwise unrelated to the conditional.
        auto* page = rotaFlex ? static_cast<CBasePwrTorquePage*>(ShowPage<CRotoFlexPwrTorquePage>("rotaflex_torque"))
                              : ShowPage<CPwrTorquePage>("power_torque_no_current");
        ASSERT_NE(page, nullptr);
        auto* graph = dynamic_cast<CPwrTorqueGraph*>(page->GetGraph());
        ASSERT_NE(graph, nullptr);
        ASSERT_NE(graph->GetBalancedCurve(), nullptr);
        EXPECT_EQ(graph->GetBalancedCurve()->GetCount(), n);
        // Each comparison adds 0 or 1. The middle line is picked out by both ends standing at n /
        // 2 and by its colour, so that the marker or a grid line at the same place is not taken
        // for it.
        int bars = 0, midLines = 0;
        for (const auto& o : graph->GetChart()->GetObjects()) {
            bars += o->kind == QCObject::Kind::Rectangle && o->filled;
            midLines += o->kind == QCObject::Kind::Line && o->x1 == n / 2 && o->x2 == n / 2 && o->line.colour == 2;
        }
        // A RotaFlex unit's peaks are sought everywhere: no search windows, the mid-stroke line.
        EXPECT_EQ(bars, rotaFlex ? 0 : 2);
        EXPECT_EQ(midLines, rotaFlex ? 1 : 0);
    }
}

TEST_F(PowerSheet, EveryPowerGraphKeepsItsLabelsInsideItsWindow)
{
    SavePowerTest(false);
    Open();
    // The braces call ShowPage from left to right, and each call brings its page to the front, so
    // the last page is the active one when the loop begins. That is why the loop activates each
    // page again before looking at its pixels.
    for (CPwrAnalPage* page : std::initializer_list<CPwrAnalPage*>{
             ShowPage<CPwrTwoStrokePage>("power_current"), ShowPage<CPwrTorquePage>("power_torque"),
             ShowPage<CPwrAnalEconPage>("power_results")}) {
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(page->GetCaption());
        m_power->SetActivePage(m_power->GetPageIndex(page));
        QApplication::processEvents();
        CExQCGraph* chart = page->GetGraph() ? page->GetGraph()->GetChart() : nullptr;
        ASSERT_NE(chart, nullptr);
        QWidget* window = chart->GetWidget();
        ASSERT_TRUE(window && window->isVisible());
        // The check is made on the picture of the real window, because a text's computed rectangle
        // does not show whether it was cut off at the edge.
        const QImage image = window->grab().toImage();
        const int w = image.width(), h = image.height();
        ASSERT_GT(h, 60);
        // Nothing touches the window's edges: a text running out of it leaves its ink there.
        EXPECT_EQ(InkIn(image, QRect(0, h - 2, w, 2)), 0) << "bottom";
        EXPECT_EQ(InkIn(image, QRect(0, 0, w, 2)), 0) << "top";
        EXPECT_EQ(InkIn(image, QRect(0, 0, 2, h)), 0) << "left";
        EXPECT_EQ(InkIn(image, QRect(w - 2, 0, 2, h)), 0) << "right";
        // And the x labels are there, under the plot.
        const QRectF plot = chart->GetPlotRect();
        // Four pixels below the plot, so that the axis line itself is not counted as label ink.
        const int below = static_cast<int>(plot.bottom()) + 4;
        EXPECT_GT(InkIn(image, QRect(0, below, w, h - below)), 20) << "the x labels";
        // Above the plot no legend line runs into a label.
        std::vector<const QCObject*> texts;
        std::vector<QLineF> lines;
        for (const auto& o : chart->GetObjects()) {
            if (o->kind == QCObject::Kind::Text && o->drawn.top() < plot.top())
                texts.push_back(o.get());
            if (o->kind == QCObject::Kind::Line) {
                // A line counts as part of the legend when both its ends are above the plot,
                // compared in pixels so that the graph's scale does not matter.
                const QLineF l(chart->WorldToPixel(o->scale, o->x1, o->y1), chart->WorldToPixel(o->scale, o->x2, o->y2));
                if (std::max(l.y1(), l.y2()) < plot.top())
                    lines.push_back(l);
            }
        }
        EXPECT_GE(texts.size(), 2u);
        EXPECT_EQ(lines.size(), texts.size()) << "a line for each label";
        // A horizontal line has a rectangle of no height, and such a rectangle intersects nothing
        // in Qt. Half a pixel is added above and below it, and the text gets a border of 2 pixels
        // so that a near miss counts as well.
        for (const QCObject* t : texts)
            for (const QLineF& l : lines)
                EXPECT_FALSE(t->drawn.adjusted(-2, -2, 2, 2).intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(0, -0.5, 0, 0.5)))
                    << t->text << " meets the line at x " << l.x1();
    }
}

// A step is the multiplier times a quarter of a second: 30 / 4 cut to 7 samples. The cursor starts
// with 4, moving 28 samples, and the marker with 2, moving 14. A multiplier of 0 would not move at
// all, so it stands for a single sample.
TEST_F(PowerSheet, TheStepSlidersSetTheCursorAndMarkerStepWhenTheThumbIsLetGo)
{
    SavePowerTest(false);
    CPwrModuleAnalSheet& sheet = Open();
    CPwrTestAnalysis* a = sheet.GetAnalysis();
    ASSERT_NE(a, nullptr);
    // A quarter of a second at 30 Hz: 7 samples a step.
    const int step = 7;
    // What differs between the cursor and the marker: the page, its two buttons, the starting
    // multiplier and the way to read the position. The same steps then run on both.
    struct Case {
        const char* name;
        CPwrAnalPage* page;
        int right, left, multiplier;
        std::function<double()> at;
    };
    const Case cases[] = {
        {"cursor", ShowPage<CPwrTwoStrokePage>("power_current_step"), CPwrTwoStrokePage::IDC_RIGHT,
         CPwrTwoStrokePage::IDC_LEFT, 4, [a] { return a->GetCursorPosition(); }},
        {"marker", ShowPage<CPwrTorquePage>("power_torque_step"), CBasePwrTorquePage::IDC_RIGHT,
         CBasePwrTorquePage::IDC_LEFT, 2, [a] { return a->GetMarkerPosition(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.page, nullptr);
        m_power->SetActivePage(m_power->GetPageIndex(c.page));
        QApplication::processEvents();
        auto* slider = qobject_cast<QSlider*>(c.page->GetStepSlider().GetWidget());
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->isVisibleTo(c.page->GetWidget()));
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 10);
        EXPECT_EQ(slider->value(), c.multiplier) << "the analysis's step to begin with";
        // The distance one press of each button moves, right then back.
        const auto moved = [&] {
            // Measures one press to the right and undoes it with one to the left, so each
            // measurement starts from the same place and none drifts toward a stop at the end of
            // the stroke.
            const double from = c.at();
            Press(c.page, c.right);
            const double to = c.at();
            Press(c.page, c.left);
            EXPECT_EQ(c.at(), from) << "back where it was";
            return to - from;
        };
        EXPECT_EQ(moved(), c.multiplier * step);
        // Dragged to 0: nothing changes while the thumb is held, one sample a press after.
        slider->setSliderDown(true);
        // The position moves while the thumb is down, but the analysis must keep its old step
        // until release. Otherwise a drag across the scale would run through all the steps in
        // between.
        slider->setSliderPosition(0);
        EXPECT_EQ(moved(), c.multiplier * step) << "still dragging";
        slider->setSliderDown(false);
        EXPECT_EQ(moved(), 1.0);
        // Three presses of the arrow key on the slider: a step of 3, at once.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        // Keys have no moment of release, so they count at once: three steps up from 0 give 3 x 7
        // = 21 samples.
        EXPECT_EQ(moved(), 3 * step);
    }
    // Both end at 3 because both sliders were driven the same way; each was moved on its own page,
    // and the marker still started from 2 after the cursor's had changed.
    EXPECT_EQ(a->GetCursorStepMultiplier(), 3);
    EXPECT_EQ(a->GetMarkerStepMultiplier(), 3);
}

// In a dynamometer test each stroke has a power analysis of its own, while the page has one
// slider. Choosing another stroke must therefore set the slider from that stroke and not carry the
// old position over to it.
TEST_F(PowerSheet, InADynamometerTestTheMarkerStepIsEachStrokesOwn)
{
    analsheet::Record r;
    r.power = true;
    Recall(SaveTest(r));
    OpenSheet();
    CDynTestAnalysis* dyn = m_sheet->GetDynAnalysis();
    ASSERT_NE(dyn, nullptr);
    ASSERT_GE(dyn->GetStrokeCount(), 2);
    auto* page = Show<CPwrTorquePage>();
    ASSERT_NE(page, nullptr);
    auto* slider = qobject_cast<QSlider*>(page->GetStepSlider().GetWidget());
    ASSERT_NE(slider, nullptr);
    slider->setSliderDown(true);
    slider->setSliderPosition(5);
    slider->setSliderDown(false);
    CPwrTestAnalysis* first = page->GetAnalysis();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMarkerStepMultiplier(), 5);
    // Another stroke shows its own step, and the first keeps the one it was given.
    auto* strokes = dynamic_cast<CComboBox*>(page->GetDlgItem(CPwrAnalPage::IDC_STROKE));
    ASSERT_NE(strokes, nullptr);
    const int other = dyn->GetCurrentStrokeIndex() == 0 ? 1 : 0;
    strokes->SetCurSel(other);
    // The selection is made in code, so the change notification is sent by hand as a user's choice
    // would send it. The page changes to the other stroke's analysis on this message.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPwrAnalPage::IDC_STROKE, CBN_SELCHANGE), 0);
    ASSERT_NE(page->GetAnalysis(), first);
    // The second stroke still has the marker's starting multiplier of 2, untouched by the 5 given
    // to the first.
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(first->GetMarkerStepMultiplier(), 5);
}

// ---- the printed report ------------------------------------------------------------------------

class PowerReport : public PowerSheet {
protected:
    // Saves a power test and calculates it without opening a sheet. Each call begins a new data
    // set, so tests go on with the analysis returned last.
    CPwrTestAnalysis& Analysed(bool constant, bool heavyDownstroke = false)
    {
        SavePowerTest(constant, heavyDownstroke);
        auto* a = dynamic_cast<CPwrTestAnalysis*>(m_session->GetTest("POWER")->GetTestAnalysis());
        EXPECT_NE(a, nullptr);
        a->Calculate(1);
        return *a;
    }
    void Print(CPwrTestAnalysis& a)
    {
        // The recording is emptied first, so texts and graphs found afterwards belong to this
        // print alone. Checks that something is absent depend on it.
        dc.Clear();
        dc.SetMapMode(MM_TWIPS);
        CTestAnalysis::BeginPrinting(&dc, &info);
        info.m_nCurPage = 1;
        a.PrintPage(&dc, &info);
        // Twips run upward, so going down the page makes y smaller and the line step is negative.
        // Its sign is turned here, and the tests subtract whole lines. The step is read before
        // EndPrinting closes the print.
        line = -CTestAnalysis::GetNormalLineStep();
        CTestAnalysis::EndPrinting();
    }
    // The page is divided into four quarters, numbered from 0. A full print puts power in 0,
    // torque in 1 and economics in 2, while a batch print uses the quarter it is given.
    static CRect Quarter(int q)
    {
        CRect box;
        printframe::PageGeometry{}.Quadrant(q, box);
        return box;
    }
    // The text drawn at (x, y), or null.
    const CRecordingDC::Text* At(int x, int y) const
    {
        for (const auto& t : dc.Texts())
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
    bool Has(const std::string& text) const { return dc.FindText(text) != nullptr; }
    // Each graph of the report is played into the page as one metafile, so counting those counts
    // the sections that were printed with a graph.
    size_t Graphs() const { return dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).size(); }
    void TearDown() override
    {
        // The position source is shared by all the analyses and, in the batch test, refers to that
        // test's local variables. It has to be emptied before those are used by a later print.
        CPwrTestAnalysis::SetPrintPositionSource({});
        PowerSheet::TearDown();
    }

    CRecordingDC dc;
    CPrintInfo info;
    int line = 0;  // the normal font's line height
};

TEST_F(PowerReport, ThreeQuartersOrThePowerAloneForConstantPower)
{
    CPwrTestAnalysis& a = Analysed(false);
    CPrintInfo pages;
    EXPECT_EQ(a.PreparePrinting(&pages), 1);
    EXPECT_EQ(pages.GetMaxPage(), 1u);
    // A manual step is not what prints: the torque section balances anew.
    a.StepCounterbalance(1);
    // The peak after the manual step is kept to show that the print did not use it: the torque
    // section balances again, and the printed peak must differ.
    const double adjusted = a.GetBalUpPeak();
    Print(a);
    EXPECT_EQ(Graphs(), 3u) << "power, torque and results";
    EXPECT_TRUE(Has("Monthly Operation Costs (30 Days / Month)"));
    EXPECT_TRUE(Has("for Adjusted Torque"));
    EXPECT_TRUE(Has(a.GetChangeWord() + " by moving weights " + a.GetMovementWord()));
    EXPECT_TRUE(Has("Average Power"));
    EXPECT_FALSE(Has("Showing stroke 1 of 1")) << "a power test shows no stroke";
    EXPECT_NE(a.GetBalUpPeak(), adjusted) << "balanced again for the print";

    // A second data set, now with nearly constant power, replaces the first one. Without a stroke
    // there is nothing to say on torque or economics, so one graph is left.
    CPwrTestAnalysis& flat = Analysed(true);
    Print(flat);
    EXPECT_EQ(Graphs(), 1u) << "constant power: the power section only";
    EXPECT_FALSE(Has("Average Power"));
}

TEST_F(PowerReport, BatchPrintingPlacesOneSectionACallUntilTheSheetIsFull)
{
    CPwrTestAnalysis& a = Analysed(false);
    // The answers to be given in turn when a section asks for its place. The -1 says that the
    // sheet is full, and the 3 is the place on the next sheet.
    std::vector<int> positions = {0, 1, -1, 3};
    size_t next = 0;
    // Once the list is used up the source goes on answering -1, so a section that asks too often
    // finds no room instead of reading past the end.
    CPwrTestAnalysis::SetPrintPositionSource([&] { return next < positions.size() ? positions[next++] : -1; });
    // All the options are cleared first, so that the sections printed are exactly those the
    // switches on the next line ask for.
    a.SetAllPrintOptions(0);
    a.SetPrintOptions({0, 1, 1, 1}); // the three switches the batch printer sets
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    // Each call places at most one section and returns 0 while work is left. The caller has to
    // call again, after a full sheet with a new one, until it gets 1. A section that found no
    // place stays pending.
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "power section";
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "torque section";
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 0) << "the sheet is full: economics waits";
    EXPECT_EQ(a.GetPrintOption(2), 1);
    EXPECT_EQ(a.PrintBatchReport(&dc, &info), 1) << "economics on the next sheet, and done";
    CTestAnalysis::EndPrinting();
    EXPECT_EQ(Graphs(), 3u);
    const CRecordingDC::Text* monthly = dc.FindText("Monthly Operation Costs (30 Days / Month)");
    ASSERT_NE(monthly, nullptr);
    // The heading's x shows which place was used: 180 twips in from the left edge of quarter 3,
    // the last answer given.
    EXPECT_EQ(monthly->x, Quarter(3).left + 180) << "economics in the position given";
    EXPECT_EQ(a.IsBatchDone(), 1);

    // A constant power has its power section only, whichever switches are set: one call.
    CPwrTestAnalysis& flat = Analysed(true);
    dc.Clear();
    // The list and its index are set back, so that the count of places taken starts from zero for
    // this analysis.
    positions = {0, 1, 2, 3};
    next = 0;
    flat.SetPrintOptions({0, 1, 1, 1});
    CTestAnalysis::BeginPrinting(&dc, &info);
    EXPECT_EQ(flat.PrintBatchReport(&dc, &info), 1);
    EXPECT_EQ(flat.PrintBatchReport(&dc, &info), 1) << "nothing left";
    CTestAnalysis::EndPrinting();
    EXPECT_EQ(Graphs(), 1u);
    // The second call had nothing to print and must not ask for a place, since a place taken and
    // left empty would leave a gap on the sheet.
    EXPECT_EQ(next, 1u) << "one position taken";
    flat.SetPrintOptions({0, 0, 1, 1});
    CTestAnalysis::BeginPrinting(&dc, &info);
    EXPECT_EQ(flat.PrintBatchReport(&dc, &info), 1) << "torque and economics alone: nothing to print";
    CTestAnalysis::EndPrinting();
    EXPECT_EQ(Graphs(), 1u);
}

TEST_F(PowerReport, WritesThePdfAndAPicture)
{
    dynoreport::WriteReport(Analysed(false), "power_report");
}

// The report's graphs and rows where they belong, in twips from the quarters' edges, the graphs
// and the normal font's line.
TEST_F(PowerReport, EachSectionsGraphAndRowsStandInTwips)
{
    CPwrTestAnalysis& a = Analysed(false);
    Print(a);
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 3u);
    // As an array of four numbers a rectangle can be compared in one check, and a failure prints
    // all its edges.
    auto edges = [](const CRect& r) { return std::array<int, 4>{r.left, r.top, r.right, r.bottom}; };
    const CRect power = Quarter(0), torque = Quarter(1), economics = Quarter(2);

    // Power: the graph three quarters of the quarter each way, centred; two columns below it.
    const int w = power.right - power.left, h = power.top - power.bottom;
    // The size is cut to whole twips before the margins are halved, so the expected edges repeat
    // the report's own rounding and can be compared exactly.
    const int gw = static_cast<int>(0.75 * w), gh = static_cast<int>(0.75 * h);
    const CRect pg{power.left + (w - gw) / 2, power.top - (h - gh) / 2, power.left + (w - gw) / 2 + gw,
                   power.top - (h - gh) / 2 - gh};
    EXPECT_EQ(edges(graphs[0].rect), edges(pg));
    // Torque: the formula under the title, the graph two lines lower, the rows right of it.
    const int formula = torque.top - 45 - line;
    const CRect tg{torque.left + 45, formula - 2 * line, torque.left + 45 + 3960, formula - 2 * line - 3600};
    EXPECT_EQ(edges(graphs[1].rect), edges(tg));
    // Economics: the results graph in the lower left corner.
    const CRect eg{economics.left + 45, economics.bottom + 45 + 3168, economics.left + 45 + 4320,
                   economics.bottom + 45};
    EXPECT_EQ(edges(graphs[2].rect), edges(eg));

    // Rows hang from the graph they belong to: 45 twips below the power graph, level with the top
    // of the torque graph, and for the second economics column 90 twips right of the results
    // graph. Moving a graph therefore moves its rows.
    const int px = power.left + 1440, py = pg.bottom - 45;
    const int tx = tg.right + 180, ty = tg.top;
    const int ex = economics.left + 180, ey = economics.top - 360, rx = eg.right + 90;
    struct Placed {
        std::string text;
        int x, y;
    };
    // A sample of rows from each section, placed in whole lines below its first row. The gaps in
    // the line numbers are rows not listed here, so adding a row to the report shifts the ones
    // after it.
    const std::vector<Placed> rows = {
        {"Current", px, py}, {"Amps", px + 1584, py}, {"Power", px, py - line}, {"At Time", px + 2700, py},
        {"Torque", px + 2700, py - line},
        {a.FormatTorqueFormula(), torque.left + 45, formula},
        {"Measured Upstroke Peak", tx, ty}, {"Counter Balance Change", tx, ty - 5 * line},
        {"for Adjusted Torque", tx, ty - 6 * line}, {"Weight Of Counter Weights", tx, ty - 9 * line},
        {"For Adjusted Torque Move", tx, ty - 10 * line},
        {a.GetChangeWord() + " by moving weights " + a.GetMovementWord(), tx, ty - 11 * line},
        {"Strokes Per Minute", tx, ty - 13 * line}, {"Gearbox Rating", tx, ty - 16 * line},
        {"Monthly Operation Costs (30 Days / Month)", ex, ey}, {"Run Time", ex, ey - line},
        {"Liquid Prod. Cost", ex, ey - 6 * line}, {"Water Production", ex, ey - 8 * line},
        {"Recommended Minimum NEMA D Motor", rx, ey}, {"Rated HP", rx, ey - 2 * line},
        {"Rated Full Load AMPS", rx, ey - 4 * line}, {"Average", rx, ey - 9 * line},
        {"Average Power", rx, ey - 12 * line}, {"System Efficiency", rx, ey - 16 * line},
    };
    for (const Placed& r : rows) {
        const CRecordingDC::Text* t = dc.FindText(r.text);
        ASSERT_NE(t, nullptr) << r.text;
        EXPECT_EQ(t->x, r.x) << r.text;
        EXPECT_EQ(t->y, r.y) << r.text;
    }
    // Values right-aligned at the sections' first tab stops, units at the second.
    struct Value {
        // The item's key, where its number ends, the row, and where its unit begins. In all four
        // cases the unit starts 144 twips, a tenth of an inch, right of the number's edge.
        const char* key;
        int x, y, unitX;
    };
    for (const Value& v : {Value{"MarkerPower", px + 1440, py - line, px + 1584},
                           Value{"s_pdoMeaUpStrokePeak", tx + 2304, ty, tx + 2448},
                           Value{"s_pdoRecNEMADMotorSize", rx + 2160, ey - line, rx + 2304},
                           Value{"s_pdoPowerCost", ex + 2160, ey - 3 * line, ex + 2304}}) {
        const CRecordingDC::Text* value = At(v.x, v.y);
        ASSERT_NE(value, nullptr) << v.key;
        // The expected text is taken from the shared item itself, so the test follows the item's
        // own format and checks the place and the value, not a fixed number.
        EXPECT_EQ(value->text, CPwrTestAnalysis::FindItem(v.key)->GetText(0, CDataObject::kTextValue)) << v.key;
        EXPECT_EQ(value->align, static_cast<UINT>(TA_RIGHT)) << v.key;
        EXPECT_NE(At(v.unitX, v.y), nullptr) << v.key << ": its unit";
    }
}

// The advice rows follow the unit and the side of the stroke with the larger peak.
TEST_F(PowerReport, TheCounterbalanceAdviceFollowsTheUnitAndTheLargerPeak)
{
    struct Case {
        const char* name;
        bool heavyDownstroke;
        bool rotaFlex;
        std::vector<std::string> rows;
        std::vector<std::string> absent;
    };
    // The larger peak decides the advice: on the upstroke the counterbalance is increased by
    // moving the weights out, on the downstroke it is decreased by moving them in. A RotaFlex unit
    // has weight added or removed instead, so the rows about moving weights must be absent there.
    const std::vector<Case> cases = {
        {"upstroke peak", false, false, {"INCREASE by moving weights OUT", "For Adjusted Torque Move"}, {"Chain Ratio"}},
        {"downstroke peak", true, false, {"DECREASE by moving weights IN"}, {"to be Added for balance."}},
        {"RotaFlex", false, true,
         {"Weight of Counterweight", "to be Added for balance.", "Counterweight Distance", "Chain Ratio",
          "Surface Unit: RM-912-365-288", "Torque =  84.5  *  P [KW]  *  EFF / (SPM  *  CR  *  SV)"},
         {"For Adjusted Torque Move", "Weight Of Counter Weights"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPwrTestAnalysis& a = Analysed(false, c.heavyDownstroke);
        if (c.rotaFlex) {
            // The kind is changed after the analysis was calculated, which works because printing
            // balances anew and so uses the unit as it is now.
            Well()->GetBeamPump().SetGeometryKind(CBeamPump::kRotaFlex);
            Well()->GetBeamPump().SetApiDesignation("RM-912-365-288");
        }
        Print(a);
        for (const std::string& row : c.rows)
            EXPECT_TRUE(Has(row)) << row;
        for (const std::string& row : c.absent)
            EXPECT_FALSE(Has(row)) << row;
        // The well is put back to a beam unit, so no case depends on the kind left by the one
        // before.
        Well()->GetBeamPump().SetGeometryKind(CBeamPump::kConventional);
    }
}

// A report's graph copy is laid out in the shape of its rectangle, on a page as large as the
// screen page, so printing it only scales it.
TEST_F(PowerReport, TheGraphCopyTakesTheShapeOfItsRectangle)
{
    CPwrTestAnalysis& a = Analysed(false);
    CPwrResultGraph graph(&a);
    ASSERT_TRUE(graph.OpenPrintPage());
    // The size of the graph's own print page, opened without a rectangle, is the measure for the
    // areas below. It is closed again before a source opens its page on the same graph.
    const QSize screen = graph.GetPrintPage()->GetWidget()->size();
    graph.ClosePrintPage();
    // A shape near the screen's, a wide one of 6900 by 3100 and an upright one of 3000 by 6000.
    // Their bottoms lie below their tops, as in twips, so the height is top less bottom.
    for (const CRect& rect : {CRect{0, 0, 4320, -3168}, CRect{100, -500, 7000, -3600}, CRect{0, 0, 3000, -6000}}) {
        const double aspect = double(rect.right - rect.left) / (rect.top - rect.bottom);
        SCOPED_TRACE(aspect);
        CReportGraphSource source(graph, rect);
        source.OpenPrintPage();
        ASSERT_NE(graph.GetPrintPage(), nullptr);
        const QSize page = graph.GetPrintPage()->GetWidget()->size();
        // The page keeps its area and takes a new shape, so its width and height change in
        // opposite directions. Both are whole pixels, which is what the one percent allows for.
        EXPECT_NEAR(double(page.width()) / page.height(), aspect, 0.01);
        EXPECT_NEAR(double(page.width()) * page.height(), double(screen.width()) * screen.height(),
                    0.01 * screen.width() * screen.height());
        EXPECT_FALSE(source.CopyPrintPage().IsEmpty());
        source.ClosePrintPage();
    }
}

} // namespace
