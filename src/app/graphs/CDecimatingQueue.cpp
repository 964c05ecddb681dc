/*
 * Buffers samples in a deque and hands them out thinned or whole. TakeDecimated consumes full
 * groups and leaves the remainder queued, so grouping runs on across calls to Add.
 */
#include "app/graphs/CDecimatingQueue.h"

#include <algorithm>

// A factor below 1 becomes 1, so TakeDecimated never divides by zero.
CDecimatingQueue::CDecimatingQueue(int32_t factor, bool keepFirst)
    : m_factor(std::max(factor, 1)), m_keepFirst(keepFirst)
{
}

void CDecimatingQueue::Add(const double* values, int32_t count)
{
    if (!values)
        return;
    for (int32_t i = 0; i < count; ++i)
        m_values.push_back(values[i]);
}

std::unique_ptr<double[]> CDecimatingQueue::TakeDecimated(int32_t& count)
{
    count = 0;
    if (m_values.empty())
        return nullptr;
    const size_t groups = m_values.size() / static_cast<size_t>(m_factor);
    // The extra slot is for the kept first sample: 7 samples at factor 3 make 2 groups, and with
    // keepFirst the output is samples 1, 4 and 7.
    auto out = std::make_unique<double[]>(groups + 1);
    if (m_keepFirst && !m_firstEmitted) {
        out[count++] = m_values.front();
        m_values.pop_front();
        m_firstEmitted = true;
    }
    while (m_values.size() >= static_cast<size_t>(m_factor)) {
        m_values.erase(m_values.begin(), m_values.begin() + (m_factor - 1));
        out[count++] = m_values.front();
        m_values.pop_front();
    }
    if (count == 0)
        return nullptr;
    return out;
}

std::unique_ptr<double[]> CDecimatingQueue::TakeAll(int32_t& count)
{
    count = static_cast<int32_t>(m_values.size());
    if (count == 0)
        return nullptr;
    auto out = std::make_unique<double[]>(static_cast<size_t>(count));
    std::copy(m_values.begin(), m_values.end(), out.get());
    m_values.clear();
    return out;
}

void CDecimatingQueue::Clear()
{
    m_values.clear();
    // Lets a keepFirst queue emit a first sample again.
    m_firstEmitted = false;
}
