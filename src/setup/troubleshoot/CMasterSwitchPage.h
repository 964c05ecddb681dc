#pragma once
// The first page of the trouble-shooting and communication-check wizards: reset the
// instrument with its master switch. It offers Next only.
#include "setup/troubleshoot/CInstructionPage.h"

class CMasterSwitchPage : public CInstructionPage {
public:
    static constexpr int IDD = 183;
    static constexpr int IDD_K2 = 275;
    static constexpr int IDD_K3 = 335;
    explicit CMasterSwitchPage(int templateId = IDD);
    static DialogTemplate MakeTemplate(int templateId);
};
