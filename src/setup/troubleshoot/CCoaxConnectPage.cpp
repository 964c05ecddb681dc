/*
 * Supplies the coaxial cable instruction to the shared cable layout and chooses the picture by
 * template id; showing the page is left to CInstructionPage.
 */
#include "setup/troubleshoot/CCoaxConnectPage.h"

#include "setup/troubleshoot/SetupPictures.h"

namespace {
namespace pic = setuppictures;
} // namespace

DialogTemplate CCoaxConnectPage::MakeTemplate(int templateId)
{
    return CInstructionPage::CableTemplate(templateId, "Connect the COAX Microphone cable to the A/D input connector and the other end to the COAX "
                             "Test Output on the top panel.");
}

// The same id goes to the template and to ByModel, which keeps layout and picture on one model.
CCoaxConnectPage::CCoaxConnectPage(int templateId)
    : CInstructionPage(MakeTemplate(templateId), PSWIZB_BACK | PSWIZB_NEXT,
                       {{CInstructionPage::kPicture, CInstructionPage::ByModel(templateId, IDD_K2, IDD_K3, pic::kCoaxConnect, pic::kCoaxConnectK2,
                                                  pic::kCoaxConnectK3)}})
{
}
