#pragma once
// The trouble-shooting wizards' step that connects the transducer (master) cable to the
// top panel's test output.
#include "setup/troubleshoot/CInstructionPage.h"

class CMasterCableConnectPage : public CInstructionPage {
public:
    static constexpr int IDD = 188;
    static constexpr int IDD_K2 = 277;
    static constexpr int IDD_K3 = 341;
    explicit CMasterCableConnectPage(int templateId = IDD);
    static DialogTemplate MakeTemplate(int templateId);
};
