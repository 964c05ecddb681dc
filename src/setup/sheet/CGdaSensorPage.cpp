/*
 * Lets the user set up the general-acquisition rows and carries them between the page, the
 * session's configuration and its file. Bind copies configuration to fields, Store copies fields
 * to configuration, and data objects link the fields to the controls. UpdateDisplay begins with
 * Store, so any code that changes the configuration directly has to call Bind first, or the old
 * fields would overwrite the change. The configuration is written to the workspace when the page
 * is left or ends while in front; Recall and Save As work with files the user picks.
 */
#include "setup/sheet/CGdaSensorPage.h"

#include "setup/sheet/CGDAParamDlg.h"
#include "setup/sheet/SetupTemplates.h"

#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/CLogFile.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CFileDialog.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

// The page takes its template when it is made, so the Setup step's templates are added first.
int RegisteredTemplate(int templateId)
{
    setuptemplates::Register();
    return templateId;
}

CDA_Mgr* Da()
{
    return CDA_Mgr::GetDA_Mgr();
}

// A repaired file counts as loaded, so Recall accepts it without a message.
bool Loads(GdaCfgLoad result)
{
    return result == GdaCfgLoad::Loaded || result == GdaCfgLoad::Repaired;
}

} // namespace

CGdaSensorPage::CGdaSensorPage(int templateId, UINT captionId) : CSetupPage(RegisteredTemplate(templateId), captionId)
{
    m_nHelpContextId = kHelpContext;
}

// End is called here because virtual calls made from a base destructor would no longer reach this
// class's overrides.
CGdaSensorPage::~CGdaSensorPage()
{
    End();
}

// The list depends on the driver, so CreateControls and UpdateDisplay both build it from the
// current description. For the USB driver the texts with ids 1, 2, 3 and 14 are left out; the
// others keep their order.
std::vector<std::string> CGdaSensorPage::ChannelNames(const std::string& driverDescription)
{
    std::vector<std::string> names;
    for (const char* text : CGDACfg::kChannelTexts) {
        const int id = CGDACfg::ChannelIdOfText(text);
        // The USB model has no battery, supply or ground inputs of its own.
        if (driverDescription == kUsbDriver && (id == 1 || id == 2 || id == 3 || id == 14))
            continue;
        names.emplace_back(text);
    }
    return names;
}

// Looked up on each use and not owned. It is null without a session, which the callers have to
// test.
CGDACfg* CGdaSensorPage::Config() const
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetGDACfg() : nullptr;
}

// The fields are filled before the controls are made, because CreateControls may need the stored
// rate for its list and UpdateDisplay writes the fields back. Without Bind in between, the fields'
// initial values would replace the configuration.
BOOL CGdaSensorPage::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    CreateDataObjects();
    Bind();
    CreateControls();
    UpdateDisplay();
    return TRUE;
}

void CGdaSensorPage::CreateDataObjects()
{
    m_pGroup.reset(CDataManager::CreateGroup(CDataManager::GetRoot(), "GDAMODULE", "GDA Module"));
    if (!m_pGroup)
        return;
    // The objects hold the addresses of the page's fields, so the fields must stay in place as
    // long as the group exists.
    auto make = [this](const std::string& name, const std::string& caption, int type, void* field) {
        if (CDataObject* object = CDataManager::CreateDataObject(m_pGroup.get(), name, caption))
            object->Bind(type, field, 1, 1);
    };
    make("m_pdoSampleRate", "Gda Sample Rate", CDataInfo::kTypeInt, &m_nSampleRate);
    make("m_pdoDeltaTimeAxis", "Delta Time Axis", CDataInfo::kTypeInt, &m_nDeltaTimeAxis);
    make("m_pdoSpecialChnl", "Gda Channel Sample Type", CDataInfo::kTypeInt, &m_nSpecialChnl);
    make("m_pdoAutoSave", "Auto Save", CDataInfo::kTypeInt, &m_bAutoSave);
    make("m_pdoMinutes", "Minutes Between Saves", CDataInfo::kTypeInt, &m_nMinutes);
    // The row number is the end of the name: row 3's channel is "m_pdoADChannel3". CreateControls
    // finds the objects by the same text, so a name changed here must change there too, or the row
    // loses its control.
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        const auto i = static_cast<size_t>(r);
        make("m_pdoDataStream" + n, "Gda Data Stream" + n, CDataInfo::kTypeInt, &m_bStream[i]);
        make("m_pdoADChannel" + n, "Gda Channel" + n, CDataInfo::kTypeStr, &m_strChannel[i]);
        make("m_pdoChannelName" + n, "Gda Channel Names" + n, CDataInfo::kTypeStr, &m_strName[i]);
        make("m_pdoNormalize" + n, "Gda Channel Normalize" + n, CDataInfo::kTypeInt, &m_bNormalize[i]);
        make("m_pdoEngUnits" + n, "Gda Engineering Units" + n, CDataInfo::kTypeInt, &m_bEngUnits[i]);
    }
}

