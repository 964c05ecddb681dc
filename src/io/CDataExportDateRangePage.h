#pragma once
// "Date Range", the first page of the data-export wizard: by week (the five Sunday-to-
// Saturday weeks up to the coming Saturday), by a range of two dates, or all valid dates.
// A week is handed on as the time after its Sunday's first instant, up to and including the
// next Sunday's, so a data set stamped in the Saturday's last second is in it.
#include "io/CDataExportPageBase.h"
#include "io/CWorkAreaSelection.h"
#include "platform/ui/CComboBox.h"

#include <vector>

class CDataExportDateRangePage : public CDataExportPageBase {
public:
    enum : int {
        IDD = 321,
        IDC_BY_WEEK = 3286,
        IDC_BY_RANGE = 3288,
        IDC_ALL_DATES = 3299,
        IDC_WEEKS = 3290,
        IDC_FROM = 3292,
        IDC_TO_TEXT = 3293,
        IDC_TO = 3294,
        IDC_TITLE = 3647,
    };
    enum RangeKind : int { kAllDates = 0, kByWeek = 1, kByRange = 2 };
    static constexpr const char* kDateNotFormed = "ERROR: Could not format date time.";

    CDataExportDateRangePage();

    int GetRangeKind() const { return m_nKind; }
    const std::vector<CWorkAreaSelection::Week>& GetWeeks() const { return m_Weeks; }
    CComboBox& GetWeekList() { return m_WeekList; }
    void FillWeeks();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetKind(int kind);
    int m_nKind = kByWeek;
    std::vector<CWorkAreaSelection::Week> m_Weeks;
    CComboBox m_WeekList;
    int64_t m_nStartWas = 0, m_nEndWas = 0;
    int m_bFilterWas = 1;
};
