/*
 * Runs a page for one recorded signal, with a live strip, a snapshot graph, a whole-record graph
 * and the current value. InitGraphs ties all three graphs to the test's channel when a recording
 * starts; UpdateRealTimeGraph then feeds each block read to the strip, and UpdateSnapshots empties
 * the strip and rebuilds the two static graphs. The signal chosen at construction decides the
 * channel number, the manager's buffer and whether pressure units apply. Channels are looked up
 * through the manager at each use, and without a manager or channel the updates do nothing.
 */
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/acquisition/CPLiftRTChannelGraph.h"
#include "modules/plungerlift/acquisition/CPLiftSnapShotGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"

CPLiftChannelPage::CPLiftChannelPage(Signal signal, UINT captionId)
    : CPLiftAcqBasePage(kTemplate, captionId), m_signal(signal), m_dValue(kMissingValue)
{
    CPLiftTestAnalysis* analysis = Analysis();
    // The flag goes to all three graphs and decides whether they treat their values as pressures.
    const bool pressure = IsPressure();
    m_pRealTime = std::make_unique<CPLiftRTChannelGraph>(analysis, pressure);
    m_pSnapshot = std::make_unique<CPLiftSnapShotGraph>(analysis, pressure);
    m_pContinuous = std::make_unique<CPLiftContinuousGraph>(analysis, pressure);
    // Tubing green, casing blue, the acoustic trace black.
    if (signal == Signal::Tubing)
        m_pRealTime->SetLineColor(2);
    // Casing recolours all three graphs, tubing only the strip, and acoustic only the two static
    // graphs; the others keep the colour they were made with.
    if (signal == Signal::Casing) {
        m_pRealTime->SetLineColor(1);
        m_pSnapshot->SetLineColor(1);
        m_pContinuous->SetLineColor(1);
    }
    if (signal == Signal::Acoustic) {
        m_pSnapshot->SetLineColor(0);
        m_pContinuous->SetLineColor(0);
    }
}

CPLiftChannelPage::~CPLiftChannelPage() = default;

int CPLiftChannelPage::GetChannelNumber() const
{
    switch (m_signal) {
    case Signal::Tubing: return CPLiftTestAnalysis::kTubingChannel;
    case Signal::Acoustic: return CPLiftTestAnalysis::kAcousticChannel;
    // Casing has no fixed number while an analysis exists: the analysis gives the channel in use.
    // It is asked on each call, so a changed setup is followed; the constant serves only when
    // there is no analysis.
    case Signal::Casing: break;
    }
    const CPLiftTestAnalysis* analysis = Analysis();
    return analysis ? analysis->GetCasingChannel() : CPLiftTestAnalysis::kCasingChannel;
}

CChannel* CPLiftChannelPage::TestChannel() const
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    CAcqSet* set = manager ? manager->GetTestAcqSet() : nullptr;
    // Null when the manager, its set or the channel itself is missing. Callers test for this
    // before touching the graphs.
    return set ? set->FindChannelById(GetChannelNumber()) : nullptr;
}

const double* CPLiftChannelPage::ReadRow(int& count) const
{
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // The count is cleared first, so a null row never comes with an old count. The row returned is
    // the manager's own buffer and is not to be freed here.
    count = 0;
    if (!manager)
        return nullptr;
    switch (m_signal) {
    case Signal::Tubing: count = manager->GetTubingReadCount(); return manager->GetTubingBuffer();
    case Signal::Casing: count = manager->GetCasingReadCount(); return manager->GetCasingBuffer();
    case Signal::Acoustic: count = manager->GetAcousticReadCount(); return manager->GetAcousticBuffer();
    }
    return nullptr;
}

BOOL CPLiftChannelPage::OnInitDialog()
{
    CPLiftAcqBasePage::OnInitDialog();
    if (m_pGroup)
        m_pdoChannelValue = CDataManager::CreateDataObject(m_pGroup, "m_pdoChannelValue", "Channel Value");
    if (m_pdoChannelValue) {
        // The field shows m_dValue through this object. UpdateRealTimeGraph only changes the
        // variable and then calls RefreshControls.
        m_pdoChannelValue->Bind(1, &m_dValue, 1, 1);
        m_pdoChannelValue->SetFormatInfo(new CFormatInfo("%.5f"));
        if (IsPressure())
            m_pdoChannelValue->SetUnit("PSIG", "PRESSURE_G_A");
        else
            m_pdoChannelValue->SetUnit("NOUNITS", "NOUNITS");
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoChannelValue, IDC_VALUE, this, 0);
        if (IsPressure())
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoChannelValue, IDC_VALUE_UNIT, this, 0);
    }
    // The acoustic page has no unit to choose, so it hides the unit control, changes the label and
    // never registers for unit changes. m_pUnitKey stays null there.
    if (!IsPressure()) {
        if (CWnd* unit = GetDlgItem(IDC_VALUE_UNIT))
            unit->ShowWindow(SW_HIDE);
        if (CWnd* label = GetDlgItem(IDC_VALUE_LABEL))
            label->SetWindowText("Acoustic");
    } else if (const CUnitsManager* units = CUnitsManager::GetUnitsManager()) {
        // A change of the pressure unit reaches the page as WM_USER+2001.
        m_pUnitKey = units->FindCategory("PRESSURE_G_A");
        if (m_pUnitKey)
            CControlManager::RegisterControl(m_pUnitKey, this);
    }
    RefreshControls();
    return TRUE;
}

