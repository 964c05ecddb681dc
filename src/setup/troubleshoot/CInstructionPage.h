#pragma once
// A trouble-shooting page that only instructs: its template's texts and pictures, and the
// wizard buttons it offers when it comes to the front. It never talks to the instrument.
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertyPage.h"

#include <memory>
#include <vector>

class CInstructionPage : public CPropertyPage {
public:
    // The template's picture controls: a control id and the picture it shows.
    struct Picture {
        int controlId;
        int pictureId;
    };

    CInstructionPage(DialogTemplate dialogTemplate, DWORD wizardButtons, std::vector<Picture> pictures);

    BOOL OnSetActive() override;
    DWORD GetOfferedButtons() const { return m_buttons; }
    // The pictures shown, in the template's order.
    std::vector<int> GetPictures() const;

    // The templates' common frame: caption "Tarnivo Troubleshooting", the wizard's size.
    static DialogTemplate Frame(int templateId);
    // A cable page: the title, the instruction on the left, the picture on the right and the
    // common note below.
    static DialogTemplate CableTemplate(int templateId, const char* instruction);
    // The value for the template: the Model K3's, the Model K2's or else the Model K1's.
    static int ByModel(int templateId, int k2Template, int k3Template, int k1Value, int k2Value, int k3Value);

    // Control ids of the instruction templates.
    enum : int { kPicture = 2300, kTitle = 2301, kText1 = 2302, kText2 = 2303, kCaption = 2304 };
    static constexpr const char* kAmplifierCheck = "AMPLIFIER CHECK";

protected:
    BOOL OnInitDialog() override;

private:
    DWORD m_buttons;
    std::vector<Picture> m_pictureIds;
    std::vector<std::unique_ptr<CPictureStatic>> m_pictures;
};
