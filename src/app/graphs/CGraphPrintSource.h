#pragma once
// A graph as a page source of a printout: the printout opens the graph's print copy, takes it
// as a metafile and closes it again.
#include "platform/gdi/CPrintPageSource.h"

class CBaseGraph;

class CGraphPrintSource : public CPrintPageSource {
public:
    explicit CGraphPrintSource(CBaseGraph& graph) : m_graph(graph) {}

    void OpenPrintPage() override;
    // Empty when the print copy could not be made.
    CEnhMetaFile CopyPrintPage() override;
    void ClosePrintPage() override;

private:
    CBaseGraph& m_graph;
};
