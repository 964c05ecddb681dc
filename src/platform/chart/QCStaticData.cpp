#include "platform/chart/QCStaticData.h"

#include <algorithm>

namespace {

bool Range(const double* v, int32_t n, double& min, double& max)
{
    min = max = 0.0;
    if (!v || n <= 0)
        return false;
    const auto [lo, hi] = std::minmax_element(v, v + n);
    min = *lo;
    max = *hi;
    return true;
}

} // namespace

QCStaticData::QCStaticData(double* x, double* y, int32_t count)
    : m_x(x), m_y(y), m_count(x && y ? std::max(count, 0) : 0)
{
}

bool QCStaticData::GetXRange(double& min, double& max) const
{
    return Range(m_x, m_count, min, max);
}

bool QCStaticData::GetYRange(double& min, double& max) const
{
    return Range(m_y, m_count, min, max);
}

std::unique_ptr<QCStaticData> QCStaticData::ReducedCopy(int factor) const
{
    factor = std::max(factor, 1);
    std::vector<double> x, y;
    x.reserve(static_cast<size_t>(m_count / factor + 1));
    y.reserve(x.capacity());
    for (int32_t i = 0; i < m_count; i += factor) {
        x.push_back(m_x[i]);
        y.push_back(m_y[i]);
    }
    auto copy = std::make_unique<QCStaticData>(nullptr, nullptr, 0);
    copy->m_ownX = std::move(x);
    copy->m_ownY = std::move(y);
    copy->m_x = copy->m_ownX.data();
    copy->m_y = copy->m_ownY.data();
    copy->m_count = static_cast<int32_t>(copy->m_ownX.size());
    return copy;
}
