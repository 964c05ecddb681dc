#pragma once
// The alarm settings of liquid-level tracking ("ALARM..."): the shallow and deep limits and,
// for each of the three ranges they make, the alarm action and the relay. It edits the current
// alarm of the tracking manager and hands the two limits to the test as well.
#include "platform/ui/dialogs/CDialog.h"

#include "model/MissingValue.h"

#include <memory>
#include <string>

class CAlarm;
class CComboBox;
class CDataObject;
class CExEdit;
class CGroupObject;
class CLLTSysAlarmDlg;
class CPictureStatic;

class CLLTAcqAlarmDlg : public CDialog {
public:
    enum {
        IDD = 349,
        IDC_SHALLOW = 3361,
        IDC_SHALLOW_UNIT = 3362,
        IDC_DEEP = 2651,
        IDC_DEEP_UNIT = 3363,
        IDC_ACTION_1 = 3344,
        IDC_RELAY_1 = 3331,
        IDC_ACTION_2 = 3346,
        IDC_RELAY_2 = 3340,
        IDC_ACTION_3 = 3348,
        IDC_RELAY_3 = 3342,
        IDC_TEST_ALARM = 3366,
        IDC_ZONES = 3391,
    };
    static constexpr const char* kNoShallow = "ERROR: There must be a Shallow Value!!!";
    static constexpr const char* kNoDeep = "ERROR: There must be a Deep Value!!!";
    static constexpr const char* kBoundsReversed = "ERROR: Deep bound must be greater than the Shallow bound!!!";

    explicit CLLTAcqAlarmDlg(CWnd* parent = nullptr);
    ~CLLTAcqAlarmDlg() override;

    static DialogTemplate MakeTemplate();
    // The combo text for range 1..3: the alarm action ("Beep and Visual", ...) or the relay.
    static std::string ActionText(int range, bool relay, const CAlarm& alarm);
    // The test window "Test Alarm..." opened, if any.
    CLLTSysAlarmDlg* GetTestWindow() const { return m_pTestWindow.get(); }
    // The depth-zones picture (once the dialog is built).
    CPictureStatic* GetZonesPicture() const { return m_pZones.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateDataObjects();
    void LoadFromAlarm(const CAlarm& alarm);
    void FillActionCombo(int id, int range, const CAlarm* alarm);
    void FillRelayCombo(int id, int range, const CAlarm* alarm);
    void OnTestAlarm();
    void Refresh();
    int32_t SelectedData(int id) const;

    double m_dShallow = kMissingValue;
    double m_dDeep = kMissingValue;
    CGroupObject* m_pGroup = nullptr;
    CDataObject* m_pdoAlarmLow = nullptr;
    CDataObject* m_pdoAlarmHigh = nullptr;
    CExEdit* m_pShallowEdit = nullptr;
    CExEdit* m_pDeepEdit = nullptr;
    std::unique_ptr<CLLTSysAlarmDlg> m_pTestWindow;
    std::unique_ptr<CPictureStatic> m_pZones;
};
