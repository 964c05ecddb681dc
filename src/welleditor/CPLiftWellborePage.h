#pragma once
// The wellbore of a plunger-lift, flowing or gas-lift well: tubulars and plunger.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CPLiftWellborePage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 3705;
    static constexpr UINT kCaption = 21454;

    CPLiftWellborePage();

    static DialogTemplate MakeTemplate();
};
