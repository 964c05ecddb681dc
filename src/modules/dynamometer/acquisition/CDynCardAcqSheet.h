#pragma once
// Acquire Data of a dynamometer card: load, acceleration and, on an electric motor, power and
// current, at the run's dynamometer sample rate. The horseshoe load cell's sheet and the
// polished-rod transducer's sheet are this one under their own names.
#include "modules/dynamometer/acquisition/CDynBaseAcqSheet.h"

class CDynCardAcqSheet : public CDynBaseAcqSheet {
public:
    explicit CDynCardAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;

protected:
    BOOL OnInitDialog() override;
};
