#pragma once
// The trouble-shooting wizards' introduction to the amplifier check with the instrument's
// built-in tester on its top panel.
#include "setup/troubleshoot/CInstructionPage.h"

class CBuiltInTesterPage : public CInstructionPage {
public:
    static constexpr int IDD = 186;
    static constexpr int IDD_K2 = 283;
    static constexpr int IDD_K3 = 337;
    explicit CBuiltInTesterPage(int templateId = IDD);
    static DialogTemplate MakeTemplate(int templateId);
};
