#include "framework/CDataInfoInt.h"

CDataInfoInt::CDataInfoInt() : CDataInfoNumeric(kTypeInt, "%d", kMissingInt) {}
