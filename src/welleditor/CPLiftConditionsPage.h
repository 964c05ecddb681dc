#pragma once
// The current conditions of a plunger-lift, flowing or gas-lift well.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CPLiftConditionsPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 3703;
    static constexpr UINT kCaption = 21455;

    CPLiftConditionsPage();

    static DialogTemplate MakeTemplate();
};
