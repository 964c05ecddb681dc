#include "framework/CDataInfoDouble.h"

CDataInfoDouble::CDataInfoDouble() : CDataInfoNumeric(kTypeDouble, "%lg", kMissingDouble) {}
