#pragma once
// The body of the selection wizards' date-range pages: "By Week", "By Range" and "All Valid
// Dates" (CDateRangeChoice) from the page's today, Next alone offered; each page hands the
// chosen range on to its own wizard.
#include "io/wizard/CDateRangeChoice.h"
#include "io/wizard/WizardPage.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class CDateRangePage : public CPropertyPage {
public:
    const CDateRangeChoice& GetChoice() const { return m_Choice; }

protected:
    CDateRangePage(DialogTemplate t, int fromLabelId);
    // Today for the week list, and now for the ranges that end now.
    virtual CTime Now() const = 0;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CDateRangeChoice m_Choice;

private:
    int m_fromLabelId;
};
