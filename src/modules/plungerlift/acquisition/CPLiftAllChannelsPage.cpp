/*
 * Shows the recording's signals in one graph over a window of samples, and keeps that window in
 * step with a scroll bar and a typed time width. The shared state is m_nStart, m_nWidth and
 * m_nTotal, all in samples, with m_nEnd as start plus width. OnSetActive opens the window on the
 * whole record, OnHScroll moves it, SetRangeFromText and OnFullTrace resize it, and ApplyWindow
 * hands start and width to the graph and redraws. m_pAnalysis converts between sample counts and
 * time text; it may be null, which the handlers test before use.
 */
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "modules/plungerlift/acquisition/CAllChannelsGraph.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

CPLiftAllChannelsPage::CPLiftAllChannelsPage()
    : CPLiftAcqBasePage(kTemplate, kCaption), m_pMutex(std::make_unique<CMutex>(false, kMutexName))
{
    // Without a manager the graph is made with a null analysis. The page's own m_pAnalysis is
    // filled later, in OnInitDialog, and looked up again at each activation.
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    m_pGraph = std::make_unique<CAllChannelsGraph>(manager ? manager->GetTestAnalysis() : nullptr);
}

// Defaulted here and not in the header because the unique_ptr members need the complete graph,
// mutex and popup types, which the header only forward-declares.
CPLiftAllChannelsPage::~CPLiftAllChannelsPage() = default;

std::string CPLiftAllChannelsPage::DefaultExportName(const std::string& groupPath, const std::string& dataSetName,
                                                     const std::string& group)
{
    // With no '.' in the name, find returns npos and substr keeps all of it. The group path is put
    // in front as it stands, so it must bring its own trailing separator: "data/", "well.dat" and
    // "A/B:1" give "data/well A-B_1.csv".
    std::string name = dataSetName.substr(0, dataSetName.find('.'));
    std::string cleanGroup = group;
    std::replace(cleanGroup.begin(), cleanGroup.end(), '/', '-');
    std::replace(cleanGroup.begin(), cleanGroup.end(), ':', '_');
    return groupPath + name + " " + cleanGroup + ".csv";
}

BOOL CPLiftAllChannelsPage::OnInitDialog()
{
    CPLiftAcqBasePage::OnInitDialog();
    m_pAnalysis = Analysis();
    if (m_pGroup)
        m_pdoDeltaTime = CDataManager::CreateDataObject(m_pGroup, "m_pdoDeltaTime", "All Channels Delta Time");
    if (m_pdoDeltaTime) {
        // The edit control and m_strRange are tied through this data object. Code that changes
        // m_strRange therefore calls RefreshControls afterwards to bring the new text to the
        // screen.
        m_pdoDeltaTime->Bind(5, &m_strRange, 1, 1);
        if (auto* edit = dynamic_cast<CExEdit*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoDeltaTime, IDC_RANGE, this, 0))) {
            edit->SetEnterOptions(1, 1, 1);
            // The callback is a static function, so the page travels as an integer and
            // RangeCommitted casts it back before calling SetRangeFromText.
            edit->SetCallback(&CPLiftAllChannelsPage::RangeCommitted, reinterpret_cast<intptr_t>(this));
        }
    }
    // A click on the units label pops the time units; the choice comes back as kTimeUnitMessage.
    m_pUnits = std::make_unique<CUnitChange>(this, IDC_UNITS, m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0);
    // The scroll bar: a horizontal bar over its place in the template, reporting as WM_HSCROLL.
    if (CWnd* place = GetDlgItem(IDC_SCROLL); place && place->GetWidget()) {
        // The place widget is the Qt parent and deletes the bar with itself. The bar is also the
        // context object of both connections, so they end when it does; until then the lambdas use
        // the captured page pointer.
        auto* bar = new QScrollBar(Qt::Horizontal, place->GetWidget());
        auto* layout = new QHBoxLayout(place->GetWidget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        bar->setRange(0, kScrollMax - 1);
        QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, bar](int action) {
            int code = SB_ENDSCROLL;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = SB_LINELEFT; break;
            case QAbstractSlider::SliderSingleStepAdd: code = SB_LINERIGHT; break;
            case QAbstractSlider::SliderPageStepSub: code = SB_PAGELEFT; break;
            case QAbstractSlider::SliderPageStepAdd: code = SB_PAGERIGHT; break;
            case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
            case QAbstractSlider::SliderToMinimum: code = SB_LEFT; break;
            case QAbstractSlider::SliderToMaximum: code = SB_RIGHT; break;
            default: return;
            }
            // While actionTriggered is being sent, Qt has already moved sliderPosition but not yet
            // value, so the new place is read from sliderPosition.
            OnHScroll(code, bar->sliderPosition());
        });
        // Dragging only tracks the position. Letting go of the slider sends SB_ENDSCROLL, the one
        // code for which OnHScroll redraws the graph.
        QObject::connect(bar, &QScrollBar::sliderReleased, bar, [this, bar] { OnHScroll(SB_ENDSCROLL, bar->value()); });
    }
    RefreshControls();
    return TRUE;
}

