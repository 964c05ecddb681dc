#pragma once
// Cells of floats (type code 2), text by the format ("%g"), text read like atof and rounded to float.
// The missing mark is kMissingFloat.
#include "framework/datainfo/CDataInfoNumeric.h"

class CDataInfoFloat : public CDataInfoNumeric<float> {
public:
    CDataInfoFloat();
};
