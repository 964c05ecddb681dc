#pragma once
// Acquire Data of a counterbalance-effect test: the load at 30 Hz for up to three minutes, by
// the method the well record names, chosen on the methods page (method 1: the load measured
// over time; methods 2 and 3: the load held at level cranks, accepted into the well record).
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"

class CDynCBEAcqSheet : public CDynBaseAcqSheet {
public:
    static constexpr const char* kClassName = "CDynCBEAcqSheet";
    static constexpr double kRate = 30.0;

    explicit CDynCBEAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;
    // The page of the method (1 to 3) after the methods page; any other value changes nothing.
    void SetCbeMethod(int method) override;
    int GetCbeMethod() const { return m_nMethod; }

private:
    int m_nMethod = 0;
};
