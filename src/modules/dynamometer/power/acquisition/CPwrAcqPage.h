#pragma once
// The live power of a power test (channel 0 of the set "POWER") with BEGIN (the counterweights
// at the top), END (two full rotations later: stop and offer to save), Reset and Rescale.
#include "app/sheets/CBase_Page.h"

#include <memory>

class CAcqSet;
class CBaseChannelGraph;
class CPwrModuleAcqSheet;

class CPwrAcqPage : public CBase_Page {
public:
    static constexpr int kTemplate = 147;
    static constexpr int kHelpContext = 30;
    enum : int {
        IDC_CHART = 1103,
        IDC_STATUS = 1729,
        IDC_GROUP = 2271,
        IDC_BEGIN = 1996,
        IDC_END = 1997,
        IDC_RESET = 1974,
        IDC_RESCALE = 1977,
    };

    CPwrAcqPage();
    ~CPwrAcqPage() override;

    virtual void AttachData(int attach);
    virtual void RescaleGraph();
    virtual void LoadChannel();
    virtual void ResetGraph();
    void UpdateStatus();
    void OnBegin();
    void OnEnd();
    void OnReset();
    // The set the chart was last loaded from (not owned).
    const CAcqSet* GetRememberedSet() const { return m_pRememberedSet; }
    CBaseChannelGraph* GetGraph() const { return m_pGraph.get(); }
    CPwrModuleAcqSheet* GetPowerSheet() const;
    // The sheet deletes a test: the chart lets go of its channel and its trace.
    void ForgetTest(const CAcqSet* set);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FocusIfActive(int controlId);

private:
    std::unique_ptr<CBaseChannelGraph> m_pGraph;
    const CAcqSet* m_pRememberedSet = nullptr;
    const CAcqSet* m_pLoadedSet = nullptr;  // the set whose channel the chart reads
};
