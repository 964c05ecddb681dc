#pragma once
// The first page of the polished-rod transducer's wizard: the transducer's drawing and the
// warning that a transducer tightened past the instrument's instructions can be damaged.
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertyPage.h"

#include <memory>

class CPRTWarningPage : public CPropertyPage {
public:
    static constexpr int kTemplate = 172;
    enum : int { IDC_TITLE = 2064, IDC_PICTURE = 2066, IDC_WARNING = 2062 };
    static constexpr const char* kCaption = "Installation and Calibration";

    CPRTWarningPage();
    ~CPRTWarningPage() override;

    BOOL OnSetActive() override;

    // The wizard's page frame: its caption and size.
    static DialogTemplate Frame(int templateId);

protected:
    BOOL OnInitDialog() override;

private:
    std::unique_ptr<CPictureStatic> m_pPicture;
};
