#pragma once
// The graph window of a graph page: the kit's real-time graph window whose drawing hook asks
// the owner graph to set its plot area and build itself, whose mouse messages go to the owner
// first, and whose plots can be registered with the owner for Copy Data.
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

    void SetPrintMode(int flag) { m_nMode = flag ? 5 : 1; }
    int GetMode() const { return m_nMode; }
    bool IsPrintMode() const { return m_nMode == 5; }
    CBaseGraph* GetOwner() const { return m_pOwner; }
    CPoint GetLastLButtonDown() const { return m_ptLButtonDown; }
    CPoint GetLastRButtonDown() const { return m_ptRButtonDown; }

    // Puts the owner's registered data sets on the clipboard as text.
    void CopyData();
    // The Copy Data text of the data sets (in the map's order).
    static std::string FormatCopyData(const std::vector<const QCStaticData*>& sets);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPoint m_ptRButtonDown;
    CPoint m_ptLButtonDown;
    CBaseGraph* m_pOwner;
    int m_nMode;
};
