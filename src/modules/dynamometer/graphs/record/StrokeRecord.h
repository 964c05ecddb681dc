#pragma once
// One array over the whole record holding every stroke's part where the stroke lies in it,
// for the graphs that show what the analysis derived over the whole test.
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace strokerecord {

using Part = std::function<const std::vector<double>&(const CStrokeAnalysis&)>;

// x the sample numbers of the record, y zeros with each stroke's part written from its first
// sample on (a stroke running past the end is cut there); false without strokes.
inline bool Spread(const CDynTestAnalysis* analysis, const Part& part, std::vector<double>& x, std::vector<double>& y)
{
    x.clear();
    y.clear();
    if (!analysis || analysis->GetStrokeCount() == 0)
        return false;
    // As long as the record; without its count, as far as the strokes reach.
    int n = analysis->GetAnalysedSampleCount();
    if (n <= 0)
        for (int k = 0; k < analysis->GetStrokeCount(); ++k)
            if (const CStrokeAnalysis* s = analysis->GetStroke(k))
                n = std::max(n, s->GetFirst() + static_cast<int>(part(*s).size()));
    if (n <= 0)
        return false;
    y.assign(static_cast<size_t>(n), 0.0);
    x.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = i;
    for (int k = 0; k < analysis->GetStrokeCount(); ++k) {
        const CStrokeAnalysis* s = analysis->GetStroke(k);
        if (!s || s->GetFirst() < 0)
            continue;
        const std::vector<double>& values = part(*s);
        for (size_t i = 0; i < values.size() && s->GetFirst() + i < y.size(); ++i)
            y[static_cast<size_t>(s->GetFirst()) + i] = values[i];
    }
    return true;
}

} // namespace strokerecord