// With no configuration the fields keep what they had.
void CGdaSensorPage::Bind()
{
    const CGDACfg* cfg = Config();
    if (!cfg)
        return;
    m_nSampleRate = cfg->GetSampleRate();
    m_nDeltaTimeAxis = cfg->GetDeltaTimeAxis();
    m_nSpecialChnl = cfg->GetSpecialChnlType();
    m_bAutoSave = cfg->GetAutoSave();
    m_nMinutes = cfg->GetSaveMinutes();
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<size_t>(r);
        m_bStream[i] = cfg->IsSlotEnabled(r);
        m_bNormalize[i] = cfg->GetNormalizeKind(r);
        m_bEngUnits[i] = cfg->HasCoefficients(r);
        m_strChannel[i] = cfg->GetSlotChannelText(r);
        m_strName[i] = cfg->GetSlotName(r);
    }
}

// Of a row's channel only the label and the name are written. Coefficients, offset and units
// belong to the parameter dialog, so storing the page again does not undo what was confirmed
// there.
void CGdaSensorPage::Store()
{
    CGDACfg* cfg = Config();
    if (!cfg)
        return;
    cfg->SetSampleRate(m_nSampleRate);
    cfg->SetDeltaTimeAxis(m_nDeltaTimeAxis);
    cfg->SetSpecialChnlType(m_nSpecialChnl);
    cfg->SetAutoSave(m_bAutoSave);
    cfg->SetSaveMinutes(m_nMinutes);
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<size_t>(r);
        cfg->SetSlotEnabled(r, m_bStream[i]);
        cfg->SetNormalizeKind(r, m_bNormalize[i]);
        cfg->SetHasCoefficients(r, m_bEngUnits[i]);
        if (CChannel* slot = cfg->GetSlot(r)) {
            slot->SetLabel(m_strChannel[i]);
            slot->SetName(m_strName[i]);
        }
    }
}

void CGdaSensorPage::CreateControls()
{
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    auto object = [this](const std::string& name) {
        return m_pGroup ? dynamic_cast<CDataObject*>(m_pGroup->FindChild(name)) : nullptr;
    };
    // A missing object gives a null control, and the casts below then skip its settings, so one
    // failed object does not stop the rest of the page.
    auto bind = [this](const CRuntimeClass* kind, CDataObject* o, int id) {
        return o ? CControlManager::CreateBoundControl(kind, o, id, this, 0) : nullptr;
    };
    // The box writes 1 or 0 to its field. Boxes with a callback affect other parts of the page,
    // such as the unit text or the minutes edit, and so run UpdateDisplay on a change; the stream
    // boxes do not need it.
    auto check = [&](CDataObject* o, int id, bool callback) {
        if (auto* box = dynamic_cast<CExCheckBox*>(bind(RUNTIME_CLASS(CExCheckBox), o, id))) {
            box->SetCheckValues(1, 0);
            if (callback)
                box->SetCallback(&CGdaSensorPage::ChangeCallback, self);
        }
    };
    if (auto* rate = dynamic_cast<CExCombo*>(bind(RUNTIME_CLASS(CExCombo), object("m_pdoSampleRate"), IDC_RATE))) {
        std::vector<int> rates;
        if (const CDA_Mgr* da = Da(); da && da->GetSampleRates())
            for (int k = 0; k < da->GetSampleRateCount(); ++k)
                rates.push_back(static_cast<int>(da->GetSampleRates()[k]));
        // With no rates from the instrument the list still offers the configured one, so the combo
        // has an entry for its present value.
        if (rates.empty())
            rates.push_back(m_nSampleRate);
        rate->SetListInts(rates.data(), static_cast<int>(rates.size()));
    }
    bind(RUNTIME_CLASS(CExEdit), object("m_pdoDeltaTimeAxis"), IDC_AXIS);
    check(object("m_pdoAutoSave"), IDC_AUTOSAVE, true);
    if (auto* minutes = dynamic_cast<CExEdit*>(bind(RUNTIME_CLASS(CExEdit), object("m_pdoMinutes"), IDC_MINUTES)))
        minutes->SetEnterOptions(1, 0, 0);
    const std::vector<std::string> names = ChannelNames(Da() ? Da()->GetDriverDescription() : std::string());
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        check(object("m_pdoDataStream" + n), kStreamIds[r], false);
        if (auto* combo = dynamic_cast<CExCombo*>(bind(RUNTIME_CLASS(CExCombo), object("m_pdoADChannel" + n),
                                                       kChannelIds[r]))) {
            combo->SetListStrings(names);
            combo->SetValueListStrings(names);
        }
        bind(RUNTIME_CLASS(CExEdit), object("m_pdoChannelName" + n), kNameIds[r]);
        check(object("m_pdoNormalize" + n), kNormIds[r], true);
        check(object("m_pdoEngUnits" + n), kEngIds[r], true);
    }
    // Both radio buttons share one data object: the first stands for 0 and the second for 1, so
    // choosing one changes the same field.
    for (auto [id, value] : {std::pair{int{IDC_MAXMIN}, 0}, std::pair{int{IDC_AVERAGED}, 1}})
        if (auto* radio = dynamic_cast<CExButton*>(bind(RUNTIME_CLASS(CExButton), object("m_pdoSpecialChnl"), id)))
            radio->SetButtonValueInt(value, value == 0);
    Refresh();
}

