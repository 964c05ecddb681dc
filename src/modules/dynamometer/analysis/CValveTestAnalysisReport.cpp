// The printed page of a valve check: the load record with its markers and the travelling and
// standing valve results.
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"

#include "model/test/CAcqSet.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/graphs/record/CValveGraph.h"
#include "modules/dynamometer/analysis/CReportGraphSource.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

// Without a device context or print info nothing is printed. The columns and layout are reset
// before the body; PrintReportSection calls PrintValveSection directly and skips this header and
// reset.
void CValveTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    PrintPageHeader(dc, info);
    ResetColumns();
    SetLayout(0);
    PrintValveSection(dc, info);
}

void CValveTestAnalysis::PrintValveSection(CDC* dc, CPrintInfo* /*info*/)
{
    constexpr int kGap = 45;
    (void)Calculate(1);
    DrawPrintFrame(dc);
    const CRect box = GetPrintRect();
    const CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(GetClassTypeName()) : nullptr;
    // Vertical coordinates grow upwards, so moving down the page subtracts and the frame height is
    // top minus bottom.
    int y = box.top - kGap;
    PrintTitle(dc, y, "Sensor: " + (set ? set->GetSensorSerial() : std::string()));
    const int w = box.right - box.left, h = box.top - box.bottom;
    // A frame 10000 wide and 12000 high gives a graph 9500 by 7200, centred with 250 left on
    // either side.
    const int gw = static_cast<int>(0.95 * w), gh = static_cast<int>(0.6 * h);
    const CRect graphRect{box.left + (w - gw) / 2, y, box.left + (w - gw) / 2 + gw, y - gh};
    {
        CValveGraph graph(this);
        CReportGraphSource::Draw(dc, graph, graphRect);
    }
    // Each block's columns clear its own longest caption and keep its units inside the frame.
    auto block = [&](int x, const char* heading, std::initializer_list<const char*> names) {
        // Each call starts its own row 180 below the graph, which puts the two blocks side by
        // side.
        int row = graphRect.bottom - 180;
        PrintRow(dc, x, row, heading, "", "", TA_LEFT, 1);
        for (const char* name : names)
            PrintDataObject(dc, x, row, FindDataObject(name), 0, 7);
    };
    const int x = box.left + 90;
    // The columns must be set before each block is drawn, because the rows use whichever columns
    // are current.
    SetColumns(3100, 3180);
    block(x, "Traveling Valve Analysis", {"m_pdoBouyantWeightFluidLoad", "m_pdoMeasuredLoadTV", "m_pdoTVLeakage"});
    SetColumns(2550, 2630);
    block(x + 4000, "Standing Valve Analysis", {"m_pdoBouyantWeight", "m_pdoMeasuredLoadSV", "m_pdoPumpIntakePressure"});
}
