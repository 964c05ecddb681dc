#pragma once
// "Date Range", the first page of the data-export wizard: by week (the five Sunday-to-
// Saturday weeks up to the coming Saturday), by a range of two dates, or all valid dates
// (CDateRangeChoice, as the other selection wizards choose them). A week is handed on as the
// time after its Sunday's first instant, up to and including the next Sunday's, so a data set
// stamped in the Saturday's last second is in it.
#include "io/dataexport/CDataExportPageBase.h"
#include "io/wizard/CDateRangeChoice.h"
#include "platform/ui/lists/CComboBox.h"

#include <vector>

class CDataExportDateRangePage : public CDataExportPageBase {
public:
    enum : int {
        IDD = 321,
        IDC_BY_WEEK = CDateRangeChoice::IDC_BY_WEEK,
        IDC_BY_RANGE = CDateRangeChoice::IDC_BY_RANGE,
        IDC_ALL_DATES = CDateRangeChoice::IDC_ALL_DATES,
        IDC_WEEKS = CDateRangeChoice::IDC_WEEKS,
        IDC_FROM = CDateRangeChoice::IDC_FROM,
        IDC_TO_TEXT = CDateRangeChoice::IDC_TO_LABEL,
        IDC_TO = CDateRangeChoice::IDC_TO,
        IDC_FROM_TEXT = 3291,
        IDC_TITLE = 3647,
    };

    CDataExportDateRangePage();

    int GetRangeKind() const { return m_Choice.GetKind(); }
    const std::vector<CWorkAreaSelection::Week>& GetWeeks() const { return m_Choice.GetWeeks(); }
    CComboBox& GetWeekList();
    // Refills the week list from the sheet's today.
    void FillWeeks();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTime Today() const;

    CDateRangeChoice m_Choice;
    int64_t m_nStartWas = 0, m_nEndWas = 0;
    int m_bFilterWas = 1;
};
