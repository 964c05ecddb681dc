/*
 * Lays out the page that introduces the amplifier check and picks its wording and picture by
 * template id. The constructor passes the finished template, both wizard buttons and the picture
 * to CInstructionPage, which does all the work at run time.
 */
#include "setup/troubleshoot/CBuiltInTesterPage.h"

#include "setup/troubleshoot/SetupPictures.h"

namespace {
using K = DialogItemKind;
namespace pic = setuppictures;
} // namespace

DialogTemplate CBuiltInTesterPage::MakeTemplate(int templateId)
{
    DialogTemplate t = CInstructionPage::Frame(templateId);
    // Only the K3 text leaves out the colour of the push button; the K2 id and the default share
    // the other wording.
    const char* button = templateId == IDD_K3
                             ? "The appropriate cables are connected to the test plug and the corresponding inputs.  "
                               "Signals are generated manually using the push button."
                             : "The appropriate cables are connected to the test plug and the corresponding inputs.  "
                               "Signals are generated manually using the red push button.";
    // The caption at 142 sits just below the picture, which ends at 20 + 116 = 136.
    t.items = {
        {CInstructionPage::kTitle, K::Static, CInstructionPage::kAmplifierCheck, 0, 10, 6, 280, 10},
        {CInstructionPage::kText1, K::Static,
         "The Tarnivo's amplifiers are checked using the built-in tester accessable through the plug provided on the top "
         "panel.  (Plug-in testers were provided for earlier models)",
         0, 10, 22, 120, 64},
        {CInstructionPage::kText2, K::Static, button, 0, 10, 90, 120, 50},
        {CInstructionPage::kPicture, K::Static, "", 0, 138, 20, 155, 116},
        {CInstructionPage::kCaption, K::Static, "( TOP PANEL VIEW )", 0, 180, 142, 80, 8},
    };
    return t;
}

// MakeTemplate is static, so it can run before the base class exists. IDD_K2, for instance, gives
// the common text with the K2 picture.
CBuiltInTesterPage::CBuiltInTesterPage(int templateId)
    : CInstructionPage(MakeTemplate(templateId), PSWIZB_BACK | PSWIZB_NEXT,
                       {{CInstructionPage::kPicture,
                         CInstructionPage::ByModel(templateId, IDD_K2, IDD_K3, pic::kTopPanel, pic::kTopPanelK2, pic::kTopPanelK3)}})
{
}
