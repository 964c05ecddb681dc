/*
 * Reads one date typed in several month/day/year layouts, checks it against the calendar and
 * writes it back in one fixed layout. OnInitDialog runs the caller's text through ParseDate and
 * FormatDate to fill the field, and OnOK sends the typed text through the same pair. ParseDate
 * tries three patterns that share the group numbers of the year and of the time, so the checks
 * after them need not know which one matched. A rejected text leaves m_strDate as it was.
 */
#include "welleditor/dialogs/CEditDateTimeDlg.h"

#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QDate>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <regex>

namespace {

const char* const kMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                 "july",    "august",   "september", "october", "november", "december"};

// 1 to 12 for a month's English name or its abbreviation of at least three letters.
int MonthOf(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.size() < 3)
        return 0;
    // A prefix match in calendar order: "sept" finds september, and three letters are enough to
    // tell june from july.
    for (int m = 0; m < 12; ++m)
        if (std::string(kMonths[m]).rfind(name, 0) == 0)
            return m + 1;
    return 0;
}

int FullYear(const std::string& digits)
{
    const int y = std::stoi(digits);
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// An optional time of day after the date: hours, minutes, seconds, AM or PM.
const std::string kTime = R"((?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)";

// The group numbered first holds the hours, followed by minutes, seconds and the AM/PM mark. A
// time left out passes. With AM or PM the hour runs from 1 to 12, else from 0 to 23, so "13:05 PM"
// fails and "13:05" passes.
bool TimeOk(const std::smatch& m, size_t first)
{
    if (!m[first].matched)
        return true;
    const int h = std::stoi(m[first].str());
    const int min = std::stoi(m[first + 1].str());
    const int s = m[first + 2].matched ? std::stoi(m[first + 2].str()) : 0;
    const bool ampm = m[first + 3].matched;
    return min <= 59 && s <= 59 && (ampm ? h >= 1 && h <= 12 : h <= 23);
}

}  // namespace

CEditDateTimeDlg::CEditDateTimeDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CEditDateTimeDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "VERIFY DATE";
    t.cx = 220;
    t.cy = 90;
    t.items = {
        {IDC_DATE, K::Edit, "", 0, 8, 8, 100, 13},
        {IDC_NOTE, K::Static,
         "Note: Please enter the date in Month/Day/Year format.\r\n\r\n( Example:  8/23/2000,  Aug 23 2000 )", 0, 8,
         28, 204, 36},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 106, 70, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 162, 70, 50, 14},
    };
    return t;
}

bool CEditDateTimeDlg::ParseDate(const std::string& text, Date& out)
{
    // The date takes three groups in each pattern, so those of kTime start at 4. The end anchor in
    // kTime makes the year fall back from two digits to four for "2000".
    static const std::regex numeric(R"(^\s*(\d{1,2})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{2}|\d{4}))" + kTime);
    static const std::regex named(R"(^\s*([A-Za-z]+)\.?\s+(\d{1,2})(?:st|nd|rd|th)?\s*,?\s+(\d{2}|\d{4}))" + kTime);
    static const std::regex dayFirst(R"(^\s*(\d{1,2})\s+([A-Za-z]+)\.?\s*,?\s+(\d{2}|\d{4}))" + kTime);
    std::smatch m;
    Date d;
    if (std::regex_match(text, m, numeric)) {
        d = {FullYear(m[3].str()), std::stoi(m[1].str()), std::stoi(m[2].str())};
    } else if (std::regex_match(text, m, named)) {
        d = {FullYear(m[3].str()), MonthOf(m[1].str()), std::stoi(m[2].str())};
    } else if (std::regex_match(text, m, dayFirst)) {
        d = {FullYear(m[3].str()), MonthOf(m[2].str()), std::stoi(m[1].str())};
    } else {
        return false;
    }
    if (!TimeOk(m, 4))
        return false;
    // MonthOf gives 0 for an unknown name, which fails here along with days the month lacks:
    // 2/29/2000 passes, 2/29/2001 does not.
    const std::chrono::year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
                                          std::chrono::day{static_cast<unsigned>(d.day)}};
    if (d.month < 1 || d.day < 1 || !ymd.ok())
        return false;
    out = d;
    return true;
}

std::string CEditDateTimeDlg::FormatDate(const Date& date)
{
    return text::Format("%02d/%02d/%04d", date.month, date.day, date.year);
}

BOOL CEditDateTimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("Verify Date-Time for: " + m_strLabel);
    Date date;
    // An empty or unreadable date starts the field at today's. A time of day in the caller's text
    // is dropped.
    if (!ParseDate(m_strDate, date)) {
        const QDate today = QDate::currentDate();
        date = {today.year(), today.month(), today.day()};
    }
    SetDlgItemText(IDC_DATE, FormatDate(date));
    return TRUE;
}

void CEditDateTimeDlg::OnOK()
{
    const std::string typed = GetDlgItemText(IDC_DATE);
    Date date;
    if (!ParseDate(typed, date)) {
        AfxMessageBox(text::Format(kBadDateFormat, typed.c_str()), MB_ICONWARNING | MB_OK);
        // Returning before the base OnOK keeps the dialog open for a correction.
        return;
    }
    m_strDate = FormatDate(date);
    CDialog::OnOK();
}
