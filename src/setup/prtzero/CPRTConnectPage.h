#pragma once
// Steps 1 and 2 of the polished-rod transducer's wizard: the transducer on its cable but not
// yet on the rod, its unloaded output shown live (mV/V) for the operator to verify.
#include "setup/prtzero/CPRTLivePage.h"

#include "platform/ui/controls/CPictureStatic.h"

#include <memory>

class CPRTConnectPage : public CPRTLivePage {
public:
    static constexpr int kTemplate = 173;
    static constexpr int32_t kLoadChannel = 10;
    enum : int { IDC_OUTPUT = 2074, IDC_PICTURE = 2067 };

    CPRTConnectPage();
    ~CPRTConnectPage() override;

    BOOL OnSetActive() override;
    void OnTick() override;

protected:
    BOOL OnInitDialog() override;

private:
    std::unique_ptr<CPictureStatic> m_pPicture;
};
