#pragma once
// "Conditions": the well's current operating conditions for pumped wells (rod pump,
// progressive cavity pump, submersible pump, other): bottom-hole pressures with their method
// and date, formation depth, surface pressures, the casing-pressure build-up, production
// rates and their date, temperatures and fluid properties. A committed pressure asks for the
// date it was measured each time; a committed rate asks for the production date once per
// opening of the page.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welleditor/pages/ConditionsForm.h"

#include <string>

class CDataObject;

class CConditionsPage : public CWFBasePropertyPage, public conditionsform::Ids {
public:
    static constexpr int kTemplate = 124;
    static constexpr UINT kCaption = 21455;
    static constexpr int kHelpContext = 1;
    static constexpr UINT WM_VERIFY_DATE = conditionsform::WM_VERIFY_DATE;
    static constexpr UINT IDS_METHODS = conditionsform::IDS_METHODS;
    static constexpr UINT IDS_SAVE_HINT = conditionsform::IDS_SAVE_HINT;

    CConditionsPage();

    BOOL OnSetActive() override;
    // Opens the date dialog for the data object; OK stores the date and refreshes its controls.
    void EditDate(CDataObject* date, const std::string& name) { conditionsform::EditDate(this, date, name); }
    bool WasProductionDateAsked() const { return m_prompts.WasProductionDateAsked(); }

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    conditionsform::DatePrompts m_prompts;
};
