/*
 * Shows eleven reservoir and fluid values and one report option. Each value is a data object of
 * CWellDataDO_Mgr, bound to an edit and a unit control that share it. The option takes another
 * path: the check box is set from the current well record when the page is set up, and a click
 * writes it straight back to that record.
 */
#include "welleditor/pages/CDravPage.h"

#include "model/well/CWellData.h"
#include "platform/ui/controls/CButton.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/WellPageKit.h"

CDravPage::CDravPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Drav";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CDravPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Pressure Transient Data");
    // Two columns of group boxes, from x 5 to 210 and from 220 to 425, with rows 16 apart. A row
    // on the left ends at 12 + 80 + 56 + 3 + 30 = 181, well inside its box.
    constexpr int kL = 80, kE = 56;
    Item(t, 0, K::GroupBox, "Formation Volume Factors  [Alt-&1]", 5, 3, 205, 62);
    // The labels carry the ids the data guide names them by.
    Field(t, 1630, "Oil (Bo)", IDC_OIL_BO, IDC_OIL_BO_UNIT, 12, 14, kL, kE);
    Field(t, 1638, "Water (Bw)", IDC_WATER_BW, IDC_WATER_BW_UNIT, 12, 30, kL, kE);
    Field(t, 1647, "Gas  (Bg)", IDC_GAS_BG, IDC_GAS_BG_UNIT, 12, 46, kL, kE);
    Item(t, 0, K::GroupBox, "Viscosities  [Alt-&2]", 220, 3, 205, 62);
    Field(t, 1690, "Oil", IDC_OIL_VISC, IDC_OIL_VISC_UNIT, 227, 14, kL, kE);
    Field(t, 1696, "Water", IDC_WATER_VISC, IDC_WATER_VISC_UNIT, 227, 30, kL, kE);
    Field(t, 1702, "Gas", IDC_GAS_VISC, IDC_GAS_VISC_UNIT, 227, 46, kL, kE);
    Item(t, 0, K::GroupBox, "Zone [Alt-&3]", 5, 70, 205, 62);
    Field(t, 1618, "Net Pay", IDC_NET_PAY, IDC_NET_PAY_UNIT, 12, 81, kL, kE);
    Field(t, 1624, "Wellbore Radius", IDC_RADIUS, IDC_RADIUS_UNIT, 12, 97, kL, kE);
    // Label id 0 means this label has no number by which the data guide could name it.
    Field(t, 0, "Drainage Area", IDC_AREA, IDC_AREA_UNIT, 12, 113, kL, kE);
    // Two rows need a box 46 high where three need 62, one row step of 16 less.
    Item(t, 0, K::GroupBox, "Reservoir Properties [Alt-&4]", 220, 70, 205, 46);
    Field(t, 1601, "Porosity", IDC_POROSITY, IDC_POROSITY_UNIT, 227, 81, kL, kE);
    Field(t, 1609, "Total Compressibility", IDC_COMPRESSIBILITY, IDC_COMPRESSIBILITY_UNIT, 227, 97, kL, kE);
    Item(t, IDC_INCLUDE, K::CheckBox, "Include Pressure Transient in Report", 12, 142, 160, 10);
    Item(t, IDC_NOTE, K::Static, "NOTE: \nParameters on this form are required only for Pressure Transient calculations!",
         12, 162, 300, 20);
    return t;
}

BOOL CDravPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    if (CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        // One row ties a value to both of its controls, so a new field needs an entry here and a
        // matching Field call in MakeTemplate. A null data object leaves its two controls unbound
        // and the loop goes on.
        const struct {
            CDataObject* object;
            int edit, unit;
        } rows[] = {{c->m_pdoOilBo, IDC_OIL_BO, IDC_OIL_BO_UNIT},
                    {c->m_pdoWaterBw, IDC_WATER_BW, IDC_WATER_BW_UNIT},
                    {c->m_pdoGasBg, IDC_GAS_BG, IDC_GAS_BG_UNIT},
                    {c->m_pdoOilVisc, IDC_OIL_VISC, IDC_OIL_VISC_UNIT},
                    {c->m_pdoWaterVisc, IDC_WATER_VISC, IDC_WATER_VISC_UNIT},
                    {c->m_pdoGasVisc, IDC_GAS_VISC, IDC_GAS_VISC_UNIT},
                    {c->m_pdoNetPay, IDC_NET_PAY, IDC_NET_PAY_UNIT},
                    {c->m_pdoWellBoreRadius, IDC_RADIUS, IDC_RADIUS_UNIT},
                    {c->m_pdoDrainageArea, IDC_AREA, IDC_AREA_UNIT},
                    {c->m_pdoReservoirPorosity, IDC_POROSITY, IDC_POROSITY_UNIT},
                    {c->m_pdoTotalCompressibilty, IDC_COMPRESSIBILITY, IDC_COMPRESSIBILITY_UNIT}};
        for (const auto& row : rows) {
            wellpage::BindEdit(this, row.object, row.edit);
            wellpage::BindUnit(this, row.object, row.unit);
        }
        wellpage::RefreshPage(this);
    }
    // Kept outside the block above, so the check box is set even when there is no data object
    // manager. Without a well record it shows unchecked.
    const CWellData* well = currentwell::Record();
    if (auto* include = dynamic_cast<CButton*>(GetDlgItem(IDC_INCLUDE)))
        include->SetCheck(well && well->GetIncludeDravInReport() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDravPage::OnIncludeInReport()
{
    auto* include = dynamic_cast<CButton*>(GetDlgItem(IDC_INCLUDE));
    // The state is read from the control rather than toggled, so the box must already have changed
    // when the click arrives. Nothing here marks the well as changed, which fits a flag that is
    // not stored in the well file.
    if (CWellData* well = currentwell::Record(); well && include)
        well->SetIncludeDravInReport(include->GetCheck() == BST_CHECKED ? 1 : 0);
}

BOOL CDravPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, a value that other commands carry in the high word too, so the id has to be
    // tested with it.
    if (LOWORD(wParam) == IDC_INCLUDE && HIWORD(wParam) == BN_CLICKED) {
        OnIncludeInReport();
        return TRUE;
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}
