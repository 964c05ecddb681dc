#pragma once
// The report wizard's pages of two lists (groups, then wells): what is available on the
// left, what is chosen on the right, moved by " >", "< ", ">>" and "<<" or a double click.
// Next follows the right-hand list; leaving forward hands both lists to the selection.
#include "io/wizard/CTwoListPage.h"

#include <string>
#include <vector>

class CReportData;

class CReportListPage : public CTwoListPage {
public:
    enum {
        IDC_PROMPT = 1993, IDC_AVAILABLE = 2525, IDC_CHOSEN = 1035,
        IDC_ADD = 2527, IDC_REMOVE = 2529, IDC_ADD_ALL = 2531, IDC_REMOVE_ALL = 2533,
    };

protected:
    static DialogTemplate MakeListTemplate(int id, const char* caption, const char* prompt, const char* available,
                                           const char* chosen);
    explicit CReportListPage(DialogTemplate t);

    CReportData& Data() const;
    // Brings the selection up to date and gives the labels of the two lists.
    virtual void Collect(std::vector<std::string>& available, std::vector<std::string>& chosen) = 0;
    // Each label of the right-hand list is chosen, each of the left-hand one not.
    virtual void Choose(const std::string& label, bool chosen) = 0;

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // The move buttons follow the lists too.
    void UpdateButtons() override;
};
