#pragma once
// "Data Units Configuration": switches all well units between the US, SI and user presets at
// once, and saves the current units as the user preset.
#include "platform/ui/dialogs/CDialog.h"

class CWellDataDO_Mgr;

class CDataUnitsDlg : public CDialog {
public:
    enum { IDD = 230, IDC_UNITS_US = 2606, IDC_UNITS_SI = 2609, IDC_UNITS_USER = 2611, IDC_SAVE = 2001 };

    // The given catalogue manager (the program's by default).
    explicit CDataUnitsDlg(CWnd* parent = nullptr, CWellDataDO_Mgr* manager = nullptr);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CWellDataDO_Mgr* m_manager;
};
