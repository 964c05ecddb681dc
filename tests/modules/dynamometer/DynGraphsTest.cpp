// The card and torque graphs on a test recorded from the generators, read from their print
// copies (what the printout plays): the combined card's zero-load label and reference lines,
// the stretch lines, the gas-free line beside the movable fillage line, and the torque graph's
// power overlay with its legend. Each print copy goes to a PNG under test-output/dyno_graphs/.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/graphs/CAnnoStrokesGraph.h"
#include "modules/dynamometer/graphs/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/CPositionDataGraph.h"
#include "modules/dynamometer/graphs/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/CSurfaceCardGraph.h"
#include "modules/dynamometer/graphs/CTorqueGraph.h"
#include "modules/dynamometer/power/CPwrTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCScale.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/CWnd.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using analsheet::Record;

// A graph's print copy, open while the probe lives.
class PrintCopy {
public:
    PrintCopy(CBaseGraph& graph, const std::string& picture) : m_graph(graph)
    {
        m_graph.OpenPrintPage();
        m_chart = m_graph.GetPrintPage() ? m_graph.GetPrintPage()->GetChartGraph() : nullptr;
        if (m_chart) {
            const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_graphs";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(m_chart->RenderImage(900, 640).save(QString::fromStdString((dir / picture).string())));
        }
    }
    ~PrintCopy() { m_graph.ClosePrintPage(); }
    PrintCopy(const PrintCopy&) = delete;
    PrintCopy& operator=(const PrintCopy&) = delete;

    const CExQCGraph* Chart() const { return m_chart; }
    std::vector<const QCObject*> Of(QCObject::Kind kind) const
    {
        std::vector<const QCObject*> out;
        if (m_chart)
            for (const auto& o : m_chart->GetObjects())
                if (o->kind == kind)
                    out.push_back(o.get());
        return out;
    }
    const QCObject* Text(const std::string& text) const
    {
        for (const QCObject* o : Of(QCObject::Kind::Text))
            if (o->text == text)
                return o;
        return nullptr;
    }
    // The line from (x1, y1) to (x2, y2), to a thousandth.
    const QCObject* Line(double x1, double y1, double x2, double y2) const
    {
        for (const QCObject* o : Of(QCObject::Kind::Line))
            if (std::abs(o->x1 - x1) < 1e-3 && std::abs(o->y1 - y1) < 1e-3 && std::abs(o->x2 - x2) < 1e-3 &&
                std::abs(o->y2 - y2) < 1e-3)
                return o;
        return nullptr;
    }
    size_t Plots() const { return m_chart ? m_chart->GetPlots().size() : 0; }

private:
    CBaseGraph& m_graph;
    const CExQCGraph* m_chart = nullptr;
};

class DynGraphs : public analsheet::Fixture {
protected:
    CDynTestAnalysis& Open(bool power = false)
    {
        Record r;
        r.power = power;
        Recall(SaveTest(r));
        OpenSheet();
        CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
        EXPECT_NE(a, nullptr);
        EXPECT_GT(a->GetStrokeCount(), 0);
        return *a;
    }
};

TEST_F(DynGraphs, CombinedCardLabelsTheShorterStrokeOnTheZeroLine)
{
    CDynTestAnalysis& a = Open();
    m_prefs->SetZeroLoad(1);
    CCombinedDynaCardGraph graph(&a);
    PrintCopy copy(graph, "combined_card_zero_load.png");
    ASSERT_NE(copy.Chart(), nullptr);
    const CStrokeAnalysis* s = a.GetCurrentStroke();
    const double plunger = s->GetHighestDownholePosition(), rod = a.GetSurfaceExtremes().highPosition;
    ASSERT_LT(plunger, rod) << "the rods stretch: the plunger travels less";
    char label[32];
    std::snprintf(label, sizeof label, "%.1f", plunger);
    const QCObject* text = copy.Text(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->placement, 6) << "centre-top";
    EXPECT_DOUBLE_EQ(text->x1, plunger);
    EXPECT_DOUBLE_EQ(text->y1, 0.0);
    const double xmin = copy.Chart()->GetPlots().empty() ? 0.0 : std::trunc(std::min(a.GetSurfaceExtremes().lowPosition,
                                                                                        a.GetPumpExtremes().lowPosition));
    EXPECT_NE(copy.Line(xmin, 0.0, rod, 0.0), nullptr) << "the zero line to the longer stroke";
    bool bottomTick = false;
    for (const QCObject* o : copy.Of(QCObject::Kind::Line))
        bottomTick |= o->x1 == plunger && o->x2 == plunger && o->y1 < 0.0 && o->y2 > o->y1 && o->y2 < 0.0;
    EXPECT_TRUE(bottomTick) << "the shorter stroke marked on the bottom axis";
    EXPECT_NE(copy.Text(" Fo Max"), nullptr);
    EXPECT_EQ(copy.Text(" Wrf"), nullptr) << "Wrf is off by default";
    EXPECT_EQ(copy.Plots(), 2u);
}

