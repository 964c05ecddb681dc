#pragma once
// Cells of 16-bit shorts (type code 4), text by the format ("%d"), text read like atof truncated and cut to 16 bits.
// The missing mark is kMissingShort.
#include "framework/datainfo/CDataInfoNumeric.h"

class CDataInfoShort : public CDataInfoNumeric<int16_t> {
public:
    CDataInfoShort();
};
