#pragma once
// "VERIFY DATE": checks one date typed by the operator and hands it back as "%m/%d/%Y". Dates
// are read month first (numbers, or an English month name) whatever the user's locale, since
// that is the order they are stored in.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CEditDateTimeDlg : public CDialog {
public:
    static constexpr int IDD = 320;
    static constexpr int IDC_DATE = 3265;
    static constexpr int IDC_NOTE = 3266;
    static constexpr const char* kBadDateFormat =
        "Please, reenter date\r\n\r\n [ %s ] Is Not the correct format for Date.";

    struct Date {
        int year = 0, month = 0, day = 0;
    };

    explicit CEditDateTimeDlg(CWnd* parent = nullptr);

    std::string m_strDate;   // in: the caller's date text; out after OK: "%m/%d/%Y"
    std::string m_strLabel;  // the name of the date, in the caption

    // Month/day/year in numbers ("8/23/2000", "08-23-00") or with the month's English name
    // ("Aug 23 2000", "August 23, 2000", "23 Aug 2000"), optionally followed by a time of day.
    // A two-digit year below 30 is 20xx, else 19xx. False for anything else or an invalid day.
    static bool ParseDate(const std::string& text, Date& out);
    static std::string FormatDate(const Date& date);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    static DialogTemplate MakeTemplate();
};
