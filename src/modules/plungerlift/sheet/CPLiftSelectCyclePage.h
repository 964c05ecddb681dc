#pragma once
// "Select Cycle": the marker pattern and the three primary markers [A], [B] and [C] that
// delimit one plunger cycle, placed on the traces by a click, by steps or from an annotation's
// time, over a view window of the record; the three values at the selected marker. A change of
// the pattern or a reset of the cycle resets the later pages.
#include "modules/plungerlift/sheet/CPLiftAnalysisPage.h"

#include <memory>
#include <string>

class CSelectCycleGraph;

class CPLiftSelectCyclePage : public CPLiftAnalysisPage {
public:
    static constexpr const char* kClassName = "CPLiftSelectCyclePage";
    static constexpr int kTemplate = 392;
    static constexpr UINT kCaption = 21540;
    static constexpr int kHelpContext = 71;
    enum : int {
        IDC_OPTIONS = 3722, IDC_MARKERS_GROUP = 3791, IDC_MARKER_A = 3787, IDC_MARKER_B = 3788, IDC_MARKER_C = 3743,
        IDC_PATTERN = 3716, IDC_TIME_A = 3795, IDC_TIME_B = 3726, IDC_TIME_C = 3732, IDC_ARROW_A = 3816,
        IDC_ARROW_B = 3819, IDC_ARROW_C = 3820, IDC_UNIT_A = 3852, IDC_UNIT_B = 2348, IDC_UNIT_C = 3853,
        IDC_UNIT_RANGE = 3854, IDC_SHOW_ANNOTATIONS = 3815, IDC_ANNOTATIONS_GROUP = 3826,
    };
    static constexpr const char* kNoChannelText =
        "Could not find a Tubing Pressure Channel, Casing Pressure Channel, or Acoustic Channel in the data set.";
    static constexpr const char* kInvalidTimeText = "Time Entered is Invalid or Out of Range!";
    static constexpr const char* kPatternQuestion = "Changing the Marker Pattern will Reset information on following pages";
    static constexpr const char* kResetQuestion = "Are you sure that you want to Reset Current Cycle?";

    CPLiftSelectCyclePage();
    ~CPLiftSelectCyclePage() override;
    // Enters the page's maker and the sheet's refresh in the page registry.
    static void RegisterPage();

    BOOL OnSetActive() override;
    void Refresh() override;
    void OnReset() override;
    void OnStepForward() override;
    void OnStepBack() override;
    void OnFullTrace() override;
    void OnApplyToMarker() override;
    void OnPatternChange();
    void ApplyViewRange() override;

    CSelectCycleGraph* GetGraph() const { return m_pGraph.get(); }
    const std::string& GetMarkerTime(int k) const { return m_strTimes[k]; }

protected:
    BOOL OnInitDialog() override;
    CPLiftGraph* GetPageGraph() const override;
    int GetOptionsButton() const override { return IDC_OPTIONS; }
    void OnTimeUnitChange(int unit) override;

private:
    bool HasSamples() const;
    void EnableControls();
    void SetMarkerCaptions();
    void FillAnnotations();
    int SelectedIndex() const;

    std::unique_ptr<CSelectCycleGraph> m_pGraph;
    std::string m_strTimes[3];
    std::string m_strPattern;  // in force before the list changed
};
