#pragma once
// The one page of the liquid-level-tracking analysis: the shot history graph, a scroll bar
// choosing the first shot shown (the rest of the series after it is drawn), and the alarm log.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CScrollBar.h"

#include <memory>

class CLLTAnalGraph;
class CLLTTestAnalysis;

class CLLTShotHistoryPage : public CBase_Page {
public:
    static constexpr int kTemplate = 357;
    enum { IDC_FRAME = 1103, IDC_SCROLL = 3393, IDC_SCROLL_PLACE = 3394, IDC_ALARM_LOG = 3396 };

    CLLTShotHistoryPage();
    ~CLLTShotHistoryPage() override;

    void OnHScroll(UINT code, int position);
    void OnAlarmLog();
    CScrollBar& GetScrollBar() { return m_Scroll; }
    CLLTAnalGraph* GetGraph() const { return m_pGraph.get(); }
    CLLTTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RebuildGraph();

    CLLTTestAnalysis* m_pAnalysis = nullptr;
    std::unique_ptr<CLLTAnalGraph> m_pGraph;
    CScrollBar m_Scroll;
};
