#pragma once
// The click target over the unit label beside a plunger-lift time field: a click pops the menu
// of time units and the choice is posted to the window that owns the label (message 1125,
// the unit in wParam), which sets the analysis' time unit, redraws and calls SetUnit.
#include "modules/plungerlift/dialogs/CLabelPopup.h"

#include <string>

class CUnitChange : public CLabelPopup {
public:
    static constexpr UINT kUnitMessage = WM_USER + 101;  // 1125
    static constexpr UINT kFirstCommand = 32833;         // "h:m:s"; 32838 "h:m:s clock"
    static constexpr int kMenu = 408;

    CUnitChange(CWnd* owner, int labelId, int unit);

    // Stores the unit and writes its label text (0-5; any other leaves the text).
    void SetUnit(int unit);
    int GetUnit() const { return m_nUnit; }
    // The menu texts and the label texts of the six units.
    static std::string MenuText(int unit);
    static std::string LabelText(int unit);

protected:
    // The owner sets the unit and calls SetUnit; the popup keeps its own until then.
    void OnChosen(int unit) override;

private:
    int m_nUnit = 0;
};
