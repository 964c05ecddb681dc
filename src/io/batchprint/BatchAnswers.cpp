/*
 * Gives dynamometer analyses the batch answers, one at a time or for a whole data set; other kinds
 * are left as they are.
 */
#include "io/batchprint/BatchAnswers.h"

#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

namespace batchanswers {

void Install(CTestAnalysis* analysis)
{
    // A null pointer also fails the cast, so a test without an analysis is passed over.
    if (auto* dyna = dynamic_cast<CDynTestAnalysis*>(analysis))
        dyna->SetInteraction(&CAnalysisInteraction::Batch());
}

void Install(CDataSet* dataSet)
{
    if (!dataSet)
        return;
    for (int i = 0; i < dataSet->GetTestCount(); ++i)
        if (CTest* test = dataSet->GetTest(i))
            Install(test->GetCurrentAnalysis());
}

} // namespace batchanswers
