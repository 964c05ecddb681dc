/*
 * Keeps the data sets the acoustic graphs plot and the formatting they share. A derived graph
 * calls MakeDataSet or AcquireTrace while it builds, and both file the result under the slot of
 * the chart's mode, so the screen page and the print copy can be freed separately. FreeData undoes
 * one slot and gives a borrowed trace back to the analysis, which must therefore outlive the
 * borrowing.
 */
#include "modules/acoustic/graphs/CAcuGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCStaticData.h"

#include <cmath>
#include <cstdio>

CAcuGraph::CAcuGraph(CQFTestAnalysis* analysis) : m_pAnalysis(analysis) {}

CAcuGraph::~CAcuGraph()
{
    // The pages go first, while FreeData still reaches this class.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CAcuGraph::FreeData(int mode)
{
    PageData& page = m_pages[static_cast<size_t>(Slot(mode))];
    // Each set leaves the chart before clear() destroys it together with the arrays it was built
    // over.
    for (auto& owned : page.sets)
        RemoveDataSet(owned->set.get());
    page.sets.clear();
    if (page.trace && m_pAnalysis) {
        RemoveDataSet(page.trace);
        m_pAnalysis->ReleaseTraceDataSet();
    }
    page.trace = nullptr;
}

bool CAcuGraph::IsUsableRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0;
}

int CAcuGraph::TimeTickStep(double rate, double seconds, double longAfter)
{
    if (!IsUsableRate(rate))
        return 0;
    // The cap keeps the cast to int in range even when doubled, since 2e9 still fits. With
    // longAfter at 10, a rate of 1000 gives 1000 for a 5 s span and 2000 for 12 s; a rate of 0.5
    // truncates to 0 and is raised to 1.
    const double perSecond = std::min(rate, 1e9);
    int step = std::max(1, static_cast<int>(perSecond));
    if (seconds > longAfter)
        step = std::max(1, static_cast<int>(2.0 * perSecond));
    return step;
}

std::string CAcuGraph::AmplitudeText(double span)
{
    // A span of 0.0005 V is 0.5 mV and reads "500.0 uV"; 0.002 V reads "2.0 mV".
    const double mv = span * 1000.0;
    char text[128];
    if (mv < 0.9)
        std::snprintf(text, sizeof text, "%.1f uV", mv * 1000.0);
    else
        std::snprintf(text, sizeof text, "%.1f mV", mv);
    return text;
}

void CAcuGraph::ApplyAxisText(CExQCGraph* chart)
{
    ApplyTextAttributes(chart);
    ApplyPrintFont(chart);
}

void CAcuGraph::ApplyPrintFont(CExQCGraph* chart) const
{
    if (chart && chart->IsPrintMode())
        chart->SetTextAttributes(0, "Arial", m_text.printSize > 0 ? m_text.printSize : m_text.size, 1);
}

int CAcuGraph::ScreenColour(const CExQCGraph* chart, int colour)
{
    return chart && chart->IsPrintMode() ? 0 : colour;
}

QCStaticData* CAcuGraph::MakeDataSet(const CExQCGraph* chart, std::vector<double> x, std::vector<double> y)
{
    auto owned = std::make_unique<OwnedSet>();
    owned->x = std::move(x);
    owned->y = std::move(y);
    // The shorter array sets the count, so unequal lengths never make the set read past either
    // one.
    const auto n = static_cast<int32_t>(std::min(owned->x.size(), owned->y.size()));
    owned->set = std::make_unique<QCStaticData>(owned->x.data(), owned->y.data(), n);
    QCStaticData* set = owned->set.get();
    m_pages[static_cast<size_t>(Slot(chart ? chart->GetMode() : kGraphPageVisible))].sets.push_back(std::move(owned));
    return set;
}

QCStaticData* CAcuGraph::AcquireTrace(const CExQCGraph* chart)
{
    if (!m_pAnalysis)
        return nullptr;
    PageData& page = m_pages[static_cast<size_t>(Slot(chart ? chart->GetMode() : kGraphPageVisible))];
    if (!page.trace) // a rebuild of the same page keeps its borrowing
        page.trace = m_pAnalysis->AcquireTraceDataSet();
    return page.trace;
}

void CAcuGraph::DrawAmplitudeText(CExQCGraph* chart, double x, double max, double min, double span)
{
    chart->AddText(nullptr, nullptr, AmplitudeText(span), x, (max + min) / 2.0, 14, 900);
}

bool CAcuGraph::KeepsHandles(const CExQCGraph* chart) const
{
    // False only for a print chart while a screen chart exists; a print chart on its own may store
    // its handles.
    return !(chart && chart->IsPrintMode() && GetChart() != nullptr);
}
