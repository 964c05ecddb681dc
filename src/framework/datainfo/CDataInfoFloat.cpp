/*
 * Configures the shared number cells for floats, overriding none of their methods.
 */
#include "framework/datainfo/CDataInfoFloat.h"

CDataInfoFloat::CDataInfoFloat() : CDataInfoNumeric(kTypeFloat, "%g", kMissingFloat) {}
