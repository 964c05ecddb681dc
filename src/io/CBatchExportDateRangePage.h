#pragma once
// "Date Range" of the batch file export: by week, by range or all valid dates; Next gives the
// sheet its start and end times and whether data sets are filtered by them.
#include "io/CDateRangeChoice.h"
#include "platform/ui/CPropertyPage.h"

class CBatchExportDateRangePage : public CPropertyPage {
public:
    enum { IDD = 3707, IDC_STEP = 3302, IDC_TITLE = 3647, IDC_FROM_LABEL = 3291 };
    static constexpr const char* kTitle = "BATCH FILE EXPORT";

    CBatchExportDateRangePage();
    static DialogTemplate MakeTemplate();
    const CDateRangeChoice& GetChoice() const { return m_Choice; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDateRangeChoice m_Choice;
};
