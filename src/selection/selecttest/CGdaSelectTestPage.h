#pragma once
// The data set's general-acquisition tests, in both modes; a double click analyses one and
// the information dialog shows the channel table of its "GDA" set.
#include "selection/selecttest/CBase_SelectTests_Page.h"

class CGdaSelectTestPage : public CBase_SelectTests_Page {
public:
    enum : int { IDD = 202 };
    CGdaSelectTestPage(int templateId, UINT captionId);
    CGdaSelectTestPage();

    void GoToNextStep() override;
    void ShowAcquisitionInfo() override;
};
