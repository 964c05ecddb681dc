#pragma once
// A static data set of the charting kit: x and y values over the caller's arrays, which the
// set never frees. A reduced copy holds its own arrays.
#include <cstdint>
#include <memory>
#include <vector>

class QCStaticData {
public:
    QCStaticData(double* x, double* y, int32_t count);
    ~QCStaticData() = default;
    QCStaticData(const QCStaticData&) = delete;
    QCStaticData& operator=(const QCStaticData&) = delete;

    double* GetX() const { return m_x; }
    double* GetY() const { return m_y; }
    int32_t GetCount() const { return m_count; }
    // Min and max of the x or y values; false (and 0, 0) for an empty set.
    bool GetXRange(double& min, double& max) const;
    bool GetYRange(double& min, double& max) const;

    // A new set keeping one point in every factor (the first of each group); a factor below
    // 2 copies every point.
    std::unique_ptr<QCStaticData> ReducedCopy(int factor) const;

private:
    double* m_x;
    double* m_y;
    int32_t m_count;
    std::vector<double> m_ownX, m_ownY; // only a reduced copy fills these
};
