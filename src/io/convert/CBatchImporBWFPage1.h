#pragma once
// "Batch Well File Conversion", page 1: the folder of the DOS well files.
#include "platform/ui/dialogs/CPropertyPage.h"

class CConvert_Mgr;

class CBatchImporBWFPage1 : public CPropertyPage {
public:
    enum : int { IDD = 292, IDC_LOCATE = 1821, IDC_FOLDER = 3071 };
    explicit CBatchImporBWFPage1(CConvert_Mgr& converter);
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFolder();

    CConvert_Mgr& m_converter;
};