TEST_F(DynGraphs, ReferenceLinesFollowTheirSwitches)
{
    CDynTestAnalysis& a = Open();
    m_prefs->SetWrf(1);
    m_prefs->SetWrfPlusFo(1);
    {
        CCombinedDynaCardGraph graph(&a);
        PrintCopy copy(graph, "combined_card_wrf.png");
        ASSERT_NE(copy.Text(" Wrf"), nullptr);
        ASSERT_NE(copy.Text(" Wrf + Fo Max"), nullptr);
        EXPECT_DOUBLE_EQ(copy.Text(" Wrf")->y1, a.GetBuoyantRodWeight());
        EXPECT_EQ(copy.Text(" Wrf")->placement, 8) << "left-bottom";
        EXPECT_EQ(copy.Text("Kr"), nullptr) << "no stretch line unless asked for";
    }
    // The rod-stretch line on the surface card: "Kr", or "Kr & Kt" with the tubing's stretch.
    a.SetStretchOnSurfaceCard(1);
    for (int unanchored : {0, 1}) {
        a.SetTubingUnanchored(unanchored);
        a.CalcTubingStretchConstant();
        CSurfaceCardGraph graph(&a);
        PrintCopy copy(graph, unanchored ? "surface_card_kr_kt.png" : "surface_card_kr.png");
        ASSERT_GT(a.GetKr(), 0.0);
        const QCObject* label = copy.Text(unanchored ? "Kr & Kt" : "Kr");
        ASSERT_NE(label, nullptr) << unanchored;
        EXPECT_EQ(label->placement, 10) << "right-bottom at the end";
        EXPECT_NE(copy.Line(0.0, (a.GetCurrentStroke()->GetMeanLoadBeforePeak() -
                                  a.GetKr() * a.GetCurrentStroke()->GetMeanPositionBeforePeak()) / 1000.0,
                            label->x1, label->y1),
                  nullptr);
    }
    a.SetStretchOnSurfaceCard(0);
    CSurfaceCardGraph plain(&a);
    PrintCopy copy(plain, "surface_card_wrf.png");
    EXPECT_EQ(copy.Text("Kr"), nullptr);
    EXPECT_NE(copy.Text(" Wrf"), nullptr);
}

TEST_F(DynGraphs, PumpCardGasFreeLineStaysWhenTheFillageLineMoves)
{
    CDynTestAnalysis& a = Open();
    CStrokeAnalysis* s = a.GetCurrentStroke();
    const double fillage = s->GetFillagePosition();
    ASSERT_NE(fillage, kMissingValue);
    {
        CPumpCardGraph graph(&a);
        PrintCopy copy(graph, "pump_card_default.png");
        EXPECT_NE(copy.Text("  Fo Max"), nullptr);
        EXPECT_EQ(copy.Text("Kt"), nullptr);
        size_t vertical = 0;
        for (const QCObject* o : copy.Of(QCObject::Kind::Line))
            vertical += o->x1 == o->x2;
        EXPECT_EQ(vertical, 1u) << "the fillage line alone";
    }
    m_prefs->SetGasFree(1);
    m_prefs->SetAdvAnalysis(1);
    a.SetTubingUnanchored(1);
    Well()->m_pdoTbgOD = 2.875;
    Well()->m_pdoTbgID = 2.441;
    a.CalcTubingStretchConstant();
    ASSERT_GT(a.GetKt(), 0.0);
    const double gasFree = fillage * 0.8;
    s->SetGasFreePosition(gasFree);
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(700, 500);
    CPumpCardGraph graph(&a);
    ASSERT_TRUE(graph.Create(&parent));
    ASSERT_NE(graph.GetFillageLine(), nullptr);
    const QCObject* red = nullptr;
    for (const auto& o : graph.GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::Line && o->x1 == gasFree && o->x2 == gasFree)
            red = o.get();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->line.colour, 4) << "red";
    s->StepPumpFillage(-1);
    graph.MoveFillageLine();
    EXPECT_NE(graph.GetFillageLine()->x1, fillage);
    EXPECT_EQ(red->x1, gasFree) << "the gas-free line stays";
    PrintCopy copy(graph, "pump_card_gas_free_kt.png");
    ASSERT_NE(copy.Text("Kt"), nullptr);
    EXPECT_NEAR(copy.Text("Kt")->x1, a.GetFoMax() / a.GetKt(), 1e-9);
}

