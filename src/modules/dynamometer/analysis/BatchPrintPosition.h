#pragma once
// Where the next section of a batch printout goes: the batch printer hands the module the
// source of its positions (the quarter of the sheet 0..3, negative when the sheet is full).
// One source serves every analysis of the module (dynamometer, valve check, counterbalance
// effect, power); without one every section goes to quarter 0.
#include <functional>

namespace batchprint {

using PositionSource = std::function<int()>;

void SetPositionSource(PositionSource source);
int NextPosition();
// Takes the next position and makes its quarter the print rectangle (the row columns reset);
// false, nothing changed, when the sheet is full.
bool TakeNextQuarter();

} // namespace batchprint
