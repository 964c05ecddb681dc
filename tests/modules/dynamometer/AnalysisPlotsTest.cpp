// The analysis plots: the plot quantities of an analysed stroke (names, shared scales, the
// arrays and their edge cases) and the page's lists, indicator and boxes.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"

#include "app/dialogs/CExportAnalysisPlotsDlg.h"
#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCScale.h"
#include "platform/chart/QCStaticData.h"
#include "support/StubToolsHost.h"

#include <QImage>
#include <filesystem>

#include <algorithm>

namespace {

using analsheet::Fixture;
using analsheet::Record;
using namespace plotchannels;

TEST(PlotChannelNames, NamesAndTheSharedScaleRule)
{
    EXPECT_EQ(GetPlotChannelName(0), " ");
    EXPECT_EQ(GetPlotChannelName(9), "Plunger (Pump) Velocity (In/sec)");
    EXPECT_EQ(GetPlotChannelName(20), "Plunger Postion (In)");
    EXPECT_EQ(GetPlotChannelName(23), "Polished Rod Load - WRF (KLbs)");
    EXPECT_EQ(GetPlotChannelName(24), "");
    EXPECT_EQ(GetPlotChannelName(-1), "");
    EXPECT_EQ(GetPlotHorizontalAxisName(4), "Crank Angle (Degree)");
    EXPECT_EQ(GetPlotHorizontalAxisName(5), "");
    struct Case {
        int right, left;
        bool shares;
    };
    for (const Case& c : {Case{2, 1, true}, Case{23, 1, true}, Case{1, 23, true}, Case{20, 5, true}, Case{5, 20, true},
                          Case{9, 6, true}, Case{8, 7, true}, Case{14, 10, true}, Case{10, 15, true}, Case{12, 11, true},
                          Case{17, 4, true}, Case{4, 17, false}, Case{5, 1, false}, Case{16, 10, false},
                          Case{21, 5, false}, Case{3, 4, false}})
        EXPECT_EQ(PlotChannelSharesLeftAxis(c.right, c.left), c.shares) << c.right << " on " << c.left;
}

// A stroke of eight samples written out by hand, six samples a second: the crank passes 360
// between its third and fourth samples, and the power runs from none to the motor's rating.
struct HandStroke {
    std::vector<double> load{10, 12, 14, 16, 15, 13, 11, 9}, pumpLoad{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<double> position{0, 20, 50, 80, 100, 80, 50, 20}, pumpPosition{0, 15, 40, 70, 85, 70, 40, 15};
    std::vector<double> pumpVelocity{9, 8, 7, 6, 5, 4, 3, 2};
    std::vector<double> balanced{101, 102, 103, 104, 105, 106, 107}, existing{201, 202, 203, 204, 205, 206, 207};
    std::vector<double> rod{31, 32, 33, 34, 35, 36, 37, 38}, cb{41, 42, 43, 44, 45, 46, 47, 48};
    std::vector<double> factor{0, 10, 20, 30, 40, 30, 20, 99};
    std::vector<double> crank{270, 315, 358, 2, 45, 90, 135, 180};
    std::vector<double> current{50, 51, 52, 53, 54, 55, 56, 57}, power{0, 18.65, 37.3, 37.3, 18.65, 0, 0, 0};
    std::vector<double> powerBalanced{61, 62, 63, 64, 65, 66, 67, 68}, powerExisting{71, 72, 73, 74, 75, 76, 77, 78};
    // The record's acceleration from the stroke's first sample (the record ends six samples
    // on), and the filtered record, which holds two samples before the stroke.
    std::vector<double> accel{1, 2, 3, 4, 5, 6}, filtered{-9, -9, 1, 2, 3, 4, 5, 6, 7, 8, -9};

    StrokeArrays Arrays(bool withPower = true) const
    {
        StrokeArrays a;
        a.count = 8;
        a.rate = 6.0;
        a.load = load, a.pumpLoad = pumpLoad, a.position = position, a.pumpPosition = pumpPosition;
        a.pumpVelocity = pumpVelocity, a.balancedTorque = balanced, a.existingTorque = existing;
        a.rodTorque = rod, a.counterbalanceTorque = cb, a.torqueFactor = factor, a.crankAngle = crank;
        if (withPower)
            a.current = current, a.power = power, a.powerBalancedTorque = powerBalanced,
            a.powerExistingTorque = powerExisting;
        a.accel = accel, a.filtered = filtered, a.first = 2;
        a.buoyantRodWeight = 7.5;
        a.synchronousRpm = 1200, a.ratedRpm = 1150, a.motorHp = 50;
        return a;
    }
};

std::vector<double> Channel(int id, const StrokeArrays& a, int n, int horizontal = 3, bool* ok = nullptr)
{
    std::vector<double> v(static_cast<size_t>(n), 0.0);
    const bool fetched = GetPlotChannelData(v.data(), id, horizontal, a, n);
    if (ok)
        *ok = fetched;
    return v;
}

TEST(PlotChannels, EveryVerticalQuantityOnAHandWrittenStroke)
{
    const HandStroke h;
    const StrokeArrays a = h.Arrays();
    using V = std::vector<double>;
    // Six samples a second: a sample step of d degrees is 6 d / 6 = d strokes a minute. The
    // first value is the step from the last angle (180) back round to the first (270).
    const V spm{90, 43, 4, 43, 45, 45, 45, 45};
    // Central differences over 2 / 6 s, the ends wrapping round the stroke.
    const V velocity{3 * (20 - 20), 3 * (50 - 0), 3 * (80 - 20), 3 * (100 - 50), 3 * (80 - 80), 3 * (50 - 100),
                     3 * (20 - 80), 3 * (0 - 50)};
    // 1200 rpm unloaded, 1150 at the 50 hp rating (37.3 kW).
    const V rpm{1200, 1175, 1150, 1150, 1175, 1200, 1200, 1200};
    // The record's acceleration from the stroke's first sample, less the mean of the eight
    // values, the two past the record's end counting as 0 (mean 21 / 8).
    V accel{1, 2, 3, 4, 5, 6, 0, 0};
    for (double& x : accel)
        x -= 21.0 / 8.0;
    struct Case {
        int id;
        V values;
    };
    const Case cases[] = {
        {0, V(8, 0.0)},
        {1, h.load},
        {2, h.pumpLoad},
        {3, h.current},
        {4, h.power},
        {5, h.position},
        {6, velocity},
        {7, accel},
        {8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {9, h.pumpVelocity},
        {12, h.powerBalanced},
        {13, h.powerExisting},
        {14, h.rod},
        {15, h.cb},
        {16, spm},
        {17, rpm},
        {18, V(8, 0.0)},
        {19, {0, 10, 20, 30, 40, 30, 20, 20}},
        {20, h.pumpPosition},
        {21, {0, 1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0, 1.0, 7 / 6.0}},
        {22, h.crank},
        {23, {2.5, 4.5, 6.5, 8.5, 7.5, 5.5, 3.5, 1.5}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const V v = Channel(c.id, a, 8, 3, &ok);
        EXPECT_TRUE(ok) << c.id;
        ASSERT_EQ(v.size(), c.values.size());
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.values[i], 1e-9) << "id " << c.id << " at " << i;
    }
    // The mechanical torques have one value fewer than the stroke: every array of such a plot
    // is one shorter.
    EXPECT_EQ(PlotSampleCount(8, 10, 5), 7);
    EXPECT_EQ(PlotSampleCount(8, 5, 11), 7);
    EXPECT_EQ(PlotSampleCount(8, 12, 20), 8);
    EXPECT_EQ(Channel(10, a, 7), V(h.balanced.begin(), h.balanced.end()));
    EXPECT_EQ(Channel(11, a, 7), V(h.existing.begin(), h.existing.end()));
}

TEST(PlotChannels, MissingArraysFailAndNothingIsReadPastAnArray)
{
    const HandStroke h;
    // Without power: current, power, the power torques and the motor speed fail.
    const StrokeArrays none = h.Arrays(false);
    for (int id : {3, 4, 12, 13, 17}) {
        bool ok = true;
        Channel(id, none, 8, 3, &ok);
        EXPECT_FALSE(ok) << id;
    }
    StrokeArrays a = h.Arrays();
    // The motor speed needs the rated speed and the rating; the synchronous speed defaults.
    a.ratedRpm = kMissingValue;
    bool ok = true;
    Channel(17, a, 8, 3, &ok);
    EXPECT_FALSE(ok);
    a = h.Arrays();
    a.synchronousRpm = kMissingValue;
    EXPECT_DOUBLE_EQ(Channel(17, a, 8)[0], 1200.0);
    // The load less Wrf needs Wrf; the plunger velocity the plunger positions; without the
    // record's acceleration the acceleration is zeros.
    a = h.Arrays();
    a.buoyantRodWeight = kMissingValue;
    Channel(23, a, 8, 3, &ok);
    EXPECT_FALSE(ok);
    a = h.Arrays();
    a.pumpPosition = {};
    Channel(9, a, 8, 3, &ok);
    EXPECT_FALSE(ok);
    a = h.Arrays();
    a.accel = {};
    EXPECT_EQ(Channel(7, a, 8, 3, &ok), std::vector<double>(8, 0.0));
    EXPECT_TRUE(ok);
    a.filtered = {};
    Channel(8, a, 8, 3, &ok);
    EXPECT_FALSE(ok);
    // Arrays shorter than the plot: the rest stays as the caller cleared it (the torques hold
    // seven values, asked for eight), the filtered record ends where it ends.
    a = h.Arrays();
    std::vector<double> v = Channel(10, a, 8, 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v.back(), 0.0);
    a.first = 6;
    v = Channel(8, a, 8);
    EXPECT_EQ(v, (std::vector<double>{5, 6, 7, 8, -9, 0, 0, 0}));
    // Speed and velocity need the whole stroke.
    a = h.Arrays();
    a.crankAngle = StrokeArrays::Values(h.crank.data(), 5);
    Channel(16, a, 8, 3, &ok);
    EXPECT_FALSE(ok);
    // Nothing to fill.
    double one = 0.0;
    EXPECT_FALSE(GetPlotChannelData(&one, 1, 3, h.Arrays(), 0));
    EXPECT_FALSE(GetPlotChannelData(nullptr, 1, 3, h.Arrays(), 8));
}

TEST(PlotChannels, HorizontalQuantitiesAndTheCrankAngleRotation)
{
    const HandStroke h;
    const StrokeArrays a = h.Arrays();
    const auto horizontal = [&](int id, bool* ok = nullptr) {
        std::vector<double> v(8, 0.0);
        const bool fetched = GetPlotHorizontalData(v.data(), id, a, 8);
        if (ok)
            *ok = fetched;
        return v;
    };
    EXPECT_EQ(horizontal(0), std::vector<double>(8, 0.0)) << "nothing written, still a success";
    EXPECT_EQ(horizontal(1), h.position);
    EXPECT_EQ(horizontal(2), h.pumpPosition);
    EXPECT_DOUBLE_EQ(horizontal(3)[7], 7 / 6.0);
    // The last angle becomes the one before it (135); then the arrays start at the least angle
    // (2, the fourth sample) and every vertical quantity turns with them.
    EXPECT_EQ(horizontal(4), (std::vector<double>{2, 45, 90, 135, 135, 270, 315, 358}));
    EXPECT_EQ(Channel(1, a, 8, 4), (std::vector<double>{16, 15, 13, 11, 9, 10, 12, 14}));
    EXPECT_EQ(Channel(22, a, 8, 4), (std::vector<double>{2, 45, 90, 135, 180, 270, 315, 358}));
    // A stroke without crank angles has no crank-angle axis.
    StrokeArrays noAngles = a;
    noAngles.crankAngle = {};
    std::vector<double> v(8, 0.0);
    EXPECT_FALSE(GetPlotHorizontalData(v.data(), 4, noAngles, 8));
}

class AnalysisPlotsTest : public Fixture {
protected:
    CDynTestAnalysis* Open(bool power = false)
    {
        Record r;
        r.power = power;
        Recall(SaveTest(r));
        OpenSheet();
        return m_sheet->GetDynAnalysis();
    }
    std::vector<double> Fetch(CDynTestAnalysis* a, int id, bool* ok = nullptr)
    {
        std::vector<double> v(static_cast<size_t>(PlotSampleCount(a)), 0.0);
        const bool fetched = id < 0 ? GetPlotHorizontalData(v.data(), a) : GetPlotChannelData(v.data(), id, a);
        if (ok)
            *ok = fetched;
        return v;
    }
    void SetAxes(CDynTestAnalysis* a, int horizontal, int first, int second)
    {
        a->SetPlotAxes({horizontal, first, second});
    }
};

TEST_F(AnalysisPlotsTest, TheArraysOfAnAnalysedStroke)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    const CStrokeAnalysis* s = a->GetCurrentStroke();
    ASSERT_NE(s, nullptr);
    const int n = s->GetCount();
    SetAxes(a, 3, 5, 20);
    ASSERT_EQ(PlotSampleCount(a), n);
    // Elapsed time at the load channel's 30 Hz.
    const std::vector<double> t = Fetch(a, -1);
    EXPECT_DOUBLE_EQ(t[1], 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(t[n - 1], (n - 1) / 30.0);
    // Velocity by central differences, the first using the last position.
    const std::vector<double> v = Fetch(a, 6);
    const std::vector<double>& p = s->GetPosition();
    EXPECT_NEAR(v[0], (p[1] - p[static_cast<size_t>(n - 1)]) * 30.0 / 2.0, 1e-9);
    EXPECT_NEAR(v[5], (p[6] - p[4]) * 30.0 / 2.0, 1e-9);
    // Rod stress has no values: zeros, and still a success.
    bool ok = false;
    const std::vector<double> zeros = Fetch(a, 18, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(std::all_of(zeros.begin(), zeros.end(), [](double z) { return z == 0.0; }));
    // Without power samples the power quantities fail.
    Fetch(a, 4, &ok);
    EXPECT_FALSE(ok);
    // The load less the buoyant rod weight.
    const std::vector<double> wrf = Fetch(a, 23);
    EXPECT_NEAR(wrf[3], s->GetLoad()[3] - a->GetBuoyantRodWeight(), 1e-9);
    // A mechanical torque shortens every array by one.
    SetAxes(a, 3, 10, 5);
    EXPECT_EQ(PlotSampleCount(a), n - 1);
}

TEST_F(AnalysisPlotsTest, CrankAngleAxisStartsAtTheLeastAngleAndSpeedIgnoresTheWrap)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    // The generator's well has every dimension the crank angle needs.
    ASSERT_TRUE(a->CanAnalyseTorque()) << a->GetMessages();
    ASSERT_FALSE(a->GetCurrentStroke()->GetCrankAngle().empty());
    SetAxes(a, 4, 16, 5);
    const std::vector<double> angle = Fetch(a, -1);
    EXPECT_DOUBLE_EQ(angle[0], *std::min_element(angle.begin(), angle.end()));
    const std::vector<double> spm = Fetch(a, 16);
    // Eight strokes a minute never read near 360 degrees a sample.
    for (double x : spm)
        EXPECT_LT(x, 60.0);
}

TEST_F(AnalysisPlotsTest, EachQuantityReadsItsOwnArrayOfTheStroke)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->CanAnalyseTorque()) << a->GetMessages();
    const CStrokeAnalysis* s = a->GetCurrentStroke();
    using Source = const std::vector<double>& (CStrokeAnalysis::*)() const;
    struct Case {
        int id;
        Source source;
    };
    const Case cases[] = {{1, &CStrokeAnalysis::GetLoad},           {2, &CStrokeAnalysis::GetDownholeLoad},
                          {5, &CStrokeAnalysis::GetPosition},       {9, &CStrokeAnalysis::GetDownholeVelocity},
                          {10, &CStrokeAnalysis::GetBalancedTorque}, {11, &CStrokeAnalysis::GetExistingTorque},
                          {14, &CStrokeAnalysis::GetRodLoadTorque}, {15, &CStrokeAnalysis::GetCounterbalanceTorque},
                          {19, &CStrokeAnalysis::GetTorqueFactor},  {20, &CStrokeAnalysis::GetDownholePosition},
                          {22, &CStrokeAnalysis::GetCrankAngle}};
    for (const Case& c : cases) {
        SetAxes(a, 3, c.id, 0);
        const int n = PlotSampleCount(a);
        EXPECT_EQ(n, s->GetCount() - (c.id == 10 || c.id == 11 ? 1 : 0)) << c.id;
        bool ok = false;
        const std::vector<double> v = Fetch(a, c.id, &ok);
        const std::vector<double>& from = (s->*c.source)();
        ASSERT_TRUE(ok) << c.id;
        ASSERT_GE(from.size(), static_cast<size_t>(n)) << c.id;
        // The torque factor's last value repeats the one before it.
        const int exact = c.id == 19 ? n - 1 : n;
        for (int i = 0; i < exact; ++i)
            ASSERT_EQ(v[static_cast<size_t>(i)], from[static_cast<size_t>(i)]) << "id " << c.id << " at " << i;
        if (c.id == 19) {
            EXPECT_EQ(v[static_cast<size_t>(n - 1)], v[static_cast<size_t>(n - 2)]);
        }
    }
    // Instantaneous speed at 30 Hz: degrees a sample times 30 / 6. The first value's step, from the
    // last angle (one turn on, past 360) back to the first, takes the short way round the turn.
    SetAxes(a, 3, 16, 0);
    const std::vector<double> spm = Fetch(a, 16);
    const std::vector<double>& angle = s->GetCrankAngle();
    const size_t n = spm.size(), mid = n / 2;
    ASSERT_GT(std::fabs(angle[n - 1] - angle[0]), 100.0);
    EXPECT_NEAR(spm[0], 30.0 * (angle[0] + 360.0 - angle[n - 1]) / 6.0, 1e-9);
    EXPECT_LT(spm[0], 60.0);
    EXPECT_NEAR(spm[mid], 30.0 * std::fabs(angle[mid + 1] - angle[mid]) / 6.0, 1e-9);
    EXPECT_NEAR(spm[mid], 8.0, 4.0) << "eight strokes a minute";
    EXPECT_EQ(spm[n - 1], spm[n - 2]);
}

// The printed plots: the first quantity red on paper too, the second dashed black; on one scale
// or two; the cursor line over the left axis' range at the cursor's sample. Each print copy
// goes to test-output/dyno_graphs/.
TEST_F(AnalysisPlotsTest, PrintCopiesOnOneScaleOrTwoKeepTheirPensAndTheCursor)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->CanAnalyseTorque()) << a->GetMessages();
    struct Case {
        CDynTestAnalysis::PlotAxes axes;
        int offLeft;
        bool shared;
        int firstWidth;
        const char* picture;
    };
    for (const Case& c : {Case{{3, 5, 20}, 1, true, 3, "plots_shared_scale.png"},
                          Case{{3, 5, 20}, 0, false, 2, "plots_two_scales.png"},
                          Case{{4, 11, 1}, 1, false, 2, "plots_crank_angle.png"}}) {
        SCOPED_TRACE(c.picture);
        a->SetPlotAxes(c.axes);
        a->SetRightAxisOffLeft(c.offLeft);
        a->SetIndicatorOnLastPoint(0);
        a->SetPlotCursor(7);
        CAnalysisPlotsGraph graph(a, nullptr);
        ASSERT_TRUE(graph.OpenPrintPage());
        const CExQCGraph* chart = graph.GetPrintPage()->GetChartGraph();
        ASSERT_NE(chart, nullptr);
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_graphs";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(chart->RenderImage(900, 640).save(QString::fromStdString((dir / c.picture).string())));
        EXPECT_EQ(graph.SharesScale(), c.shared);
        ASSERT_EQ(chart->GetPlots().size(), 2u);
        const QCPlot& first = *chart->GetPlots()[0];
        const QCPlot& second = *chart->GetPlots()[1];
        EXPECT_EQ(first.line.colour, 4);
        EXPECT_TRUE(first.line.keepInPrint) << "red on paper";
        EXPECT_EQ(first.line.width, c.firstWidth);
        EXPECT_EQ(second.line.colour, 0);
        EXPECT_EQ(second.line.style, 1) << "dashed";
        EXPECT_EQ(second.line.width, 3);
        EXPECT_EQ(first.scale == second.scale, c.shared);
        // Whole steps around the first quantity and the horizontal values.
        const QCStaticData& data = *first.data;
        double low = 0.0, high = 0.0;
        for (const auto& axis : chart->GetAxes()) {
            if (axis->scale != first.scale || axis->side == 2)
                continue;
            const bool isX = axis->direction == 0;
            const double from = isX ? first.scale->xmin : first.scale->ymin, to = isX ? first.scale->xmax : first.scale->ymax;
            isX ? data.GetXRange(low, high) : data.GetYRange(low, high);
            EXPECT_LE(from, low) << isX;
            EXPECT_GE(to, high) << isX;
            const double steps = (to - from) / axis->tick;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << isX;
        }
        // The x values rise from the start, on the crank angle too.
        ASSERT_EQ(data.GetCount(), PlotSampleCount(a));
        EXPECT_LT(data.GetX()[0], data.GetX()[data.GetCount() / 2]);
        // The cursor: a dashed line at the seventh sample from the bottom to the top of the left
        // axis' range.
        const QCObject* cursor = nullptr;
        for (const auto& o : chart->GetObjects())
            if (o->kind == QCObject::Kind::Line && o->line.style == 1)
                cursor = o.get();
        ASSERT_NE(cursor, nullptr);
        EXPECT_DOUBLE_EQ(cursor->x1, data.GetX()[7]);
        EXPECT_DOUBLE_EQ(cursor->x2, data.GetX()[7]);
        EXPECT_EQ(cursor->scale, first.scale);
        EXPECT_DOUBLE_EQ(cursor->y1, first.scale->ymin);
        EXPECT_DOUBLE_EQ(cursor->y2, first.scale->ymax);
        EXPECT_DOUBLE_EQ(graph.GetCursorFirst(), data.GetY()[7]);
        graph.ClosePrintPage();
    }
}

