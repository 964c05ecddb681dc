#pragma once
// "Raw Data": every shown signal of the recording in one graph over a window of samples, with
// a scroll bar, a typed window width in the analysis' time unit, the whole record, the graph
// options and (advanced users) the export of the recording. The last page of the acquisition
// sheet and the first of the analysis sheet; in the analysis sheet the recording controls are
// hidden.
#include "modules/plungerlift/acquisition/CPLiftAcqBasePage.h"

#include <memory>

class CAllChannelsGraph;
class CMutex;
class CUnitChange;

class CPLiftAllChannelsPage : public CPLiftAcqBasePage {
public:
    static constexpr UINT kCaption = 21466;
    static constexpr const char* kMutexName = "PLIFT ALL CHANNELS";
    static constexpr int kScrollMax = 32767;
    static constexpr UINT kTimeUnitMessage = WM_USER + 101;  // 1125, from the time-unit popup over 3945
    static constexpr UINT WM_HSCROLL = 0x0114;
    enum ScrollCode : int {
        SB_LINELEFT = 0, SB_LINERIGHT = 1, SB_PAGELEFT = 2, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5, SB_LEFT = 6, SB_RIGHT = 7, SB_ENDSCROLL = 8,
    };
    enum : int {
        kTemplate = 3691,
        IDC_GRAPH_FRAME = 1103, IDC_SCROLL = 3450, IDC_RANGE_LABEL = 1561, IDC_RANGE = 1406, IDC_UNITS = 3945,
        IDC_FULL_TRACE = 3721, IDC_OPTIONS = 3723, IDC_EXPORT = 1389, IDC_AXES_NOTE = 3724,
    };
    static constexpr const char* kInvalidTimeText = "Time Entered is Invalid or Out of Range!";
    static constexpr const char* kNoDataText = "No data to export.";

    CPLiftAllChannelsPage();
    ~CPLiftAllChannelsPage() override;

    // 1 as made (a page of the analysis sheet); the acquisition sheet clears it.
    void SetAnalysisSheet(int flag) { m_bAnalysisSheet = flag; }
    int IsAnalysisSheet() const { return m_bAnalysisSheet; }

    BOOL OnSetActive() override;
    void OnHScroll(int code, int position);
    void OnFullTrace();
    void OnOptions();
    void OnExport();
    LRESULT OnTimeUnitChange(int unit);
    // The typed width: checked, taken when it is more than 5 samples and less than the record,
    // else the whole record.
    void SetRangeFromText();
    void ApplyWindow();
    void RedrawGraph();
    void UpdateScrollBar(bool withPosition);
    void HideAcqControls();
    void OnAnnotate() override;
    void DisableAcqControls() override;
    void EnableAcqControls() override;

    int GetWindowStart() const { return m_nStart; }
    int GetWindowEnd() const { return m_nEnd; }
    int GetWindowWidth() const { return m_nWidth; }
    int GetTotal() const { return m_nTotal; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollPage() const { return m_nScrollPage; }
    const std::string& GetRangeText() const { return m_strRange; }
    void SetRangeText(const std::string& text) { m_strRange = text; }
    CAllChannelsGraph* GetGraph() const { return m_pGraph.get(); }
    // The time-unit popup over the units label (null before the page is built).
    CUnitChange* GetUnitPopup() const { return m_pUnits.get(); }
    int GetRedrawCount() const { return m_nRedraws; }
    // The default export file: group folder, data-set name to its first '.', then the group
    // name with '/' as '-' and ':' as '_'.
    static std::string DefaultExportName(const std::string& groupPath, const std::string& dataSetName,
                                         const std::string& group);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int RangeCommitted(intptr_t page, int reason);
    bool ShowsRecording() const;
    void SetScrollPos(int position);

    std::unique_ptr<CAllChannelsGraph> m_pGraph;
    std::unique_ptr<CMutex> m_pMutex;
    std::unique_ptr<CUnitChange> m_pUnits;
    CPLiftTestAnalysis* m_pAnalysis = nullptr;
    CDataObject* m_pdoDeltaTime = nullptr;
    int m_nStart = 0, m_nEnd = 0, m_nTotal = 0, m_nWidth = 0;
    int m_nScrollPos = 0, m_nScrollPage = kScrollMax;
    std::string m_strRange;
    int m_bAnalysisSheet = 1;
    int m_nRedraws = 0;
};
