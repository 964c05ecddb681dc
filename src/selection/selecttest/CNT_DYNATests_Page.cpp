/*
 * Extends the shared test list with the choice of what to acquire next: the kind of test and the
 * extra channels. The kind is stored in the session under kKindKey and the channel flags in
 * DynAcqSettings, so both outlive the page. OnInitDialog reads them back into the controls, and
 * OnCommand writes each click straight through.
 */
#include "selection/selecttest/CNT_DYNATests_Page.h"

#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "instrument/CSensor_Mgr.h"
#include "instrument/DynAcqSettings.h"
#include "model/test/CSensor.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

CNT_DYNATests_Page::CNT_DYNATests_Page(int templateId, UINT captionId)
    : CBase_SelectTests_Page(templateId, captionId, "DYNAMOMETER", {"DYNA", "VALVE", "CBE"}, 23)
{
}

CNT_DYNATests_Page::CNT_DYNATests_Page() : CNT_DYNATests_Page(IDD, selecttesttemplates::IDS_TAB_DYNAMOMETER)
{
}

CNT_DYNATests_Page::~CNT_DYNATests_Page()
{
    CControlManager::DeleteControlsOf(this);
}

void CNT_DYNATests_Page::GoToNextStep()
{
    PostStep(4);
}

BOOL CNT_DYNATests_Page::OnInitDialog()
{
    CBase_SelectTests_Page::OnInitDialog();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (profile && profile->GetAdvAnalysis()) {
        const DynAcqSettings& settings = DynAcqSettings::Get();
        CheckDlgButton(IDC_CURRENT, settings.acqCurrent ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_POWER, settings.acqPower ? BST_CHECKED : BST_UNCHECKED);
        CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    } else {
        // Without advanced analysis the channel controls are hidden, but the stored flags stay as
        // they are.
        for (int id : {IDC_CURRENT, IDC_POWER, IDC_CHANNELS})
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow(SW_HIDE);
    }

    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    std::string kind;
    // On first use no kind is stored, so DYNA is written back for later readers.
    if (session && !session->LookupValue(kKindKey, kind)) {
        kind = "DYNA";
        session->SetValue(kKindKey, kind);
    }

    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor("DYNA") : nullptr;
    // True only for a selected sensor that has a serial number and is not a PRT sensor; having no
    // usable sensor also brings up a warning.
    bool loadCell = false;
    if (sensor && sensor->HasSerialNumber())
        loadCell = !sensor->IsPRTSensor();
    else
        AfxMessageBox(StringTable::Load(IDS_NO_SENSOR), MB_OK | MB_ICONWARNING);
    if (CWnd* cbe = GetDlgItem(IDC_KIND_CBE))
        cbe->EnableWindow(loadCell);
    // Without a load cell the stored kind is overridden: a session holding VALVE or CBE returns to
    // DYNA.
    if (!loadCell) {
        kind = "DYNA";
        if (session)
            session->SetValue(kKindKey, kind);
    }
    // An unknown kind falls through to the DYNA button.
    const int radio = kind == "VALVE" ? IDC_KIND_VALVE : kind == "CBE" ? IDC_KIND_CBE : IDC_KIND_DYNA;
    CheckRadioButton(IDC_KIND_DYNA, IDC_KIND_CBE, radio);
    return TRUE;
}

void CNT_DYNATests_Page::EnableChannels(BOOL enable)
{
    for (int id : {IDC_CURRENT, IDC_POWER, IDC_CHANNELS})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

void CNT_DYNATests_Page::ChooseKind(const char* kind, BOOL channels)
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->SetValue(kKindKey, kind);
    // The extra channels can be chosen with DYNA alone; VALVE and CBE pass FALSE and grey them
    // out.
    EnableChannels(channels);
}

BOOL CNT_DYNATests_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_KIND_DYNA: ChooseKind("DYNA", TRUE); return TRUE;
        case IDC_KIND_VALVE: ChooseKind("VALVE", FALSE); return TRUE;
        case IDC_KIND_CBE: ChooseKind("CBE", FALSE); return TRUE;
        case IDC_POWER: DynAcqSettings::Get().acqPower = IsDlgButtonChecked(IDC_POWER) == BST_CHECKED; return TRUE;
        case IDC_CURRENT: DynAcqSettings::Get().acqCurrent = IsDlgButtonChecked(IDC_CURRENT) == BST_CHECKED; return TRUE;
        default: break;
        }
    }
    return CBase_SelectTests_Page::OnCommand(wParam, lParam);
}
