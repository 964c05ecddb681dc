#pragma once
// The acoustic single-shot tests of the data set, in both modes. In acquire mode, when no
// test is selected, the gas-gun equipment tip takes the list's place for the life of the page.
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include <QFont>

class CNT_AcoustTests_Page : public CBase_SelectTests_Page {
public:
    enum : int { IDD = 151, IDC_TIP = 2091 };
    static constexpr char kTipText[] =
        "EQUIPMENT TIP:\r\n\r\nMaintenance will be reduced if the Remote Fire Gas Gun Volume Chamber is charged to a "
        "pressure in excess of well pressure before the casing valve is opened.  Sand, debris and water vapor will be "
        "forced into the gas gun if the volume chamber is not pressurized when the casing valve is opened. This will "
        "cause gas leakage, intermittent operation, corrosion and poor performance.  The gas gun should not require "
        "maintenance more than once a year if foreign material is prevented from entering the gas gun.";

    CNT_AcoustTests_Page(int templateId, UINT captionId);
    CNT_AcoustTests_Page();

    void ShowPageNote() override;
    void GoToNextStep() override;
    void ShowAcquisitionInfo() override;

    bool IsTipShown() const { return m_bTipShown; }

private:
    bool m_bTipShown = false;
};
