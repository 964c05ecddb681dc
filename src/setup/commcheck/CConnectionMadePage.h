#pragma once
// The communication-check wizard's end when a connection was made.
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class CConnectionMadePage : public CPropertyPage {
public:
    static constexpr int IDD = 192;
    enum : int { IDC_PICTURE = 2293 };
    CConnectionMadePage();
    static DialogTemplate MakeTemplate();
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;

private:
    CPictureStatic m_picture;
};
