#pragma once
// "Select Well Files": the wells of the chosen groups with data sets in the range, listed as
// "group : well"; a well moved back loses the choice of its data sets.
#include "io/report/CReportListPage.h"

class CReportPage2 : public CReportListPage {
public:
    enum { IDD = 224 };
    CReportPage2();

protected:
    void Collect(std::vector<std::string>& available, std::vector<std::string>& chosen) override;
    void Choose(const std::string& label, bool chosen) override;
};
