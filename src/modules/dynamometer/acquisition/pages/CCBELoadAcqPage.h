#pragma once
// Method 1 of the counterbalance-effect test: the load measured over time (channel 10, the
// signal values, 180 s across the chart). The page starts the instrument itself; without a
// link it says so and asks its sheet to drop the pages after the first.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

class CCBELoadAcqPage : public CBaseDynAcqChannelPage {
public:
    static constexpr int kChannel = 10;
    static constexpr int kHelpContext = 11;

    CCBELoadAcqPage();
    ~CCBELoadAcqPage() override;
    void AttachData(int attach) override;

protected:
    BOOL OnInitDialog() override;
};
