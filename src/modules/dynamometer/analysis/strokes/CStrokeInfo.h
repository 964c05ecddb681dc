#pragma once
// One located pumping stroke: where it lies in the record and the polished-rod positions the
// processor integrated for it (the acceleration's units times seconds squared).
#include <vector>

class CStrokeInfo {
public:
    CStrokeInfo() = default;
    CStrokeInfo(int first, int count) : m_nFirst(first), m_nLast(first + count - 1), m_nCount(count) {}

    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    int GetCount() const { return m_nCount; }
    const std::vector<double>& GetPositions() const { return m_Positions; }
    bool HasPositions() const { return !m_Positions.empty(); }

    // count positions from values; the count of the stroke becomes count.
    void SetPosition(const double* values, int count);
    // Subtracts the first position from every position.
    void RemoveOffset();
    // Removes the offset, then the straight line through the first position and the lowest
    // position of the second half, so both read 0.
    void RemoveDrift();

private:
    int m_nFirst = -1;
    int m_nLast = -1;
    int m_nCount = -1;
    std::vector<double> m_Positions;
};
