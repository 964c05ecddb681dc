/*
 * Binds the page's option controls to the data objects of the manager's current analysis and
 * enables them by its settings. BindOptions runs at dialog start, on activation and after an
 * append, and rebuilds the controls only when the analysis's group differs from m_pBoundGroup.
 * Changes committed in the bound type, dry wellbore and auto start controls call back into
 * EnableOptions, which reads the analysis and not the controls. Destroying the window deletes the
 * controls and forgets the group.
 */
#include "modules/transient/selecttest/CNT_DRAVTests_Page.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "selection/selecttest/SelectTestTemplates.h"

CNT_DRAVTests_Page::CNT_DRAVTests_Page()
    : CSeriesNewTestPage(transienttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_DRAV, "DRAV", "DRAV",
                         kHelpContext)
{
}

BOOL CNT_DRAVTests_Page::OnInitDialog()
{
    // The base goes first: it has the manager create a session test when it holds none, and
    // BindOptions needs that test's analysis.
    CSeriesNewTestPage::OnInitDialog();
    BindOptions();
    EnableOptions();
    if (CWnd* backup = GetDlgItem(IDC_BACKUP))
        backup->ShowWindow(SW_HIDE);
    return TRUE;
}

void CNT_DRAVTests_Page::BindOptions()
{
    CDravMgr* manager = GetManager();
    CDRAVTestAnalysis* analysis = manager ? manager->GetTestAnalysis() : nullptr;
    CGroupObject* group = analysis ? analysis->GetGroup() : nullptr;
    // The remembered pointer is only compared, never followed. Without an analysis the group is
    // null, so the old controls go and a later group binds afresh.
    if (group != m_pBoundGroup) {
        CControlManager::DeleteControlsOf(this);
        m_pBoundGroup = group;
        if (group) {
            auto object = [group](const char* name) { return dynamic_cast<CDataObject*>(group->FindChild(name)); };
            auto bound = [this](CDataObject* o, const CRuntimeClass* kind, int id) {
                // A child that is not found gives null here, and the casts below then skip that
                // control instead of failing.
                return o ? CControlManager::CreateBoundControl(kind, o, id, this, 0) : nullptr;
            };
            // A committed change of the type, the dry wellbore or the auto start enables again.
            const auto reenable = [](intptr_t page, int) {
                reinterpret_cast<CNT_DRAVTests_Page*>(page)->EnableOptions();
                return 1;
            };
            // The callback carries an integer, so the page's address travels as one and is cast
            // back to the same type in reenable.
            const auto self = reinterpret_cast<intptr_t>(this);
            CDataObject* type = object("m_pdoTestType");
            // Both buttons share one data object: build up stands for the value "0", fall off for
            // "1".
            if (auto* b = dynamic_cast<CExButton*>(bound(type, RUNTIME_CLASS(CExButton), IDC_BUILD_UP))) {
                b->SetButtonValue("0", 1);
                b->SetCallback(reenable, self);
            }
            if (auto* b = dynamic_cast<CExButton*>(bound(type, RUNTIME_CLASS(CExButton), IDC_FALL_OFF))) {
                b->SetButtonValue("1", 0);
                b->SetCallback(reenable, self);
            }
            const std::pair<const char*, int> boxes[] = {{"m_pdoApplyGasCorrFactor", IDC_GAS_CORRECTION},
                                                         {"m_pdoDryWellbore", IDC_DRY_WELLBORE},
                                                         {"m_pdoAutoStartShots", IDC_AUTO_START}};
            for (const auto& [name, id] : boxes)
                if (auto* c = dynamic_cast<CExCheckBox*>(bound(object(name), RUNTIME_CLASS(CExCheckBox), id))) {
                    c->SetCheckValues(1, 0);
                    // Gas correction appears in no enabling condition, so a change of it needs no
                    // callback.
                    if (id != IDC_GAS_CORRECTION)
                        c->SetCallback(reenable, self);
                }
            if (auto* e = dynamic_cast<CExEdit*>(bound(object("m_pdoShotStartPress"), RUNTIME_CLASS(CExEdit), IDC_SET_POINT)))
                e->SetEnterOptions(1, 0, 0);
            bound(object("m_pdoShotStartPress"), RUNTIME_CLASS(CUnitsCtrl), IDC_SET_POINT_UNIT);
        }
    }
    // Sent even when the group is unchanged, so controls that were kept are updated too.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CNT_DRAVTests_Page::EnableOptions()
{
    CDravMgr* manager = GetManager();
    const CDRAVTestAnalysis* a = manager ? manager->GetTestAnalysis() : nullptr;
    const bool buildUp = a && a->IsBuildUp();
    const bool fallOff = a && a->IsFallOff();
    const bool autoStart = a && a->m_Settings.autoStartShots == 1;
    // A dry build-up leaves only the dry wellbore box enabled; a fall-off with auto start at 1
    // enables auto start, the set point and its unit. Without an analysis everything is disabled.
    const std::pair<int, bool> rules[] = {
        {IDC_GAS_CORRECTION, buildUp && !(a && a->IsDryWellbore())},
        {IDC_DRY_WELLBORE, buildUp},
        {IDC_AUTO_START, fallOff},
        {IDC_SET_POINT, fallOff && autoStart},
        {IDC_SET_POINT_UNIT, fallOff && autoStart},
    };
    for (const auto& [id, enabled] : rules)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enabled ? TRUE : FALSE);
}

LRESULT CNT_DRAVTests_Page::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clearing the pointer makes a window created again bind its controls even if the group is
    // still the same.
    if (message == WM_DESTROY) {
        CControlManager::DeleteControlsOf(this);
        m_pBoundGroup = nullptr;
    }
    return CSeriesNewTestPage::WindowProc(message, wParam, lParam);
}
