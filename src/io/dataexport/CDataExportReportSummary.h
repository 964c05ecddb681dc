#pragma once
// "Report Summary", the last page of Word Report: the groups and data sets the report will
// hold; Finish writes the summary and the report document and hands the document over.
#include "io/dataexport/CDataExportPageBase.h"

class CDataExportReportSummary : public CDataExportPageBase {
public:
    enum : int { IDD = 380, IDC_SUMMARY = 3643 };

    CDataExportReportSummary();

    void ApplyBuiltInConfig();
    void FillSummary();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
};
