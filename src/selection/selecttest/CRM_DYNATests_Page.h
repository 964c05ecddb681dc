#pragma once
// Recall: the data set's dynamometer tests of the three kinds; a double click analyses one.
#include "selection/selecttest/CBase_SelectTests_Page.h"

class CRM_DYNATests_Page : public CBase_SelectTests_Page {
public:
    enum : int { IDD = 154 };
    CRM_DYNATests_Page(int templateId, UINT captionId);
    CRM_DYNATests_Page();

    void GoToNextStep() override;
    void ShowAcquisitionInfo() override;
};
