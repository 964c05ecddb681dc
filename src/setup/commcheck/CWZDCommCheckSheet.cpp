/*
 * Builds a wizard whose later pages depend on test results. It starts with the master-switch and
 * serial-cable pages; a test page stores its outcome through SetConnected and calls ContinueAfter
 * on Next, which replaces everything behind that page.
 */
#include "setup/commcheck/CWZDCommCheckSheet.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

namespace {
UINT CaptionId()
{
    // Runs while the base class's arguments are evaluated, so the caption exists before the base
    // constructor uses its id.
    StringTable::AddMissing({{CWZDCommCheckSheet::IDS_CAPTION, "(unused)"}});
    return CWZDCommCheckSheet::IDS_CAPTION;
}
} // namespace

CWZDCommCheckSheet::CWZDCommCheckSheet(CWnd* parent)
    : CPropertySheet(CaptionId(), parent), m_masterSwitch(CMasterSwitchPage::IDD)
{
    m_bConnected = 0;
    AddPage(&m_masterSwitch);
    AddPage(&m_serialCable);
    SetWizardMode();
}

CWZDCommCheckSheet::~CWZDCommCheckSheet()
{
    // The pages leave the sheet while it is still whole.
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_connectionMade),
                                static_cast<CPropertyPage*>(&m_chargeBattery), static_cast<CPropertyPage*>(&m_allPorts),
                                static_cast<CPropertyPage*>(&m_serialCable), static_cast<CPropertyPage*>(&m_masterSwitch)})
        if (GetPageIndex(page) >= 0)
            RemovePage(page);
}

void CWZDCommCheckSheet::ContinueAfter(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    // Drops the branch of an earlier run. After the cable page at index 1, a sheet of four pages
    // loses index 3, then 2.
    while (GetPageCount() > index + 1)
        RemovePage(GetPageCount() - 1);
    if (page == &m_serialCable)
        AddPage(m_bConnected ? static_cast<CPropertyPage*>(&m_connectionMade) : &m_allPorts);
    else if (page == &m_allPorts)
        AddPage(m_bConnected ? static_cast<CPropertyPage*>(&m_connectionMade) : &m_chargeBattery);
}

void CWZDCommCheckSheet::FailureSound()
{
    for (int i = 0; i < 2; ++i) {
        Beep(255, 160);
        Beep(15, 160);
    }
}

CBaseModelKLDrvr* CWZDCommCheckSheet::SerialDriver()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    return da ? dynamic_cast<CBaseModelKLDrvr*>(da->GetDriver()) : nullptr;
}
