/*
 * Lets the operator search the serial ports for the instrument and reports each step in a
 * read-only text field. The button's command runs TryAllPorts, which switches the driver from port
 * to port, attempts a connection on each and leaves the outcome in the wizard sheet. OnWizardNext
 * then has the sheet choose the following page from that outcome. The search runs inside the
 * button's handler, so the command does not return until it has ended.
 */
#include "setup/commcheck/CAllCommPortCheckPage.h"

#include "setup/commcheck/CWZDCommCheckSheet.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/resources/StringTable.h"

namespace {

constexpr uint32_t kSettleMs = 900;
constexpr uint32_t kHoldMs = 200;

// A string of the table with the port number put in: the texts hold a single %d.
std::string WithPort(UINT id, int port)
{
    // Only the first %d is replaced, its two characters skipped by at + 2: "using COM%d" with port
    // 3 gives "using COM3". A text without %d comes back unchanged.
    const std::string format = StringTable::Load(id);
    const size_t at = format.find("%d");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + std::to_string(port) + format.substr(at + 2);
}

} // namespace

CAllCommPortCheckPage::CAllCommPortCheckPage() : CPropertyPage(MakeTemplate())
{
    StringTable::AddMissing({
        {IDS_PORT_FAILED, "Attempts to connect on current port COM%d have FAILED.\r\n\r\nShould attempt other ports."},
        {IDS_ATTEMPTING, "Attempting to connect using COM%d"},
        {IDS_PORT_CONNECTED, "Connect was succesful on using COM%d"},
        {IDS_ATTEMPT_FAILED, "Connect attempt FAILED\r\n\r\nReseting...\r\nInitialize..."},
    });
}

DialogTemplate CAllCommPortCheckPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Communication Check";
    t.cx = 300;
    t.cy = 180;
    t.items = {
        {IDC_TITLE, K::Static, "ALL COMM CHECK", 0, 10, 5, 280, 10},
        {IDC_TEXT, K::Static,
         "It appears that the Tarnivo is not responding.  If the serial cable was checked and is properly connected "
         "then the next option is to try other possible serial ports assignments. ",
         0, 10, 20, 280, 34},
        {IDC_TRY_ALL, K::PushButton, "SUGGESTION: Try All Communications Ports On this COMPUTER", 0, 40, 60, 220, 16},
        {IDC_RESULT, K::Edit, "", ES_MULTILINE | ES_READONLY, 40, 84, 220, 80},
    };
    return t;
}

BOOL CAllCommPortCheckPage::OnSetActive()
{
    const CBaseModelKLDrvr* serial = CWZDCommCheckSheet::SerialDriver();
    // The port is shown as 0 when the current driver is not a serial one.
    if (CWnd* result = GetDlgItem(IDC_RESULT))
        result->SetWindowText(WithPort(IDS_PORT_FAILED, serial ? serial->GetCommPort() : 0));
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CAllCommPortCheckPage::OnWizardNext()
{
    // The sheet must settle which page follows before the base class handles Next.
    if (auto* sheet = dynamic_cast<CWZDCommCheckSheet*>(GetParentSheet()))
        sheet->ContinueAfter(this);
    return CPropertyPage::OnWizardNext();
}

BOOL CAllCommPortCheckPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TRY_ALL && HIWORD(wParam) == BN_CLICKED) {
        TryAllPorts();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

bool CAllCommPortCheckPage::TryAllPorts()
{
    auto* sheet = dynamic_cast<CWZDCommCheckSheet*>(GetParentSheet());
    if (sheet) {
        // Neither Back nor Next while the ports are tried.
        sheet->SetWizardButtons(PSWIZB_DISABLEDFINISH);
        // Clears the result of an earlier test, so a search that finds nothing cannot leave the
        // sheet marked as connected.
        sheet->SetConnected(0);
    }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    CBaseModelKLDrvr* serial = CWZDCommCheckSheet::SerialDriver();
    CWnd* result = GetDlgItem(IDC_RESULT);
    auto show = [result](const std::string& text) {
        if (result) {
            result->SetWindowText(text);
            // The search sleeps between steps without handling messages, so the text has to be
            // painted at once to be seen.
            result->UpdateWindow();
        }
    };
    bool connected = false;
    if (serial && da) {
        // Kept for a search without success. If port 2 answers, ports 3 and 4 are not tried and
        // the driver stays on 2; if none answers, this port is set again.
        const int previous = serial->GetCommPort();
        for (int port = 1; port <= kPorts && !connected; ++port) {
            serial->SetCommPort(port);
            show(WithPort(IDS_ATTEMPTING, port));
            // A port that fails costs this pause and the one after the failure, 1800 ms together,
            // besides the attempt itself.
            CTimeScale::Sleep(kSettleMs);
            if (da->StartQZ()) {
                show(WithPort(IDS_PORT_CONNECTED, port));
                connected = true;
                CTimeScale::Sleep(kHoldMs);
                // The connection was only a test; the link is closed again after a short hold.
                da->StopQZ();
            } else {
                show(StringTable::Load(IDS_ATTEMPT_FAILED));
                CWZDCommCheckSheet::FailureSound();
                CTimeScale::Sleep(kSettleMs);
            }
        }
        if (!connected)
            serial->SetCommPort(previous);
    }
    // Reached without a serial driver or manager too: the buttons come back and the search counts
    // as failed.
    if (sheet) {
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        sheet->SetConnected(connected ? 1 : 0);
    }
    return connected;
}
