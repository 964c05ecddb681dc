/*
 * Edits the instrument manager's model, port and data-mode settings. OnInitDialog fills the lists
 * and remembers the model in use, and a new choice goes through OnModelChange, which replaces the
 * manager's driver and has UpdateControls show that driver's state. The port and the check boxes
 * are read back only in OnOK, whereas the model is already in force by then. OnCancel therefore
 * has to undo the model change, comparing the manager's name with the remembered one.
 */
#include "setup/commcheck/CCommParamsDlg.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/lists/CComboBox.h"

#include <string>

namespace {

constexpr const char* kModels[] = {CDA_Mgr::kModelK1, CDA_Mgr::kModelK2, CDA_Mgr::kModelK3};
constexpr int kPorts = 4;

// Null without a manager, and also when the current driver is not a serial one, so callers must
// test the result.
CBaseModelKLDrvr* SerialDriver(CDA_Mgr* da)
{
    return da ? dynamic_cast<CBaseModelKLDrvr*>(da->GetDriver()) : nullptr;
}

} // namespace

CCommParamsDlg::CCommParamsDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CCommParamsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Tarnivo  Configuration";
    t.cx = 240;
    t.cy = 170;
    t.items = {
        {2441, K::GroupBox, "Tarnivo Type", 0, 7, 5, 226, 32},
        {2266, K::Static, "Tarnivo Model", 0, 15, 19, 70, 8},
        {IDC_MODEL, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 100, 17, 120, 60},
        {IDC_COMM_GROUP, K::GroupBox, "Communication Parameters", 0, 7, 41, 226, 32},
        {IDC_PORT_LABEL, K::Static, "Serial Communications Port", 0, 15, 55, 104, 8},
        {IDC_PORT, K::ComboBox, "", CBS_DROPDOWNLIST | WS_TABSTOP, 124, 53, 96, 60},
        {IDC_MODE_GROUP, K::GroupBox, "Special Data Mode Settings", 0, 7, 77, 226, 48},
        {IDC_VECTOR_EXCITATION, K::CheckBox, "Acquire Excitation Voltage as a vector", 0, 15, 90, 200, 10},
        {IDC_FRAME_CORRECTION, K::CheckBox, "Data Frame correction", 0, 15, 106, 200, 10},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 120, 148, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 180, 148, 50, 14},
    };
    return t;
}

BOOL CCommParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* models = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MODEL));
    auto* ports = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PORT));
    if (models)
        for (const char* name : kModels)
            models->AddString(name);
    if (ports)
        for (int i = 1; i <= kPorts; ++i)
            ports->AddString("COM" + std::to_string(i));
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Taken before the operator can choose anything, as OnCancel returns to this name.
    m_strOriginal = da ? da->GetDriverName() : std::string();
    // The entry is found by name, so the order of kModels does not matter. A name not in the list
    // gives -1, which leaves no model selected.
    if (models)
        models->SetCurSel(models->FindStringExact(-1, m_strOriginal));
    UpdateControls();
    return TRUE;
}

BOOL CCommParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_MODEL && HIWORD(wParam) == CBN_SELCHANGE) {
        OnModelChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCommParamsDlg::OnModelChange()
{
    auto* models = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MODEL));
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!models || !da)
        return;
    const int selected = models->GetCurSel();
    if (selected < 0)
        return;
    // The name goes first, so that the driver is created for the new model; UpdateControls comes
    // last because it reads the port from that driver.
    da->SetDriverName(models->GetLBText(selected));
    da->CreateDriver();
    UpdateControls();
}

void CCommParamsDlg::UpdateControls()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    const bool serial = da->GetDriverName() != CDA_Mgr::kModelK3;
    if (!serial) {
        // The K3 has fixed values for both options. They are set before the check boxes are filled
        // below, so the boxes show them.
        da->SetUseVecterExcitationVoltage(0);
        da->SetUseFrameCorrection(1);
    } else if (CBaseModelKLDrvr* driver = SerialDriver(da)) {
        // GetCommParams hands out all the line settings together; only the port is used here.
        int port = 0, baud = 0, byteSize = 0, stopBits = 0;
        char parity = 'N';
        driver->GetCommParams(port, baud, parity, byteSize, stopBits);
        // A port outside COM1..COM4 keeps the list's selection.
        if (auto* ports = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PORT)); ports && port >= 1 && port <= kPorts)
            ports->SetCurSel(port - 1);
    }
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(IDC_VECTOR_EXCITATION)))
        b->SetCheck(da->UsesMeasuredExcitation() ? 1 : 0);
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(IDC_FRAME_CORRECTION)))
        b->SetCheck(da->GetUseFrameCorrection() ? 1 : 0);
    // The port and option controls belong to the serial models; for the K3 they stay visible but
    // disabled.
    for (int id : {IDC_PORT_LABEL, IDC_COMM_GROUP, IDC_PORT, IDC_VECTOR_EXCITATION, IDC_MODE_GROUP, IDC_FRAME_CORRECTION})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(serial);
}

void CCommParamsDlg::OnOK()
{
    // The controls are read before CDialog::OnOK ends the dialog; the values are applied
    // afterwards.
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    auto* ports = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PORT));
    const int port = ports ? ports->GetCurSel() : -1;
    auto checked = [this](int id) {
        auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
        return b && b->GetCheck() ? 1 : 0;
    };
    const int vector = checked(IDC_VECTOR_EXCITATION);
    const int frame = checked(IDC_FRAME_CORRECTION);
    CDialog::OnOK();
    if (!da)
        return;
    if (da->GetDriverName() != CDA_Mgr::kModelK3) {
        // List index 2 stands for COM3, hence the + 1. With nothing selected the index is -1 and
        // the driver keeps its port.
        if (CBaseModelKLDrvr* driver = SerialDriver(da); driver && port >= 0)
            driver->SetCommPort(port + 1);
        da->SetUseVecterExcitationVoltage(vector);
        da->SetUseFrameCorrection(frame);
    } else {
        da->SetUseVecterExcitationVoltage(0);
        da->SetUseFrameCorrection(1);
    }
    // By now the dialog has ended and the manager holds the new values, so a failed save is only
    // reported and undoes nothing.
    if (!da->SaveSettings())
        MessageBox("The instrument settings could not be saved to the profile.", {}, MB_OK | MB_ICONEXCLAMATION);
}

void CCommParamsDlg::OnCancel()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A model chosen in the dialog already built its driver: the restored name gets its own
    // driver back, so name and driver agree again.
    if (da && da->GetDriverName() != m_strOriginal) {
        da->SetDriverName(m_strOriginal);
        da->CreateDriver();
    } else if (da) {
        // The names also agree after switching to another model and back, because OnModelChange
        // built a driver for the last choice. No further one is created.
        da->SetDriverName(m_strOriginal);
    }
    CDialog::OnCancel();
}
