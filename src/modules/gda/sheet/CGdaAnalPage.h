#pragma once
// One recorded channel on the general-acquisition analysis sheet: a zoomable, scrollable graph
// of its signal or engineering values, the X-axis range in seconds, "Full Trace" and the
// channel's acquisition coefficients.
#include "app/sheets/CBase_Page.h"
#include "modules/gda/CGdaBoundGroup.h"
#include "modules/gda/sheet/CGdaRecordWindow.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/controls/CScrollBar.h"

#include <memory>

class CAcqSet;
class CChannel;
class CGDAChannelGraph;

class CGdaAnalPage : public CBase_Page {
public:
    static constexpr int kTemplate = 222;
    static constexpr UINT kCaption = 21460;
    enum : int {
        IDC_GRAPH = 1103,
        IDC_RANGE = 1406,
        IDC_SCROLL = 4109,
        IDC_FULL_TRACE = 4110,
        IDC_COEFFICIENTS = 1390,
        IDC_ENG_UNITS = 2477,
        // Where the template puts the scroll bar, which is made over it.
        IDC_SCROLL_PLACE = 14109,
    };

    explicit CGdaAnalPage(int channelId);
    ~CGdaAnalPage() override;

    int GetChannelId() const { return m_nChannelId; }
    CChannel* FindChannel() const;
    const CGdaRecordWindow& GetWindow() const { return m_window; }
    CGDAChannelGraph* GetGraph() const { return m_pGraph.get(); }
    CButton& GetEngBox() { return m_EngBox; }
    CScrollBar& GetScrollBar() { return m_Scroll; }

    void AttachGraph();
    void UpdateLengths();
    // The range edit's text committed.
    void ValidateLength();
    static int LengthCallback(intptr_t page, int reason);
    void OnScroll(CGdaRecordWindow::Scroll request, int position = 0);
    void OnFullTrace();
    void OnCoefficients();
    void OnEngUnits();
    void SetAutoUpdate(int on);
    void Rescale();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CAcqSet* SheetSet() const;
    double Rate() const;
    // Once per set: the engineering switch from whether the channel has engineering values.
    void PrepareUnits(bool touchCoefficients);
    void ShowWindowState();

    int m_nChannelId;
    std::unique_ptr<CGDAChannelGraph> m_pGraph;
    const CAcqSet* m_pPrepared = nullptr;
    CGdaRecordWindow m_window;
    CButton m_EngBox;
    CScrollBar m_Scroll;
    CGdaBoundGroup m_group;  // "GDA AllChannels"
};
