/*
 * Plots the selected shot's acoustic trace from the shot's start onward and marks with vertical
 * lines the kick times of that shot and of the one before it. The selected shot is prepared first;
 * the earlier one is then loaded if need be, read for its kick time and released again if it was
 * not held before. The times drawn are gathered in m_kicks, and the plotted samples are kept by
 * page mode until FreeData.
 */
#include "modules/transient/graphs/CLLTGraphShotTrace.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "framework/datainfo/CDataInfo.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

namespace {
constexpr int kMissingInt32 = CDataInfo::kMissingInt;
}

// The samples are copied here so that the plotted set points at this graph's buffers and not at
// the shot's trace.
struct CLLTGraphShotTrace::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
};

CLLTGraphShotTrace::CLLTGraphShotTrace(CLLTTestAnalysis* analysis) : m_pAnalysis(analysis) {}

CLLTGraphShotTrace::~CLLTGraphShotTrace() = default;

void CLLTGraphShotTrace::FreeData(int mode)
{
    m_sets.erase(mode);
}

void CLLTGraphShotTrace::BuildGraph(CExQCGraph* chart)
{
    // Emptied before the returns below, so a build that draws nothing leaves no kick times from an
    // earlier one.
    m_kicks.clear();
    if (!chart || !m_pAnalysis)
        return;
    const int s = m_pAnalysis->GetSelectedShotIndex();
    CQFTestAnalysis* shot = m_pAnalysis->GetShotTestAnalysis(s);
    auto prepare = [](CQFTestAnalysis* a) {
        // A trace read back from its file has not been through its analysis yet.
        if (a && a->m_Trace.n < 2) {
            a->BuildResults();
            a->PrepareData(1);
            a->Calculate(0);
        }
    };
    prepare(shot);
    // Preparing may still yield no usable trace, so the length is tested afterwards. With at least
    // two samples, the index limits and the time range copied below are valid.
    if (!shot || shot->m_Trace.n < 2 || shot->m_Trace.time.size() < static_cast<size_t>(shot->m_Trace.n))
        return;
    // The shot before is read for its liquid level only: a trace it did not hold goes again,
    // so only the selected shot keeps one in memory.
    double previousKick = kMissingValue;
    if (CLLTShotEntry* before = m_pAnalysis->GetShotEntry(s - 1)) {
        // Noted before the analysis is asked for, since that request can attach a test that was
        // not there.
        const bool wasLoaded = before->GetAttachedTest() != nullptr;
        if (CQFTestAnalysis* previous = m_pAnalysis->GetShotTestAnalysis(s - 1)) {
            prepare(previous);
            previousKick = previous->GetSelectedKickTime();
        }
        // The kick time is already copied into previousKick, so it outlasts the release.
        if (!wasLoaded)
            before->ReleaseTest();
    }

    const auto& trace = shot->m_Trace;
    // A missing shot start means the first sample. The clamp keeps at least one sample: with n at
    // 1000, a start of 1200 becomes 999, so front and back below have a value to read.
    const int shotStart = shot->m_Kick.shotStart == kMissingInt32 ? 0 : shot->m_Kick.shotStart;
    const int start = std::clamp(shotStart, 0, trace.n - 1);
    auto owned = std::make_unique<OwnedSet>();
    owned->x.assign(trace.time.begin() + start, trace.time.begin() + trace.n);
    owned->y.assign(trace.x.begin() + start, trace.x.begin() + trace.n);
    const double xmin = owned->x.front();
    const double xmax = owned->x.back();
    // Written into the shot's own trace before its range is requested, so this setting stays with
    // the shot after the build.
    shot->m_Trace.zoomSteps = m_pAnalysis->m_Template.traceScaleStep;
    double ymax = 0.0, ymin = 0.0, span = 0.0;
    shot->GetScaledTraceRange(0, ymax, ymin, span);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    ApplyTextAttributes(chart);
    if (chart->IsPrintMode())
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
    // The step equals the full width of the range, so no division falls between the ends; the
    // vertical axis is made the same way.
    QCAxis* xAxis = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ymax - ymin, 1, 1);
    owned->set = std::make_unique<QCStaticData>(owned->x.data(), owned->y.data(), static_cast<int32_t>(owned->x.size()));
    chart->AddPlotA(owned->set.get(), 4, 1, 1);
    // A missing time adds neither a line nor an entry, so a single entry in m_kicks may belong to
    // either shot.
    auto kickLine = [&](double at, int colour) {
        if (at == kMissingValue)
            return;
        chart->SetLineAttributes(0, 2, colour);
        chart->AddLine(xAxis, yAxis, at, ymin, at, ymax);
        m_kicks.push_back(at);
    };
    // The selected shot's kick comes first, in colour 4, and the earlier shot's second, in colour
    // 1.
    kickLine(shot->GetSelectedKickTime(), 4);
    kickLine(previousKick, 1);
    chart->SetLineAttributes(0, 0, 0);
    m_sets[chart->GetMode()].push_back(std::move(owned));
}
