/*
 * Lets the operator compare two recorded entries and read both at a cursor. Entries are chosen by
 * key, and the left one governs: without it no values are read and nothing is plotted. Handlers
 * change the keys, the window or the cursor time and then call UpdateAll, which reads the values,
 * rebuilds the graph from the page's state and refreshes the controls. Window lengths are in
 * samples and the cursor is in seconds, with m_dRate converting between them.
 */
#include "modules/gda/sheet/CGDAPlotsPage.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/MissingValue.h"
#include "modules/gda/sheet/CGDAPlotsGraph.h"
#include "modules/gda/sheet/CGDAXFerSelectDlg.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CExStatic.h"
#include "modules/gda/GdaTemplates.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>

CGDAPlotsPage::CGDAPlotsPage(CAcqSet* set)
    : CBase_Page(kTemplate, kCaption), m_pAcqSet(set), m_pGraph(std::make_unique<CGDAPlotsGraph>()),
      m_dLeftValue(kMissingValue), m_dRightValue(kMissingValue)
{
    m_pGraph->SetPage(this);
    // Key 0 is the "NONE" choice. Later entries take their position as key, so Entry can index the
    // list directly: the third one built has key 3.
    m_entries.push_back({-1, 0, "NONE", 0, 0});
    if (m_pAcqSet) {
        for (FormattingData entry : CGDAXFerSelectDlg::BuildEntries(*m_pAcqSet)) {
            entry.key = static_cast<int>(m_entries.size());
            m_entries.push_back(entry);
        }
        // Every channel of a recording shares one rate: take the last one's.
        if (const int n = m_pAcqSet->GetChannelCount(); n > 0)
            m_dRate = m_pAcqSet->GetChannel(n - 1)->GetSampleRate();
    }
}

// The group was given the addresses of this page's members and the page itself for its callback,
// so it is released while they still exist.
CGDAPlotsPage::~CGDAPlotsPage() { m_group.Release(); }

const FormattingData* CGDAPlotsPage::Entry(int key) const
{
    // Key 0 and keys out of range both give null, so callers treat "NONE" and a bad key alike as
    // no selection.
    return key > 0 && key < static_cast<int>(m_entries.size()) ? &m_entries[static_cast<size_t>(key)] : nullptr;
}

CChannel* CGDAPlotsPage::ChannelOf(const FormattingData* entry) const
{
    return entry && m_pAcqSet && entry->channelIndex >= 0 ? m_pAcqSet->GetChannel(entry->channelIndex) : nullptr;
}

std::string CGDAPlotsPage::NameOf(const FormattingData& entry) const
{
    const CChannel* channel = ChannelOf(&entry);
    if (!channel)
        return "NONE";
    if (!channel->GetName().empty())
        return "Channel [" + std::to_string(channel->GetId()) + "] : " + channel->GetName();
    return channel->GetLabel();
}

std::string CGDAPlotsPage::UnitOf(const FormattingData& entry) const
{
    const CChannel* channel = ChannelOf(&entry);
    if (!channel)
        return {};
    // Follows the same rule as ValueAt, so the unit shown matches the buffer the value came from.
    return entry.engineering && channel->IsUseEngUnits() ? channel->GetEngUnits() : channel->GetSignalUnits();
}

