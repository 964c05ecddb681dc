#pragma once
// What the Horner and MDH pages share (one template): the method's results bound to their
// edits, the graph in the frame, the fit window shown or hidden, the corner whose edges the
// four buttons move a step, and the method's error list. Each refresh refits the window and
// recomputes the results; a method without results hides the window and offers its errors.
#include "app/sheets/CBase_Page.h"

#include <memory>
#include <string>

class CDRAVTestAnalysis;
class CDravSemiLogGraph;
class CSemiLogAnalysis;

class CDravSemiLogPage : public CBase_Page {
public:
    static constexpr int kTemplate = 304;
    enum {
        IDC_SLOPE = 2047,
        IDC_SLOPE_UNIT = 1920,
        IDC_PRES1HR = 3098,
        IDC_PRES1HR_UNIT = 3099,
        IDC_LAMBDA = 2048,
        IDC_SKIN = 2045,
        IDC_PSTAR_LABEL = 3105,
        IDC_PSTAR = 3107,
        IDC_PSTAR_UNIT = 3106,
        IDC_KO = 3103,
        IDC_KO_UNIT = 3102,
        IDC_KW = 3104,
        IDC_KW_UNIT = 1915,
        IDC_KG = 2049,
        IDC_KG_UNIT = 1918,
        IDC_TP_LABEL = 3138,
        IDC_TP = 3139,
        IDC_UPPER_LEFT = 3108,
        IDC_LOWER_RIGHT = 3109,
        IDC_SHOW_FIT = 3110,
        IDC_LIST_ERRORS = 3216,
        IDC_UP = 3119,
        IDC_DOWN = 3120,
        IDC_LEFT = 3117,
        IDC_RIGHT = 3118,
        IDC_FRAME = 1103,
    };
    // The corner whose edges the buttons move.
    enum : int { kLowerRight = 0, kUpperLeft = 1 };
    enum class Button { Left, Right, Up, Down };

    CDravSemiLogPage(UINT captionId, int helpContext);
    ~CDravSemiLogPage() override;

    // Refit, results, the window controls, redraw.
    void Refresh();
    void UpdateWindowControls();
    void Redraw();
    void OnShowFitRect();
    void SetCorner(int corner) { m_nCorner = corner; }
    int GetCorner() const { return m_nCorner; }
    void OnMove(Button button);
    void OnListErrors();

    CDRAVTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CDravSemiLogGraph* GetGraph() const { return m_pGraph.get(); }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual CSemiLogAnalysis& Method() const = 0;
    // "Horner" or "MDH": the middle of the data objects' names.
    virtual const char* Prefix() const = 0;
    virtual int PrintLayout() const = 0;
    virtual std::unique_ptr<CDravSemiLogGraph> MakeGraph() = 0;
    virtual void Fit() = 0;
    virtual int ComputeResults() = 0;
    // Moves one edge of the window a step; the button and the corner choose it.
    virtual void Move(Button button, int corner) = 0;
    // The Horner page shows P* and Tp; the MDH page keeps them hidden.
    virtual void BindExtraControls() {}

    void BindEdit(const std::string& field, int editId, int unitId, bool editable = false);

    CDRAVTestAnalysis* m_pAnalysis = nullptr;
    std::unique_ptr<CDravSemiLogGraph> m_pGraph;
    int m_nCorner = kUpperLeft;
};
