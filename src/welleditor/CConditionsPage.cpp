/*
 * Builds the page from a template made in code, binds its controls to the data objects of the well
 * data manager, and asks for a date when a pressure or rate is committed. The edit callbacks
 * receive the page's address as an integer and only post WM_VERIFY_DATE with 1, 2 or 3. WindowProc
 * hands that number to OnVerifyDate, which picks the date object and lets EditDate run the modal
 * dialog. The date buttons end in EditDate too, the first two through the same message. Nothing is
 * bound before OnInitDialog, and without a manager the page stays unbound.
 */
#include "welleditor/CConditionsPage.h"

#include "app/session/CProfileMgr.h"
#include "framework/CExCombo.h"
#include "framework/CExEdit.h"
#include "framework/CDataObject.h"
#include "platform/ui/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/CEditDateTimeDlg.h"
#include "welleditor/CGasAnalysisDlg.h"
#include "welleditor/CProdIntervalDlg.h"
#include "welleditor/CTubingFldGradientMethodDlg.h"
#include "welleditor/PageHints.h"
#include "welleditor/WellPageKit.h"

CConditionsPage::CConditionsPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Current Conditions";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CConditionsPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Current Conditions");
    // Both columns are laid out from these numbers. On the left, controls start at kLeft + kL = 12
    // + 82 = 94; on the right, labels are 60 wide and the rest follows from kRight.
    constexpr int kL = 82, kE = 52, kLeft = 12, kRight = 228;
    Item(t, 0, K::GroupBox, "Pressure  [Alt-&1]", 5, 3, 212, 136);
    Field(t, IDC_STATIC_BHP_LABEL, "Static BHP", IDC_STATIC_BHP, IDC_STATIC_BHP_UNIT, kLeft, 14, kL, kE);
    Item(t, 0, K::Static, "Static BHP Method", kLeft, 30, kL - 2, 9);
    Item(t, IDC_STATIC_METHOD, K::ComboBox, "", kLeft + kL, 28, 70, 80, CBS_DROPDOWN);
    // The date field is read-only, so the user changes it through the "..." button or the dialog
    // that follows a commit. It is kE + 8 = 60 wide; counted from 94 that ends at 154, and the
    // button at 12 + 82 + 52 + 11 = 157 leaves a gap of 3.
    Field(t, 0, "Static BHP Date", IDC_STATIC_DATE, 0, kLeft, 44, kL, kE + 8, ES_READONLY);
    Item(t, IDC_STATIC_DATE_BUTTON, K::PushButton, "...", kLeft + kL + kE + 11, 43, 16, 13);
    Field(t, IDC_PRODUCING_BHP_LABEL, "Producing BHP", IDC_PRODUCING_BHP, IDC_PRODUCING_BHP_UNIT, kLeft, 62, kL, kE);
    Item(t, 0, K::Static, "Producing BHP Method", kLeft, 78, kL - 2, 9);
    Item(t, IDC_PRODUCING_METHOD, K::ComboBox, "", kLeft + kL, 76, 70, 80, CBS_DROPDOWN);
    Field(t, 0, "Producing BHP Date", IDC_PRODUCING_DATE, 0, kLeft, 92, kL, kE + 8, ES_READONLY);
    Item(t, IDC_PRODUCING_DATE_BUTTON, K::PushButton, "...", kLeft + kL + kE + 11, 91, 16, 13);
    Field(t, IDC_DATUM_DEPTH_LABEL, "Formation Depth", IDC_DATUM_DEPTH, IDC_DATUM_DEPTH_UNIT, kLeft, 108, kL, kE);
    Item(t, 0, K::Static, "Producing Interval", kLeft, 124, kL - 2, 9);
    Item(t, IDC_INTERVAL, K::PushButton, "Edit Interval...", kLeft + kL, 122, 70, 13);

    Item(t, 0, K::GroupBox, "Surface Producing Pressures [Alt-&2]", 5, 142, 212, 46);
    Field(t, IDC_TUBING_PRESSURE_LABEL, "Tubing", IDC_TUBING_PRESSURE, IDC_TUBING_PRESSURE_UNIT, kLeft, 154, kL, kE);
    // A label with id 0 cannot be named in the hint list of OnInitDialog; one that is to carry a
    // data hint needs an id of its own.
    Field(t, 0, "Casing", IDC_CASING_PRESSURE, IDC_CASING_PRESSURE_UNIT, kLeft, 170, kL, kE);

    Item(t, 0, K::GroupBox, "Casing Pressure Buildup:  ( dP / dT )", 5, 191, 212, 46);
    Field(t, 0, "Change In Pressure", IDC_DELTA_PRESSURE, IDC_DELTA_PRESSURE_UNIT, kLeft, 203, kL, kE);
    Field(t, 0, "Over - Change In Time", IDC_DELTA_TIME, IDC_DELTA_TIME_UNIT, kLeft, 219, kL, kE);

    Item(t, 0, K::GroupBox, "Production [Alt-&3]", 221, 3, 204, 80);
    Field(t, IDC_OIL_LABEL, "Oil", IDC_OIL, IDC_OIL_UNIT, kRight, 14, 60, kE);
    Field(t, IDC_WATER_LABEL, "Water", IDC_WATER, IDC_WATER_UNIT, kRight, 30, 60, kE);
    Field(t, IDC_GAS_LABEL, "Gas", IDC_GAS, IDC_GAS_UNIT, kRight, 46, 60, kE);
    Field(t, 0, "Date", IDC_PRODUCTION_DATE, 0, kRight, 64, 60, kE + 8, ES_READONLY);
    Item(t, IDC_PRODUCTION_DATE_BUTTON, K::PushButton, "...", kRight + 60 + kE + 11, 63, 16, 13);

    Item(t, 0, K::GroupBox, "Temperatures [Alt-&4]", 221, 86, 204, 46);
    Field(t, IDC_SURFACE_TEMP_LABEL, "Surface", IDC_SURFACE_TEMP, IDC_SURFACE_TEMP_UNIT, kRight, 98, 60, kE);
    Field(t, IDC_BH_TEMP_LABEL, "Bottom Hole", IDC_BH_TEMP, IDC_BH_TEMP_UNIT, kRight, 114, 60, kE);

    Item(t, 0, K::GroupBox, "Fluid Properties [Alt-&5]", 221, 135, 204, 46);
    Field(t, IDC_OIL_API_LABEL, "Oil", IDC_OIL_API, IDC_OIL_API_UNIT, kRight, 147, 60, kE);
    Field(t, IDC_WATER_SG_LABEL, "Water", IDC_WATER_SG, IDC_WATER_SG_UNIT, kRight, 163, 60, kE);

    Item(t, IDC_GAS_ANALYSIS, K::PushButton, "Gas Analysis ...", kRight, 188, 90, 14);
    Item(t, IDC_GRADIENT, K::PushButton, "Tubing Fluid Gradient...", kRight, 206, 90, 14);
    return t;
}

