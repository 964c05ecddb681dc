#pragma once
// Acquire Data of a dynamometer card with the horseshoe load cell: load, acceleration and,
// on an electric motor, power and current, at the run's dynamometer sample rate.
#include "modules/dynamometer/acquisition/CDynBaseAcqSheet.h"

class CDynHTAcqSheet : public CDynBaseAcqSheet {
public:
    static constexpr const char* kClassName = "CDynHTAcqSheet";

    explicit CDynHTAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;

protected:
    BOOL OnInitDialog() override;
};
