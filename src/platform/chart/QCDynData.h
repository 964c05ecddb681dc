#pragma once
// A real-time data set of the charting kit: the last `capacity` values appended, each at the
// x position of its sequence number times the plot's x step. Appends may come from any
// thread; drawing takes a snapshot under the same lock.
#include <cstdint>
#include <mutex>
#include <vector>

class QCDynData {
public:
    explicit QCDynData(int32_t capacity);

    int32_t GetCapacity() const { return m_capacity; }
    void Append(const double* values, int32_t count);
    void Clear();
    // Values held now (at most the capacity).
    int32_t GetCount() const;
    // Values appended since the last Clear, including those scrolled out.
    int64_t GetTotal() const;
    // Min and max of the values held; whole is accepted for the kit's two forms of the query
    // and both look at every value held. False (and 0, 0) when empty.
    bool GetRange(bool whole, double& min, double& max) const;
    // The values held, oldest first, with the sequence number of the first.
    void Snapshot(std::vector<double>& values, int64_t& first) const;

private:
    mutable std::mutex m_lock;
    int32_t m_capacity;
    std::vector<double> m_ring;
    int32_t m_head = 0; // index of the oldest value once the ring is full
    int64_t m_total = 0;
};
