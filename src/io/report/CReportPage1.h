#pragma once
// "Select Date Range": by week (the week of today and the four before it, Sunday to
// Saturday), by a range of two dates, or all valid dates. Next puts the range into the
// wizard's selection.
#include "io/wizard/CDateRangePage.h"

class CReportPage1 : public CDateRangePage {
public:
    enum {
        IDD = 104,
        IDC_PROMPT = 1993, IDC_BY_WEEK = CDateRangeChoice::IDC_BY_WEEK, IDC_BY_RANGE = CDateRangeChoice::IDC_BY_RANGE,
        IDC_ALL_DATES = CDateRangeChoice::IDC_ALL_DATES, IDC_WEEKS = CDateRangeChoice::IDC_WEEKS,
        IDC_FROM = CDateRangeChoice::IDC_FROM, IDC_TO = CDateRangeChoice::IDC_TO, IDC_FROM_LABEL = 3498,
        IDC_TO_LABEL = CDateRangeChoice::IDC_TO_LABEL,
    };

    CReportPage1();
    static DialogTemplate MakeTemplate();

protected:
    CTime Now() const override;
    LRESULT OnWizardNext() override;
};
