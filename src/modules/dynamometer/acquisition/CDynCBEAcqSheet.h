#pragma once
// Acquire Data of a counterbalance-effect test: the load at 30 Hz for up to three minutes, by
// the method the well record names (method 1: the load measured over time).
#include "modules/dynamometer/acquisition/CDynBaseAcqSheet.h"

class CDynCBEAcqSheet : public CDynBaseAcqSheet {
public:
    static constexpr const char* kClassName = "CDynCBEAcqSheet";
    static constexpr double kRate = 30.0;

    explicit CDynCBEAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;
    // The page of the method after the first page (method 1: the load over time).
    void SetCbeMethod(int method) override;
    int GetCbeMethod() const { return m_nMethod; }

private:
    int m_nMethod = 0;
};
