/*
 * Shows a static page of drawing and warning text, with Next as its sole wizard button. It reads
 * nothing from the instrument. Its Frame also supplies the template that the wizard's live pages
 * start from.
 */
#include "setup/prtzero/CPRTWarningPage.h"

#include "setup/troubleshoot/SetupPictures.h"

#include "platform/ui/dialogs/CPropertySheet.h"

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = CPRTWarningPage::Frame(CPRTWarningPage::kTemplate);
    t.items = {
        {CPRTWarningPage::IDC_TITLE, K::Static, "Polished Rod Transducer Installation and Callibration Guide.", 0, 10,
         8, 300, 10},
        {CPRTWarningPage::IDC_PICTURE, K::Static, "", 0, 60, 24, 200, 110},
        {CPRTWarningPage::IDC_WARNING, K::Static,
         "THE INSTALLATION INSTRUCTIONS DISPLAYED ON THE TARNIVO SCREEN SHOULD BE FOLLOWED CAREFULLY.  OTHERWISE, THE "
         "TRANSDUCER MAY BE OVER TIGHTENED WHICH CAN CAUSE PERMANENT DAMAGE.",
         0, 10, 140, 300, 34},
    };
    return t;
}

} // namespace

// Returns a template without items, which each caller adds. The pages place their items by fixed
// coordinates, so a smaller frame would cut them off: the gauge page's reach x = 10 + 300 = 310 of
// 320.
DialogTemplate CPRTWarningPage::Frame(int templateId)
{
    DialogTemplate t;
    t.id = templateId;
    t.caption = kCaption;
    t.cx = 320;
    t.cy = 184;
    return t;
}

CPRTWarningPage::CPRTWarningPage() : CPropertyPage(MakeTemplate())
{
    setuppictures::Register();
}

CPRTWarningPage::~CPRTWarningPage() = default;

BOOL CPRTWarningPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pPicture = std::make_unique<CPictureStatic>(setuppictures::kPrtBody);
    // A failed subclassing costs the drawing only; the warning text is a separate item.
    if (!m_pPicture->SubclassDlgItem(IDC_PICTURE, this))
        m_pPicture.reset();
    return TRUE;
}

BOOL CPRTWarningPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}
