#pragma once
// Batch work (batch printing, the data export, the DOS conversion) runs the analyses of stored
// tests with no one there to answer their questions: a dynamometer analysis given the batch
// answers takes each question's default button and keeps the unit's stroke length when the
// strokes measured differ from it, so a run never stops on a window.
class CDataSet;
class CTestAnalysis;

namespace batchanswers {

// The analysis (when it asks questions) answers as in batch work.
void Install(CTestAnalysis* analysis);
// Every analysis the data set's tests have made so far.
void Install(CDataSet* dataSet);

} // namespace batchanswers
