#pragma once
// The sample queue between a live channel and its plot: it keeps the last sample of every
// full group of `factor` samples, so a plot over a long window stays under its point limit.
#include <cstdint>
#include <deque>
#include <memory>

class CDecimatingQueue {
public:
    explicit CDecimatingQueue(int32_t factor, bool keepFirst = false);

    void Add(const double* values, int32_t count);
    // The decimated samples (null and count 0 when none); a partial group stays queued.
    std::unique_ptr<double[]> TakeDecimated(int32_t& count);
    // Every queued sample in order; the queue is then empty.
    std::unique_ptr<double[]> TakeAll(int32_t& count);
    void Clear();

    int32_t GetFactor() const { return m_factor; }
    int32_t GetCount() const { return static_cast<int32_t>(m_values.size()); }

private:
    std::deque<double> m_values;
    int32_t m_factor;
    bool m_keepFirst;
    bool m_firstEmitted = false;
};
