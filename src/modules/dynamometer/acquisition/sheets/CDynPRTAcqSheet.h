#pragma once
// Acquire Data of a dynamometer card with a polished-rod transducer: the channels and pages
// of the horseshoe sheet, led by the transducer's instruction page.
#include "modules/dynamometer/acquisition/sheets/CDynCardAcqSheet.h"

class CDynPRTAcqSheet : public CDynCardAcqSheet {
public:
    static constexpr const char* kClassName = "CDynPRTAcqSheet";

    explicit CDynPRTAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0) : CDynCardAcqSheet(parent, selectPage, true) {}
};
