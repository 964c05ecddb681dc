#include "platform/chart/QCDynData.h"

#include <algorithm>

QCDynData::QCDynData(int32_t capacity) : m_capacity(std::max(capacity, 1))
{
    m_ring.reserve(static_cast<size_t>(m_capacity));
}

void QCDynData::Append(const double* values, int32_t count)
{
    if (!values || count <= 0)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Only the newest capacity values can survive this append.
    const int32_t skip = std::max(count - m_capacity, 0);
    for (int32_t i = skip; i < count; ++i) {
        if (static_cast<int32_t>(m_ring.size()) < m_capacity) {
            m_ring.push_back(values[i]);
        } else {
            m_ring[static_cast<size_t>(m_head)] = values[i];
            m_head = (m_head + 1) % m_capacity;
        }
    }
    m_total += count;
}

void QCDynData::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_ring.clear();
    m_head = 0;
    m_total = 0;
}

int32_t QCDynData::GetCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int32_t>(m_ring.size());
}

int64_t QCDynData::GetTotal() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_total;
}

bool QCDynData::GetRange(bool, double& min, double& max) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    min = max = 0.0;
    if (m_ring.empty())
        return false;
    const auto [lo, hi] = std::minmax_element(m_ring.begin(), m_ring.end());
    min = *lo;
    max = *hi;
    return true;
}

void QCDynData::Snapshot(std::vector<double>& values, int64_t& first) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    values.clear();
    values.reserve(m_ring.size());
    values.insert(values.end(), m_ring.begin() + m_head, m_ring.end());
    values.insert(values.end(), m_ring.begin(), m_ring.begin() + m_head);
    first = m_total - static_cast<int64_t>(m_ring.size());
}
