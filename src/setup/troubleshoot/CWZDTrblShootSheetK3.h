#pragma once
// The Model K3 trouble-shooting wizard.
#include "setup/troubleshoot/CTroubleShootWizard.h"

class CWZDTrblShootSheetK3 : public CTroubleShootWizard {
public:
    explicit CWZDTrblShootSheetK3(CWnd* parent = nullptr);
};
