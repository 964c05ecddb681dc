#pragma once
// The report wizard's pages of report parts: one check box per part, each setting its option
// bit in the batch printer on Next, and a box that checks or clears the parts under it
// (clearing any of them clears it; checking them all does not check it). The boxes are
// enabled only when the data sets hold a test of their kind.
#include "io/report/CReportPageBase.h"

#include <cstdint>
#include <vector>

class CBatchPrint_Mgr;

class CReportPartsPage : public CReportPageBase {
public:
    enum { IDC_PROMPT = 1993 };
    static constexpr const char* kChoose = "Choose which reports to include in output.";
    static constexpr const char* kNothingFound = "There is no analysis available for the datasets selected.";

    struct Part {
        int id;
        const char* text;
        uint32_t bit;
        int CBatchPrint_Mgr::*found; // the found-type flag that enables the box
        bool underAll;               // checked and cleared by the print-all box
    };

protected:
    CReportPartsPage(int id, const char* caption, int allId, const char* allText, uint32_t clearMask,
                     std::vector<Part> parts);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate(int id, const char* caption, int allId, const char* allText,
                                       const std::vector<Part>& parts);

    int m_allId;
    uint32_t m_clearMask;
    std::vector<Part> m_Parts;
};
