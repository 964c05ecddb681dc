/*
 * Tests the connection each time the page becomes active, so coming back to it repeats the test.
 * OnSetActive opens the link through the instrument manager, records the result in the wizard
 * sheet and shows the matching text; OnWizardNext then has the sheet pick the next page from that
 * record. The attempt runs inside the activation, which does not finish until it is over.
 */
#include "setup/commcheck/CSerialCableCheckPage.h"

#include "setup/commcheck/CWZDCommCheckSheet.h"
#include "setup/troubleshoot/SetupPictures.h"

#include "instrument/CDA_Mgr.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/resources/StringTable.h"

namespace {
constexpr uint32_t kHoldMs = 200;
} // namespace

CSerialCableCheckPage::CSerialCableCheckPage() : CPropertyPage(MakeTemplate()), m_picture(setuppictures::kSerialCable)
{
    // The pictures and both result texts are registered on construction, ahead of the first
    // activation that shows them.
    setuppictures::Register();
    StringTable::AddMissing({
        {IDS_PASSED, "PASSED!!!\r\n\r\nConnection between Computer and Tarnivo was successful.\r\nPress 'Next' button to "
                     "complete diagnostics."},
        {IDS_FAILED, "FAILED!!!\r\n\r\nConnection between Computer and Tarnivo was FAILED.\r\nNote, the arrow in the "
                     "diagram points to the location where the computer and Tarnivo are connected by a serial cable.  "
                     "Please check to make sure the cable end connectors are secure.\r\n\r\nPress 'Next' button to "
                     "perform more diagnostics."},
    });
}

DialogTemplate CSerialCableCheckPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Communication Check";
    t.cx = 300;
    t.cy = 180;
    t.items = {
        {IDC_TITLE, K::Static, "SERIAL CABLE CHECK", 0, 10, 5, 280, 10},
        {IDC_RESULT, K::Edit, "", ES_MULTILINE | ES_READONLY, 10, 20, 130, 150},
        {IDC_PICTURE, K::Static, "", 0, 148, 20, 144, 140},
    };
    return t;
}

BOOL CSerialCableCheckPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_PICTURE, this);
    return TRUE;
}

BOOL CSerialCableCheckPage::OnSetActive()
{
    auto* sheet = dynamic_cast<CWZDCommCheckSheet*>(GetParentSheet());
    // An earlier success must not outlast a new attempt that fails.
    if (sheet)
        sheet->SetConnected(0);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Failure is the starting assumption, so a missing manager gives the same text as a link that
    // does not open.
    UINT text = IDS_FAILED;
    if (da && da->StartQZ()) {
        if (sheet)
            sheet->SetConnected(1);
        text = IDS_PASSED;
        CTimeScale::Sleep(kHoldMs);
        // The link was opened just for this test and is closed again, leaving it free for the port
        // search or other users.
        da->StopQZ();
    } else {
        CWZDCommCheckSheet::FailureSound();
    }
    if (CWnd* result = GetDlgItem(IDC_RESULT))
        result->SetWindowText(StringTable::Load(text));
    if (sheet)
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CSerialCableCheckPage::OnWizardNext()
{
    if (auto* sheet = dynamic_cast<CWZDCommCheckSheet*>(GetParentSheet()))
        sheet->ContinueAfter(this);
    return CPropertyPage::OnWizardNext();
}
