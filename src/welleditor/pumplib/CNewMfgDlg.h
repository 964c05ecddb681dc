#pragma once
// "Add New Manufacturer": asks for the name of a new pumping-unit maker.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CNewMfgDlg : public CDialog {
public:
    static constexpr int IDD = 118;
    static constexpr int IDC_NAME = 1351;

    explicit CNewMfgDlg(CWnd* parent = nullptr);
    const std::string& GetName() const { return m_strName; }

protected:
    void OnOK() override;

private:
    static DialogTemplate MakeTemplate();
    std::string m_strName;
};
