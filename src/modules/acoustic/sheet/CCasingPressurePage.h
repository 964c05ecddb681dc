#pragma once
// The third page of the acoustic analysis: the casing-pressure build-up recorded after the
// shot and the dP/dT the annular gas flow uses, from a straight line through the measured
// points or from the change in pressure and time entered in the well record. While the
// build-up is still being recorded into the test the page follows it point by point and
// offers to end it. A flowing, gas-lift or plunger-lift well shot down the tubing speaks of
// tubing pressure.
#include "modules/acoustic/sheet/CAcuAnalPage.h"

#include <cstdint>
#include <memory>

class CCasingPressureGraph;
class CDataObject;
class CGroupObject;

class CCasingPressurePage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 245;
    static constexpr UINT kCaption = 21489;
    static constexpr int kHelpContext = 16;
    enum : int {
        IDC_TITLE = 2633,
        IDC_PRESSURE_LABEL = 1551,
        IDC_TUBULAR_PRESSURE = 1402,
        IDC_TUBULAR_UNIT = 1555,
        IDC_LAST_POINT = 2625,
        IDC_MEASURED = 2627,
        IDC_END_POINT_GROUP = 2631,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052,
        IDC_SENSOR = 2673,
        IDC_WORKING_PRESSURE = 2675,
        IDC_WORKING_UNIT = 2677,
        IDC_DELTA_PRESSURE = 2771,
        IDC_DELTA_TIME = 2772,
        IDC_DELTA_TIME_UNIT = 2774,
        IDC_DELTA_PRESSURE_UNIT = 2775,
        IDC_END_BUILD_UP = 2773,
    };

    CCasingPressurePage(int templateId, UINT captionId, CTest* test);
    ~CCasingPressurePage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's reactions, as its controls and the scheduler call them.
    void EndBuildUp();
    void MoveEndPoint(int direction);
    void OnLineChanged();
    void OnSourceChanged();
    void Refresh();
    void UpdateControls();

    static void PointStoredCallback(void* page);
    static void BuildUpDoneCallback(void* page);

    CCasingPressureGraph* GetPressureGraph() const;
    int GetRefreshCount() const { return m_nRefreshes; }
    bool IsFollowing() const { return m_bFollowing; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CAcuGraph> MakeGraph() override;

private:
    void StopFollowing();
    void ApplyPathLabels();
    void RefreshBoundControls();

    int m_bActive = 0;
    int32_t m_nWorkingPressure = 0;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoWorkingPress = nullptr;
    CDataObject* m_pdoTubularPressure = nullptr;
    bool m_bFollowing = false;
    bool m_bTubularBound = false;
    int m_nRefreshes = 0;
};
