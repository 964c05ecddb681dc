// The bounded overview the live record graph draws: every sample counted once, the extremes
// kept however often buckets merge, the point count bounded, the newest window in order.
#include "modules/gda/acquisition/CGdaRecordOverview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

TEST(GdaRecordOverview, EightHoursAtTheTopRateStayWithinTheBucketsAndKeepTheExtremes)
{
    constexpr int kRate = 480, kWindow = kRate * 5;
    CGdaRecordOverview overview;
    overview.Reset(kWindow);
    std::vector<double> block(static_cast<size_t>(kWindow));
    int64_t next = 0;
    const int64_t total = int64_t{kRate} * 3600 * 8;
    size_t mostPoints = 0;
    for (; next < total; next += kWindow) {
        for (int i = 0; i < kWindow; ++i)
            block[static_cast<size_t>(i)] = std::sin(static_cast<double>(next + i) * 1e-3);
        if (next == 1'000'000 / kWindow * kWindow)
            block[7] = 50.0;  // one spike deep in the record
        overview.Append(block.data(), kWindow);
        mostPoints = std::max(mostPoints, overview.GetPoints().size());
    }
    EXPECT_EQ(overview.GetSampleCount(), total);
    EXPECT_LE(mostPoints, size_t{2 * CGdaRecordOverview::kBuckets + 2});
    const std::vector<double>& points = overview.GetPoints();
    EXPECT_EQ(*std::max_element(points.begin(), points.end()), 50.0);
    EXPECT_NEAR(*std::min_element(points.begin(), points.end()), -1.0, 1e-6);
    // The points span the record: their count times the samples each stands for.
    EXPECT_NEAR(static_cast<double>(points.size()) * overview.GetSamplesPerPoint(), static_cast<double>(total),
                overview.GetSamplesPerPoint() * 2.0);
    // The newest samples end with the last one appended, oldest first.
    const std::vector<double>& newest = overview.GetNewest();
    ASSERT_GE(newest.size(), size_t{kWindow});
    EXPECT_LE(newest.size(), size_t{2 * kWindow});
    EXPECT_EQ(newest.back(), block.back());
    EXPECT_EQ(newest[newest.size() - kWindow], block.front());
}

TEST(GdaRecordOverview, AShortRecordIsEverySampleAndAResetStartsOver)
{
    CGdaRecordOverview overview;
    overview.Reset(4);
    const std::vector<double> samples{3.0, -1.0, 2.0};
    overview.Append(samples.data(), 3);
    EXPECT_EQ(overview.GetPoints(), (std::vector<double>{3.0, 3.0, -1.0, -1.0, 2.0, 2.0}));
    EXPECT_EQ(overview.GetSamplesPerPoint(), 0.5);
    EXPECT_EQ(overview.GetNewest(), samples);
    overview.Reset(4);
    EXPECT_EQ(overview.GetSampleCount(), 0);
    EXPECT_TRUE(overview.GetPoints().empty());
    EXPECT_TRUE(overview.GetNewest().empty());
}
