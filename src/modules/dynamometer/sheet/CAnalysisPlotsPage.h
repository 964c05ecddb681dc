#pragma once
// "Analysis Plot": any two quantities of the current stroke on the left and right axes
// against a chosen horizontal quantity, an indicator stepped along the curves with its values,
// and the curves exported as text or printed. The choices are the analysis' own, stored with
// it, so they return when the test is analysed again.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <functional>
#include <memory>

class CAnalysisPlotsGraph;
class CComboBox;

class CAnalysisPlotsPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 359;
    static constexpr UINT kCaption = 22418;
    static constexpr int kHelpContext = 38;
    enum : int {
        IDC_LEFT_LIST = 3411, IDC_RIGHT_LIST = 3412, IDC_HORIZONTAL_LIST = 3333, IDC_PLOT_STROKES = 3414,
        IDC_SLIDER = 3415, IDC_FRAME = 3413, IDC_LEFT_LABEL = 3416, IDC_RIGHT_LABEL = 3417, IDC_HORIZONTAL_LABEL = 3418,
        IDC_X_VALUE = 3408, IDC_LEFT_VALUE = 3409, IDC_RIGHT_VALUE = 3410, IDC_INDICATOR_GROUP = 2108,
        IDC_FORWARD = 2052, IDC_BACKWARD = 2051, IDC_ON_LAST_POINT = 3928, IDC_SHARE_SCALE = 3421,
        IDC_PRINT = 3404, IDC_EXPORT = 3406,
    };
    // What "Export..." and "Print" do: the program hands the export to its export manager
    // (above this module; without an action nothing happens); without a print action the page
    // asks the main window to print, as the frame's print command does.
    using Action = std::function<void(CWnd* page, CDynTestAnalysis* analysis)>;
    static void SetExportAction(Action action);
    static void SetPrintAction(Action action);

    CAnalysisPlotsPage(int templateId, UINT captionId, CTest* test);
    ~CAnalysisPlotsPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The ids the lists hold, in order.
    std::vector<int> ListIds(int listId) const;
    int SelectedId(int listId) const;
    // Picks the entry of the id in the list and reacts as to the operator's choice.
    void Choose(int listId, int id);
    void MoveIndicator(int direction);

    CAnalysisPlotsGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetSlider() { return m_slider; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool Listed(int id) const;
    void FillVertical(int listId, int select, int other);
    void FillHorizontal();
    void FillPlotStrokes();
    void Redraw();
    void DrawGraph();
    void UpdateValueBoxes();
    void UpdateLabels();
    void OnListChanged(int listId);

    std::unique_ptr<CAnalysisPlotsGraph> m_pGraph;
    CSliderCtrl m_slider;
};
