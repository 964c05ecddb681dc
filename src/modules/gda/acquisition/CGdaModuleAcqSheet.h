#pragma once
// The Acquire Data step of the general data acquisition module: one live page per configured
// slot of the general-acquisition configuration. The sheet starts the instrument link and
// shows the channels continuously in ring buffers of four display windows; START records
// them into a new test (saved automatically every few minutes when configured), STOP hands
// the test to the save dialog, and Cancel there discards it and displays again.
#include "app/sheets/CBasePropertySheet.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"
#include "platform/sys/sync/CMutex.h"

#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CGDACfg;
class CGdaAcqQCPage;
class CTest;

class CGdaModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CGdaModuleAcqSheet";
    static constexpr const char* kModuleKey = "GEN_DATA_ACQ";
    static constexpr const char* kSubType = "GDA";
    static constexpr const char* kTestDescription = "General Data Acquisition Test";
    static constexpr const char* kAutoSaveDescription = "GDA acq";
    static constexpr const char* kNoChannelsText = "\r\n\r\nNo Channels defined!";
    static constexpr int kExcitationChannel = 11;
    // Sent to every page: recording started, the test was discarded, the display restarted.
    static constexpr UINT WM_GDA_STARTED = WM_USER + 340;
    static constexpr UINT WM_GDA_DISCARDED = WM_USER + 341;
    static constexpr UINT WM_GDA_RESTARTED = WM_USER + 342;
    // Display windows a channel's ring holds while nothing is recorded.
    static constexpr double kRingWindows = 4.0;

    CGdaModuleAcqSheet(CWnd* parent, UINT selectPage);
    ~CGdaModuleAcqSheet() override;
    static void RegisterSheet();

    // The test a configuration records: an excitation channel first when a normalised slot
    // reads against a measured excitation, then one channel per enabled, assigned slot.
    static std::unique_ptr<CTest> BuildTest(const CGDACfg& cfg, bool measuredExcitation, double excitationVolts);

    void CreateTest(bool discard);
    int StartAcq();
    int StopInstrument();
    int StopAcq();
    int RestartAcq();
    void SetGraphStartTimes();
    void SetSnapshotStartTime(CTime time);
    void AdvanceSaveTime();
    static void DataCallback(void* sheet);
    void OnDataCallback();
    void OnNewData();

    CTest* GetTest() const { return m_pTest; }
    CAcqSet* GetAcqSet() const { return m_pAcqSet; }
    const CGDACfg* GetConfig() const { return m_pCfg; }
    int GetCommonCount() const { return m_nCommonCount; }
    int GetWindowCount() const { return m_nWindowCount; }
    int HasPages() const { return m_bHasPages; }
    int IsTestKept() const { return m_bTestKept; }
    bool IsRegistered() const { return m_bRegistered; }
    const COleDateTime& GetNextSaveTime() const { return m_NextSaveTime; }
    const std::vector<CGdaAcqQCPage*>& GetChannelPages() const { return m_pages; }
    // How many record-graph refreshes the data events asked for (once per window).
    int GetRefreshCount() const { return m_nRefreshes; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddMessagePage(const std::string& text);
    void SendToPages(UINT message);
    void Unregister();
    // Unregisters, stops the link unless a background process holds it, drops an unkept test.
    void Close();
    void DropUnkeptTest();

    const CGDACfg* m_pCfg = nullptr;         // the session's
    std::unique_ptr<CTest> m_ownedTest;      // until the data set takes it
    CTest* m_pTest = nullptr;
    CAcqSet* m_pAcqSet = nullptr;
    int m_nCommonCount = 0;
    int m_nWindowCount = 0;
    int m_bWindowFull = 0;
    bool m_bUnshown = false;  // samples were read since the graphs were last refreshed
    int m_bHasPages = 0;
    int m_bTestKept = 0;
    int m_nRefreshes = 0;
    bool m_bRegistered = false;
    bool m_bClosed = false;  // the close work ran (on WM_DESTROY or in the destructor)
    COleDateTime m_NextSaveTime;
    CMutex m_csData;
    std::vector<CGdaAcqQCPage*> m_pages;  // owned through the page list
};
