#pragma once
// Acquire Data of a dynamometer card: load, acceleration and, on an electric motor, power and
// current, at the run's dynamometer sample rate. The horseshoe load cell's sheet and the
// polished-rod transducer's sheet are this one under their own names; a polished-rod
// transducer's instruction page (with its zero wizard) leads the pages and starts the display.
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"

class CDynCardAcqSheet : public CDynBaseAcqSheet {
public:
    // polishedRod: the instruction page always leads, and the pages attach only when it
    // starts the display.
    explicit CDynCardAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0, bool polishedRod = false);
    void BuildPages() override;
    CTest* CreateTest(int discard) override;

protected:
    BOOL OnInitDialog() override;

private:
    bool m_bPolishedRod;
};
