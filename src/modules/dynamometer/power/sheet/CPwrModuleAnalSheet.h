#pragma once
// Analyze Test of a power test: the analysis is calculated (forced when the session asks to
// analyse again) and the sheet holds the errors page when inputs are missing, the power/current,
// constant-power and results pages for a record without strokes (after saying so), or the
// power/current page, the torque page of the unit's kind and the results page.
#include "app/sheets/CBasePropertySheet.h"

#include <string>

class CPwrTestAnalysis;

class CPwrModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CPwrModuleAnalSheet";

    explicit CPwrModuleAnalSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    CPwrTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

private:
    void AddMessagePage(UINT captionId, const std::string& text, const std::string& heading);

    CPwrTestAnalysis* m_pAnalysis = nullptr;  // the test's
};
