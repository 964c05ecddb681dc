/*
 * Configures the shared number cells for 32-bit ints, overriding none of their methods.
 */
#include "framework/datainfo/CDataInfoInt.h"

CDataInfoInt::CDataInfoInt() : CDataInfoNumeric(kTypeInt, "%d", kMissingInt) {}
