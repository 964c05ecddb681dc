#pragma once
// The trouble-shooting wizards' step that connects the coaxial microphone cable to the
// top panel's test output.
#include "setup/troubleshoot/CInstructionPage.h"

class CCoaxConnectPage : public CInstructionPage {
public:
    static constexpr int IDD = 187;
    static constexpr int IDD_K2 = 281;
    static constexpr int IDD_K3 = 339;
    explicit CCoaxConnectPage(int templateId = IDD);
    static DialogTemplate MakeTemplate(int templateId);
};
