#pragma once
// The wellbore of a rod-pumped well: tubulars, pump, rod string and its totals.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/DialogTemplate.h"

class CWellborePage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 123;
    static constexpr UINT kCaption = 21454;

    CWellborePage();

    static DialogTemplate MakeTemplate();
};
