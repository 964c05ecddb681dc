#pragma once
// "Conditions" of a plunger-lift, flowing or gas-lift well: the conditions of the pumped
// wells' page with the standard conditions in place of the tubing gradient. A committed
// pressure asks for its date each time, a committed rate for the production date once per
// opening of the page.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welleditor/pages/ConditionsForm.h"

#include <string>

class CDataObject;

class CPLiftConditionsPage : public CWFBasePropertyPage, public conditionsform::Ids {
public:
    static constexpr int kTemplate = 3703;
    static constexpr UINT kCaption = 21455;
    static constexpr int kHelpContext = 1;
    static constexpr UINT WM_VERIFY_DATE = conditionsform::WM_VERIFY_DATE;

    CPLiftConditionsPage();

    BOOL OnSetActive() override;
    void EditDate(CDataObject* date, const std::string& name) { conditionsform::EditDate(this, date, name); }

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    conditionsform::DatePrompts m_prompts;
};
