/*
 * Configures the shared number cells for 16-bit shorts, overriding none of their methods.
 */
#include "framework/datainfo/CDataInfoShort.h"

CDataInfoShort::CDataInfoShort() : CDataInfoNumeric(kTypeShort, "%d", kMissingShort) {}