LRESULT CPLiftChannelPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only pressure pages take the unit change here; on the acoustic page the message goes on to
    // the base class.
    if (message == WM_DO_UPDATE && IsPressure()) {
        OnDataChanged();
        return 0;
    }
    if (message == WM_DESTROY) {
        // A set key means the page registered in OnInitDialog. It leaves the category before the
        // graphs are detached, so no unit change is passed to a page being taken down.
        if (m_pUnitKey)
            CControlManager::UnregisterControl(this);
        m_pRealTime->Detach();
        m_pSnapshot->Detach();
        m_pContinuous->Detach();
        m_pdoChannelValue = nullptr;
    }
    return CPLiftAcqBasePage::WindowProc(message, wParam, lParam);
}

std::vector<int> CPLiftChannelPage::AcqControlIds() const
{
    std::vector<int> ids = CPLiftAcqBasePage::AcqControlIds();
    // The value field and its two labels join the controls the base page lists, so the base list
    // must be kept and not replaced.
    ids.insert(ids.end(), {IDC_VALUE_LABEL, IDC_VALUE, IDC_VALUE_UNIT});
    return ids;
}

void CPLiftChannelPage::UpdateRealTimeGraph()
{
    int count = 0;
    const double* row = ReadRow(count);
    // An empty read leaves the last value and the strip as they are.
    if (!row || count <= 0)
        return;
    m_dValue = row[0];
    m_pRealTime->AddData(row, count);
    RefreshControls();
}

void CPLiftChannelPage::InitGraphs()
{
    // The channel is checked before anything is detached, so without a set the old graphs stay up.
    CChannel* channel = TestChannel();
    if (!channel)
        return;
    m_pSnapshot->Detach();
    m_pContinuous->Detach();
    // A new recording has new channels: no graph may keep the old one.
    m_pSnapshot->SetChannel(channel);
    // The whole-record graph's SetChannel drops its kept points only when the pointer changes. If
    // the same channel restarted and was next drawn at 700 samples, 600 points kept from the
    // previous run would otherwise pass as its beginning, hence ForgetSamples.
    m_pContinuous->SetChannel(channel);
    // Starting a recording starts the same channels again at their first sample.
    m_pSnapshot->ForgetSamples();
    m_pContinuous->ForgetSamples();
    m_pRealTime->SetChannel(channel);
    if (CWnd* frame = GetDlgItem(IDC_REALTIME_FRAME))
        m_pRealTime->Create(frame);
}

void CPLiftChannelPage::UpdateSnapshots()
{
    CChannel* channel = TestChannel();
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!channel || !manager)
        return;
    // The snapshot takes over what the strip has shown, so the strip starts empty for the next
    // interval.
    m_pRealTime->ResetData();
    for (CPLiftContinuousGraph* graph : {static_cast<CPLiftContinuousGraph*>(m_pSnapshot.get()), m_pContinuous.get()}) {
        // Interval, rate and channel must be set before Create below. The whole-record graph
        // derives its least width from seconds times rate.
        graph->SetSeconds(manager->m_dDeltaTime);
        graph->SetSampleRate(channel->GetSampleRate());
        graph->SetChannel(channel);
    }
    if (CWnd* frame = GetDlgItem(IDC_SNAPSHOT_FRAME))
        m_pSnapshot->Create(frame);
    if (CWnd* frame = GetDlgItem(IDC_CONTINUOUS_FRAME))
        m_pContinuous->Create(frame);
    RedrawMarks();
}

void CPLiftChannelPage::OnDataChanged()
{
    // The strip holds values already converted and must convert them itself, unlike the static
    // graphs.
    m_pRealTime->Reconvert();
    m_pRealTime->RedrawMarks();
    // The two static graphs build from the stored psig samples, so each shows the new unit
    // after one conversion.
    if (m_pSnapshot->IsBuilt())
        if (CWnd* frame = GetDlgItem(IDC_SNAPSHOT_FRAME))
            m_pSnapshot->Create(frame);
    if (m_pContinuous->IsBuilt())
        if (CWnd* frame = GetDlgItem(IDC_CONTINUOUS_FRAME))
            m_pContinuous->Create(frame);
    RefreshControls();
}

void CPLiftChannelPage::RedrawMarks()
{
    m_pSnapshot->RedrawMarks();
    m_pContinuous->RedrawMarks();
    m_pRealTime->RedrawMarks();
}

void CPLiftChannelPage::RequestRescale()
{
    m_pRealTime->RequestRescale();
}

BOOL CPLiftChannelPage::OnSetActive()
{
    const BOOL result = CPLiftAcqBasePage::OnSetActive();
    // Annotations belong to the analysis and can be changed from another page, so the marks are
    // drawn again on each activation.
    RedrawMarks();
    return result;
}

void CPLiftChannelPage::OnAnnotate()
{
    CPLiftTestAnalysis* analysis = Analysis();
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!analysis || !manager)
        return;
    // Results and data are brought up to date before the dialog reads them from the analysis.
    analysis->BuildResults();
    analysis->PrepareData(1);
    pliftdialogs::AnnotateRequest request;
    request.fromAcquisition = true;
    request.sampleCount = manager->GetSampleCount();
    // Marks are redrawn only when the dialog ends with OK.
    if (pliftdialogs::Annotate(this, *analysis, request) == IDOK)
        RedrawMarks();
}
