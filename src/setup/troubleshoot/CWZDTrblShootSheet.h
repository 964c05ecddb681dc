#pragma once
// The Model K1 trouble-shooting wizard.
#include "setup/troubleshoot/CTroubleShootWizard.h"

class CWZDTrblShootSheet : public CTroubleShootWizard {
public:
    explicit CWZDTrblShootSheet(CWnd* parent = nullptr);
};
