/*
 * Shows a picture and a fixed success text as the last wizard page. The constructor registers the
 * setup pictures, and the picture control is attached once the dialog's own controls exist.
 */
#include "setup/commcheck/CConnectionMadePage.h"

#include "setup/troubleshoot/SetupPictures.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CConnectionMadePage::CConnectionMadePage() : CPropertyPage(MakeTemplate()), m_picture(setuppictures::kConnectionMade)
{
    setuppictures::Register();
}

DialogTemplate CConnectionMadePage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Communication Check";
    t.cx = 300;
    t.cy = 180;
    t.items = {
        {IDC_PICTURE, K::Static, "", 0, 10, 10, 140, 140},
        {0, K::Static, "CONNECTION MADE", 0, 160, 40, 130, 10},
        {0, K::Static, "The Tarnivo and Computer are connected and operating properly...", 0, 160, 60, 130, 40},
    };
    return t;
}

BOOL CConnectionMadePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Follows the base call because the static control it takes over must already exist.
    m_picture.SubclassDlgItem(IDC_PICTURE, this);
    return TRUE;
}

BOOL CConnectionMadePage::OnSetActive()
{
    // No page comes after this one, so Finish stands in place of Next.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}
