#pragma once
// The print steps of one analysis's report on its own (no view): its page count, the print
// frame begun and ended around the pages, every page in twips. What prints an analysis to a
// PDF outside the view (the tests' and benchmarks' printouts) hands this to CPrintJob.
#include "platform/gdi/CPrintJob.h"

class CTestAnalysis;

class CAnalysisPrintJob : public CPrintJob::Client {
public:
    explicit CAnalysisPrintJob(CTestAnalysis& analysis) : m_analysis(analysis) {}

    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The pages printed so far.
    int GetPagesPrinted() const { return m_nPrinted; }

private:
    CTestAnalysis& m_analysis;
    int m_nPrinted = 0;
};
