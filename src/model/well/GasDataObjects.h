#pragma once
// The data objects through which the well-data pages show and edit a gas record's mole
// percentages: parentless, bound to one double of the record, 0 to 100 with a violation
// refused.
#include "framework/data/CDataObject.h"

#include <memory>
#include <string>

std::unique_ptr<CDataObject> MakeGasPercentObject(const std::string& key, const std::string& caption, double* member);