void CGdaSensorPage::Refresh()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The control hands back the page pointer given to SetCallback as an integer.
int CGdaSensorPage::ChangeCallback(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CGdaSensorPage*>(page)->UpdateDisplay();
    return 1;
}

// Stores first, so the texts below are drawn from a configuration that matches the fields, and
// refreshes last, so the controls show the fields after their lists have been replaced.
void CGdaSensorPage::UpdateDisplay()
{
    Store();
    const CGDACfg* cfg = Config();
    auto set = [this](int id, const std::string& text) {
        if (CWnd* item = GetDlgItem(id))
            item->SetWindowText(text);
    };
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    auto show = [this](int id) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_SHOW);
    };
    // A row normalised with 1 reads "(mV/V)", any other value "(V)". The engineering box shows the
    // slot's units only while it is on and a configuration exists; otherwise it shows "---".
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<size_t>(r);
        set(kUnitIds[r], m_bNormalize[i] == 1 ? "(mV/V)" : "(V)");
        set(kEngIds[r], m_bEngUnits[i] == 1 && cfg ? cfg->GetSlotUnits(r) : std::string("---"));
    }
    const std::string description = Da() ? Da()->GetDriverDescription() : std::string();
    set(IDC_DRIVER, description);
    const bool k3 = Da() && Da()->GetDriverName() == CDA_Mgr::kModelK3;
    // The row with index 7, the sample-type choice and the excitation fields are disabled for the
    // K3 model. They are enabled again for another driver, since this runs on each update.
    for (int id : {int{IDC_SPECIAL_LABEL}, kStreamIds[7], kChannelIds[7], kNameIds[7], kUnitIds[7], kNormIds[7],
                   kParamIds[7], kEngIds[7], int{IDC_MAXMIN}, int{IDC_AVERAGED}, int{IDC_EXCITATION},
                   int{IDC_EXCITATION_LABEL}, int{IDC_EXCITATION_NAME}})
        enable(id, !k3);
    const std::vector<std::string> names = ChannelNames(description);
    for (int r = 0; r < kRows; ++r)
        if (auto* combo = dynamic_cast<CExCombo*>(GetDlgItem(kChannelIds[r]))) {
            combo->SetListStrings(names);
            combo->SetValueListStrings(names);
        }
    if (auto* excitation = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EXCITATION))) {
        // Emptied first because this method runs many times and would otherwise add the same entry
        // again.
        excitation->ResetContent();
        excitation->AddString("[11] Excitation");
        excitation->SetCurSel(0);
    }
    set(IDC_EXCITATION_NAME, "EXCIT");
    for (int r = 0; r < kRows; ++r) {
        show(kEngIds[r]);
        show(kParamIds[r]);
    }
    show(IDC_ENG_HEADING);
    enable(IDC_MINUTES, m_bAutoSave != 0);
    enable(IDC_MINUTES_LABEL, m_bAutoSave != 0);
    Refresh();
}

// Shows the page's own fields again; the configuration is not read here.
BOOL CGdaSensorPage::OnSetActive()
{
    const BOOL result = CSetupPage::OnSetActive();
    Refresh();
    return result;
}

BOOL CGdaSensorPage::OnKillActive()
{
    // What was typed last is committed first, so it is written with the rest.
    if (!CSetupPage::OnKillActive())
        return FALSE;
    (void)SaveCurrent();
    return TRUE;
}

