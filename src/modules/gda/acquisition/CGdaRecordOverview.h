#pragma once
// A bounded picture of a record that only grows, for the live record graph: the samples fall
// into buckets, each kept as its lowest and highest value, so the graph of a record of eight
// hours costs what the graph of a minute costs. Taking samples costs only the new ones; when
// the buckets run out, neighbours merge and each bucket covers twice the samples. Beside it
// the newest samples are kept for the snapshot of the last display window.
#include <cstddef>
#include <cstdint>
#include <vector>

class CGdaRecordOverview {
public:
    static constexpr int kBuckets = 2048;

    // Empty, one sample a bucket, keeping the last `windowSamples` for the snapshot.
    void Reset(int windowSamples);
    // Adds samples after those already taken.
    void Append(const double* samples, int64_t count);

    int64_t GetSampleCount() const { return m_nSamples; }
    // Two points a bucket (its lowest, then its highest value), the filling bucket included.
    const std::vector<double>& GetPoints() const { return m_points; }
    // Record samples one point stands for.
    double GetSamplesPerPoint() const { return static_cast<double>(m_nPerBucket) / 2.0; }
    // The newest samples, oldest first, at most twice the window (the snapshot shows the last
    // window of them).
    const std::vector<double>& GetNewest() const { return m_newest; }

private:
    struct Bucket {
        double low, high;
    };
    void Close();
    void Rebuild();

    std::vector<Bucket> m_buckets;
    Bucket m_open{0.0, 0.0};
    int64_t m_nOpen = 0;        // samples in the open bucket
    int64_t m_nPerBucket = 1;   // samples a closed bucket covers
    int64_t m_nSamples = 0;
    std::vector<double> m_points;
    std::vector<double> m_newest;
    std::size_t m_nWindow = 0;
};
