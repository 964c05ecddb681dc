#pragma once
// The Setup sheet's last tab: connects to the instrument, checks that it is the model chosen
// in the settings, shows the driver and firmware, then keeps showing the internal battery's
// voltage, temperature and remaining operating time. The USB model is read every 5 s (the
// link is opened for each reading); the serial models run a small two-channel acquisition
// whose new samples arrive through the scheduler.
#include "app/controls/CThinProgressCtrl.h"
#include "app/sheets/CBase_Page.h"

#include <memory>
#include <string>

class CAcqSet;
class CDataObject;
class CGroupObject;

class CEquipCheckPage : public CBase_Page {
public:
    static constexpr int kTemplate = 120;
    static constexpr UINT kCaption = 21450;
    static constexpr int kHelpContext = 51;
    static constexpr UINT_PTR kTimerId = 5;
    static constexpr UINT kTimerPeriodMs = 5000;

    enum : int {
        IDC_BATTERY_GROUP = 1190,
        IDC_VOLT_BAR = 3271,
        IDC_VOLTS = 1228,
        IDC_TIME_BAR = 3272,
        IDC_FULL_TIME = 1202,
        IDC_HOURS = 1747,
        IDC_TEMPERATURE = 1265,
        IDC_TEMPERATURE_UNIT = 1270,
        IDC_MESSAGE = 2270,
        IDC_DESCRIPTION = 1220,
        IDC_VERSION = 1218,
        IDC_STATUS = 2268,
        IDC_COMM_CHECK = 2036,
        IDC_COMM_CHECK_LABEL = 2438,
        IDC_TROUBLE_SHOOT = 2033,
        IDC_ADVANCED = 2032,
        IDC_DIAGNOSTIC = 3422,
    };
    enum : int { IDS_CONNECTION_FAILED = 1451 };

    explicit CEquipCheckPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CEquipCheckPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 when the link opened and the instrument is the selected model.
    int ConnectAndRefresh();
    void StopPolling();
    // One reading of the USB model (also what the timer runs).
    void RefreshK3();
    // The serial models' scheduler step: the newest battery samples.
    void ReadConditions();
    // Shows m_dBattVolts and m_dBattTemp.
    void ShowBattery();

    // What the page shows, for the tests.
    double GetShownVolts() const { return m_dShownVolts; }
    double GetShownTemperature() const { return m_dShownTemp; }
    double GetShownHours() const { return m_dShownHours; }
    int GetVoltBarPos() const { return m_voltBar.GetPos(); }
    int GetTimeBarPos() const { return m_timeBar.GetPos(); }
    bool IsPolling() const { return m_bPolling; }
    const CAcqSet* GetConditionsSet() const { return m_pConditions.get(); }

    // The newest readings (volts; the temperature in thousandths of a kelvin's unit).
    double m_dBattVolts = 0.0;
    double m_dBattTemp = 0.0;

    static void ConditionsCallback(void* page);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ClearDisplay();
    void EnableButtons();
    void ResetShown();
    bool BuildConditions();
    void DropConditions();
    void RefreshTemperature();
    void SetText(int id, const std::string& text);
    bool IsK3() const;
    void OnDestroy();
    void OnTroubleShoot();
    void OnCommCheck();
    void OnDiagnostic();

    double m_dShownVolts = 0.0;
    double m_dShownTemp;
    double m_dShownHours = 0.0;
    int m_nNoteFlag = 1;
    UINT_PTR m_nTimerId = 0;
    bool m_bPolling = false;
    std::unique_ptr<CAcqSet> m_pConditions;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoBatteryTemp = nullptr;
    CThinProgressCtrl m_voltBar;
    CThinProgressCtrl m_timeBar;
};
