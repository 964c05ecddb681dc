#pragma once
// The communication-check wizard's end when no port answered: charge the battery and start
// the program again.
#include "platform/ui/dialogs/CPropertyPage.h"

class CChargeBatteryPage : public CPropertyPage {
public:
    static constexpr int IDD = 191;
    CChargeBatteryPage();
    static DialogTemplate MakeTemplate();
    BOOL OnSetActive() override;
};
