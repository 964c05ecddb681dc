/*
 * Advances a batch printout to its next position, leaving columns and layout untouched when no
 * position is left.
 */
#include "modules/dynamometer/analysis/BatchPrintPosition.h"

#include "model/analysis/CTestAnalysis.h"

namespace batchprint {

bool TakeNextQuarter()
{
    const int position = CTestAnalysis::NextPrintPosition();
    if (position < 0)
        return false;
    CTestAnalysis::ResetColumns();
    CTestAnalysis::SetLayout(position);
    return true;
}

} // namespace batchprint