TEST_F(DynGraphs, ExistingTorqueOverlaysThePowerTorqueWithALegend)
{
    CDynTestAnalysis& a = Open(true);
    CStrokeAnalysis* s = a.GetCurrentStroke();
    ASSERT_TRUE(s->HasPowerData());
    CPwrTestAnalysis* power = s->GetPowerAnalysis();
    ASSERT_NE(power, nullptr);
    power->Calculate(1);
    ASSERT_GT(power->GetMeasuredTorqueCount(), 0);
    struct Case {
        int mode, overlay;
        bool legend;
        const char* picture;
    };
    for (const Case& c : {Case{CTorqueGraph::kExisting, 1, true, "torque_existing_power.png"},
                          Case{CTorqueGraph::kExisting, 0, false, "torque_existing.png"},
                          Case{CTorqueGraph::kBalanced, 1, false, "torque_balanced.png"}}) {
        SCOPED_TRACE(c.picture);
        a.SetOverlayPower(c.overlay);
        CTorqueGraph graph(&a, c.mode);
        PrintCopy copy(graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        EXPECT_EQ(copy.Plots(), c.legend ? 2u : 1u);
        EXPECT_EQ(copy.Text("Mechanical") != nullptr, c.legend);
        EXPECT_EQ(copy.Text("Power") != nullptr, c.legend);
        if (c.legend)
            EXPECT_EQ(copy.Text("Power")->placement, 0) << "left-top";
    }
}

TEST_F(DynGraphs, ProcessedDataGraphsMarkUpTo25StrokeBoundaries)
{
    struct Case {
        double seconds, spm;
        bool marked;
        const char* picture;
    };
    // Eight strokes a minute for a minute; twelve for three minutes gives more than 25 boundaries.
    for (const Case& c : {Case{60.0, 8.0, true, "position_data.png"}, Case{180.0, 12.0, false, "position_data_long.png"}}) {
        SCOPED_TRACE(c.picture);
        Record r;
        r.seconds = c.seconds;
        r.spm = c.spm;
        Recall(SaveTest(r));
        OpenSheet();
        CDynTestAnalysis& a = *m_sheet->GetDynAnalysis();
        const int boundaries = a.GetBoundaryCount();
        ASSERT_EQ(boundaries <= 25, c.marked) << boundaries;
        CPositionDataGraph graph(&a);
        PrintCopy copy(graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        // Whole steps of 4 to 8 divisions around the record's positions.
        const QCScale& scale = *copy.Chart()->GetScales().front();
        const QCAxis& y = *copy.Chart()->GetAxes()[1];
        const double divisions = (scale.ymax - scale.ymin) / y.tick;
        EXPECT_NEAR(divisions, std::round(divisions), 1e-9);
        EXPECT_GE(divisions, 4.0);
        EXPECT_LE(divisions, 8.0);
        EXPECT_LE(scale.ymin, 0.0);
        EXPECT_GE(scale.ymax, a.GetSurfaceExtremes().highPosition);
        EXPECT_EQ(scale.xmin, 0.0);
        EXPECT_GE(scale.xmax, a.GetAnalysedSampleCount() - 1);
        // Green boundary lines over the whole y range, numbered between them above the plot.
        std::vector<const QCObject*> marks;
        for (const QCObject* o : copy.Of(QCObject::Kind::Line))
            if (o->line.colour == 2)
                marks.push_back(o);
        EXPECT_EQ(marks.size(), c.marked ? static_cast<size_t>(boundaries) : 0u);
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i]->x1, a.GetBoundary(static_cast<int>(i)));
            EXPECT_EQ(marks[i]->y1, scale.ymin);
            EXPECT_EQ(marks[i]->y2, scale.ymax);
            EXPECT_TRUE(marks[i]->line.keepInPrint) << "green in print too";
        }
        for (int k = 1; c.marked && k < std::min(boundaries, 25); ++k) {
            const QCObject* number = copy.Text(std::to_string(k));
            ASSERT_NE(number, nullptr) << k;
            EXPECT_DOUBLE_EQ(number->x1, (a.GetBoundary(k - 1) + a.GetBoundary(k)) / 2.0);
            EXPECT_DOUBLE_EQ(number->y1, scale.ymin + 1.1 * (scale.ymax - scale.ymin));
            EXPECT_EQ(number->placement, 6);
        }
        // The plot runs to the end of the record, not past it.
        ASSERT_FALSE(copy.Chart()->GetPlots().empty());
        EXPECT_EQ(copy.Chart()->GetPlots().back()->data->GetCount(), a.GetAnalysedSampleCount());
        CloseSheet();
    }
}

TEST_F(DynGraphs, AccelerationInEngineeringUnitsIsCentredOnOneG)
{
    CDynTestAnalysis& a = Open();
    CChannel* accel = a.GetTest()->FindAcqSet("DYNA")->FindChannel("ACCEL");
    ASSERT_NE(accel, nullptr);
    CAnnoStrokesGraph graph(&a, accel);
    graph.m_bEngineeringUnits = 1;
    PrintCopy copy(graph, "accel_in_g.png");
    ASSERT_NE(copy.Chart(), nullptr);
    const QCStaticData* data = copy.Chart()->GetPlots().back()->data;
    double mean = 0.0;
    for (int i = 0; i < data->GetCount(); ++i)
        mean += data->GetY()[i];
    EXPECT_NEAR(mean / data->GetCount(), 1.0, 1e-9);
    bool titled = false;
    for (const auto& axis : copy.Chart()->GetAxes())
        titled |= axis->title == "ACCEL ( G )";
    EXPECT_TRUE(titled);
    // Marks in seconds on this graph: the boundary's sample over the channel's rate.
    const QCObject* first = nullptr;
    for (const QCObject* o : copy.Of(QCObject::Kind::Line))
        if (o->line.colour == 2 && !first)
            first = o;
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x1, a.GetBoundary(0) / accel->GetSampleRate());
}

} // namespace
