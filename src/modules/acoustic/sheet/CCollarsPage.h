#pragma once
// The Collars page of the acoustic analysis (collar counting in use): the collar count window
// by window, one small graph per collar-count window (at most 15) stacked in the frame, each
// labelled with the collar rate of its window, beside the summary values of the count.
#include "modules/acoustic/sheet/CAcuAnalPage.h"
#include "platform/ui/controls/CStatic.h"

#include <array>

class CCollarCountGraph;

class CCollarsPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 243;
    static constexpr UINT kCaption = 21488;
    static constexpr int kHelpContext = 15;
    static constexpr int kMaxWindows = 15;
    enum : int { IDC_NOT_USED = 2620, IDC_APPLY_COLLARS = 3024 };
    // Layout in pixels.
    static constexpr int kMargin = 5, kGap = 2, kRightSpace = 50, kLabelWidth = 48, kLabelHeight = 17;

    CCollarsPage(int templateId, UINT captionId, CTest* test);
    ~CCollarsPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Lays the windows out again from the analysis' current count; returns how many.
    int Layout();
    const CRect& GetWindowRect(int i) const { return m_rects[static_cast<size_t>(i)]; }
    CStatic* GetFrame(int i) const { return m_frames[static_cast<size_t>(i)].get(); }
    CStatic* GetRateLabel(int i) const { return m_labels[static_cast<size_t>(i)].get(); }
    CCollarCountGraph* GetWindowGraph(int i) const { return m_graphs[static_cast<size_t>(i)].get(); }

protected:
    BOOL OnInitDialog() override;

private:
    void DestroyLayout();

    std::array<std::unique_ptr<CCollarCountGraph>, kMaxWindows> m_graphs;
    std::array<CRect, kMaxWindows> m_rects{};
    std::array<std::unique_ptr<CStatic>, kMaxWindows> m_frames;
    std::array<std::unique_ptr<CStatic>, kMaxWindows> m_labels;
};
