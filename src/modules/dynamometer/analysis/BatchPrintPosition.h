#pragma once
// Where the next section of a batch printout goes: the batch printer's next position (the
// quarter of the sheet 0..3, negative when the sheet is full, CTestAnalysis::NextPrintPosition)
// made the print rectangle, for every analysis of the module (dynamometer, valve check,
// counterbalance effect, power).

namespace batchprint {

// Takes the next position and makes its quarter the print rectangle (the row columns reset);
// false, nothing changed, when the sheet is full.
bool TakeNextQuarter();

} // namespace batchprint
