#pragma once
// The live page of one recorded channel of the general-acquisition sheet: a scrolling trace
// of the last display window, a snapshot of the last complete window and the whole record
// since the display or the recording started, with START, STOP, Reset and Rescale Graph and a
// status line that says what the instrument is doing.
#include "app/sheets/CBase_Page.h"
#include "modules/gda/acquisition/CGdaRecordOverview.h"
#include "platform/core/datetime/CTime.h"

#include <memory>
#include <string>
#include <vector>

class CChannel;
class CXData;
class CGdaModuleAcqSheet;
class CRTBaseChannelGraph;
class CSnapShotGraph;
class CStaticGraph;

class CGdaAcqQCPage : public CBase_Page {
public:
    static constexpr int kTemplate = 331;
    static constexpr UINT kCaption = 21460;  // "GDA"
    enum : int {
        IDC_RECORD_GRAPH = 3316,
        IDC_SNAPSHOT_GRAPH = 1113,
        IDC_REALTIME_GRAPH = 1116,
        IDC_STATUS = 1729,
        IDC_START = 1996,
        IDC_STOP = 1997,
        IDC_RESET = 1974,
        IDC_RESCALE = 1977,
    };
    static constexpr UINT kStatusNoLink = 1335;
    static constexpr UINT kStatusNotRunning = 1329;
    static constexpr UINT kStatusRecording = 1323;
    static constexpr UINT kStatusDisplaying = 1325;
    // The most samples one data event moves into the page.
    static constexpr int kReadBufferSize = 2000;

    CGdaAcqQCPage();
    ~CGdaAcqQCPage() override;

    void SetChannelId(int id) { m_nChannelId = id; }
    int GetChannelId() const { return m_nChannelId; }
    void SetNormalize(int kind) { m_nNormalize = kind; }
    int GetNormalize() const { return m_nNormalize; }
    bool IsActive() const { return m_bActive; }

    // The channel shown: the first of the page's number in the sheet's set.
    CChannel* FindChannel() const;
    // "Channel [n]: name (units)", or "label (units)" for a channel without a name.
    std::string BuildCaption() const;
    // The status text and the enabled buttons of the link's present state.
    void UpdateButtons();
    void ReadNewSamples();
    void AttachRealTimeGraph();
    void RefreshRecordGraphs();
    void SetStartTime(CTime time);
    // The sheet replaces its test: no graph may keep a channel of the old one.
    void ForgetChannel();

    void OnStart();
    void OnStop();
    void OnReset();
    void OnRescaleGraph();

    CRTBaseChannelGraph* GetRealTimeGraph() const { return m_pRealTime.get(); }
    CSnapShotGraph* GetSnapshotGraph() const { return m_pSnapshot.get(); }
    CStaticGraph* GetRecordGraph() const { return m_pRecord.get(); }
    int GetLastReadCount() const { return m_nLastRead; }
    // Samples the record graph stands for (it plots a bounded overview of them).
    int64_t GetRecordPointCount() const { return m_overview.GetSampleCount(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DetachGraphs();
    CGdaModuleAcqSheet* Sheet() const;

    std::unique_ptr<CRTBaseChannelGraph> m_pRealTime;
    std::unique_ptr<CSnapShotGraph> m_pSnapshot;
    std::unique_ptr<CStaticGraph> m_pRecord;
    int m_nChannelId = -1;
    int m_nNormalize = 0;
    bool m_bActive = false;
    int m_nLastRead = 0;
    std::vector<double> m_readBuffer;
    // What the snapshot and record graphs draw, taken under the buffer's lock so the drivers
    // may go on appending while the graphs read: a growing record gives only the samples that
    // came since the last refresh.
    CGdaRecordOverview m_overview;
    const CXData* m_pTakenFrom = nullptr;
    int64_t m_nTaken = 0;
};
