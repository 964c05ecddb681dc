#pragma once
// The click target over a gas-rate unit label of the Cycle Analysis page: a click pops the
// three flow units (menu 427) and the choice is posted to the page (message 1126, the unit in
// wParam) and shown in the label.
#include "modules/plungerlift/dialogs/CLabelPopup.h"

#include <string>

class CFlowUnitWnd : public CLabelPopup {
public:
    static constexpr UINT kUnitMessage = WM_USER + 102;  // 1126
    static constexpr UINT kFirstCommand = 32845;         // "Mscf/D", "Scf Cum/Cyc", "Scf Cum/Day"
    static constexpr int kMenu = 427;

    CFlowUnitWnd(CWnd* page, int labelId, int unit);

    // Stores the unit and writes its text into the label (0-2; any other leaves the text).
    void SetUnit(int unit);
    int GetUnit() const { return m_nUnit; }
    static std::string UnitText(int unit);

protected:
    void OnChosen(int unit) override;

private:
    int m_nUnit = 0;
};