TEST_F(AnalysisPlotsTest, TheListsLeaveOutTheOtherAxisAndWhatIsNotAvailable)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    auto* page = Show<CAnalysisPlotsPage>();
    ASSERT_NE(page, nullptr);
    Picture("analysis_plot");
    const auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // The defaults: position on the left, plunger on the right, against elapsed time.
    EXPECT_EQ(page->SelectedId(CAnalysisPlotsPage::IDC_LEFT_LIST), 5);
    EXPECT_EQ(page->SelectedId(CAnalysisPlotsPage::IDC_RIGHT_LIST), 20);
    EXPECT_EQ(page->SelectedId(CAnalysisPlotsPage::IDC_HORIZONTAL_LIST), 3);
    const std::vector<int> left = page->ListIds(CAnalysisPlotsPage::IDC_LEFT_LIST);
    EXPECT_FALSE(has(left, 20)) << "the right axis' quantity";
    EXPECT_FALSE(has(left, 21)) << "the horizontal quantity";
    EXPECT_FALSE(has(left, 3)) << "no power data";
    EXPECT_FALSE(has(left, 18));
    EXPECT_TRUE(has(left, 5));
    EXPECT_EQ(left.front(), 0);
    EXPECT_FALSE(has(page->ListIds(CAnalysisPlotsPage::IDC_HORIZONTAL_LIST), 1)) << "a vertical axis shows it";
    // Boxes at the indicator, "%5.2lf".
    ASSERT_NE(page->GetGraph(), nullptr);
    EXPECT_TRUE(page->GetGraph()->HasFirst());
    EXPECT_TRUE(page->GetGraph()->SharesScale()) << "positions share one scale";
    // The left axis keeps the first quantity's title; a second axis on its scale, on the right,
    // carries the other's.
    const CExQCGraph* chart = page->GetGraph()->GetChart();
    ASSERT_NE(chart, nullptr);
    std::vector<std::pair<std::string, int>> titles;
    std::vector<const QCScale*> scales;
    for (const auto& axis : chart->GetAxes())
        if (axis->direction == 1)
            titles.emplace_back(axis->title, axis->side), scales.push_back(axis->scale);
    EXPECT_EQ(titles, (std::vector<std::pair<std::string, int>>{{"Polished Rod Position (In)", 0},
                                                                 {"Plunger Postion (In)", 2}}));
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0], scales[1]);
    const int last = a->GetCurrentStroke()->GetCount() - 1;
    EXPECT_EQ(a->GetPlotCursor(), last);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%5.2lf", last / 30.0);
    EXPECT_EQ(page->GetItemText(CAnalysisPlotsPage::IDC_X_VALUE), expected);
    page->GetSlider().Scroll(TB_THUMBPOSITION, 4);
    Press(page, CAnalysisPlotsPage::IDC_BACKWARD);
    EXPECT_EQ(a->GetPlotCursor(), last - 4);
    std::snprintf(expected, sizeof expected, "%5.2lf", (last - 4) / 30.0);
    EXPECT_EQ(page->GetItemText(CAnalysisPlotsPage::IDC_X_VALUE), expected);
    // Choosing the load on the left takes it off the right list.
    page->Choose(CAnalysisPlotsPage::IDC_LEFT_LIST, 1);
    EXPECT_EQ(a->GetPlotAxes().firstVertical, 1);
    EXPECT_FALSE(has(page->ListIds(CAnalysisPlotsPage::IDC_RIGHT_LIST), 1));
    EXPECT_TRUE(has(page->ListIds(CAnalysisPlotsPage::IDC_HORIZONTAL_LIST), 1));
    Picture("analysis_plot_load");
    // A stored quantity no longer available leaves the list without a selection.
    a->SetPlotAxes({3, 12, 20});
    CloseSheet();
    OpenSheet();
    page = Show<CAnalysisPlotsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SelectedId(CAnalysisPlotsPage::IDC_LEFT_LIST), -1);
    EXPECT_EQ(m_sheet->GetDynAnalysis()->GetPlotAxes().firstVertical, 12);
}