BOOL CGDAPlotsPage::OnInitDialog()
{
    m_Left.SubclassDlgItem(IDC_LEFT, this);
    m_Right.SubclassDlgItem(IDC_RIGHT, this);
    CBase_Page::OnInitDialog();
    // The dialog starts with "NONE" on both sides, whatever was chosen before.
    m_nLeftKey = m_nRightKey = 0;
    FillAxisCombo(m_Left, 0, 0);
    FillAxisCombo(m_Right, 0, 0);
    m_window.Reset();
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, gdatemplates::TakePlace(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    m_nStep = 0;
    if (m_StepSlider.CreateInPlaceOf(this, IDC_STEP, WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS)) {
        m_StepSlider.SetRange(0, 4);
        m_StepSlider.SetPos(0);
    }
    m_dCursorTime = 0.0;
    m_group.Create(this, CGdaBoundGroup::kAllChannels, CGdaBoundGroup::kAllChannels);
    m_group.BindRangeEdit(IDC_RANGE, &CGDAPlotsPage::LengthCallback, reinterpret_cast<intptr_t>(this));
    const CRuntimeClass* edit = RUNTIME_CLASS(CExEdit);
    const CRuntimeClass* label = RUNTIME_CLASS(CExStatic);
    // The group is bound to the members by address: the Update methods change the members, and
    // ShowValues then has the group refresh the controls.
    m_group.Bind({
        {"m_pdoLeftAxisValue", "GDA Left Axis Value", 1, &m_dLeftValue, IDC_LEFT_VALUE, edit},
        {"m_pdoLeftAxisName", "GDA Left Axis Name", 5, &m_strLeftName, IDC_LEFT_NAME, label},
        {"m_pdoLeftAxisUnit", "GDA Left Axis Unit", 5, &m_strLeftUnit, IDC_LEFT_UNIT, label},
        {"m_pdoRightAxisValue", "GDA Right Axis Value", 1, &m_dRightValue, IDC_RIGHT_VALUE, edit},
        {"m_pdoRightAxisName", "GDA Right Axis Name", 5, &m_strRightName, IDC_RIGHT_NAME, label},
        {"m_pdoRightAxisUnit", "GDA Right Axis Unit", 5, &m_strRightUnit, IDC_RIGHT_UNIT, label},
        {"m_pdoElapsedTimeValue", "GDA Elapsed Time Value", 5, &m_strElapsed, IDC_ELAPSED_VALUE, edit},
        {"m_pdoElapsedTimeName", "GDA Elapsed Time Name", 5, &m_strElapsedName, IDC_ELAPSED_NAME, label},
        {"m_pdoElapsedTimeUnit", "GDA Elapsed Time Unit", 5, &m_strElapsedUnit, IDC_ELAPSED_UNIT, label},
    });
    // No length can be typed until a left entry is chosen; ShowValues switches the edit on and off
    // from then on.
    if (CWnd* edit = GetDlgItem(IDC_RANGE))
        edit->EnableWindow(FALSE);
    UpdateAll();
    return TRUE;
}

void CGDAPlotsPage::FillAxisCombo(CComboBox& combo, int key, int excludedKey)
{
    if (!combo.IsWindow())
        return;
    combo.ResetContent();
    int selected = 0;
    for (const FormattingData& entry : m_entries) {
        // The entry chosen on the other side is left out, but "NONE" always stays available.
        if (entry.key != 0 && entry.key == excludedKey)
            continue;
        const int item = combo.AddString(entry.caption);
        // The key travels with the item because positions shift when an entry is left out:
        // excluding key 2 from keys 0 to 3 puts key 3 at the third place.
        combo.SetItemData(item, static_cast<DWORD_PTR>(entry.key));
        if (entry.key == key)
            selected = item;
    }
    combo.SetCurSel(selected);
}

void CGDAPlotsPage::ChooseLeft(int key)
{
    m_nLeftKey = Entry(key) ? key : 0;
    // The left choice wins: picking the entry already on the right resets the right side to
    // "NONE".
    if (m_nRightKey == m_nLeftKey)
        m_nRightKey = 0;
    // Each list leaves out the other side's choice, so a change on one side means refilling both.
    FillAxisCombo(m_Right, m_nRightKey, m_nLeftKey);
    FillAxisCombo(m_Left, m_nLeftKey, m_nRightKey);
    if (m_nLeftKey == 0)
        m_window.EndZoom();
    UpdateLengths();
    UpdateAll();
}

void CGDAPlotsPage::ChooseRight(int key)
{
    // A key equal to the left one is refused and becomes "NONE"; the left side is never changed
    // from here.
    m_nRightKey = Entry(key) && key != m_nLeftKey ? key : 0;
    FillAxisCombo(m_Left, m_nLeftKey, m_nRightKey);
    FillAxisCombo(m_Right, m_nRightKey, m_nLeftKey);
    UpdateLengths();
    UpdateAll();
}

BOOL CGDAPlotsPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // This also puts the cursor back at half the window length, so returning to the page does not
    // keep its earlier position.
    UpdateLengths();
    UpdateAll();
    return result;
}

