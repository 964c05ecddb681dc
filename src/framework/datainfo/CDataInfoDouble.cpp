/*
 * Configures the shared number cells for doubles, overriding none of their methods.
 */
#include "framework/datainfo/CDataInfoDouble.h"

CDataInfoDouble::CDataInfoDouble() : CDataInfoNumeric(kTypeDouble, "%lg", kMissingDouble) {}