BOOL CConditionsPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    // Building the dialog again re-arms the question, so the first rate committed afterwards asks
    // for the production date once more.
    m_bProductionDateAsked = false;
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return TRUE;
    using namespace wellpage;
    const std::string methods = StringTable::Load(IDS_METHODS);
    // Each of the two pressures brings a value, a unit, a method and a date, so one helper binds
    // all four. Only the value edit gets the callback; setting the date does not ask for a date
    // again.
    auto bindPressure = [&](CDataObject* value, int edit, int unit, CBoundControl::ChangeCallback callback,
                            CDataObject* method, int methodId, CDataObject* date, int dateId) {
        if (CExEdit* e = BindEdit(this, value, edit))
            e->SetCallback(callback, reinterpret_cast<intptr_t>(this));
        BindUnit(this, value, unit);
        SetComboListFromString(BindCombo(this, method, methodId), methods);
        BindEdit(this, date, dateId);
    };
    bindPressure(c->m_pdoStaticBHP, IDC_STATIC_BHP, IDC_STATIC_BHP_UNIT, &PostStaticDate, c->m_pdoStaticBHPMethod,
                 IDC_STATIC_METHOD, c->m_pdoStaticBHPDate, IDC_STATIC_DATE);
    bindPressure(c->m_pdoProducingBHP, IDC_PRODUCING_BHP, IDC_PRODUCING_BHP_UNIT, &PostProducingDate,
                 c->m_pdoProducingBHPMethod, IDC_PRODUCING_METHOD, c->m_pdoProducingBHPDate, IDC_PRODUCING_DATE);
    // For single values. A unit id of 0 means there is no unit control, as for the production
    // date, and the callback is given just for the three rates.
    auto bind = [&](CDataObject* value, int edit, int unit, CBoundControl::ChangeCallback callback = nullptr) {
        CExEdit* e = BindEdit(this, value, edit);
        if (e && callback)
            e->SetCallback(callback, reinterpret_cast<intptr_t>(this));
        if (unit)
            BindUnit(this, value, unit);
    };
    bind(c->m_pdoDatumDepth, IDC_DATUM_DEPTH, IDC_DATUM_DEPTH_UNIT);
    bind(c->m_pdoBOPD, IDC_OIL, IDC_OIL_UNIT, &PostProductionDate);
    bind(c->m_pdoBWPD, IDC_WATER, IDC_WATER_UNIT, &PostProductionDate);
    bind(c->m_pdoMCF, IDC_GAS, IDC_GAS_UNIT, &PostProductionDate);
    bind(c->m_pdoProductionDate, IDC_PRODUCTION_DATE, 0);
    bind(c->m_pdoSurfaceTemp, IDC_SURFACE_TEMP, IDC_SURFACE_TEMP_UNIT);
    bind(c->m_pdoBHTemp, IDC_BH_TEMP, IDC_BH_TEMP_UNIT);
    bind(c->m_pdoTbgPressure, IDC_TUBING_PRESSURE, IDC_TUBING_PRESSURE_UNIT);
    bind(c->m_pdoCsgPressure, IDC_CASING_PRESSURE, IDC_CASING_PRESSURE_UNIT);
    bind(c->m_pdoDeltaPressure, IDC_DELTA_PRESSURE, IDC_DELTA_PRESSURE_UNIT);
    bind(c->m_pdoDeltaTime, IDC_DELTA_TIME, IDC_DELTA_TIME_UNIT);
    bind(c->m_pdoOilAPI, IDC_OIL_API, IDC_OIL_API_UNIT);
    bind(c->m_pdoSG_Water, IDC_WATER_SG, IDC_WATER_SG_UNIT);
    // Runs after the last bind, so that the refresh finds all the controls already tied to their
    // data objects.
    RefreshPage(this);

    pagehints::AddSaveHint(*this, IDS_SAVE_HINT);
    pagehints::AddDataHints(*this, {{IDC_DATUM_DEPTH_LABEL, 21499},
                                    {IDC_OIL_LABEL, 21500},
                                    {IDC_WATER_LABEL, 21501},
                                    {IDC_GAS_LABEL, 21502},
                                    {IDC_SURFACE_TEMP_LABEL, 21503},
                                    {IDC_BH_TEMP_LABEL, 21504},
                                    {IDC_TUBING_PRESSURE_LABEL, 21505},
                                    {IDC_OIL_API_LABEL, 21507},
                                    {IDC_WATER_SG_LABEL, 21508}});
    return TRUE;
}

