#pragma once
// Acquire mode: which kind of dynamometer test the next recording makes ("DYNA", "VALVE" or
// "CBE", kept in the session's map under "DYNAMOMETER") and whether the power and current
// channels are recorded with it; below, the data set's dynamometer tests of all three kinds.
// A polished-rod transducer (or no usable sensor) allows only the dynamometer card.
#include "selection/selecttest/CBase_SelectTests_Page.h"


// The "Power" and "Current" boxes show and set the run's dynamometer acquisition settings
// (DynAcqSettings), which the card sheets read when they add their pages and channels.
class CNT_DYNATests_Page : public CBase_SelectTests_Page {
public:
    enum : int {
        IDD = 150, IDC_LABEL = 2090, IDC_KIND_DYNA = 2087, IDC_KIND_VALVE = 2088, IDC_KIND_CBE = 2089,
        IDC_CHANNELS = 2632, IDC_POWER = 2374, IDC_CURRENT = 2377,
    };
    enum : UINT { IDS_NO_SENSOR = 1694 };
    static constexpr char kKindKey[] = "DYNAMOMETER";

    CNT_DYNATests_Page(int templateId, UINT captionId);
    CNT_DYNATests_Page();
    ~CNT_DYNATests_Page() override;

    void GoToNextStep() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseKind(const char* kind, BOOL channels);
    void EnableChannels(BOOL enable);
};
