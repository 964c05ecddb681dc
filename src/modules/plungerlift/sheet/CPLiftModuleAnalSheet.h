#pragma once
// The Analyze Test step of the plunger-lift module, in both modes: Raw Data and the six analysis
// pages bound to the manager's test analysis, the reset of the later pages when an earlier page
// discards the operator's work, and the save of the data set when the sheet closes (so markers
// and settings persist without a save command). The six analysis pages come from
// PLiftPageRegistry by class name; a class nobody registered yet gets a page naming it. The
// sheet keeps the "Annotation Properties" window and the picked object it shows.
#include "app/sheets/CBasePropertySheet.h"
#include "modules/plungerlift/dialogs/CGraphObjectInfo.h"

#include <memory>

class CGraphObjectProperties;
class CPLiftAllChannelsPage;
class CPLiftTestAnalysis;
class CTest;

class CPLiftModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CPLiftModuleAnalSheet";
    static constexpr UINT IDS_DATASET_UNAVAILABLE = 1075;
    static constexpr const char* kDataSetUnavailable = "NOTE!\nData Set Unavailable\nReload File.";

    CPLiftModuleAnalSheet(CWnd* parent, UINT selectPage);
    // Saves the data set under its own name.
    ~CPLiftModuleAnalSheet() override;
    static void RegisterSheet();

    // The reset cascade: each discards its page's work and what the later pages built on it.
    void ResetAfterSelectCycle();
    void ResetAfterCycleLimits();
    void ResetAfterPlungerFall();
    void ResetGasPropertiesPage();
    void ResetPlotsPage();

    // The picked graph object to the "Annotation Properties" window, which shows it (hidden
    // while nothing is picked). The pages call it on every refresh.
    void ShowObjectProperties();
    CGraphObjectInfo& GetObjectInfo() { return m_ObjectInfo; }
    CGraphObjectProperties* GetPropertiesWindow() const { return m_pProperties.get(); }

    CPLiftTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CPLiftAllChannelsPage* GetRawDataPage() const { return m_pRawData; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    CTest* m_pTest = nullptr;                   // not owned
    CPLiftAllChannelsPage* m_pRawData = nullptr;
    bool m_bSaveOnClose = false;
    CGraphObjectInfo m_ObjectInfo;
    std::unique_ptr<CGraphObjectProperties> m_pProperties;
};
