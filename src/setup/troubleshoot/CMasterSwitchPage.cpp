/*
 * Lays out the page that has the user reset the instrument with its master switch, with wording
 * and picture chosen by template id. The finished template goes to CInstructionPage, which shows
 * it.
 */
#include "setup/troubleshoot/CMasterSwitchPage.h"

#include "setup/troubleshoot/SetupPictures.h"

namespace {
using K = DialogItemKind;
namespace pic = setuppictures;
} // namespace

DialogTemplate CMasterSwitchPage::MakeTemplate(int templateId)
{
    DialogTemplate t = CInstructionPage::Frame(templateId);
    // Only the default template omits the AMP POWER light; the K2 and K3 templates share the
    // longer text but have different pictures.
    const char* text = templateId == IDD
                           ? "RESET THE TARNIVO BY TURNING THE MASTER SWITCH OFF THEN ON AGAIN.\n\nThe Master Power Switch "
                             "must be ON in order to troubleshoot the electronic hardware and cables."
                           : "RESET THE TARNIVO BY TURNING THE MASTER SWITCH OFF THEN ON AGAIN.\n\nThe Master Power Switch "
                             "must be ON, and the \r\nAMP POWER light must be GREEN in order to troubleshoot the "
                             "electronic hardware and cables.";
    t.items = {
        {CInstructionPage::kPicture, K::Static, "", 0, 8, 10, 150, 150},
        {CInstructionPage::kText1, K::Static, text, 0, 166, 30, 126, 110},
    };
    return t;
}

// Only Next is offered, so the user cannot step back from this page.
CMasterSwitchPage::CMasterSwitchPage(int templateId)
    : CInstructionPage(MakeTemplate(templateId), PSWIZB_NEXT,
                       {{CInstructionPage::kPicture, CInstructionPage::ByModel(templateId, IDD_K2, IDD_K3, pic::kMasterSwitch, pic::kPowerPanelArrow,
                                                  pic::kPowerPanel)}})
{
}
