#include "modules/dynamometer/acquisition/pages/CValveLoadAcqPage.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "modules/dynamometer/acquisition/pages/AcqPageKit.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"

#include <cmath>
#include <cstdio>
#include <vector>

CValveLoadAcqPage::CValveLoadAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabLoad, kChannel, kHelpContext)
{
    m_dWindow = 180.0;
    m_pGraph->SetAutoRescaleOnAdd(1);
}

CValveLoadAcqPage::~CValveLoadAcqPage()
{
    AttachData(0);
}

bool CValveLoadAcqPage::SensorHasCoefficients()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor("DYNA") : nullptr;
    return sensor && sensor->HasCoefficients();
}

BOOL CValveLoadAcqPage::OnInitDialog()
{
    CBaseDynAcqChannelPage::OnInitDialog();
    ShowControls({IDC_LOAD_LABEL, IDC_LOAD_VALUE, IDC_LOAD_UNIT}, !SensorHasCoefficients());
    ShowControls({IDC_RATE_LABEL, IDC_RATE, IDC_RATE_UNIT}, false);
    return TRUE;
}

void CValveLoadAcqPage::AttachData(int attach)
{
    if (SensorHasCoefficients()) {
        CBaseDynAcqChannelPage::AttachData(attach);
        return;
    }
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr()) {
        if (m_bRegistered)
            sch->Unregister(&CValveLoadAcqPage::MeasuredLoadCallback, this);
        m_bRegistered = false;
        if (attach && sch->Register(&CValveLoadAcqPage::MeasuredLoadCallback, this, CSCH_Mgr::kKeyNewData))
            m_bRegistered = true;
    }
    m_nCounter = -1;
}

void CValveLoadAcqPage::MeasuredLoadCallback(void* page)
{
    static_cast<CValveLoadAcqPage*>(page)->UpdateMeasuredLoad();
}

void CValveLoadAcqPage::UpdateMeasuredLoad()
{
    std::vector<double> values(kReadMax);
    CChannel* load = nullptr;
    const int n = acqpage::PushNewLoads(this, kChannel, *m_pGraph, values, load);
    if (n <= 0)
        return;
    if (m_nCounter < 0 || m_nCounter > 1.5 * load->GetSampleRate()) {
        // A load the sensor's calibration cannot give (no coefficients) is not shown.
        const double pounds = values[static_cast<size_t>(n) - 1] * 1000.0;
        char text[32] = "";
        if (std::isfinite(pounds))
            std::snprintf(text, sizeof text, "%.0f", pounds);
        if (CWnd* item = GetDlgItem(IDC_LOAD_VALUE))
            item->SetWindowText(text);
        m_nCounter = 0;
    }
    m_nCounter += n;
}
