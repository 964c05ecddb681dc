#pragma once
// Acquire Data of a dynamometer card with a polished-rod transducer: the channels and pages
// of the horseshoe sheet, led by the transducer's instruction page.
#include "modules/dynamometer/acquisition/CDynBaseAcqSheet.h"

class CDynPRTAcqSheet : public CDynBaseAcqSheet {
public:
    static constexpr const char* kClassName = "CDynPRTAcqSheet";

    explicit CDynPRTAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;

protected:
    BOOL OnInitDialog() override;
};
