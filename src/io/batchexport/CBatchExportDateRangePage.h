#pragma once
// "Date Range" of the batch file export: by week, by range or all valid dates; Next gives the
// sheet its start and end times and whether data sets are filtered by them.
#include "io/wizard/CDateRangePage.h"

class CBatchExportDateRangePage : public CDateRangePage {
public:
    enum { IDD = 3707, IDC_STEP = 3302, IDC_TITLE = 3647, IDC_FROM_LABEL = 3291 };
    static constexpr const char* kTitle = "BATCH FILE EXPORT";

    CBatchExportDateRangePage();
    static DialogTemplate MakeTemplate();

protected:
    CTime Now() const override;
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
};
