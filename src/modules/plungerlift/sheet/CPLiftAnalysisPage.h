#pragma once
// The base of the plunger-lift analysis pages that show the record over a view window: the
// sheet's analysis, the page's data-object group, the scroll bar (moving the window, the chart
// rebuilt only when a scroll ends), the step slider, the typed window width, the pressure-unit
// and time-unit notices, and the annotation list the markers copy a time from.
#include "app/sheets/CBase_Page.h"
#include "modules/plungerlift/sheet/PLiftViewWindow.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>


class CAnnotation;
class CDataObject;
class CGroupObject;
class CPLiftGraph;
class CPLiftModuleAnalSheet;
class CPLiftTestAnalysis;
class CUnitChange;

class CPLiftAnalysisPage : public CBase_Page {
public:
    static constexpr UINT kTimeUnitMessage = WM_USER + 101;  // 1125, from the time-unit popups
    enum : int {
        IDC_GRAPH_FRAME = 1103, IDC_SCROLL = 3450, IDC_RANGE_LABEL = 1561, IDC_RANGE = 1406,
        IDC_FULL_TRACE = 3721, IDC_SLIDER = 2604, IDC_STEP_BACK = 3719, IDC_STEP_FORWARD = 3720,
        IDC_VALUES_GROUP = 3825, IDC_TUBING = 1393, IDC_CASING = 1402, IDC_ACOUSTIC = 3690,
        IDC_TUBING_UNIT = 1543, IDC_CASING_UNIT = 1555, IDC_TUBING_LABEL = 3950, IDC_CASING_LABEL = 3951,
        IDC_ACOUSTIC_LABEL = 3952, IDC_ANNOTATION_LIST = 3717, IDC_APPLY = 3789, IDC_ANNOTATION_OPTIONS = 3915,
        IDC_RESET = 1974, IDC_NOTE = 1175,
        // Frames in the templates where the scroll bar and the slider are made.
        IDC_SCROLL_PLACE = 30450, IDC_SLIDER_PLACE = 32604,
    };
    static constexpr const char* kNoAnnotationText =
        "An Annotation is not selected; therefore, can not assign time to Current Marker.";

    CPLiftAnalysisPage(int templateId, UINT captionId);
    ~CPLiftAnalysisPage() override;

    // Brings every control and the graph up to date.
    virtual void Refresh() = 0;
    // The page's reset button.
    virtual void OnReset() = 0;
    virtual void OnStepForward() = 0;
    virtual void OnStepBack() = 0;
    virtual void OnFullTrace() = 0;
    // The graph options dialog; the graph made again after OK.
    virtual void OnOptions();
    virtual void OnApplyToMarker() = 0;
    // The annotation dialog, then the graph made again and the page brought up to date.
    virtual void OnAnnotationOptions();
    // The typed width committed.
    virtual void ApplyViewRange() = 0;

    CPLiftTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    const PLiftViewWindow& GetView() const { return m_View; }
    const std::string& GetRangeText() const { return m_strRange; }
    void SetRangeText(const std::string& text) { m_strRange = text; }
    CScrollBar& GetScrollBar() { return m_Scroll; }
    CSliderCtrl& GetSlider() { return m_Slider; }
    int GetScrollPage() const { return m_nScrollPage; }
    // Chart windows made since the page was created.
    int GetRebuildCount() const { return m_nRebuilds; }
    // The tubing, casing and acoustic values shown.
    double GetTubingValue() const { return m_dTubing; }
    double GetCasingValue() const { return m_dCasing; }
    double GetAcousticValue() const { return m_dAcoustic; }
    // The annotation list's texts, and a choice by row (0 the "-*-" row).
    std::vector<std::string> GetAnnotationRows() const;
    void ChooseAnnotationRow(int row);
    // Scroll bar codes as the bar sends them (the thumb codes with the position).
    void OnHScroll(int code, int thumb);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The page's graph (none before the page made one) and its graph options button.
    virtual CPLiftGraph* GetPageGraph() const = 0;
    virtual int GetOptionsButton() const = 0;
    virtual void OnTimeUnitChange(int unit) = 0;
    // The graph made again after its options or the annotations changed: by default the chart
    // window over the same view window; a page whose graph depends on its choices makes it anew.
    virtual void RemakeGraph() { RebuildGraph(); }
    // The chart window made again over the view window, with its marker overlay.
    void RebuildGraph();
    // A change of the pressure unit: a built chart is made again.
    void OnDataChanged();
    // The annotation dialog over the whole record with all three traces.
    void OpenAnnotationDialog();

    CPLiftModuleAnalSheet* Sheet() const;
    void EnableItems(const std::vector<int>& ids, bool enable);
    void ShowItems(const std::vector<int>& ids, bool show);
    // Every bound control of the page shows its value again.
    void RefreshControls();
    // The bar's page size and position from the view window.
    void SyncScrollBar();
    // The range text from the view width.
    void WriteRangeText();
    // The data objects of the page's group "name": the range text (bound to the range edit,
    // which commits to ApplyViewRange) and the three values at the selected marker.
    void CreateValueObjects(const std::string& groupName, const std::string& deltaCaption);
    void ShowValuesAt(int index);
    CDataObject* CreateText(const std::string& name, const std::string& caption, std::string* text, int controlId);
    // A control of the analysis' data object; its change calls the page back.
    CWnd* BindAnalysisObject(const char* name, const CRuntimeClass* kind, int controlId,
                             int (*callback)(intptr_t, int));
    // The analysis' "show annotations" check box; a click brings the page up to date.
    void BindShowAnnotations(int controlId);
    // Each marker's time text, empty for a marker not set.
    void WriteMarkerTimes(std::span<const CAnnotation* const> markers, std::string* times) const;
    // The popups over the unit labels, showing the analysis' time unit.
    void CreateUnitPopups(const std::vector<int>& labelIds);
    void SetUnitPopups(int unit);
    // "-*-", then every annotation the filter lets through; the row at `current` chosen.
    void FillAnnotationList(const std::function<bool(int index)>& filter, int current);
    // The chosen annotation's index; -1 with "-*-" or nothing chosen (after the message).
    int ChosenAnnotationIndex();
    int StepChoice() const { return m_Slider.GetPos(); }
    static int OnRangeCommitted(intptr_t page, int reason);

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::unique_ptr<CGroupObject> m_pGroup;
    PLiftViewWindow m_View;
    CScrollBar m_Scroll;
    CSliderCtrl m_Slider;
    std::string m_strRange;
    double m_dTubing, m_dCasing, m_dAcoustic;
    std::vector<std::unique_ptr<CUnitChange>> m_UnitPopups;
    int m_nScrollPage = PLiftViewWindow::kScale;

private:
    const void* m_pUnitKey = nullptr;
    int m_nRebuilds = 0;
};
