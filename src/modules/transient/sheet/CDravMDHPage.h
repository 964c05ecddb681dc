#pragma once
// The "MDH Plot" tab: BHP against the shut-in time with its fit window and results.
#include "modules/transient/sheet/CDravSemiLogPage.h"

class CDravMDHPage : public CDravSemiLogPage {
public:
    CDravMDHPage();

protected:
    CSemiLogAnalysis& Method() const override;
    const char* Prefix() const override { return "MDH"; }
    int PrintLayout() const override { return 5; }
    std::unique_ptr<CDravSemiLogGraph> MakeGraph() override;
    void Fit() override;
    int ComputeResults() override;
    void Move(Button button, int corner) override;
};
