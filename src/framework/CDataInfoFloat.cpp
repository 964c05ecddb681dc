#include "framework/CDataInfoFloat.h"

CDataInfoFloat::CDataInfoFloat() : CDataInfoNumeric(kTypeFloat, "%g", kMissingFloat) {}
