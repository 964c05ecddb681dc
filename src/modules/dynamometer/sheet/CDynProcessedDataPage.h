#pragma once
// "Raw Data": one recorded or derived channel of the whole test at a time against time, with
// the stroke boundaries marked; the list holds the channels the test recorded and, once
// strokes were located, the position, velocity and filtered acceleration worked out of them.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>
#include <string>
#include <vector>

class CAnnoStrokesGraph;

class CDynProcessedDataPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 155;
    static constexpr UINT kCaption = 22412;
    static constexpr int kHelpContext = 41;
    static constexpr int kMaxGraphs = 10;
    enum : int { IDC_GRAPH_LIST = 2004, IDC_ENGINEERING_UNITS = 2477 };

    CDynProcessedDataPage(int templateId, UINT captionId, CTest* test);
    ~CDynProcessedDataPage() override;

    static DialogTemplate MakeTemplate();

    // The names in the list, in order.
    const std::vector<std::string>& GetGraphNames() const { return m_names; }
    int GetShownIndex() const { return m_nShown; }
    CAnnoStrokesGraph* GetGraph(int i) const;
    void SelectGraph(int i);
    void SetEngineeringUnits(bool on);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void BuildGraphList();
    void ShowSelected();

    std::vector<std::unique_ptr<CAnnoStrokesGraph>> m_graphs;
    std::vector<std::string> m_names;
    int m_nShown = -1;
    int m_nSelected = -1;
};
