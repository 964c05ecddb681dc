#include "framework/CDataInfoShort.h"

CDataInfoShort::CDataInfoShort() : CDataInfoNumeric(kTypeShort, "%d", kMissingShort) {}
