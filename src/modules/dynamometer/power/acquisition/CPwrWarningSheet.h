#pragma once
// The high-voltage warning shown every time the power acquisition starts: three pages read
// strictly in order (no Back). It informs only: its result is not kept anywhere.
#include "modules/dynamometer/power/acquisition/CPwrWarningPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"

class CPwrWarningSheet : public CPropertySheet {
public:
    explicit CPwrWarningSheet(CWnd* parent = nullptr);

    CPwrWarningPage1 m_Page1;
    CPwrWarningPage2 m_Page2;
    CPwrWarningPage3 m_Page3;
};
