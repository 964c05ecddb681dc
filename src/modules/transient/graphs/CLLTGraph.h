#pragma once
// The liquid level of the tracking shots against elapsed time, depth growing downward, with
// the current alarm's shallow and deep bounds as labelled horizontal lines. Static: the page
// makes its chart window again after every shot, selection change and alarm edit.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLLTShotEntry;
class CLLTTestAnalysis;
class QCAxis;

class CLLTGraph : public CBaseGraph {
public:
    explicit CLLTGraph(CLLTTestAnalysis* analysis);
    ~CLLTGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The points the graph draws (elapsed minutes, depth); empty with fewer than two.
    void CollectPoints(std::vector<double>& minutes, std::vector<double>& depths) const;
    // The depth range drawn after the last build (top = shallowest, bottom = deepest).
    double GetTop() const { return m_dTop; }
    double GetBottom() const { return m_dBottom; }

protected:
    // The depth a shot is drawn at (missing: no point).
    virtual double ShotDepth(const CLLTShotEntry& shot) const;
    // The bound lines (missing: none) and the quantity named in their labels.
    struct Bounds {
        double shallow, deep;
        std::string name;
    };
    virtual Bounds GetBounds() const;

    CLLTTestAnalysis* m_pAnalysis;

private:
    struct OwnedSet;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;  // by page mode
    double m_dTop = 0.0;
    double m_dBottom = 0.0;
};
