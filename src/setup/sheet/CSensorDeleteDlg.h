#pragma once
// Removes transducer entries of one kind from the sensor configuration while it is open. An
// entry chosen for the kind is kept and reported; in plunger-lift mode an entry in use by the
// acoustic or plunger-lift roles is deleted only when the operator agrees. The caller saves.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CSensorDeleteDlg : public CDialog {
public:
    static constexpr int IDD = 171;
    enum : int { IDC_LIST = 2006, IDC_DELETE = 1757 };
    static constexpr int kMaxSelection = 500;

    explicit CSensorDeleteDlg(CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

    void SetSensorKind(const std::string& kind) { m_strSensorKind = kind; }
    void SetPlungerLiftMode(int mode) { m_nPlungerLiftMode = mode; }

    void FillList();
    void UpdateDeleteButton();
    void OnDeleteSensors();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> SelectedNames() const;
    void DeleteNormal();
    void DeletePlungerLift();

    std::string m_strSensorKind;
    int m_nPlungerLiftMode = 0;
};
