#pragma once
// The graph of the all-channels page: the left entry against the left value axis, the right
// one against a right-hand axis, and the cursor line where it falls inside the time range.
#include "modules/gda/sheet/CGdaWindowGraph.h"

#include <memory>
#include <string>
#include <vector>

class CGDAPlotsPage;
class QCStaticData;

class CGDAPlotsGraph : public CGdaWindowGraph {
public:
    CGDAPlotsGraph();
    ~CGDAPlotsGraph() override;

    void SetPage(CGDAPlotsPage* page) { m_pPage = page; }
    void BuildData();
    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    // With a left entry drawn, the cursor moves to the time under the press.
    int OnGraphLButtonDown() override;

    const QCStaticData* GetLeftData() const { return m_left.data.get(); }
    const QCStaticData* GetRightData() const { return m_right.data.get(); }
    bool IsCursorDrawn() const { return m_bCursorDrawn; }
    std::string TitleOf(bool right) const;

private:
    struct Side {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> data;
    };
    void Fill(Side& side, bool right);

    CGDAPlotsPage* m_pPage = nullptr;
    Side m_left;
    Side m_right;
    bool m_bCursorDrawn = false;
};