void CGDAPlotsPage::UpdateLengths()
{
    const FormattingData* left = Left();
    if (left) {
        int count = left->count;
        // The shorter entry sets the length, so the window stays within both records: 5000 and
        // 3000 samples give 3000.
        if (const FormattingData* right = Right(); right && right->count < count)
            count = right->count;
        m_window.UpdateLengths(count, m_dRate);
    }
    // The cursor goes to half the window length: 1000 samples at 100 a second put it at 5 s. The
    // test also guards the division when no rate is known.
    if (m_dRate > 0.0)
        m_dCursorTime = (m_window.GetLength() / 2) / m_dRate;
}

double CGDAPlotsPage::ValueAt(const FormattingData* entry) const
{
    const CChannel* channel = ChannelOf(entry);
    if (!channel)
        return kMissingValue;
    // Engineering values are read only if the channel uses them; a signal entry, or a channel
    // without such units, reads the signal buffer with its own count.
    const bool eng = entry->engineering && channel->IsUseEngUnits();
    const auto* samples = static_cast<const double*>(eng ? channel->GetEngineeringBuffer() : channel->GetSignalBuffer());
    const int count = eng ? channel->GetEngineeringCount() : channel->GetSignalCount();
    if (!samples || count <= 0)
        return kMissingValue;
    // The cursor reads the sample at or just before it: 2.567 s at 100 a second gives index 256. A
    // cursor at the very end, 10 s of 1000 samples, would give 1000 and is held to 999.
    const int index = std::clamp(static_cast<int>(std::floor(channel->GetSampleRate() * m_dCursorTime)), 0, count - 1);
    return samples[index];
}

void CGDAPlotsPage::UpdateCursorValues()
{
    // Without a left entry the right value is blanked too, as the graph then shows neither.
    if (!Left()) {
        m_dLeftValue = m_dRightValue = kMissingValue;
        m_strElapsed.clear();
        return;
    }
    m_dLeftValue = ValueAt(Left());
    m_dRightValue = Right() ? ValueAt(Right()) : kMissingValue;
    m_strElapsed = text::Format("%.2f", m_dCursorTime);
}

void CGDAPlotsPage::UpdateNames()
{
    // Reset first, so a side that went back to "NONE" does not keep its old name and unit.
    m_strLeftName = m_strRightName = "NONE";
    m_strLeftUnit.clear();
    m_strRightUnit.clear();
    if (const FormattingData* left = Left()) {
        m_strLeftName = NameOf(*left);
        m_strLeftUnit = UnitOf(*left);
    }
    if (const FormattingData* right = Right()) {
        m_strRightName = NameOf(*right);
        m_strRightUnit = UnitOf(*right);
    }
}

void CGDAPlotsPage::Redraw()
{
    if (CWnd* frame = GetDlgItem(IDC_GRAPH))
        m_pGraph->Create(frame);
}

void CGDAPlotsPage::ShowValues()
{
    // The range text comes from the window, so the edit shows the length in force after a zoom or
    // scroll.
    m_group.SetRangeText(m_window.GetText());
    m_group.Refresh();
    if (CWnd* edit = GetDlgItem(IDC_RANGE))
        edit->EnableWindow(Left() ? TRUE : FALSE);
    m_window.ShowOn(m_Scroll);
}

void CGDAPlotsPage::UpdateAll()
{
    // Values and names are computed before ShowValues, which puts the stored members on the
    // controls; in the reverse order they would lag one change behind.
    UpdateCursorValues();
    UpdateNames();
    Redraw();
    ShowValues();
}

int CGDAPlotsPage::LengthCallback(intptr_t page, int /*reason*/)
{
    // The integer is the page pointer handed to BindRangeEdit in OnInitDialog.
    reinterpret_cast<CGDAPlotsPage*>(page)->ValidateLength();
    return 1;
}

