#pragma once
// The surface equipment of a rod-pumped well: the pumping unit, its motor and counterbalance.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CSurfaceEqpPumpUnitPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 148;
    static constexpr UINT kCaption = 21453;

    CSurfaceEqpPumpUnitPage();

    static DialogTemplate MakeTemplate();
};
