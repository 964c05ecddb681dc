#pragma once
// "Delete Pumping Unit": confirms the deletion of one unit; the editor deletes on OK only.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CDelUnitDlg : public CDialog {
public:
    static constexpr int IDD = 115;
    static constexpr int IDC_TEXT = 2282;

    CDelUnitDlg(std::string mfg, std::string cls, std::string api, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    static DialogTemplate MakeTemplate();
    std::string m_strMfg, m_strClass, m_strApi;
};
