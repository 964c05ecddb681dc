#pragma once
// The communication-check wizard's first test: one connection attempt on the configured port.
// Its result decides whether Next leads to the connection-made page or to trying every port.
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class CSerialCableCheckPage : public CPropertyPage {
public:
    static constexpr int IDD = 194;
    enum : int { IDC_RESULT = 2289, IDC_PICTURE = 2372, IDC_TITLE = 2290 };
    enum : unsigned { IDS_PASSED = 1635, IDS_FAILED = 1637 };

    CSerialCableCheckPage();
    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;

private:
    CPictureStatic m_picture;
};
