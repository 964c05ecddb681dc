#pragma once
// The date-range controls the selection wizards share: "By Week" with the week list, "By
// Range" with its from and to date pickers, "All Valid Dates". It fills the week list from today,
// enables the controls of the chosen kind and reads the chosen range back.
#include "io/wizard/CWorkAreaSelection.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <vector>

class CDialog;

class CDateRangeChoice {
public:
    enum Kind { kAllDates = 0, kByWeek = 1, kByRange = 2 };
    enum {
        IDC_BY_WEEK = 3286, IDC_BY_RANGE = 3288, IDC_ALL_DATES = 3299, IDC_WEEKS = 3290,
        IDC_FROM = 3292, IDC_TO = 3294, IDC_TO_LABEL = 3293,
    };
    static constexpr const char* kDateNotFormed = "ERROR: Could not format date time.";
    // The from and to pickers' display pattern: the date and the time of day, both editable.
    static constexpr const char* kPickerFormat = "MM/dd/yyyy HH:mm:ss";

    // The radio buttons, the week list and the two pickers with their labels, from y down.
    static std::vector<DialogItem> Items(int y, int fromLabelId);

    // Fills the week list from today (a message when a day cannot be formed), chooses its
    // first week, sets the pickers to today's midnight and now, and chooses "By Week".
    void Init(CDialog& page, CTime today, int fromLabelId);
    // Fills the week list afresh from today and chooses its first week (a message when a day
    // cannot be formed).
    void FillWeeks(CDialog& page, CTime today);
    // Handles a click on one of the radio buttons; false for any other control.
    bool OnClicked(CDialog& page, int id);
    int GetKind() const { return m_nKind; }
    const std::vector<CWorkAreaSelection::Week>& GetWeeks() const { return m_Weeks; }

    // The chosen range: by week the chosen week (now to now without one), by range the two
    // pickers (now for a picker that holds no date, or one before 1900), all valid dates from
    // 1969 to now.
    void GetRange(const CDialog& page, CTime now, CTime& from, CTime& to) const;

private:
    void SetKind(CDialog& page, int kind);

    int m_nKind = kByWeek;
    int m_fromLabelId = 0;
    std::vector<CWorkAreaSelection::Week> m_Weeks; // the week list's item data
};