int CPLiftAllChannelsPage::RangeCommitted(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CPLiftAllChannelsPage*>(page)->SetRangeFromText();
    return 1;
}

bool CPLiftAllChannelsPage::ShowsRecording() const
{
    // In the acquisition sheet after the recording ended the graph is left as it is.
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // True in the analysis sheet, without a manager, or while the recording is not completed.
    // OnSetActive and OnOptions ask this before redrawing; a typed width, the full trace and a
    // unit change redraw regardless.
    return m_bAnalysisSheet || !manager || !manager->IsCompleted();
}

BOOL CPLiftAllChannelsPage::OnSetActive()
{
    const BOOL result = CPLiftAcqBasePage::OnSetActive();
    m_pAnalysis = Analysis();
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintMode = CPLiftTestAnalysis::kPrintReport;
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // The total comes from the loaded analysis in the analysis sheet, and from the manager's
    // running sample count in the acquisition sheet. It is taken only here, so samples recorded
    // while the page stays active count from the next activation.
    if (m_bAnalysisSheet) {
        HideAcqControls();
        m_nTotal = m_pAnalysis ? m_pAnalysis->GetNumPoints() : 0;
    } else {
        m_nTotal = manager ? manager->GetSampleCount() : 0;
    }
    // Each activation drops an earlier zoom and opens the window on the whole record.
    m_nWidth = m_nEnd = m_nTotal;
    m_nStart = 0;
    if (m_pAnalysis) {
        m_strRange = m_pAnalysis->FormatTime(m_nWidth, false);
        if (m_pUnits)
            m_pUnits->SetUnit(m_pAnalysis->GetTimeUnit());
    }
    UpdateScrollBar(true);
    // The graph gets the new window even when ShowsRecording then holds back the redraw.
    m_pGraph->SetWindow(m_nStart);
    m_pGraph->SetWindowWidth(m_nWidth);
    if (ShowsRecording())
        ApplyWindow();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (CWnd* exportButton = GetDlgItem(IDC_EXPORT))
        exportButton->ShowWindow(profile && profile->GetAdvAnalysis() ? SW_SHOW : SW_HIDE);
    RefreshControls();
    return result;
}

void CPLiftAllChannelsPage::SetScrollPos(int position)
{
    m_nScrollPos = position;
    if (CWnd* place = GetDlgItem(IDC_SCROLL); place && place->GetWidget())
        if (auto* bar = place->GetWidget()->findChild<QScrollBar*>()) {
            // Signals stay blocked while the page sets the bar itself, so its own update is not
            // reported as a scroll.
            const QSignalBlocker quiet(bar);
            bar->setPageStep(std::max(1, m_nScrollPage));
            // Qt's maximum is the last start position, not the end of the track, so the page is
            // taken off: a page of 3276 gives 32767 - 3276 = 29491. A page of kScrollMax gives 0
            // and the bar cannot move.
            bar->setMaximum(std::max(0, kScrollMax - 1 - m_nScrollPage + 1));
            bar->setValue(position);
        }
}

void CPLiftAllChannelsPage::UpdateScrollBar(bool withPosition)
{
    // Before any sample the bar is the whole record (nothing to divide by).
    if (m_nTotal <= 0) {
        m_nScrollPage = kScrollMax;
        if (withPosition)
            SetScrollPos(0);
        return;
    }
    // Samples are scaled to bar units and rounded down. A window of 3600 out of 36000 samples
    // gives a page of 3276, and a start at sample 18000 gives position 16383. The product is
    // formed in double because it can exceed an int.
    m_nScrollPage = static_cast<int>(std::floor(static_cast<double>(m_nWidth) * kScrollMax / m_nTotal));
    SetScrollPos(withPosition ? static_cast<int>(std::floor(static_cast<double>(m_nStart) * kScrollMax / m_nTotal))
                              : m_nScrollPos);
}

