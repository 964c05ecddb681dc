#pragma once
// What the pages of the acoustic analysis share: the test and its analysis (both owned
// elsewhere), the graph a page draws into its frame 1103, the page's bound controls, and the
// sheet itself for the pages that add or remove others.
//
// The liquid-level and depth pages also serve the shot series (series mode 1 or 2): there
// the test is the selected shot's, taken from the mode's shot source on every activation and
// handed back for recalculation when the page is left.
#include "app/sheets/CBase_Page.h"
#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/graphs/CAcuGraph.h"

#include <memory>

class CAcuModuleAnalSheet;
class CAcuShotSource;
class CGroupObject;
class CQFTestAnalysis;
class CTest;
class CWellData;

class CAcuAnalPage : public CBase_Page {
public:
    enum : int { IDC_GRAPH_FRAME = 1103 };
    static constexpr const char* kApplySettingsQuestion = "Apply Current Analysis settings to newly acquired measurements?";

    CAcuAnalPage(int templateId, UINT captionId, CTest* test, int helpContext);
    ~CAcuAnalPage() override;

    CTest* GetTest() const { return m_pTest; }
    CQFTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CAcuGraph* GetGraph() const { return m_pGraph.get(); }
    CAcuModuleAnalSheet* GetAnalSheet() const;

    // 0 single shot, 1 pressure-transient shot, 2 liquid-level-tracking shot; set by the
    // owning sheet right after construction.
    void SetSeriesMode(int mode) { m_nSeriesMode = mode; }
    int GetSeriesMode() const { return m_nSeriesMode; }
    bool IsSeries() const { return m_nSeriesMode == 1 || m_nSeriesMode == 2; }
    int IsChanged() const { return m_bChanged; }

    // The page's graph made again in its frame (after the analysis changed).
    void RebuildGraph();

    // The session's well record, none without one.
    static CWellData* SessionWell();
    // The user preference for the advanced analysis controls.
    static bool AdvancedAnalysis();

protected:
    BOOL OnInitDialog() override;
    // The graph the page shows; none for a page without one.
    virtual std::unique_ptr<CAcuGraph> MakeGraph() { return nullptr; }
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, BOOL enable);
    void ShowItem(int id, BOOL show);
    void ShowItems(std::initializer_list<int> ids, BOOL show);
    void EnableItems(std::initializer_list<int> ids, BOOL enable);
    void Draw(CAcuGraph* graph, int frameId);

    // Series mode: the mode's source takes this page as its active page and the test becomes
    // its selected shot's (none without a source or a selection).
    CAcuShotSource* TakeSeriesShot();
    // Series mode, leaving: with something changed the operator is asked (or, with note,
    // told) about the shots still to come; then the shot is recalculated, the source forgets
    // the page and the page its test.
    void ReturnSeriesShot(const char* note);
    // Whether any data object of the page's group was edited.
    bool GroupModified() const;

    CTest* m_pTest;                        // not owned
    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::unique_ptr<CAcuGraph> m_pGraph;
    CAcuBinder m_binder{this};
    CGroupObject* m_pPageGroup = nullptr;  // the page's own data objects, when it has some; owned
    int m_nSeriesMode = 0;
    int m_bChanged = 0;
};
