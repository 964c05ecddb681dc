/*
 * Builds the pages of the high-voltage warning from one base page and three subclasses that supply
 * its template, text and whether it is the last. Picture and fonts are set up once at
 * initialisation; wizard buttons and text are set on each activation.
 */
#include "modules/dynamometer/power/acquisition/CPwrWarningPage.h"

#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/resources/DialogResources.h"

#include <QWidget>

#include <optional>

namespace {

// Runs while the base class argument is evaluated, so the templates are registered before the
// lookup. An unknown id yields an otherwise default template carrying that id.
DialogTemplate WarningTemplate(int id)
{
    poweracq::Register();
    if (std::optional<DialogTemplate> found = DialogResources::Find(id))
        return *found;
    DialogTemplate none;
    none.id = id;
    return none;
}

} // namespace

CPwrWarningPage::CPwrWarningPage(int templateId, std::string text, bool last)
    : CPropertyPage(WarningTemplate(templateId)), m_strText(std::move(text)), m_bLast(last),
      m_pPicture(std::make_unique<CPictureStatic>(dynacq::kPictureHighVoltage))
{
}

// Defined here because the header only forward-declares CPictureStatic, and the unique_ptr needs
// the complete type to delete it.
CPwrWarningPage::~CPwrWarningPage() = default;

BOOL CPwrWarningPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pPicture->SubclassDlgItem(IDC_PICTURE, this);
    poweracq::StyleFont(this, IDC_HEADING, m_headingFont, 24, QFont::Bold);
    poweracq::StyleFont(this, IDC_TEXT, m_textFont, 14, 550);
    return TRUE;
}

BOOL CPwrWarningPage::OnSetActive()
{
    // The buttons belong to the sheet, which the pages share, so each page sets its own choice
    // when it becomes active.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_bLast ? PSWIZB_FINISH : PSWIZB_NEXT);
    if (CWnd* text = GetDlgItem(IDC_TEXT))
        text->SetWindowText(m_strText);
    return CPropertyPage::OnSetActive();
}

CPwrWarningPage1::CPwrWarningPage1() : CPwrWarningPage(kTemplate1, poweracq::Text(poweracq::kWarningPage1), false) {}

CPwrWarningPage2::CPwrWarningPage2() : CPwrWarningPage(kTemplate2, poweracq::kWarningPage2, false) {}

CPwrWarningPage3::CPwrWarningPage3() : CPwrWarningPage(kTemplate3, poweracq::Text(poweracq::kWarningPage3), true) {}
