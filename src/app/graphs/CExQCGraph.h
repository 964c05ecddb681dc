#pragma once
// The graph window of a graph page: the kit's real-time graph window whose drawing hook asks
// the owner graph to set its plot area and build itself, whose mouse messages go to the owner
// first (after the kit tracked press, release and drags), whose dragged objects are reported
// to the owner, and whose plots can be registered with the owner for Copy Data. A graph of a
// print page draws in the kit's print mode at the owner's print text size.
#include "platform/chart/QCRTGraphWnd.h"

#include <string>
#include <vector>

class CBaseGraph;
class QCStaticData;

class CExQCGraph : public QCRTGraphWnd {
public:
    CExQCGraph(CBaseGraph* owner, int mode);

    void DrawGraph() override;

    // The three plots; with registerSet 1 the data set joins the owner's data-set map.
    // A: a line (colour, width).
    virtual QCPlot* AddPlotA(QCStaticData* data, int colour, int width, int registerSet);
    // B: markers (marker, size, colour, line colour, connect).
    virtual QCPlot* AddPlotB(QCStaticData* data, int marker, int size, int colour, int lineColour, int connect,
                             int registerSet);
    // C: a line (style, colour, kind, width); kinds below 7 add markers.
    virtual QCPlot* AddPlotC(QCStaticData* data, int style, int colour, int kind, int width, int registerSet);
    // D: sticks (colour, width).
    virtual QCPlot* AddPlotD(QCStaticData* data, int colour, int width, int registerSet);

    void SetPrintMode(int flag) { SetOutputMode(flag ? kChartOutputPrint : kChartOutputScreen); }
    int GetMode() const { return GetOutputMode(); }
    bool IsPrintMode() const { return IsPrinting(); }
    CBaseGraph* GetOwner() const { return m_pOwner; }
    CPoint GetLastLButtonDown() const { return m_ptLButtonDown; }
    CPoint GetLastRButtonDown() const { return m_ptRButtonDown; }

    // Puts the owner's registered data sets on the clipboard as text.
    void CopyData();
    // The Copy Data text of the data sets (in the map's order).
    static std::string FormatCopyData(const std::vector<const QCStaticData*>& sets);

protected:
    bool OnGraphMouse(UINT message, WPARAM wParam, CPoint point) override;
    void OnObjectDragged(QCObject* object, bool finished) override;

private:
    CPoint m_ptRButtonDown;
    CPoint m_ptLButtonDown;
    CBaseGraph* m_pOwner;
};