void CPLiftAllChannelsPage::OnHScroll(int code, int position)
{
    constexpr int kMin = 0, kMax = kScrollMax - 1;
    int pos = m_nScrollPos;
    // One line step is a tenth of the window: 3600 of 36000 samples gives 327 bar units. With no
    // samples the step is 0 and the division is skipped.
    const int line = m_nTotal > 0 ? static_cast<int>(m_nWidth * 0.1 * kScrollMax / m_nTotal) : 0;
    switch (code) {
    case SB_LINELEFT:
        if (pos > kMin)
            pos = std::max(kMin, pos - line);
        break;
    case SB_LINERIGHT:
        if (pos < kMax)
            pos = std::min(kMax, pos + line);
        break;
    case SB_PAGELEFT: pos = std::max(kMin, pos - m_nScrollPage); break;
    case SB_PAGERIGHT: pos = std::min(kMax, pos + m_nScrollPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = std::clamp(position, kMin, kMax); break;
    case SB_LEFT: pos = kMin; break;
    case SB_RIGHT: pos = kMax; break;
    // SB_ENDSCROLL lands here and keeps the position already stored; it matters only for the
    // redraw at the end.
    default: break;
    }
    SetScrollPos(pos);
    // Without the position flag only the page size is computed again, so the position just set is
    // kept and not derived from the old m_nStart.
    UpdateScrollBar(false);
    // Back from bar units to samples: position 8000 of a 36000-sample record is sample 8789. At
    // the far right, 32766 gives 35998, which the clamp below brings to 32400 for a window of
    // 3600.
    m_nStart = m_nTotal > 0 ? static_cast<int>(static_cast<double>(pos) * m_nTotal / kScrollMax) : 0;
    // The window never reaches past the record.
    m_nStart = std::clamp(m_nStart, 0, std::max(0, m_nTotal - m_nWidth));
    m_nEnd = m_nStart + m_nWidth;
    if (code == SB_ENDSCROLL)
        ApplyWindow();
}

void CPLiftAllChannelsPage::SetRangeFromText()
{
    if (!m_pAnalysis)
        return;
    if (!m_pAnalysis->IsValidTime(m_strRange)) {
        AfxMessageBox(kInvalidTimeText, MB_OK);
        // The rejected text is replaced by the width still in force, so the field and the window
        // agree again.
        m_strRange = m_pAnalysis->FormatTime(m_nWidth, false);
        RefreshControls();
        return;
    }
    const int n = m_pAnalysis->ParseTime(m_strRange);
    // Both limits are exclusive: of 36000 samples, 6 to 35999 are taken as typed, while 5 or 36000
    // selects the whole record and rewrites the text to match.
    if (n > 5 && n < m_nTotal) {
        m_nWidth = n;
    } else {
        m_nWidth = m_nTotal;
        m_strRange = m_pAnalysis->FormatTime(m_nWidth, false);
    }
    UpdateScrollBar(true);
    // A wider window may run past the end, so the start moves back: start 34000 with width 3600
    // becomes 32400. For the whole record this gives 0.
    if (m_nStart + m_nWidth > m_nTotal)
        m_nStart = m_nTotal - m_nWidth;
    m_nEnd = m_nStart + m_nWidth;
    RefreshControls();
    ApplyWindow();
}

void CPLiftAllChannelsPage::OnFullTrace()
{
    m_nWidth = m_nTotal;
    if (m_pAnalysis)
        m_strRange = m_pAnalysis->FormatTime(m_nWidth, false);
    m_nEnd = m_nTotal;
    m_nStart = 0;
    UpdateScrollBar(true);
    RefreshControls();
    ApplyWindow();
}

LRESULT CPLiftAllChannelsPage::OnTimeUnitChange(int unit)
{
    if (!m_pAnalysis)
        return 0;
    m_pAnalysis->SetTimeUnit(unit);
    // The window is held in samples and does not change with the unit. Only its text does, which
    // is why FormatTime must run after SetTimeUnit.
    ApplyWindow();
    m_strRange = m_pAnalysis->FormatTime(m_nWidth, false);
    RefreshControls();
    if (m_pUnits)
        m_pUnits->SetUnit(m_pAnalysis->GetTimeUnit());
    return 0;
}

void CPLiftAllChannelsPage::OnOptions()
{
    if (!m_pAnalysis)
        return;
    pliftdialogs::GraphOptions(this, *m_pAnalysis);
    if (ShowsRecording())
        ApplyWindow();
}

void CPLiftAllChannelsPage::OnExport()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CAcqSet* set = m_pAnalysis ? m_pAnalysis->GetPLiftAcqSet() : nullptr;
    // No analysis and an analysis without an acquisition set end the same way, with the message
    // and no dialog.
    if (!set) {
        AfxMessageBox(kNoDataText, MB_OK);
        return;
    }
    pliftdialogs::ExportRequest request;
    request.set = set;
    // Without a session the request keeps its own initial file name.
    if (session)
        request.fileName = DefaultExportName(session->GetWS_Mgr()->GetGroupPath(),
                                             session->GetDataSet_Mgr()->GetFileName(),
                                             session->GetDataSet_Mgr()->GetGroup());
    pliftdialogs::ExportSet(this, request);
}

