#pragma once
// "Convert DOS Format", page 5: what Finish ("Convert Files") is about to do.
#include "platform/ui/dialogs/CPropertyPage.h"

class CImportOldFmt_Page5 : public CPropertyPage {
public:
    enum : int { IDD = 109 };
    static constexpr const char* kFinishText = "Convert Files";
    CImportOldFmt_Page5();
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnSetActive() override;
};