TEST_F(AnalysisPlotsTest, ExportHandsTheAnalysisToTheProgram)
{
    CDynTestAnalysis* a = Open();
    auto* page = Show<CAnalysisPlotsPage>();
    ASSERT_NE(page, nullptr);
    CDynTestAnalysis* exported = nullptr;
    CAnalysisPlotsPage::SetExportAction([&](CWnd*, CDynTestAnalysis* analysis) { exported = analysis; });
    Press(page, CAnalysisPlotsPage::IDC_EXPORT);
    CAnalysisPlotsPage::SetExportAction({});
    EXPECT_EQ(exported, a);
    EXPECT_EQ(a->GetPrintPlots(), 1) << "the page is in front";
}

// The export folder the program's tools host would give.
class ExportHost : public StubToolsHost {
public:
    std::string folder;
    std::string GetExportPath() override { return folder; }
    void SetExportPath(const std::string& f) override { folder = f; }
    CWellData* GetCurrentWellData() override { return CSession_Mgr::GetSession_Mgr()->GetWellData(); }
};

TEST_F(AnalysisPlotsTest, TheExportAsksForTheFileAndHandsOnTheSpacingChosen)
{
    CDynTestAnalysis* a = Open();
    ASSERT_NE(a, nullptr);
    auto* page = Show<CAnalysisPlotsPage>();
    ASSERT_NE(page, nullptr);
    ExportHost host;
    host.folder = path::WithSeparator(m_dir);
    std::string folder, file;
    int tabs = -1;
    dynamometer::InstallAnalysisPlotsExport(host, [&](const std::string& f, const std::string& name, bool t) {
        folder = f, file = name, tabs = t ? 1 : 0;
        return true;
    });
    m_script.QueueDialog([](CDialog& dlg) {
        EXPECT_EQ(dlg.Template().id, CExportAnalysisPlotsDlg::IDD);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CExportAnalysisPlotsDlg::IDC_COMMA_SPACING, BN_CLICKED), 0);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Press(page, CAnalysisPlotsPage::IDC_EXPORT);
    EXPECT_EQ(tabs, 0);
    EXPECT_EQ(file, std::string(kWell) + ".txt");
    EXPECT_EQ(folder, path::WithSeparator(m_dir));
    // Cancel writes nothing.
    tabs = -1;
    Press(page, CAnalysisPlotsPage::IDC_EXPORT);
    EXPECT_EQ(tabs, -1);
    CAnalysisPlotsPage::SetExportAction({});
}

} // namespace
