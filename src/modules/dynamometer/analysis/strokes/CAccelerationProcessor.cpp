/*
 * Clones an acceleration channel, averages the clone's signal samples, and when the mean lies in a
 * fixed negative band asks the user whether to negate them. Reading and flipping share one sample
 * loop, which handles doubles and floats alike.
 */
#include "modules/dynamometer/analysis/strokes/CAccelerationProcessor.h"

#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"

#include <algorithm>

namespace {

// Applies f to every signal sample held as doubles or floats; false for other kinds.
template <typename F>
bool ForEachSignal(const CChannel& channel, F f)
{
    const CXData* signal = channel.GetSignalData();
    if (!signal || !signal->GetDataPointer())
        return false;
    const int64_t count = signal->GetByteCount() / std::max(signal->GetElementSize(), 1);
    if (signal->GetKind() == CXData::kDouble) {
        auto* p = static_cast<double*>(signal->GetDataPointer());
        for (int64_t i = 0; i < count; ++i)
            f(p[i]);
        return true;
    }
    if (signal->GetKind() == CXData::kFloat) {
        auto* p = static_cast<float*>(signal->GetDataPointer());
        for (int64_t i = 0; i < count; ++i) {
            // Floats are widened so that one f serves both kinds. Writing back a value f left
            // alone restores the same float.
            double v = p[i];
            f(v);
            p[i] = static_cast<float>(v);
        }
        return true;
    }
    return false;
}

} // namespace

// The interaction is borrowed and not deleted here, so it must outlive the processor.
CAccelerationProcessor::CAccelerationProcessor(CAnalysisInteraction* interaction)
    : m_pInteraction(interaction ? interaction : &CAnalysisInteraction::Default())
{
}

std::unique_ptr<CChannel> CAccelerationProcessor::TakeAccelChannel(const CChannel* channel)
{
    if (!channel)
        return nullptr;
    std::unique_ptr<CChannel> copy = channel->Clone();
    // The order matters: the user is asked only when the mean looks inverted.
    if (IsUpsideDown(*copy) && AskFlip())
        FlipData(*copy);
    return copy;
}

bool CAccelerationProcessor::IsUpsideDown(const CChannel& channel)
{
    double sum = 0.0;
    int64_t count = 0;
    ForEachSignal(channel, [&](double& v) {
        sum += v;
        ++count;
    });
    // Without readable samples this is 0 / 1 = 0, outside the band, so no question follows.
    // Samples -3, -2 and -4 average -3 and count as upside down.
    const double mean = sum / static_cast<double>(std::max<int64_t>(count, 1));
    return mean >= -6.0 && mean <= -1.0;
}

bool CAccelerationProcessor::AskFlip()
{
    return m_pInteraction->Ask(kFlipQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAccelerationProcessor::FlipData(CChannel& channel)
{
    // The conversion runs only after samples were really negated, so that the engineering values
    // follow the new signs.
    if (ForEachSignal(channel, [](double& v) { v = -v; }))
        channel.ConvertSignalToEngineering();
}
