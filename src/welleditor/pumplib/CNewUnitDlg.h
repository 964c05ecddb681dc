#pragma once
// "Create Unit": the three keys of a new or duplicated pumping unit, unique in the library.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CComboBox;

class CNewUnitDlg : public CDialog {
public:
    static constexpr int IDD = 113;
    static constexpr int IDC_MFG = 1303;
    static constexpr int IDC_CLASS = 1307;
    static constexpr int IDC_API = 1310;
    static constexpr int IDC_NEW_MFG = 1340;
    static constexpr int IDC_NEW_CLASS = 1346;

    explicit CNewUnitDlg(CWnd* parent = nullptr);

    // Before DoModal: the keys the lists start on. After OK: the chosen keys, trimmed.
    std::string m_strClass;
    std::string m_strManufacturer;
    std::string m_strApi;

    void OnNewManufacturer();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    CComboBox* Combo(int id) const;
};
