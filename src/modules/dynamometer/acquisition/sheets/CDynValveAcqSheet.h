#pragma once
// Acquire Data of a valve check: load and acceleration at 30 Hz for up to three minutes.
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"

class CDynValveAcqSheet : public CDynBaseAcqSheet {
public:
    static constexpr const char* kClassName = "CDynValveAcqSheet";
    static constexpr double kRate = 30.0;

    explicit CDynValveAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;

protected:
    BOOL OnInitDialog() override;
};
