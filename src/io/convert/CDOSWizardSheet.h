#pragma once
// The base of the two conversion wizards: a wizard-mode sheet after which the process's
// current folder, which the file dialogs move, is what it was before.
#include "platform/ui/dialogs/CPropertySheet.h"

class CDOSWizardSheet : public CPropertySheet {
public:
    INT_PTR DoModal() override;

protected:
    CDOSWizardSheet(const std::string& caption, CWnd* parent);
};
