#pragma once
// "Reservoir Pressure (Shut-In Case)": the static bottom-hole pressure of a shut-in pumping
// well, optionally corrected by a producing-case liquid level, on two wellbore diagrams. The
// worksheet shows what it computes as soon as it opens; the well record's reservoir pressure
// takes the value only when the operator asks for it ("Calculate", a committed edit or the
// check box), so looking at the worksheet changes nothing. Works on the session's acoustic
// test unless the caller sets m_pAnalysis. DoModal gives IDOK when the well record took a
// value, else IDCANCEL.
#include "app/graphs/CBaseWellboreDgm.h"
#include "platform/ui/dialogs/CDialog.h"

#include <memory>

class CAcuBinder;
class CDataObject;
class CQFTestAnalysis;

class CReservoirPressureStaticDlg : public CDialog {
public:
    enum {
        IDD = 251,
        IDC_TEXT = 1993,
        IDC_PRODUCING_DIAGRAM = 2957,
        IDC_PRODUCING_LEVEL = 2966,
        IDC_PRODUCING_LEVEL_UNIT = 2967,
        IDC_PERCENT_LIQUID = 2964,
        IDC_STATIC_DIAGRAM = 2958,
        IDC_CASING_PRESSURE = 2960,
        IDC_LIQUID_DEPTH = 2969,
        IDC_PUMP_DEPTH = 1382,
        IDC_FORMATION_DEPTH = 1391,
        IDC_OIL = 2952,
        IDC_WATER = 2954,
        IDC_SBHP = 1568,
        IDC_SBHP_UNIT = 1570,
        IDC_APPLY_PRODUCING = 3063,
        IDC_CALCULATE = 2782,
    };
    static constexpr UINT IDS_INSTRUCTIONS = 1706;

    explicit CReservoirPressureStaticDlg(CWnd* parent = nullptr);
    ~CReservoirPressureStaticDlg() override;

    static DialogTemplate MakeTemplate();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned; the session's acoustic test's when none

    // Works the pressure out and shows it; store puts it into the well record.
    void CalculateStatic(bool store);
    void UpdateDiagrams();

    CBaseWellboreDgm& GetProducingDiagram() { return m_producing; }
    CBaseWellboreDgm& GetStaticDiagram() { return m_static; }
    bool HasStored() const { return m_bStored; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CBaseWellboreDgm m_producing;
    CBaseWellboreDgm m_static;
    std::unique_ptr<CDataObject> m_pdoComputedSBHP;
    std::unique_ptr<CAcuBinder> m_pBinder;
    bool m_bStored = false;
};