void CPLiftAllChannelsPage::ApplyWindow()
{
    // Start and width must reach the graph before RedrawGraph builds it.
    m_pGraph->SetWindow(m_nStart);
    m_pGraph->SetWindowWidth(m_nWidth);
    RedrawGraph();
}

void CPLiftAllChannelsPage::RedrawGraph()
{
    // The lock is held until the method returns, so creating and scaling the graph happen as one
    // step for others using this mutex.
    CSingleLock lock(*m_pMutex, 0xFFFFFFFF);
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME)) {
        m_pGraph->Create(frame);
        m_pGraph->ScaleAxes();
        ++m_nRedraws;
    }
}

void CPLiftAllChannelsPage::HideAcqControls()
{
    const int ids[] = {IDC_CURRENT, IDC_CLOCK_LABEL, IDC_CLOCK, IDC_CLOCK_UNIT, IDC_ELAPSED_LABEL,
                       IDC_ELAPSED, IDC_ELAPSED_UNIT, IDC_START, IDC_STOP, IDC_RESTART};
    // An id with no control in the dialog is skipped.
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_HIDE);
}

void CPLiftAllChannelsPage::DisableAcqControls()
{
    CPLiftAcqBasePage::DisableAcqControls();
    EnableItems({IDC_EXPORT}, false);
}

void CPLiftAllChannelsPage::EnableAcqControls()
{
    CPLiftAcqBasePage::EnableAcqControls();
    EnableItems({IDC_EXPORT}, true);
}

void CPLiftAllChannelsPage::OnAnnotate()
{
    if (!m_pAnalysis)
        return;
    // The data is prepared before the dialog opens on the same analysis. The show flags copied
    // below are those in force at that moment.
    m_pAnalysis->PrepareData(1);
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    pliftdialogs::AnnotateRequest request;
    request.fromAcquisition = !m_bAnalysisSheet;
    request.showTubing = m_pAnalysis->m_bShowTubing;
    request.showCasing = m_pAnalysis->m_bShowCasing;
    request.showAcoustic = m_pAnalysis->m_bShowAcoustic;
    const CBasePropertySheet* sheet = GetBaseSheet();
    request.mode = sheet ? sheet->CurrentMode() : 0;
    request.step = sheet ? sheet->CurrentStep(request.mode) : 0;
    // Mode 1 opens the dialog read-only. Without a sheet the mode is 0, so editing is allowed.
    request.editable = request.mode == 1 ? 0 : 1;
    request.sampleCount = manager ? manager->GetSampleCount() : 0;
    pliftdialogs::Annotate(this, *m_pAnalysis, request);
    // The axes are scaled again whatever the dialog returned, without building the graph anew.
    m_pGraph->ScaleAxes();
}

BOOL CPLiftAllChannelsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        case IDC_OPTIONS: OnOptions(); return TRUE;
        case IDC_EXPORT: OnExport(); return TRUE;
        default: break;
        }
    }
    // Other buttons and notifications go on to the base page.
    return CPLiftAcqBasePage::OnCommand(wParam, lParam);
}

LRESULT CPLiftAllChannelsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTimeUnitMessage)
        return OnTimeUnitChange(static_cast<int>(wParam));
    if (message == WM_HSCROLL) {
        OnHScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        // The graph lets go of its frame, and the page drops its data object pointer, before the
        // base class handles the destruction.
        m_pGraph->Detach();
        m_pdoDeltaTime = nullptr;
    }
    return CPLiftAcqBasePage::WindowProc(message, wParam, lParam);
}
