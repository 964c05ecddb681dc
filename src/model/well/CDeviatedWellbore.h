#pragma once
// The deviation survey of a well: pairs of measured depth (MD) and true vertical depth (TVD),
// in feet, that turn a depth along the hole into a vertical depth. A slot without a value
// holds kMissingValue; a point is complete when both its depths are set.
//
// The well record embeds the survey by value and calls Serialize directly (no class tag).
#include "platform/core/CObject.h"

#include <cstdint>
#include <vector>

class CDeviatedWellbore : public CObject {
    DECLARE_SERIAL(CDeviatedWellbore)
public:
    static constexpr int kDefaultSlots = 15;
    // A stored survey larger than this is taken for a damaged file.
    static constexpr int32_t kMaxStoredPoints = 100000;

    CDeviatedWellbore();
    CDeviatedWellbore(const CDeviatedWellbore& other) = default;
    CDeviatedWellbore& operator=(const CDeviatedWellbore& other) = default;

    // Version 1, the slot count, then MD and TVD of each slot. Loading replaces the slots
    // with the stored number; a bad count raises CArchiveException and keeps the survey.
    void Serialize(CArchive& ar) override;

    void Clear();                // every slot missing; the slot count stays
    int GetPointCount() const;   // complete points at the front
    double MDtoTVD(double md) const;
    void Compact();              // points with an MD move to the front in their order
    bool IsDeviated() const;

    // Slots, for the survey editor and the analyses. Outside 0..slots-1 reads give the
    // missing mark and SetPoint does nothing (false).
    int GetSlotCount() const { return static_cast<int>(m_md.size()); }
    double GetMD(int i) const;
    double GetTVD(int i) const;
    bool SetPoint(int i, double md, double tvd);
    // The slot arrays themselves (GetSlotCount() doubles each), for binding edits to them.
    double* GetMDArray() { return m_md.data(); }
    double* GetTVDArray() { return m_tvd.data(); }

    bool IsComplete(int i) const;

private:
    std::vector<double> m_md;
    std::vector<double> m_tvd;
};