BOOL CConditionsPage::OnSetActive()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // Decided on each activation rather than once in OnInitDialog, so a changed profile takes
    // effect when the user comes back to the page. Without a profile manager the button is hidden.
    if (CWnd* gradient = GetDlgItem(IDC_GRADIENT))
        gradient->ShowWindow(profile && profile->GetAdvAnalysis() ? SW_SHOW : SW_HIDE);
    CWFBasePropertyPage::OnSetActive();
    return TRUE;
}

int CConditionsPage::PostStaticDate(intptr_t page, int)
{
    // Posted, not called: the modal date dialog opens once the message is dispatched, after the
    // edit has finished its commit, instead of inside the edit's callback.
    reinterpret_cast<CConditionsPage*>(page)->PostMessage(WM_VERIFY_DATE, 1, 0);
    return 1;
}

int CConditionsPage::PostProducingDate(intptr_t page, int)
{
    reinterpret_cast<CConditionsPage*>(page)->PostMessage(WM_VERIFY_DATE, 2, 0);
    return 1;
}

int CConditionsPage::PostProductionDate(intptr_t page, int)
{
    reinterpret_cast<CConditionsPage*>(page)->PostMessage(WM_VERIFY_DATE, 3, 0);
    return 1;
}

void CConditionsPage::EditDate(CDataObject* date, const std::string& name)
{
    // A null date object is skipped quietly, without opening the dialog.
    if (!date)
        return;
    CEditDateTimeDlg dlg(this);
    dlg.m_strLabel = name;
    dlg.m_strDate = date->GetText(0, CDataObject::kTextValue);
    // Any result but OK leaves the date and its modified mark as they were.
    if (dlg.DoModal() != IDOK)
        return;
    date->SetText(dlg.m_strDate);
    date->SetModified(1);
    // Comes last so that the bound controls pick up the text just stored.
    wellpage::RefreshObject(date);
}

