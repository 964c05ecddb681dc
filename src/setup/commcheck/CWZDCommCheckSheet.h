#pragma once
// The communication-check wizard of the serial models: reset the instrument, try the
// configured port, then every port COM1 to COM4, ending on "CONNECTION MADE" or on the advice
// to charge the battery. The pages after a test are chosen by its outcome, so the page list
// changes while the wizard runs. The connected flag tells the equipment check the outcome.
#include "setup/commcheck/CAllCommPortCheckPage.h"
#include "setup/commcheck/CChargeBatteryPage.h"
#include "setup/commcheck/CConnectionMadePage.h"
#include "setup/troubleshoot/CMasterSwitchPage.h"
#include "setup/commcheck/CSerialCableCheckPage.h"

#include "platform/ui/dialogs/CPropertySheet.h"

class CBaseModelKLDrvr;

class CWZDCommCheckSheet : public CPropertySheet {
public:
    enum : UINT { IDS_CAPTION = 1718 };

    explicit CWZDCommCheckSheet(CWnd* parent = nullptr);
    ~CWZDCommCheckSheet() override;

    // Removes every page after the page, then adds what follows from the connected flag.
    void ContinueAfter(CPropertyPage* page);
    int IsConnected() const { return m_bConnected; }
    void SetConnected(int connected) { m_bConnected = connected; }

    // The failure sound: two low-high pairs of tones.
    static void FailureSound();
    // The acquisition manager's serial driver, or none.
    static CBaseModelKLDrvr* SerialDriver();

    CSerialCableCheckPage& GetSerialCablePage() { return m_serialCable; }
    CAllCommPortCheckPage& GetAllPortsPage() { return m_allPorts; }

private:
    CMasterSwitchPage m_masterSwitch;
    CSerialCableCheckPage m_serialCable;
    CAllCommPortCheckPage m_allPorts;
    CChargeBatteryPage m_chargeBattery;
    CConnectionMadePage m_connectionMade;
    int m_bConnected = 0;
};
