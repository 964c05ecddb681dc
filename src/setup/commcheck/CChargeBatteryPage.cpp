/*
 * Shows fixed advice as the last wizard page; its texts have the id 0 because no code looks them
 * up.
 */
#include "setup/commcheck/CChargeBatteryPage.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CChargeBatteryPage::CChargeBatteryPage() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CChargeBatteryPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Communication Check";
    t.cx = 300;
    t.cy = 180;
    t.items = {
        {0, K::Static, "POSSIBLE LOW BATTERY VOLTAGE", 0, 10, 10, 280, 10},
        {0, K::Static,
         "It appeared Tarnivo failed when serial cable was connected properly.   Suggest allowing the battery to charge "
         "for thirty (30) minutes and try again.\n\nExit KOV and restart application once battery has been allowed to "
         "charge.",
         0, 10, 30, 280, 80},
    };
    return t;
}

BOOL CChargeBatteryPage::OnSetActive()
{
    // CWZDCommCheckSheet adds this page behind the port search with nothing after it, so Finish
    // takes the place of Next, while Back still leads to the search.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}
