#pragma once
// Cells of 32-bit ints (type code 3), text by the format ("%d"), text read like atof truncated toward zero.
// The missing mark is kMissingInt.
#include "framework/datainfo/CDataInfoNumeric.h"

class CDataInfoInt : public CDataInfoNumeric<int32_t> {
public:
    CDataInfoInt();
};
