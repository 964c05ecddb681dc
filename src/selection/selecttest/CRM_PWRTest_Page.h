#pragma once
// The data set's power tests, in both modes; a double click analyses one. It has no
// information dialog.
#include "selection/selecttest/CBase_SelectTests_Page.h"

class CRM_PWRTest_Page : public CBase_SelectTests_Page {
public:
    enum : int { IDD = 157 };
    CRM_PWRTest_Page(int templateId, UINT captionId);
    CRM_PWRTest_Page();

    void GoToNextStep() override;
};
