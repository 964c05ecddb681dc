#pragma once
// "Datasets Selected": one row per data set of the chosen wells (group, well, file time);
// each listed data set becomes chosen. Next reads every one to learn which test kinds the
// job holds, which decides the option pages that follow.
#include "io/report/CReportPageBase.h"

class CReportPage3 : public CReportPageBase {
public:
    enum { IDD = 225, IDC_PROMPT = 1993, IDC_LIST = 2544 };
    static constexpr int kScrollBarWidth = 16;

    CReportPage3();
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    struct Row {
        std::string group;
        std::string fileName;
    };
    std::vector<Row> m_Rows;
    bool m_bColumns = false;
};
