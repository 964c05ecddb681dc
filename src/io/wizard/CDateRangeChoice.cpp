/*
 * Runs a group of date controls inside a dialog that it is handed on each call, and turns the
 * user's choice into a from and a to time. Init has to come first: it stores the id of the page's
 * own "From:" label, fills the weeks and sets the starting kind. Clicks then go through OnClicked
 * to SetKind, which keeps m_nKind, the radio buttons and the enabled controls in step. GetRange
 * goes by m_nKind and reads only the controls of that kind.
 */
#include "io/wizard/CDateRangeChoice.h"

#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

CDateTimeCtrl* Picker(const CDialog& page, int id)
{
    return dynamic_cast<CDateTimeCtrl*>(page.GetDlgItem(id));
}

// The picker's value; the fallback without a picker or for a value before 1900.
CTime ReadPicker(const CDialog& page, int id, CTime fallback)
{
    CTime value;
    const CDateTimeCtrl* picker = Picker(page, id);
    // A picker showing 1899 gives the fallback, while 1900 is kept.
    if (!picker || picker->GetTime(value) != GDT_VALID || value.GetYear() < 1900)
        return fallback;
    return value;
}

void SetPicker(CDialog& page, int id, const CTime& value)
{
    if (CDateTimeCtrl* picker = Picker(page, id)) {
        picker->SetFormat(CDateRangeChoice::kPickerFormat);
        picker->SetTime(value);
    }
}

void Enable(CDialog& page, int id, bool on)
{
    if (CWnd* item = page.GetDlgItem(id))
        item->EnableWindow(on ? TRUE : FALSE);
}

} // namespace

std::vector<DialogItem> CDateRangeChoice::Items(int y, int fromLabelId)
{
    using K = DialogItemKind;
    return {
        {IDC_BY_WEEK, K::RadioButton, "By Week", WS_GROUP, 20, y, 80, 12},
        {IDC_WEEKS, K::ComboBox, "", CBS_DROPDOWNLIST, 40, y + 16, 220, 100},
        {IDC_BY_RANGE, K::RadioButton, "By Range", 0, 20, y + 44, 80, 12},
        {fromLabelId, K::Static, "From:", 0, 40, y + 64, 30, 10},
        {IDC_FROM, K::DateTimePicker, "", 0, 74, y + 62, 110, 13},
        {IDC_TO_LABEL, K::Static, "To:", 0, 40, y + 82, 30, 10},
        {IDC_TO, K::DateTimePicker, "", 0, 74, y + 80, 110, 13},
        {IDC_ALL_DATES, K::RadioButton, "All Valid Dates", 0, 20, y + 104, 100, 12},
    };
}

void CDateRangeChoice::Init(CDialog& page, CTime today, int fromLabelId)
{
    // Stored first, because SetKind below enables or disables the label by this id.
    m_fromLabelId = fromLabelId;
    FillWeeks(page, today);
    SetPicker(page, IDC_FROM, CTime(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0));
    SetPicker(page, IDC_TO, today);
    SetKind(page, kByWeek);
}

void CDateRangeChoice::FillWeeks(CDialog& page, CTime today)
{
    auto* weeks = static_cast<CComboBox*>(page.GetDlgItem(IDC_WEEKS));
    weeks->ResetContent();
    const auto result = CWorkAreaSelection::BuildWeeks(today, m_Weeks);
    // Each row carries its index in m_Weeks, so GetRange finds the week without relying on the
    // row's position.
    for (size_t i = 0; i < m_Weeks.size(); ++i)
        weeks->SetItemData(weeks->AddString(m_Weeks[i].text), static_cast<DWORD_PTR>(i));
    // The weeks that could be formed are already listed when the message appears. An empty list
    // gets no selection, and GetRange then answers now to now.
    if (result == CWorkAreaSelection::WeeksResult::DateNotFormed)
        AfxMessageBox(kDateNotFormed);
    if (!m_Weeks.empty())
        weeks->SetCurSel(0);
}

void CDateRangeChoice::SetKind(CDialog& page, int kind)
{
    m_nKind = kind;
    // CheckRadioButton clears the other buttons in the id range, so its first and last ids must
    // enclose all three; 3288 lies between 3286 and 3299.
    page.CheckRadioButton(IDC_BY_WEEK, IDC_ALL_DATES,
                          kind == kByWeek ? IDC_BY_WEEK : kind == kByRange ? IDC_BY_RANGE : IDC_ALL_DATES);
    // All Valid Dates matches neither test, so both the week list and the pickers are disabled for
    // it.
    Enable(page, IDC_WEEKS, kind == kByWeek);
    for (int id : {static_cast<int>(IDC_FROM), static_cast<int>(IDC_TO), static_cast<int>(IDC_TO_LABEL), m_fromLabelId})
        Enable(page, id, kind == kByRange);
}

bool CDateRangeChoice::OnClicked(CDialog& page, int id)
{
    switch (id) {
    case IDC_BY_WEEK: SetKind(page, kByWeek); return true;
    case IDC_BY_RANGE: SetKind(page, kByRange); return true;
    case IDC_ALL_DATES: SetKind(page, kAllDates); return true;
    default: return false;
    }
}

void CDateRangeChoice::GetRange(const CDialog& page, CTime now, CTime& from, CTime& to) const
{
    switch (m_nKind) {
    case kByRange:
        // Each picker falls back to now on its own, so an unusable from date leaves the to date as
        // chosen.
        from = ReadPicker(page, IDC_FROM, now);
        to = ReadPicker(page, IDC_TO, now);
        break;
    case kByWeek: {
        const auto* weeks = static_cast<CComboBox*>(page.GetDlgItem(IDC_WEEKS));
        const int at = weeks->GetCurSel();
        if (at >= 0) {
            // FillWeeks refills the list and m_Weeks together, which keeps the stored index in
            // range; at would throw for one outside it.
            const auto& week = m_Weeks.at(static_cast<size_t>(weeks->GetItemData(at)));
            from = week.start;
            to = week.end;
        } else {
            from = to = now;
        }
        break;
    }
    default:
        from = CWorkAreaSelection::AllValidDatesStart();
        to = now;
        break;
    }
}
