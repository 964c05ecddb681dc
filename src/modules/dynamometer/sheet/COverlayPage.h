#pragma once
// "Overlay": the surface cards of the strokes over one another, one more or one fewer at a
// time, all of them, or the first alone; the overlay's comment. Where the overlay stands is
// the analysis' overlay index, stored with it, so the page opens as it was left.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

class COverlayGraph;

class COverlayPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 158;
    static constexpr UINT kCaption = 22411;
    static constexpr int kHelpContext = 39;
    enum : int {
        IDC_TITLE = 2497,
        IDC_PREVIOUS = 1876,
        IDC_NEXT = 1879,
        IDC_BEGIN = 1882,
        IDC_SHOW_ALL = 1881,
        IDC_INDEX = 1885,
        IDC_COUNT = 1886,
        IDC_COMMENT = 1292,
    };

    COverlayPage(int templateId, UINT captionId, CTest* test);
    ~COverlayPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;

    void Previous();
    void Next();
    void Beginning();
    void ShowAll();

    COverlayGraph* GetGraph() const { return m_pGraph.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateCounter();
    int Index() const;
    void SetIndex(int index);

    std::unique_ptr<COverlayGraph> m_pGraph;
    int m_nStrokes = 0;
};
