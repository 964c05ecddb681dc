#pragma once
// The Model K2 trouble-shooting wizard.
#include "setup/troubleshoot/CTroubleShootWizard.h"

class CWZDTrblShootSheetK2 : public CTroubleShootWizard {
public:
    explicit CWZDTrblShootSheetK2(CWnd* parent = nullptr);
};
