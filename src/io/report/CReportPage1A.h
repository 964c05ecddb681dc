#pragma once
// "Select Groups": the group folders of the work area, those chosen on the right.
#include "io/report/CReportListPage.h"

class CReportPage1A : public CReportListPage {
public:
    enum { IDD = 229 };
    CReportPage1A();

protected:
    void Collect(std::vector<std::string>& available, std::vector<std::string>& chosen) override;
    void Choose(const std::string& label, bool chosen) override;
    LRESULT OnWizardBack() override;
};
