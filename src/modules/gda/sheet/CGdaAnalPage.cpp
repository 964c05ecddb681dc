/*
 * Shows one channel of the sheet's current set and keeps graph, range edit and scroll bar in step
 * with m_window, which holds the visible range in samples. The channel is looked up by its id on
 * each use, so the page follows the sheet when its set changes. Operator actions change m_window
 * or the units first; ShowWindowState then carries the window to the controls and AttachGraph
 * hands channel and page to the graph again. The graph's units flag decides which sample count
 * applies, so it has to be set before UpdateLengths.
 */
#include "modules/gda/sheet/CGdaAnalPage.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "modules/gda/sheet/CGDAChannelGraph.h"
#include "modules/gda/sheet/CGDAModuleAnalSheet.h"
#include "modules/gda/acquisition/CGdaAcqCoeffDlg.h"
#include "modules/gda/GdaTemplates.h"
#include "platform/ui/controls/CButton.h"

CGdaAnalPage::CGdaAnalPage(int channelId)
    : CBase_Page(kTemplate, kCaption), m_nChannelId(channelId), m_pGraph(std::make_unique<CGDAChannelGraph>())
{
}

// The group was given a callback holding a raw pointer to this page, so it is released while the
// page's members still exist.
CGdaAnalPage::~CGdaAnalPage() { m_group.Release(); }

// Null when the page has no sheet or sits on a sheet of another type; callers pass that on as "no
// channel".
CAcqSet* CGdaAnalPage::SheetSet() const
{
    const auto* sheet = dynamic_cast<const CGDAModuleAnalSheet*>(GetBaseSheet());
    return sheet ? sheet->GetAcqSet() : nullptr;
}

CChannel* CGdaAnalPage::FindChannel() const
{
    const CAcqSet* set = SheetSet();
    return set ? set->FindChannelById(m_nChannelId) : nullptr;
}

// Without a channel the rate is 0.0, which m_window.UpdateLengths ignores and FullTrace shows as
// "0.00".
double CGdaAnalPage::Rate() const
{
    const CChannel* channel = FindChannel();
    return channel ? channel->GetSampleRate() : 0.0;
}

// Runs once for each change of set, so coming back to the page with the same set keeps the units
// the operator chose. Only OnInitDialog passes true, so later calls leave the coefficients button
// alone.
void CGdaAnalPage::PrepareUnits(bool touchCoefficients)
{
    const CAcqSet* set = SheetSet();
    if (set == m_pPrepared)
        return;
    m_pPrepared = set;
    CChannel* channel = FindChannel();
    // A converting channel counts only when its engineering buffer is there too; otherwise the
    // page falls back to the signal.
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
    m_EngBox.SubclassDlgItem(IDC_ENG_UNITS, this);
    CBase_Page::OnInitDialog();
    PrepareUnits(true);
    AttachGraph();
    // The window starts as a single sample; UpdateLengths, called from OnSetActive, brings in the
    // record's real length.
    m_window.Reset();
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, gdatemplates::TakePlace(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    m_group.Create(this, CGdaBoundGroup::kAllChannels, CGdaBoundGroup::kAllChannels);
    // The callback is a static function, so the page travels as an integer and LengthCallback
    // casts it back.
    m_group.BindRangeEdit(IDC_RANGE, &CGdaAnalPage::LengthCallback, reinterpret_cast<intptr_t>(this));
    ShowWindowState();
    return TRUE;
}

BOOL CGdaAnalPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The order matters: PrepareUnits sets the graph's units, UpdateLengths picks the count by
    // them, and only then do graph and controls show the result.
    PrepareUnits(false);
    UpdateLengths();
    AttachGraph();
    ShowWindowState();
    return result;
}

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
    const bool eng = m_pGraph->GetEngUnits() && channel->IsUseEngUnits();
    m_window.UpdateLengths(eng ? channel->GetEngineeringCount() : channel->GetSignalCount(), Rate());
}

void CGdaAnalPage::ShowWindowState()
{
    m_group.SetRangeText(m_window.GetText());
    m_group.Refresh();
    m_window.ShowOn(m_Scroll);
}

int CGdaAnalPage::LengthCallback(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CGdaAnalPage*>(page)->ValidateLength();
    return 1;
}

void CGdaAnalPage::ValidateLength()
{
    const CGdaRecordWindow::LengthResult result = m_window.CommitLengthText(m_group.GetRangeText(), Rate());
    if (result == CGdaRecordWindow::LengthResult::Invalid) {
        // The refused text stays in the edit for the operator to mend.
        m_group.SetRangeText(m_window.GetText());
        return;
    }
    // An out-of-range value comes here as well: m_window is unchanged, so the edit returns to the
    // last accepted text and the graph is left as it is.
    ShowWindowState();
    if (result == CGdaRecordWindow::LengthResult::Accepted)
        AttachGraph();
}

void CGdaAnalPage::OnScroll(CGdaRecordWindow::Scroll request, int position)
{
    // The bar follows every request, but the graph is attached again only when m_window reports a
    // move, at the end of the scroll. Dragging the thumb therefore does not redraw the trace at
    // each step.
    const bool moved = m_window.OnScroll(request, position);
    m_window.ShowOn(m_Scroll);
    if (moved)
        AttachGraph();
}

LRESULT CGdaAnalPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CGdaRecordWindow::Scroll request{};
    if (int position = 0; CGdaRecordWindow::FromMessage(message, wParam, lParam, m_Scroll, request, position)) {
        OnScroll(request, position);
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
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
    // The flag goes to the graph before UpdateLengths, which reads it to choose between
    // engineering and signal count.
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
    return CBase_Page::OnCommand(wParam, lParam);
}
