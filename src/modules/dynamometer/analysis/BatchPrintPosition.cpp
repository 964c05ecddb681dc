#include "modules/dynamometer/analysis/BatchPrintPosition.h"

#include "model/CTestAnalysis.h"

#include <utility>

namespace batchprint {

namespace {

PositionSource& Source()
{
    static PositionSource source;  // set by the batch printer, user-interface thread only
    return source;
}

} // namespace

void SetPositionSource(PositionSource source)
{
    Source() = std::move(source);
}

int NextPosition()
{
    return Source() ? Source()() : 0;
}

bool TakeNextQuarter()
{
    const int position = NextPosition();
    if (position < 0)
        return false;
    CTestAnalysis::ResetColumns();
    CTestAnalysis::SetLayout(position);
    return true;
}

} // namespace batchprint
