#pragma once
// "Annotation Options": the operator's named events and comments on the plunger-lift time
// axis. The traces are drawn over a window of the record with the cursor or the annotation
// being edited highlighted; a click moves it (never onto a sample another annotation holds),
// Add puts a "Comment" at the current sample, the kinds and the comment text are edited in
// place, Delete removes the one being edited. All of it happens on a copy, sorted by sample,
// that replaces the analysis' annotations only on OK.
#include "modules/plungerlift/sheet/PLiftViewWindow.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CScrollBar.h"

#include <memory>
#include <string>
#include <vector>

class CAnnotation;
class CAnnotationGraph;
class CDataObject;
class CGroupObject;
class CPLiftTestAnalysis;
class CUnitChange;

class CAnnotateOptionsDlg : public CDialog {
public:
    enum : int {
        IDD = 414, IDC_GRAPH_FRAME = 1103, IDC_SCROLL = 3450, IDC_SCROLL_PLACE = 30450, IDC_RANGE = 1406,
        IDC_UNIT = 3927, IDC_FULL_TRACE = 3721, IDC_ADD = 1015, IDC_DELETE = 1757, IDC_CURSOR = 3811,
        IDC_LIST = 3717, IDC_TIME = 3740, IDC_TUBING_LABEL = 3916, IDC_TUBING = 3920, IDC_CASING_LABEL = 3917,
        IDC_CASING = 3728, IDC_ACOUSTIC_LABEL = 3918, IDC_ACOUSTIC = 3735, IDC_DESCRIPTION_GROUP = 3926,
        IDC_COMMENT = 3925,
    };
    static constexpr UINT kCursorMovedMessage = WM_USER + 340;  // 1364
    static constexpr const char* kCursorText = "CURSOR";
    static constexpr const char* kCommentText = "Comment";
    static constexpr const char* kTakenText = "There is already an annotation located at this index.";
    static constexpr const char* kInvalidTimeText = "Time Entered is Invalid or Out of Range!";
    // The kinds, with their buttons; the first is the one shown while no kind is stored.
    struct Kind {
        int id;
        const char* value;
        const char* caption;
    };
    static const std::vector<Kind>& Kinds();

    explicit CAnnotateOptionsDlg(CWnd* parent = nullptr);
    ~CAnnotateOptionsDlg() override;
    static DialogTemplate MakeTemplate();

    // Presets, used when `preset` is set: the first sample shown highlighted and the traces.
    int m_nInitialIndex = 0;
    int m_bShowTubing = 0, m_bShowCasing = 0, m_bShowAcoustic = 0;
    int m_bPreset = 0;

    void Refresh();
    void OnAdd();
    void OnDelete();
    void OnCursor();
    // Row 0 is the cursor; any other row the annotation at its sample.
    void OnSelectAnnotation(int row);
    void OnFullTrace();
    void SetTimeFromText();
    void OnUnitChange(int unit);
    void OnHScroll(int code, int thumb);
    // The highlight to a sample, as a click on the graph does.
    void MoveHighlight(int index);

    const std::vector<std::unique_ptr<CAnnotation>>& GetWorkingList() const { return m_list; }
    CAnnotation* GetSelected() const { return m_pSelected; }
    const CAnnotation& GetCursor() const { return *m_pCursor; }
    bool IsEditing() const { return m_bEditing; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    const PLiftViewWindow& GetView() const { return m_View; }
    std::string& RangeText() { return m_strRange; }
    CAnnotationGraph* GetGraph() const { return m_pGraph.get(); }
    std::vector<std::string> GetListRows() const;
    CScrollBar& GetScrollBar() { return m_Scroll; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CopyAnnotations();
    void InitGraph();
    void CreateDataObjects();
    void EnableControls();
    void UpdateCurrentValues();
    void KeepSorted();
    void BindValues();
    void FillCursorList();
    void ApplyWindow();
    void RebuildGraph();
    void Highlight(CAnnotation* annotation, int cursorMode);
    bool IsTaken(int index, const CAnnotation* except) const;
    void RefreshControls();

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::vector<std::unique_ptr<CAnnotation>> m_list;
    std::unique_ptr<CAnnotation> m_pCursor;
    CAnnotation* m_pSelected = nullptr;
    bool m_bEditing = false;
    int m_nCurrentIndex = 0;
    std::string m_strCurrentTime, m_strRange, m_strScratch;
    double m_dTubing = 0.0, m_dCasing = 0.0, m_dAcoustic = 0.0;
    PLiftViewWindow m_View;
    CScrollBar m_Scroll;
    std::unique_ptr<CAnnotationGraph> m_pGraph;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoDescription = nullptr;
    CDataObject* m_pdoComment = nullptr;
    std::unique_ptr<CUnitChange> m_pUnit;
};
