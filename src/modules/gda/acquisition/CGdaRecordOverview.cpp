/*
 * Reduces a growing stream of samples to a capped list of low/high points. Append feeds samples
 * into the open bucket, Close stores it when it is full, and Rebuild then remakes the points from
 * the stored buckets plus the open one. Reset must run first, since it sets the window length that
 * trims the newest samples.
 */
#include "modules/gda/acquisition/CGdaRecordOverview.h"

#include <algorithm>

void CGdaRecordOverview::Reset(int windowSamples)
{
    m_buckets.clear();
    m_buckets.reserve(kBuckets);
    m_nOpen = 0;
    m_nPerBucket = 1;
    m_nSamples = 0;
    m_points.clear();
    m_newest.clear();
    m_nWindow = static_cast<size_t>(std::max(windowSamples, 1));
}

// Merging works in place because slot i is written after slots 2i and 2i+1 are read. The 2048th
// one-sample bucket leaves 1024 buckets of two samples, and the next bucket then fills with two.
void CGdaRecordOverview::Close()
{
    m_buckets.push_back(m_open);
    m_nOpen = 0;
    if (static_cast<int>(m_buckets.size()) < kBuckets)
        return;
    // Full: each pair becomes one bucket of twice the samples.
    for (size_t i = 0; i < m_buckets.size() / 2; ++i)
        m_buckets[i] = {std::min(m_buckets[2 * i].low, m_buckets[2 * i + 1].low),
                        std::max(m_buckets[2 * i].high, m_buckets[2 * i + 1].high)};
    m_buckets.resize(m_buckets.size() / 2);
    m_nPerBucket *= 2;
}

void CGdaRecordOverview::Append(const double* samples, int64_t count)
{
    if (!samples || count <= 0)
        return;
    for (int64_t i = 0; i < count; ++i) {
        const double v = samples[i];
        if (m_nOpen == 0)
            m_open = {v, v};
        else
            m_open = {std::min(m_open.low, v), std::max(m_open.high, v)};
        if (++m_nOpen == m_nPerBucket)
            Close();
    }
    m_nSamples += count;
    // The newest samples: trimmed to one window once they reach two, so each sample is moved
    // at most once more.
    const int64_t keep = std::min<int64_t>(count, static_cast<int64_t>(2 * m_nWindow));
    m_newest.insert(m_newest.end(), samples + (count - keep), samples + count);
    if (m_newest.size() > 2 * m_nWindow)
        m_newest.erase(m_newest.begin(), m_newest.end() - static_cast<std::ptrdiff_t>(m_nWindow));
    Rebuild();
}

void CGdaRecordOverview::Rebuild()
{
    m_points.clear();
    // At most 2047 stored buckets and the open one, so 4096 points.
    m_points.reserve(2 * (m_buckets.size() + 1));
    for (const Bucket& b : m_buckets) {
        m_points.push_back(b.low);
        m_points.push_back(b.high);
    }
    if (m_nOpen > 0) {
        m_points.push_back(m_open.low);
        m_points.push_back(m_open.high);
    }
}
