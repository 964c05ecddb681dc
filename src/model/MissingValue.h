#pragma once
// The double that marks "no value" in every stored record: bits 0xFFEFFFFFFFFFFFFB, four units
// in the last place above -DBL_MAX. It is the same mark the data-object cell stores use, so a
// record's field bound to an edit shows as empty.
#include <bit>
#include <cstdint>

inline constexpr double kMissingValue = std::bit_cast<double>(uint64_t{0xFFEFFFFFFFFFFFFBull});
