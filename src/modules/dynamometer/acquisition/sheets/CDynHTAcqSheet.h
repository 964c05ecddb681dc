#pragma once
// Acquire Data of a dynamometer card with the horseshoe load cell.
#include "modules/dynamometer/acquisition/sheets/CDynCardAcqSheet.h"

class CDynHTAcqSheet : public CDynCardAcqSheet {
public:
    static constexpr const char* kClassName = "CDynHTAcqSheet";

    using CDynCardAcqSheet::CDynCardAcqSheet;
};
