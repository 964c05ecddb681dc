#pragma once
// The Acquire Data sheet of a liquid-level-tracking test: schedule, setup shot, the selected
// shot's liquid-level and depth pages, and the progress page with the alarm. The setup-shot
// tab stays after a start. Made by the view for the module "LIQLEVTRACK".
#include "app/sheets/CBasePropertySheet.h"

class CLLTAcqCtrlPage;
class CLLTAcqSchedPage;

class CLLTModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CLLTModuleAcqSheet";

    CLLTModuleAcqSheet(CWnd* parent, UINT selectPage);
    static void RegisterSheet();

    // The tracking sheet keeps its setup-shot tab.
    void RemoveSetupShotPage() {}
    int IsVisiting() const { return m_bVisiting; }
    CBase_Page* GetSetupShotPage() const { return m_pSetupShotPage; }
    CLLTAcqSchedPage* GetSchedulePage() const { return m_pSchedPage; }
    CLLTAcqCtrlPage* GetProgressPage() const { return m_pCtrlPage; }

protected:
    BOOL OnInitDialog() override;

private:
    int m_bVisiting = 0;
    CBase_Page* m_pSetupShotPage = nullptr;
    CLLTAcqSchedPage* m_pSchedPage = nullptr;
    CLLTAcqCtrlPage* m_pCtrlPage = nullptr;
};
