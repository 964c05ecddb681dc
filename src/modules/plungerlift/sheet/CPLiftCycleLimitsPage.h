#pragma once
// "Cycle Limits": the four secondary markers of a defined cycle, [1] and [2] in the first
// interval ([A] to [B]) and [3] and [4] in the second ([B] to [C]), named by the marker
// pattern; one or both intervals shown in a graph of the cycle-limits family over a view
// window kept inside them; clicks, steps and annotation times move the selected marker.
#include "modules/plungerlift/sheet/CPLiftAnalysisPage.h"

#include <memory>
#include <string>

class CAnnotation;
class CPLiftGraph;

class CPLiftCycleLimitsPage : public CPLiftAnalysisPage {
public:
    static constexpr const char* kClassName = "CPLiftCycleLimitsPage";
    static constexpr int kTemplate = 393;
    static constexpr UINT kCaption = 21544;
    static constexpr int kHelpContext = 72;
    enum : int {
        IDC_UNIT_RANGE = 3856, IDC_OPTIONS = 4128, IDC_FIRST_SHOWN = 3798, IDC_SECOND_SHOWN = 3799,
        IDC_FIRST_GROUP = 3813, IDC_SECOND_GROUP = 3814, IDC_MARKER_1 = 3801, IDC_MARKER_2 = 3792,
        IDC_MARKER_3 = 3793, IDC_MARKER_4 = 3794, IDC_TIME_1 = 3800, IDC_TIME_2 = 3733, IDC_TIME_3 = 3738,
        IDC_TIME_4 = 3744, IDC_UNIT_1 = 3852, IDC_UNIT_2 = 2348, IDC_UNIT_3 = 3853, IDC_UNIT_4 = 3854,
        IDC_ARROW_1 = 3823, IDC_ARROW_2 = 3824, IDC_ARROW_3 = 3821, IDC_ARROW_4 = 3822,
        IDC_SHOW_ANNOTATIONS = 3817, IDC_ANNOTATIONS_GROUP = 3848, IDC_PRESSURE = 3785, IDC_ACOUSTIC_RADIO = 3786,
        IDC_FOREGROUND = 3790,
    };
    // Which intervals the graph shows.
    enum Choice : int { kNone = -1, kBoth = 0, kFirst = 1, kSecond = 2 };
    static constexpr const char* kNotDefinedText =
        "Can not display graph because markers [A], [B], and [C] have not been selected on \"Select Cycle\" page.";
    static constexpr const char* kInvalidTimeText = "Time Entered is Invalid!";
    static constexpr const char* kOutOfRangeText = "Time Entered is Out of Range!";
    static constexpr const char* kResetQuestion = "Are you sure that you want to Reset Cycle Limits?";

    CPLiftCycleLimitsPage();
    ~CPLiftCycleLimitsPage() override;
    static void RegisterPage();

    BOOL OnSetActive() override;
    void Refresh() override;
    void OnReset() override;
    void CreateGraph();
    void OnFirstIntervalToggled();
    void OnSecondIntervalToggled();
    void OnStepForward() override;
    void OnStepBack() override;
    void OnFullTrace() override;
    void OnApplyToMarker() override;
    void ApplyViewRange() override;

    // The interval flags (1 shown) as the check boxes store them.
    int& FirstShown() { return m_nFirst; }
    int& SecondShown() { return m_nSecond; }
    Choice GetChoice() const;
    Choice GetShownChoice() const { return m_nShown; }
    CPLiftGraph* GetGraph() const { return m_pGraph.get(); }
    const std::string& GetMarkerTime(int k) const { return m_strTimes[k]; }
    bool IsCycleDefined() const;

protected:
    BOOL OnInitDialog() override;
    CPLiftGraph* GetPageGraph() const override;
    int GetOptionsButton() const override { return IDC_OPTIONS; }
    void OnTimeUnitChange(int unit) override;
    void RemakeGraph() override { CreateGraph(); }

private:
    void EnableControls();
    void SetZoneCaptions();
    void FillAnnotations();
    void Step(bool forward);
    CAnnotation* Selected() const;
    // Z0 and Z1 of the choice.
    void GetInterval(Choice choice, int& z0, int& z1) const;
    void EnableRadios();

    std::unique_ptr<CPLiftGraph> m_pGraph;
    int m_nFirst = 1, m_nSecond = 1;
    Choice m_nShown = kNone;
    std::string m_strTimes[4];
};
