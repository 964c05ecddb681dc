#pragma once
// Acquire Data of a dynamometer card with the horseshoe load cell.
#include "modules/dynamometer/acquisition/CDynCardAcqSheet.h"

class CDynHTAcqSheet : public CDynCardAcqSheet {
public:
    static constexpr const char* kClassName = "CDynHTAcqSheet";

    using CDynCardAcqSheet::CDynCardAcqSheet;
};
