#pragma once
// The double that marks "no value" in every stored record: the cell stores' double mark, so a
// record's field bound to an edit shows as empty.
#include "framework/datainfo/CDataInfo.h"

inline constexpr double kMissingValue = CDataInfo::kMissingDouble;
