#pragma once
// The reservoir data of the pressure-transient analyses.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CDravPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 149;
    static constexpr UINT kCaption = 21456;

    CDravPage();

    static DialogTemplate MakeTemplate();
};
