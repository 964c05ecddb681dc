#pragma once
// The plunger-lift page of the recall Select Test sheet: the data set's plunger-lift test with
// its date, time, duration, description and sample rate beside the drawing of how the
// transducers were hooked up at the wellhead. Showing the test makes it the session's current
// test and hands it to the plunger-lift manager for analysis.
#include "app/sheets/CBase_Page.h"
#include "platform/core/datetime/CTimeSpan.h"

#include <memory>
#include <string>

class CTest;
class CWellHeadHookupDgm;

class CRM_PLIFTTests_Page : public CBase_Page {
public:
    static constexpr int kTemplate = 386;
    static constexpr int kHelpContext = 86;
    static constexpr int kHookupId = 2;
    enum : int {
        IDC_DATE = 3771,
        IDC_TIME = 2647,
        IDC_DURATION = 3731,
        IDC_DESCRIPTION = 1246,
        IDC_SAMPLE_RATE = 1854,
        IDC_HOOKUP_FRAME = 3846,
        IDC_EDIT_DESC = 2449,
        IDC_DELETE = 2635,
        IDC_ACQ_INFO = 3237,
    };

    CRM_PLIFTTests_Page();
    ~CRM_PLIFTTests_Page() override;

    BOOL OnSetActive() override;

    // Fills the page from the data set's plunger-lift tests (the last one stays shown).
    void ShowTest();
    void EditDescription();
    void DeleteTest();
    void ShowAcquisitionInfo();

    CWellHeadHookupDgm* GetHookupDiagram() const { return m_pHookupDgm.get(); }
    // "%H:%M:%S" of a span: the hours within the day, the minutes, the seconds.
    static std::string FormatDuration(CTimeSpan span);
    // A test this page shows: "PLUNGER_LIFT" with a "PLIFT" set.
    static bool IsShown(const CTest* test);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFields(const CTest* test);
    void ReplaceDiagram(CTest& test);

    std::unique_ptr<CWellHeadHookupDgm> m_pHookupDgm;
};
