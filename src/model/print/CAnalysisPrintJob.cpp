/*
 * Passes a print job's callbacks on to one analysis, with BeginPrinting and EndPrinting holding
 * the shared print state around its pages.
 */
#include "model/print/CAnalysisPrintJob.h"

#include "model/analysis/CTestAnalysis.h"

BOOL CAnalysisPrintJob::OnPreparePrinting(CPrintInfo* info)
{
    return m_analysis.PreparePrinting(info) ? TRUE : FALSE;
}

void CAnalysisPrintJob::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CTestAnalysis::BeginPrinting(dc, info);
}

void CAnalysisPrintJob::OnPrepareDC(CDC* dc, CPrintInfo* /*info*/)
{
    dc->SetMapMode(MM_TWIPS);
}

void CAnalysisPrintJob::OnPrint(CDC* dc, CPrintInfo* info)
{
    // PrintPage draws in twips, so the mode is set again before each page.
    dc->SetMapMode(MM_TWIPS);
    m_analysis.PrintPage(dc, info);
    ++m_nPrinted;
}

void CAnalysisPrintJob::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    CTestAnalysis::EndPrinting(dc, info);
}
