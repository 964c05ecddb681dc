#pragma once
// The first page of a counterbalance-effect test: how the load is measured. The three methods
// are option buttons on the well's counterbalance method; a change stops the instrument and
// the sheet puts the chosen method's page after this one (method 1 the load over time,
// methods 2 and 3 the load held at level cranks).
#include "app/sheets/CBase_Page.h"

class CCBEAcqMethodsPage : public CBase_Page {
public:
    static constexpr int kTemplate = 205;
    static constexpr int kHelpContext = 12;
    enum : int {
        IDC_TITLE = 2421,
        IDC_SELECT = 2422,
        IDC_NOTE = 2423,
        IDC_METHOD1 = 2427,
        IDC_METHOD2 = 2428,
        IDC_METHOD3 = 2429,
        IDC_METHOD4 = 2430,
        IDC_TEXT1 = 2425,
        IDC_TEXT2 = 2436,
        IDC_TEXT3 = 2440,
        IDC_TEXT4 = 2443,
    };

    CCBEAcqMethodsPage();
    ~CCBEAcqMethodsPage() override;

    // A committed choice: the display stops and the sheet swaps the method's page.
    void OnMethodChanged();
    static int MethodChangedCallback(intptr_t page, int reason);

protected:
    BOOL OnInitDialog() override;
};
