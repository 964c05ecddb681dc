#pragma once
// The page window of a graph: a kit page that makes the graph's window (CExQCGraph) and
// carries the Copy Graphical and Copy Data commands of the graph's popup menu. Destroying it
// tells the graph to free what it drew (FreeData with the page's mode).
#include "platform/chart/QCPageWnd.h"

class CBaseGraph;
class CExQCGraph;

class CExQCPage : public QCPageWnd {
public:
    explicit CExQCPage(CBaseGraph* owner);
    ~CExQCPage() override;

    void SetPrintMode(int flag) { m_nMode = flag ? 5 : 1; }
    bool IsPrintMode() const { return m_nMode == 5; }
    int GetMode() const { return m_nMode; }
    CBaseGraph* GetOwner() const { return m_pOwner; }
    CExQCGraph* GetChartGraph() const;

    void CreateGraph() override;

    void OnCopyGraphical();
    void OnCopyData();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CBaseGraph* m_pOwner;
    int m_nMode = 1;
};