void CGDAPlotsPage::ValidateLength()
{
    switch (m_window.CommitLengthText(m_group.GetRangeText(), m_dRate)) {
    case CGdaRecordWindow::LengthResult::Invalid:
        // The refused text stays in the edit for the operator to mend.
        m_group.SetRangeText(m_window.GetText());
        return;
    case CGdaRecordWindow::LengthResult::OutOfRange:
        // The controls are refreshed, but the cursor and the graph stay as they were.
        ShowValues();
        return;
    case CGdaRecordWindow::LengthResult::Accepted:
        break;
    }
    // An accepted length moves the cursor to half of it before the redraw, so the values and the
    // line agree.
    if (m_dRate > 0.0)
        m_dCursorTime = (m_window.GetLength() / 2) / m_dRate;
    UpdateAll();
}

void CGDAPlotsPage::OnScroll(CGdaRecordWindow::Scroll request, int position)
{
    const bool moved = m_window.OnScroll(request, position);
    // Done even when nothing moved, so the thumb returns to the window's real position; the
    // costlier redraw waits for an actual move.
    m_window.ShowOn(m_Scroll);
    if (moved)
        UpdateAll();
}

LRESULT CGDAPlotsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step follows the slider's thumb, so the next "<" or ">" moves by it.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_StepSlider) {
        // Clamped because GetCursorStep uses it as an index into five steps.
        m_nStep = std::clamp(m_StepSlider.GetPos(), 0, 4);
        return 0;
    }
    CGdaRecordWindow::Scroll request{};
    // The slider was dealt with above, as both controls report through WM_HSCROLL and are told
    // apart by the sender in lParam.
    if (int position = 0; CGdaRecordWindow::FromMessage(message, wParam, lParam, m_Scroll, request, position)) {
        OnScroll(request, position);
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

void CGDAPlotsPage::OnFullTrace()
{
    // Only the window changes; the cursor keeps its time.
    m_window.FullTrace(m_dRate);
    UpdateAll();
}

int CGDAPlotsPage::GetCursorStep() const
{
    static constexpr int kSteps[] = {1, 10, 100, 1000, 10000};
    return kSteps[m_nStep];
}

void CGDAPlotsPage::OnCursorLeft()
{
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (!(m_dRate > 0.0))
        return;
    // The step is in samples and the cursor in seconds: 100 samples at 50 a second move it 2 s,
    // and from 1.5 s it stops at 0.
    m_dCursorTime = std::max(0.0, m_dCursorTime - GetCursorStep() / m_dRate);
    UpdateAll();
}

void CGDAPlotsPage::OnCursorRight()
{
    if (!(m_dRate > 0.0))
        return;
    // The limit is the record's end, not the window's, so the cursor may leave the part shown; its
    // line is then not drawn, but the values are still read.
    m_dCursorTime = std::min(m_window.GetRecordLength() / m_dRate, m_dCursorTime + GetCursorStep() / m_dRate);
    UpdateAll();
}

void CGDAPlotsPage::MoveCursorTo(double seconds)
{
    // A NaN would pass through the clamp unchanged and spoil the sample index, so it is refused
    // here.
    if (!(m_dRate > 0.0) || !std::isfinite(seconds))
        return;
    // The axis is rounded past the record's ends: a click there reads the first or last sample.
    m_dCursorTime = std::clamp(seconds, 0.0, m_window.GetRecordLength() / m_dRate);
    UpdateAll();
}

void CGDAPlotsPage::OnSaveAsText()
{
    CGDAXFerSelectDlg dialog;
    // The dialog works on the whole acquisition set, not on the two entries chosen here.
    dialog.SetAcqSet(m_pAcqSet);
    dialog.DoModal();
}

BOOL CGDAPlotsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        case IDC_CURSOR_LEFT: OnCursorLeft(); return TRUE;
        case IDC_CURSOR_RIGHT: OnCursorRight(); return TRUE;
        case IDC_SAVE_TEXT: OnSaveAsText(); return TRUE;
        default: break;
        }
    }
    if (code == CBN_SELCHANGE && (id == IDC_LEFT || id == IDC_RIGHT)) {
        CComboBox& combo = id == IDC_LEFT ? m_Left : m_Right;
        const int item = combo.GetCurSel();
        // An empty selection gives -1 and counts as "NONE". The key comes from the item data,
        // since the item's position need not match it.
        const int key = item >= 0 ? static_cast<int>(combo.GetItemData(item)) : 0;
        if (id == IDC_LEFT)
            ChooseLeft(key);
        else
            ChooseRight(key);
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
