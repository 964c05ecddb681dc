/*
 * Checks the parts of the chart kit that need no window: colour codes, the thinning of long lines,
 * and the two data sets that feed plots. Small inputs have results that can be worked out by hand,
 * while one line of a million points shows that thinning loses no spike. The tests share no state,
 * so each can run alone.
 */
#include "platform/chart/ChartColor.h"
#include "platform/chart/MinMaxReduce.h"
#include "platform/chart/QCDynData.h"
#include "platform/chart/QCStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ChartColor, PaletteIndicesAndRgbValues)
{
    EXPECT_EQ(ChartColor(0), QColor(0, 0, 0));
    EXPECT_EQ(ChartColor(2), QColor(0, 128, 0));
    EXPECT_EQ(ChartColor(15), QColor(255, 255, 255));
    EXPECT_EQ(ChartColor(16119285), QColor(245, 245, 245));
    EXPECT_EQ(ChartColor(13158600), QColor(200, 200, 200));
    EXPECT_EQ(ChartColor(0x0000FF + 0x100), QColor(255, 1, 0)); // red in the low byte
    // Every palette code, the further ones (16, 17, ...) included, is a colour of its own.
    for (int a = 0; a < kChartPaletteSize; ++a)
        for (int b = a + 1; b < kChartPaletteSize; ++b)
            EXPECT_NE(ChartColor(a), ChartColor(b)) << a << " " << b;
}

// A million samples reduced to 14,000 buckets: every spike, up or down, is still drawn.
TEST(MinMaxReduce, KeepsEverySpikeOfAMillionPoints)
{
    const int n = 1000000;
    std::vector<double> x(n), y(n, 0.0);
    for (int i = 0; i < n; ++i)
        x[i] = i * 0.001;
    const std::vector<int> spikes = {7, 123457, 500001, 999998};
    // Even k goes up and odd k down, each to its own height: 50, -51, 52, -53.
    for (size_t k = 0; k < spikes.size(); ++k)
        y[spikes[k]] = k % 2 ? -50.0 - k : 50.0 + k;
    std::vector<QPointF> out;
    ASSERT_TRUE(MinMaxReduce(x.data(), y.data(), n, x.front(), x.back(), 14000, out));
    // At most four points a bucket plus two more, 56,002 here.
    EXPECT_LE(out.size(), 4u * 14000u + 2u);
    for (int s : spikes) {
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](const QPointF& p) { return p.x() == x[s] && p.y() == y[s]; }))
            << "spike at " << s;
    }
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
}

TEST(MinMaxReduce, RefusesFallingXAndPassesShortLines)
{
    // x falls from 1 to 0.5 at the third point, so a count of 3 is refused, while the first two
    // rise and come through whole.
    const double x[] = {0, 1, 0.5}, y[] = {1, 2, 3};
    std::vector<QPointF> out;
    EXPECT_FALSE(MinMaxReduce(x, y, 3, 0, 1, 10, out));
    ASSERT_TRUE(MinMaxReduce(x, y, 2, 0, 1, 10, out));
    EXPECT_EQ(out.size(), 2u);
}

TEST(QCStaticData, ReducedCopyKeepsOneInFactorAndOwnsItsArrays)
{
    std::vector<double> x(10), y(10);
    for (int i = 0; i < 10; ++i) {
        x[i] = i;
        y[i] = 10 * i;
    }
    QCStaticData set(x.data(), y.data(), 10);
    auto copy = set.ReducedCopy(3);
    // Indices 0, 3, 6 and 9 are kept, so the last y is 90.
    ASSERT_EQ(copy->GetCount(), 4);
    EXPECT_EQ(copy->GetY()[3], 90.0);
    EXPECT_NE(copy->GetX(), x.data());
    double lo = 0, hi = 0;
    EXPECT_TRUE(set.GetYRange(lo, hi));
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 90.0);
}

TEST(QCDynData, RingKeepsTheNewestValuesInOrder)
{
    QCDynData d(4);
    const double v[] = {1, 2, 3, 4, 5, 6};
    d.Append(v, 3);
    d.Append(v + 3, 3);
    std::vector<double> out;
    int64_t first = 0;
    d.Snapshot(out, first);
    EXPECT_EQ(out, (std::vector<double>{3, 4, 5, 6}));
    // Six values went into a ring of four, so the oldest one left has running index 2. The total
    // still counts all six.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(d.GetTotal(), 6);
    double lo = 0, hi = 0;
    EXPECT_TRUE(d.GetRange(true, lo, hi));
    EXPECT_EQ(lo, 3.0);
    d.Clear();
    // An empty ring has no range, which GetRange reports by returning false.
    EXPECT_FALSE(d.GetRange(true, lo, hi));
}
