/*
 * Lays out the General page, ties its fields to the shared data objects held by CWellDataDO_Mgr,
 * and carries the data set's description back and forth by hand. The bound fields are set up once
 * in OnInitDialog and filled by the closing RefreshPage. The description has no data object: it is
 * read from the session's data set when the dialog opens and written back by CopyDescription when
 * the page is left or saved. A new production method comes in through a static callback that makes
 * the sheet build its pages again.
 */
#include "welleditor/pages/CGeneralPage.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CControlManager.h"
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/core/collections/CStringArray.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <algorithm>

namespace {

// Null when there is no session or the session has no data set open, so callers test the result.
CDataSet* OpenDataSet()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetDataSet() : nullptr;
}

}  // namespace

CGeneralPage::CGeneralPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = CWFBasePropertySheet::kGeneralPageName;
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CGeneralPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "General Well Information");
    constexpr int kLabel = 80;
    Field(t, 0, "Well ID", IDC_WELL_ID, 0, 12, 12, kLabel, 150);
    Field(t, 0, "Well Name:", IDC_WELL_NAME, 0, 12, 28, kLabel, 150);
    Field(t, 0, "Company Name", IDC_COMPANY, 0, 12, 44, kLabel, 150);
    Field(t, 0, "Operator", IDC_OPERATOR, 0, 12, 60, kLabel, 150);
    Field(t, 0, "Lease Name", IDC_LEASE, 0, 12, 76, kLabel, 150);
    Field(t, IDC_DESCRIPTION_LABEL, "Dataset Description", IDC_DESCRIPTION, 0, 12, 92, kLabel, 320);
    Field(t, 0, "Elevation", IDC_ELEVATION, IDC_ELEVATION_UNIT, 12, 108, kLabel, 60);
    Item(t, 0, K::Static, "Production Method", 12, 126, kLabel - 2, 9);
    // The height of 100 covers the opened drop-down list as well as the closed box.
    Item(t, IDC_METHOD, K::ComboBox, "", 12 + kLabel, 124, 150, 100, CBS_DROPDOWNLIST);
    Item(t, 0, K::Static, "Comments:", 12, 144, kLabel - 2, 9);
    // The box starts at 155 and is kButtonY - 162 high, so it ends 7 units above kButtonY.
    Item(t, IDC_COMMENT, K::Edit, "", 12, 155, kWidth - 24, kButtonY - 162, ES_MULTILINE);
    return t;
}

BOOL CGeneralPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!catalogue)
        return TRUE;
    wellpage::BindEdit(this, catalogue->WELLID, IDC_WELL_ID);
    wellpage::RefreshObject(catalogue->WELLID);
    wellpage::BindEdit(this, catalogue->WELLNAME, IDC_WELL_NAME);
    wellpage::BindEdit(this, catalogue->CONAME, IDC_COMPANY);
    wellpage::BindEdit(this, catalogue->ENGINEER, IDC_OPERATOR);
    wellpage::BindEdit(this, catalogue->LEASE, IDC_LEASE);

    m_description.SubclassDlgItem(IDC_DESCRIPTION, this);
    const CDataSet* dataSet = OpenDataSet();
    // The limit only holds back typing, not text set by the program, so the stored description is
    // also cut to kDescriptionMax before it is shown.
    m_description.LimitText(kDescriptionMax);
    if (dataSet)
        m_description.SetWindowText(dataSet->GetDescription().substr(0, kDescriptionMax));
    const int show = dataSet ? SW_SHOW : SW_HIDE;
    m_description.ShowWindow(show);
    if (CWnd* label = GetDlgItem(IDC_DESCRIPTION_LABEL))
        label->ShowWindow(show);

    wellpage::BindEdit(this, catalogue->ELEVATION, IDC_ELEVATION);
    wellpage::BindUnit(this, catalogue->ELEVATION, IDC_ELEVATION_UNIT);

    CStringArray names;
    CWellData::GetWellTypeNames(names);
    std::vector<std::string> choices;
    for (int i = 0; i < names.GetSize(); ++i)
        choices.push_back(names.GetAt(i));
    std::sort(choices.begin(), choices.end());
    if (CExCombo* method = wellpage::BindCombo(this, catalogue->ARTLIFTTYPE, IDC_METHOD)) {
        method->SetListStrings(choices);
        // The callback is a static function, so the page travels along as an integer and is cast
        // back in OnLiftTypeChanged.
        method->SetCallback(&CGeneralPage::OnLiftTypeChanged, reinterpret_cast<intptr_t>(this));
    }
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), catalogue->GENCMNT, IDC_COMMENT, this, 0);
    wellpage::RefreshPage(this);
    return TRUE;
}

int CGeneralPage::OnLiftTypeChanged(intptr_t page, int)
{
    auto* self = reinterpret_cast<CGeneralPage*>(page);
    if (CWFBasePropertySheet* sheet = self->GetWFSheet())
        sheet->BuildPages();
    if (CWellData* well = currentwell::Record())
        well->ClearGuideAnalyses();
    return 1;
}

// The window test covers a page whose OnInitDialog ended before the edit was subclassed. Equal
// text is not written, so merely leaving the page does not mark the well as changed.
void CGeneralPage::CopyDescription()
{
    if (CDataSet* dataSet = OpenDataSet(); dataSet && m_description.IsWindow()) {
        const std::string text = m_description.GetWindowText();
        if (text != dataSet->GetDescription()) {
            dataSet->SetDescription(text);
            currentwell::MarkChanged();
        }
    }
}

BOOL CGeneralPage::OnKillActive()
{
    CopyDescription();
    return CWFBasePropertyPage::OnKillActive();
}

// Saving does not depend on leaving the page first, so the description is copied here too, ahead
// of the base class's save.
void CGeneralPage::OnSave()
{
    CopyDescription();
    CWFBasePropertyPage::OnSave();
}