LRESULT CConditionsPage::OnVerifyDate(WPARAM which)
{
    // Looked up again here because the message is handled later than the commit that posted it.
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return 1;
    switch (which) {
    case 1: EditDate(c->m_pdoStaticBHPDate, "Static BHP"); break;
    case 2: EditDate(c->m_pdoProducingBHPDate, "Producing BHP"); break;
    case 3:
        // Committing oil, water and gas one after another posts 3 three times, but once the first
        // dialog has been closed the other two do nothing. The flag is set after OK and Cancel
        // alike, so a refusal also counts as asked.
        if (!m_bProductionDateAsked) {
            EditDate(c->m_pdoProductionDate, "Production");
            m_bProductionDateAsked = true;
        }
        break;
    default: break;
    }
    return 1;
}

BOOL CConditionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        // The pressure date buttons take the same route as a committed pressure, which has no
        // once-only rule, so the dialog opens on every click.
        case IDC_STATIC_DATE_BUTTON: PostMessage(WM_VERIFY_DATE, 1, 0); return TRUE;
        case IDC_PRODUCING_DATE_BUTTON: PostMessage(WM_VERIFY_DATE, 2, 0); return TRUE;
        case IDC_PRODUCTION_DATE_BUTTON:
            // Calls EditDate directly, since message 3 would be ignored once the date has been
            // asked for. The click does not set the flag either, so a later first rate still asks.
            if (CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr())
                EditDate(c->m_pdoProductionDate, "Production");
            return TRUE;
        case IDC_GAS_ANALYSIS: {
            CGasAnalysisDlg dlg(this);
            dlg.DoModal();
            return TRUE;
        }
        case IDC_INTERVAL: {
            CProdIntervalDlg dlg(this);
            dlg.DoModal();
            return TRUE;
        }
        case IDC_GRADIENT: {
            CTubingFldGradientMethodDlg dlg(this);
            dlg.DoModal();
            return TRUE;
        }
        default: break;
        }
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

LRESULT CConditionsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The page's own message ends here and is not passed on to the base class.
    if (message == WM_VERIFY_DATE)
        return OnVerifyDate(wParam);
    return CWFBasePropertyPage::WindowProc(message, wParam, lParam);
}
