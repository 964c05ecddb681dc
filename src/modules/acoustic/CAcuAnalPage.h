#pragma once
// What the pages of the acoustic analysis sheet share: the sheet's test and its analysis (both
// owned elsewhere), the one graph a page draws into its frame 1103, and the sheet itself for
// the pages that add or remove others.
#include "app/sheets/CBase_Page.h"
#include "modules/acoustic/CAcuGraph.h"

#include <memory>

class CAcuModuleAnalSheet;
class CQFTestAnalysis;
class CTest;

class CAcuAnalPage : public CBase_Page {
public:
    enum : int { IDC_GRAPH_FRAME = 1103 };

    CAcuAnalPage(int templateId, UINT captionId, CTest* test, int helpContext);
    ~CAcuAnalPage() override;

    CTest* GetTest() const { return m_pTest; }
    CQFTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CAcuGraph* GetGraph() const { return m_pGraph.get(); }
    CAcuModuleAnalSheet* GetAnalSheet() const;

    // The page's graph made again in its frame (after the analysis changed).
    void RebuildGraph();

protected:
    BOOL OnInitDialog() override;
    // The graph the page shows; none for a page without one.
    virtual std::unique_ptr<CAcuGraph> MakeGraph() { return nullptr; }
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, BOOL enable);
    void ShowItem(int id, BOOL show);

    CTest* m_pTest;                        // not owned
    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::unique_ptr<CAcuGraph> m_pGraph;
};
