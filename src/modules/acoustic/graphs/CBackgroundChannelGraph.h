#pragma once
// The strip chart of the pre-shot background noise on the shot pages. It follows the data
// vertically only when the axis and the data differ by more than a tenth of the larger span
// and the data span at least a millivolt, so a quiet well keeps a steady picture instead of
// magnifying its own noise.
#include "app/graphs/CBaseChannelGraph.h"

class CBackgroundChannelGraph : public CBaseChannelGraph {
public:
    // 1 when it looked at data; 0 with none, or while held.
    int Rescale() override;

    void SetHold(int hold) { m_bHold = hold; }
    int IsHold() const { return m_bHold; }
    int IsRescalePending() const { return m_bRescalePending; }
    void SetRescalePending(int pending) { m_bRescalePending = pending; }

private:
    int m_bHold = 0;
    int m_bRescalePending = 0;
};
