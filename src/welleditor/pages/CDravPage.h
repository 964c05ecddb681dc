#pragma once
// "Press. Transient Data": the reservoir and fluid data only the pressure-transient analyses
// need, and whether the printed well data carry them on a page of their own (for this run of
// the program only: the flag is not stored in the well file).
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class CDravPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 149;
    static constexpr UINT kCaption = 21456;
    static constexpr int kHelpContext = 46;
    enum : int {
        IDC_OIL_BO = 1633, IDC_OIL_BO_UNIT = 1636, IDC_WATER_BW = 1641, IDC_WATER_BW_UNIT = 1644,
        IDC_GAS_BG = 1650, IDC_GAS_BG_UNIT = 1653,
        IDC_OIL_VISC = 1682, IDC_OIL_VISC_UNIT = 1693, IDC_WATER_VISC = 1685, IDC_WATER_VISC_UNIT = 1699,
        IDC_GAS_VISC = 1687, IDC_GAS_VISC_UNIT = 1705,
        IDC_NET_PAY = 1620, IDC_NET_PAY_UNIT = 1622, IDC_RADIUS = 1626, IDC_RADIUS_UNIT = 1628,
        IDC_AREA = 1656, IDC_AREA_UNIT = 1661,
        IDC_POROSITY = 1604, IDC_POROSITY_UNIT = 1607, IDC_COMPRESSIBILITY = 1612, IDC_COMPRESSIBILITY_UNIT = 1615,
        IDC_INCLUDE = 3662, IDC_NOTE = 1712,
    };

    CDravPage();

    void OnIncludeInReport();
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
