#pragma once
// The plunger-lift page of the acquire-mode Select Test sheet: what the next recording takes
// (acoustic signal, tubing and casing pressure), where the gas gun is connected, the sample
// rate and the length of the live plots' time axis, written straight into the plunger-lift
// manager's test analysis and the manager through bound controls. It shows the serial numbers
// of the selected transducers, the wellhead hookup, a red note when the transducers were
// zeroed at another rate than the one chosen, and the data set's plunger-lift tests with the
// manager's acquisition status.
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include "platform/ui/controls/CStatic.h"

#include <memory>
#include <string>

class CDataObject;
class CGroupObject;
class CPLiftMgr;
class CPLiftTestAnalysis;
class CTest;
class CWellHeadHookupDgm;

class CNT_PLIFTTests_Page : public CBase_SelectTests_Page {
public:
    static constexpr int kTemplate = 387;
    static constexpr int kHelpContext = 69;
    static constexpr int kHookupId = 2;
    static constexpr double kMissing = -1.797693134862315e308;
    static constexpr const char* kRateWarning =
        "Changing the sample rate could cause the zero offset to be incorrect. \nIt is recommended to rerun the "
        "calibration before acquiring after changing the sampling rate.";
    enum : int {
        IDC_ACOUSTIC = 3695,
        IDC_TUBING = 3697,
        IDC_CASING = 3700,
        IDC_TUBING_SERIAL_LABEL = 3701,
        IDC_CASING_SERIAL_LABEL = 3704,
        IDC_TUBING_SERIAL = 3711,
        IDC_CASING_SERIAL = 3712,
        IDC_GUN_TUBING = 3706,
        IDC_GUN_CASING = 3707,
        IDC_GUN_NONE = 3708,
        IDC_SAMPLE_RATE = 3827,
        IDC_DELTA_TIME = 1406,
        IDC_DELTA_TIME_LABEL = 1561,
        IDC_DELTA_TIME_UNIT = 1567,
        IDC_ZERO_RATE = 4134,
        IDC_HOOKUP_FRAME = 3846,
    };

    // Enabled exactly while the manager does not acquire.
    static constexpr int kSetupControls[] = {IDC_ACOUSTIC,   IDC_TUBING,           IDC_CASING,     IDC_GUN_TUBING,
                                             IDC_GUN_CASING, IDC_GUN_NONE,         IDC_SAMPLE_RATE, IDC_TEST_LIST,
                                             IDC_DELTA_TIME_LABEL, IDC_DELTA_TIME, IDC_DELTA_TIME_UNIT};

    CNT_PLIFTTests_Page();
    ~CNT_PLIFTTests_Page() override;

    BOOL OnSetActive() override;
    void GoToNextStep() override;
    void FillTestListBySubType() override;
    void FillTestList() override;
    void InsertTestListColumns() override;
    void ShowAcquisitionInfo() override {}

    // The set-up controls enabled exactly while the manager does not acquire.
    void EnableByState();
    // The transducers the sensor manager's cable and transducer types allow.
    void ShowSensorHookup();
    void OnGunLocationChanged();
    void RedrawDiagram();
    // The red note and the one warning when the chosen rate is not the zero rate.
    void CheckSampleRate();
    // Takes the test out of the data set; the manager keeps its own test.
    void DeletePLiftTest();

    double GetZeroRate() const { return m_dZeroRate; }
    CGroupObject* GetDataGroup() const { return m_pGroup; }
    CWellHeadHookupDgm* GetHookupDiagram() const { return m_pHookupDgm.get(); }
    // The status column's text for a manager state.
    static std::string StatusText(int state);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateDataObjects();
    void CreateControls();
    void BindDataObjects();
    void AddRow(int index, const CTest& test);

    CGroupObject* m_pGroup = nullptr;  // owned
    CDataObject* m_pdoAcousticChnl = nullptr;
    CDataObject* m_pdoTubingChnl = nullptr;
    CDataObject* m_pdoCasingChnl = nullptr;
    CDataObject* m_pdoGunLocation = nullptr;
    CDataObject* m_pdoSampleRate = nullptr;
    CDataObject* m_pdoDeltaTime = nullptr;
    std::unique_ptr<CWellHeadHookupDgm> m_pHookupDgm;
    double m_dZeroRate = kMissing;
    bool m_bWarningShown = false;
    CStatic m_ZeroRateLabel;
};
