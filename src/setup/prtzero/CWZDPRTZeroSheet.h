#pragma once
// The polished-rod transducer's installation wizard: the warning, the unloaded output, the
// orientation with the well's rod diameter, and the tightening gauge; or, once the operator
// has been through it, the tightening gauge alone. The wizard acquires the load and the
// accelerometer ("PRTZero", with a copy of the chosen "DYNA" sensor) from its start to its
// end; each page reads the set only while in front. DoModal ends with ID_WIZFINISH when the
// operator finished, IDCANCEL otherwise.
#include "platform/ui/dialogs/CPropertySheet.h"

#include <memory>

class CAcqSet;
class CPRTAccelCheckPage;
class CPRTConnectPage;
class CPRTSpeedOMeterPage;
class CPRTWarningPage;

class CWZDPRTZeroSheet : public CPropertySheet {
public:
    enum : UINT { IDS_CAPTION = 1718 };
    static constexpr const char* kNoSensor =
        "NOTE:\n No Dynamometer Sensor has been selected.\nSelect the load transducer on the Dynamometer Sensor page "
        "of the Setup step first.";

    CWZDPRTZeroSheet(CWnd* parent, int speedometerOnly);
    ~CWZDPRTZeroSheet() override;

    // Without a chosen "DYNA" sensor the wizard does not open: a note, then IDCANCEL.
    INT_PTR DoModal() override;

    int IsSpeedometerOnly() const { return m_bSpeedometerOnly; }
    CAcqSet* GetAcqSet() const { return m_pSet.get(); }
    CPRTWarningPage* GetWarningPage() const { return m_pWarning.get(); }
    CPRTConnectPage* GetConnectPage() const { return m_pConnect.get(); }
    CPRTAccelCheckPage* GetAccelCheckPage() const { return m_pAccelCheck.get(); }
    CPRTSpeedOMeterPage* GetSpeedOMeterPage() const { return m_pSpeedOMeter.get(); }

protected:
    BOOL OnInitDialog() override;

private:
    void BuildAcqSet();
    // The wizard's end: its acquisition stops, the link stays up.
    void StopAcquisition();

    int m_bSpeedometerOnly;
    bool m_bAcquiring = false;
    std::unique_ptr<CAcqSet> m_pSet;
    std::unique_ptr<CPRTWarningPage> m_pWarning;
    std::unique_ptr<CPRTConnectPage> m_pConnect;
    std::unique_ptr<CPRTAccelCheckPage> m_pAccelCheck;
    std::unique_ptr<CPRTSpeedOMeterPage> m_pSpeedOMeter;
};
