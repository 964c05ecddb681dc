/*
 * Supplies the transducer cable instruction to the shared cable layout and pairs it with the
 * picture for the template's model; CInstructionPage does the rest.
 */
#include "setup/troubleshoot/CMasterCableConnectPage.h"

#include "setup/troubleshoot/SetupPictures.h"

namespace {
namespace pic = setuppictures;
} // namespace

DialogTemplate CMasterCableConnectPage::MakeTemplate(int templateId)
{
    return CInstructionPage::CableTemplate(templateId, "Connect the Transducer Cable to the A/D input connector (8-pin) and the other end to the "
                             "test output (6 pin) on the top panel.  The Transducer Cable must be connected to power "
                             "test circuit.");
}

// Offers both Back and Next. An id other than IDD_K2 or IDD_K3 gets the picture of the default
// template.
CMasterCableConnectPage::CMasterCableConnectPage(int templateId)
    : CInstructionPage(MakeTemplate(templateId), PSWIZB_BACK | PSWIZB_NEXT,
                       {{CInstructionPage::kPicture, CInstructionPage::ByModel(templateId, IDD_K2, IDD_K3, pic::kMasterCable, pic::kMasterCableK2,
                                                  pic::kMasterCableK3)}})
{
}
