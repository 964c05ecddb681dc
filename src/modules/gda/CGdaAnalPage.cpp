/*
 * Runs the analysis page of a single channel, known by its id and looked up in the sheet's current
 * set. PrepareUnits picks signal or engineering values once for each new set, and m_window holds
 * the part of the record on view. The range box, the scroll bar, the full trace button and the
 * units box change one of these two and then redraw through AttachGraph.
 */
#include "modules/gda/CGdaAnalPage.h"

#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "modules/gda/CGDAChannelGraph.h"
#include "modules/gda/CGDAModuleAnalSheet.h"
#include "modules/gda/CGdaAcqCoeffDlg.h"
#include "platform/ui/CButton.h"

CGdaAnalPage::CGdaAnalPage(int channelId)
    : CBase_Page(kTemplate, kCaption), m_nChannelId(channelId), m_pGraph(std::make_unique<CGDAChannelGraph>())
{
}

CGdaAnalPage::~CGdaAnalPage() = default;

CAcqSet* CGdaAnalPage::SheetSet() const
{
    // The cast gives null when the page has no sheet or one of another kind, and the page then
    // behaves as if no set were loaded.
    const auto* sheet = dynamic_cast<const CGDAModuleAnalSheet*>(GetBaseSheet());
    return sheet ? sheet->GetAcqSet() : nullptr;
}

CChannel* CGdaAnalPage::FindChannel() const
{
    // Looked up on every call instead of being kept, so the page follows the sheet when its set is
    // replaced.
    const CAcqSet* set = SheetSet();
    return set ? set->FindChannelById(m_nChannelId) : nullptr;
}

double CGdaAnalPage::Rate() const
{
    const CChannel* channel = FindChannel();
    return channel ? channel->GetSampleRate() : 0.0;
}

// m_pPrepared remembers the last set handled, so coming back to the page with the same set keeps
// the units the user chose. touchCoefficients is true only on opening; later activations leave the
// Coefficients button as it is.
void CGdaAnalPage::PrepareUnits(bool touchCoefficients)
{
    const CAcqSet* set = SheetSet();
    if (set == m_pPrepared)
        return;
    m_pPrepared = set;
    CChannel* channel = FindChannel();
    const bool eng = channel && channel->IsUseEngUnits() && channel->GetEngineeringBuffer();
    if (m_EngBox.IsWindow()) {
        m_EngBox.SetCheck(eng ? BST_CHECKED : BST_UNCHECKED);
        if (!eng)
            m_EngBox.EnableWindow(FALSE);
    }
    if (CWnd* button = GetDlgItem(IDC_COEFFICIENTS); button && touchCoefficients)
        button->EnableWindow(eng ? TRUE : FALSE);
    m_pGraph->SetEngUnits(eng);
    if (channel)
        channel->SetPreferEngineering(eng ? 1 : 0);
}

BOOL CGdaAnalPage::OnInitDialog()
{
    // Attached before PrepareUnits runs, since that sets the box only if m_EngBox has a window.
    m_EngBox.SubclassDlgItem(IDC_ENG_UNITS, this);
    CBase_Page::OnInitDialog();
    PrepareUnits(true);
    AttachGraph();
    m_window.Reset();
    ShowWindowState();
    return TRUE;
}

BOOL CGdaAnalPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    PrepareUnits(false);
    // Follows PrepareUnits because the length depends on the units that may just have been
    // changed.
    UpdateLengths();
    AttachGraph();
    ShowWindowState();
    return result;
}

// Serves every redraw as well as the first: the channel is handed over again each time, as it may
// belong to a new set.
void CGdaAnalPage::AttachGraph()
{
    m_pGraph->SetChannel(FindChannel());
    m_pGraph->SetPage(this);
    if (CWnd* frame = GetDlgItem(IDC_GRAPH))
        m_pGraph->Create(frame);
}

void CGdaAnalPage::UpdateLengths()
{
    const CChannel* channel = FindChannel();
    if (!channel)
        return;
    // The two buffers have counts of their own, so the window is measured on the one the graph
    // draws; the test matches that in CGDAChannelGraph::BuildData.
    const bool eng = m_pGraph->GetEngUnits() && channel->IsUseEngUnits();
    m_window.UpdateLengths(eng ? channel->GetEngineeringCount() : channel->GetSignalCount(), Rate());
}

void CGdaAnalPage::ShowWindowState()
{
    if (CWnd* edit = GetDlgItem(IDC_RANGE))
        edit->SetWindowText(m_window.GetText());
    if (CWnd* scroll = GetDlgItem(IDC_SCROLL))
        scroll->EnableWindow(m_window.IsScrollEnabled() ? TRUE : FALSE);
}

void CGdaAnalPage::ValidateLength()
{
    CWnd* edit = GetDlgItem(IDC_RANGE);
    const std::string typed = edit ? edit->GetWindowText() : m_window.GetText();
    const CGdaRecordWindow::LengthResult result = m_window.CommitLengthText(typed, Rate());
    // Invalid input leaves both the typed text and the trace alone. Other results rewrite the box
    // from m_window, and only Accepted redraws.
    if (result == CGdaRecordWindow::LengthResult::Invalid)
        return;
    ShowWindowState();
    if (result == CGdaRecordWindow::LengthResult::Accepted)
        AttachGraph();
}

void CGdaAnalPage::OnScroll(CGdaRecordWindow::Scroll request, int position)
{
    if (m_window.OnScroll(request, position))
        AttachGraph();
}

void CGdaAnalPage::OnFullTrace()
{
    m_window.FullTrace(Rate());
    ShowWindowState();
    AttachGraph();
}

void CGdaAnalPage::OnCoefficients()
{
    CGdaAcqCoeffDlg dialog(SheetSet(), m_nChannelId, this);
    dialog.DoModal();
}

void CGdaAnalPage::OnEngUnits()
{
    const bool on = m_EngBox.IsWindow() && m_EngBox.GetCheck() == BST_CHECKED;
    // Must come before UpdateLengths, which asks the graph for its units.
    m_pGraph->SetEngUnits(on);
    if (CChannel* channel = FindChannel())
        channel->SetPreferEngineering(on ? 1 : 0);
    UpdateLengths();
    AttachGraph();
}

void CGdaAnalPage::SetAutoUpdate(int on)
{
    if (on)
        m_pGraph->StartAutoUpdate();
    else
        m_pGraph->StopAutoUpdate();
}

void CGdaAnalPage::Rescale()
{
    m_pGraph->Rescale();
}

BOOL CGdaAnalPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        case IDC_COEFFICIENTS: OnCoefficients(); return TRUE;
        case IDC_ENG_UNITS: OnEngUnits(); return TRUE;
        default: break;
        }
    }
    // The typed range is committed when the box loses the focus, not on each keystroke.
    if (HIWORD(wParam) == EN_KILLFOCUS && id == IDC_RANGE) {
        ValidateLength();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
