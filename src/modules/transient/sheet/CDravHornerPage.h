#pragma once
// The "Horner Plot" tab: BHP against (Tp + dt) / dt with its fit window, the results with P*,
// and Tp, whose committed value rebuilds the points and refits.
#include "modules/transient/sheet/CDravSemiLogPage.h"

class CDravHornerPage : public CDravSemiLogPage {
public:
    CDravHornerPage();

    // The Tp edit's callback.
    void OnProducingTimeChanged();

protected:
    CSemiLogAnalysis& Method() const override;
    const char* Prefix() const override { return "Horner"; }
    int PrintLayout() const override { return 7; }
    std::unique_ptr<CDravSemiLogGraph> MakeGraph() override;
    void Fit() override;
    int ComputeResults() override;
    void Move(Button button, int corner) override;
    void BindExtraControls() override;
};