// A page that is no longer in front was written by OnKillActive when it was left, so only the
// front page still has something to save.
void CGdaSensorPage::OnEnd(bool inFront)
{
    if (!inFront)
        return;
    std::string path;
    // No box: the window is on its way out.
    if (!WriteFile(path))
        CLogFile::GetLogFile().Print(LogLevel::Error, "Failed Write: %s\n", path.c_str());
}

// The group goes only now because the controls were bound to objects in it.
void CGdaSensorPage::OnControlsGone()
{
    m_pGroup.reset();
}

BOOL CGdaSensorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        switch (id) {
        case IDC_RESET_ALL: ResetAll(); return TRUE;
        case IDC_RECALL: OnRecall(); return TRUE;
        case IDC_SAVE_AS: OnSaveAs(); return TRUE;
        default: break;
        }
        // The parameter buttons are matched by their place in kParamIds, which is also the row
        // number passed on.
        for (int r = 0; r < kRows; ++r)
            if (id == kParamIds[r]) {
                OnParameters(r);
                return TRUE;
            }
    }
    return CSetupPage::OnCommand(wParam, lParam);
}

// Bind must come before UpdateDisplay, whose Store would otherwise put the old field values back
// over the reset ones.
void CGdaSensorPage::ResetAll()
{
    if (CGDACfg* cfg = Config())
        cfg->Reset();
    Bind();
    UpdateDisplay();
}

// WriteFile leaves the path empty when there is no configuration or session. That case fails
// silently; the box appears only when a real path could not be written.
bool CGdaSensorPage::SaveCurrent()
{
    if (!IsWindow())
        return false;
    std::string path;
    if (WriteFile(path))
        return true;
    if (!path.empty())
        MessageBox(kNotWritten + path, {}, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CGdaSensorPage::WriteFile(std::string& path)
{
    CGDACfg* cfg = Config();
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!cfg || !session)
        return false;
    Store();
    // The two texts are joined as they are, so the workspace text has to end with its own
    // separator.
    path = session->GetWS_Mgr()->GetWorkSpace() + CGDACfg::kFileName;
    return cfg->SaveFile(path);
}

void CGdaSensorPage::OnRecall()
{
    CFileDialog dlg(TRUE, "GDA", {}, CFileDialog::OFN_HIDEREADONLY, CGDACfg::kCopyFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const std::string path = dlg.GetPathName();
    CGDACfg* cfg = Config();
    // The file is tried on a copy first: one that does not load leaves the configuration as it was.
    CGDACfg trial;
    if (cfg && Loads(trial.LoadFile(path)) && Loads(cfg->LoadFile(path))) {
        if (CWnd* file = GetDlgItem(IDC_FILE))
            file->SetWindowText(path);
    } else {
        MessageBox(kNotRecalled + path + "\n\nThe configuration is unchanged.", {}, MB_OK | MB_ICONEXCLAMATION);
    }
    // Runs after success and failure alike. The fields must match the configuration before
    // UpdateDisplay stores them, or a recalled file would be overwritten by the old page.
    Bind();
    UpdateDisplay();
}

void CGdaSensorPage::OnSaveAs()
{
    CFileDialog dlg(FALSE, "GDA", {}, CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                    CGDACfg::kCopyFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const std::string path = dlg.GetPathName();
    // Brings the page's latest values into the configuration, so the file holds what is on screen.
    // The file is a copy: WriteFile keeps using the workspace path.
    Store();
    CGDACfg* cfg = Config();
    if (cfg && cfg->SaveFile(path)) {
        if (CWnd* file = GetDlgItem(IDC_FILE))
            file->SetWindowText(path);
    } else {
        MessageBox(kNotWritten + path, {}, MB_OK | MB_ICONEXCLAMATION);
    }
    if (m_pGroup)
        m_pGroup->SetModified(0);
}

void CGdaSensorPage::OnParameters(int row)
{
    // The dialog finds its hardware channel through the slot's label, and the channel combos have
    // no callback that would store a new choice. Without this step a channel just picked could be
    // missed.
    Store();
    CGDACfg* cfg = Config();
    CChannel* channel = cfg ? cfg->GetSlot(row) : nullptr;
    if (!channel)
        return;
    CGDAParamDlg dlg(channel, cfg->GetNormalizeKind(row), nullptr);
    dlg.DoModal();
    // Needed after OK to show new units in the row. After Cancel the channel is unchanged and the
    // same texts are drawn again.
    UpdateDisplay();
}
