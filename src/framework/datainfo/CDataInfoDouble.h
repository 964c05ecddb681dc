#pragma once
// Cells of doubles (type code 1), text by the format ("%lg"), text read like atof.
// The missing mark is kMissingDouble.
#include "framework/datainfo/CDataInfoNumeric.h"

class CDataInfoDouble : public CDataInfoNumeric<double> {
public:
    CDataInfoDouble();
};
