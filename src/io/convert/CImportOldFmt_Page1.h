#pragma once
// "Convert DOS Format", page 1: what the wizard does. Showing it starts a fresh conversion.
#include "platform/ui/dialogs/CPropertyPage.h"

class CConvert_Mgr;

class CImportOldFmt_Page1 : public CPropertyPage {
public:
    enum : int { IDD = 105 };
    explicit CImportOldFmt_Page1(CConvert_Mgr& converter);
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnSetActive() override;

private:
    CConvert_Mgr& m_converter;
};
