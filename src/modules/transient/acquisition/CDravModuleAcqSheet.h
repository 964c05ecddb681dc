#pragma once
// The Acquire Data sheet of a pressure-transient test: the schedule, the setup shot (while
// one may be taken), the setup shot's liquid-level and depth pages, and the progress page that
// starts and watches the series. Made by the view for the module "DRAV".
#include "app/sheets/CBasePropertySheet.h"

class CDravAcqCtrlPage;
class CDravAcqSchedPage;

class CDravModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CDravModuleAcqSheet";
    static constexpr const char* kNoFormationDepth = "Need to enter the Formation Depth\r\n";

    CDravModuleAcqSheet(CWnd* parent, UINT selectPage);
    static void RegisterSheet();

    // The setup-shot page goes once the series has started.
    void RemoveSetupShotPage();
    int IsVisiting() const { return m_bVisiting; }
    CBase_Page* GetSetupShotPage() const { return m_pSetupShotPage; }
    CDravAcqSchedPage* GetSchedulePage() const { return m_pSchedPage; }
    CDravAcqCtrlPage* GetProgressPage() const { return m_pCtrlPage; }

protected:
    BOOL OnInitDialog() override;

private:
    void AddPages();

    int m_bVisiting = 0;
    CBase_Page* m_pSetupShotPage = nullptr;
    CDravAcqSchedPage* m_pSchedPage = nullptr;
    CDravAcqCtrlPage* m_pCtrlPage = nullptr;
};
