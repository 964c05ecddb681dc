#pragma once
// "Threshold Voltage Used to Detect Shot In Trace": the threshold in millivolts that marks
// the shot in a recorded trace and the shot-location method, kept in the user's preferences
// and read whenever a new shot test is made. OK stores and saves them; Cancel changes
// nothing. The threshold lies above 0 and below 2000 mV (the trace spans ±2 V).
#include "platform/ui/dialogs/CDialog.h"

class CDataObject;
class CExCombo;
class CGroupObject;
class CProfileMgr;

class CAcousticThreshSelectDlg : public CDialog {
public:
    enum {
        IDD = 333,
        IDC_LABEL = 3323,
        IDC_THRESHOLD = 3325,
        IDC_UNIT = 3339,
        IDC_AT_THRESHOLD = 3343,
        IDC_AFTER_NOISE = 3345,
        IDC_RESET = 2142,
        IDC_OK = 3324,
    };
    static constexpr double kDefaultThreshold = 100.0;
    static constexpr double kMaxThreshold = 2000.0;

    // The program's preferences unless others are given.
    explicit CAcousticThreshSelectDlg(CWnd* parent = nullptr, CProfileMgr* profile = nullptr);
    // Deletes its bound controls and its data-object group.
    ~CAcousticThreshSelectDlg() override;

    static DialogTemplate MakeTemplate();

    double GetThreshold() const { return m_dThreshold; }
    int GetMethod() const { return m_nMethod; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();

    CProfileMgr* m_pProfile;
    double m_dThreshold = kDefaultThreshold;
    int m_nMethod = 0;
    CGroupObject* m_pGroup = nullptr;
    CDataObject* m_pdoThresholdVoltage = nullptr;
    CExCombo* m_pCombo = nullptr;
};
