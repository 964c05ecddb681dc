/*
 * Runs the wizard pages that show only text and pictures. A derived page builds its template from
 * Frame or CableTemplate and chooses pictures with ByModel; the constructor stores them,
 * OnInitDialog attaches them to the controls, and OnSetActive sets the wizard buttons.
 */
#include "setup/troubleshoot/CInstructionPage.h"

#include "setup/troubleshoot/SetupPictures.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CInstructionPage::CInstructionPage(DialogTemplate dialogTemplate, DWORD wizardButtons, std::vector<Picture> pictures)
    : CPropertyPage(std::move(dialogTemplate)), m_buttons(wizardButtons), m_pictureIds(std::move(pictures))
{
    // Registers the pictures before OnInitDialog creates controls that refer to them by id.
    setuppictures::Register();
}

DialogTemplate CInstructionPage::Frame(int templateId)
{
    DialogTemplate t;
    t.id = templateId;
    t.caption = "Tarnivo Troubleshooting";
    t.cx = 300;
    t.cy = 180;
    return t;
}

DialogTemplate CInstructionPage::CableTemplate(int templateId, const char* instruction)
{
    using K = DialogItemKind;
    DialogTemplate t = Frame(templateId);
    t.items = {
        {kTitle, K::Static, kAmplifierCheck, 0, 10, 6, 280, 10},
        {kText1, K::Static, instruction, 0, 10, 22, 120, 90},
        {kPicture, K::Static, "", 0, 138, 20, 155, 116},
        {kText2, K::Static, "The appropriate cables are connected to the test plug and the corresponding inputs.", 0,
         10, 142, 280, 20},
    };
    return t;
}

int CInstructionPage::ByModel(int templateId, int k2Template, int k3Template, int k1Value, int k2Value, int k3Value)
{
    // An id matching neither K2 nor K3 gets the K1 value, so no id is refused.
    if (templateId == k3Template)
        return k3Value;
    return templateId == k2Template ? k2Value : k1Value;
}

BOOL CInstructionPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Drops controls left from an earlier window, should the dialog be created again.
    m_pictures.clear();
    for (const Picture& picture : m_pictureIds) {
        auto control = std::make_unique<CPictureStatic>(picture.pictureId);
        // A control that cannot be attached is discarded; attached ones are kept in m_pictures,
        // since they must live as long as their windows.
        if (control->SubclassDlgItem(picture.controlId, this))
            m_pictures.push_back(std::move(control));
    }
    return TRUE;
}

BOOL CInstructionPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_buttons);
    return CPropertyPage::OnSetActive();
}

std::vector<int> CInstructionPage::GetPictures() const
{
    std::vector<int> ids;
    for (const Picture& picture : m_pictureIds)
        ids.push_back(picture.pictureId);
    return ids;
}
