#pragma once
// Methods 2 and 3 of the counterbalance-effect test: the polished rod is held at level cranks
// (clamped on the upstroke, or chained to the wellhead on the downstroke) and the page shows
// its load live; "Accept Load" stores the load shown as the well's counterbalance load at
// level cranks. The page records no test: the test it displays is never saved.
//
// The load is the load channel's engineering value (the sensor's calibration as the channel
// applies it, right for a polished-rod transducer too). Accept stays disabled until a load
// has arrived, so it never stores a value that was not measured.
#include "app/sheets/CBase_Page.h"

#include <memory>

class CBaseChannelGraph;
class CDataObject;
class CGroupObject;
class CSensor;

class CCBEStaticLoadPage : public CBase_Page {
public:
    static constexpr int kTemplate = 211;
    static constexpr int kHelpContext = 10;
    static constexpr int kChannel = 10;
    static constexpr int kReadMax = 1000;
    static constexpr double kWindow = 30.0;  // seconds across the chart
    enum : int {
        IDC_TITLE = 2460,
        IDC_TEXT = 2461,
        IDC_UNIT_GROUP = 2462,
        IDC_MFG_LABEL = 2464,
        IDC_MFG = 2134,
        IDC_API_LABEL = 2465,
        IDC_API = 2138,
        IDC_DIST_LABEL = 2463,
        IDC_DIST = 2119,
        IDC_DIST_UNIT = 2128,
        IDC_STATIC_LABEL = 2106,
        IDC_STATIC_LOAD = 2109,
        IDC_STATIC_UNIT = 2113,
        IDC_MEASURED_LABEL = 2100,
        IDC_MEASURED = 2098,
        IDC_MEASURED_UNIT = 2102,
        IDC_ACCEPT = 2459,
        IDC_CHART = 1103,
    };

    // method: 2 or 3 (the tab caption; the instructions follow the well's method).
    explicit CCBEStaticLoadPage(int method);
    ~CCBEStaticLoadPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads what arrived from the load channel, shows the last load and charts them all.
    void UpdateStaticLoad();
    static void StaticLoadCallback(void* page);
    // Stores the load shown as the well's counterbalance load at level cranks.
    void OnAcceptLoad();

    double GetMeasuredLoad() const { return m_dMeasuredLoad; }
    bool HasMeasuredLoad() const { return m_bHasLoad; }
    CBaseChannelGraph* GetGraph() const { return m_pGraph.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMethodInstructions();
    void CreateObjects();
    void BindControls();
    void Unregister();
    void OnDestroyWindow();

    double m_dMeasuredLoad = 0.0;
    double m_dDistOffBottom = 0.0;
    bool m_bHasLoad = false;
    bool m_bRegistered = false;
    bool m_bDestroyed = false;
    const CSensor* m_pSensor = nullptr;
    std::unique_ptr<CBaseChannelGraph> m_pGraph;
    CGroupObject* m_pGroup = nullptr;
    CDataObject* m_pdoMeasuredLoad = nullptr;
    CDataObject* m_pdoDistOffBottom = nullptr;
};
