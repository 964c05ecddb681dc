#pragma once
// The Acquire Data step of the plunger-lift module: one page per recorded signal (tubing
// pressure, casing pressure, acoustic) and "Raw Data" with all of them, with the buttons that
// start, stop, restart, rescale and annotate the recording. The recording itself is
// CPLiftMgr's; the sheet drives it and shows its progress (the manager refreshes the sheet
// after every data step).
#include "app/sheets/CBasePropertySheet.h"

class CPLiftAllChannelsPage;
class CPLiftChannelPage;
class CPLiftTestAnalysis;
class CTest;

class CPLiftModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CPLiftModuleAcqSheet";
    static constexpr const char* kStartFailedText = "Could not Start Tarnivo.";
    static constexpr const char* kRestartQuestion =
        "There is already Plunger Lift information with this data set.\nWould you like to over write your Plunger "
        "Lift information?";

    CPLiftModuleAcqSheet(CWnd* parent, UINT selectPage);
    ~CPLiftModuleAcqSheet() override;
    static void RegisterSheet();

    // The sensor manager's cable and transducer settings on the analysis' switches: a plain
    // cable with the casing transducer records the casing on channel 10 and no tubing; with
    // the tubing transducer, no casing.
    static void ApplyHookupRule(CPLiftTestAnalysis& analysis);

    // True at once while recording; else the manager starts the device ("Could not Start
    // Tarnivo." when it cannot).
    BOOL StartDevice();
    void VisitAllPages();
    void UpdateRealTimeGraphs();
    void UpdateTimes();
    void UpdateButtons();
    void UpdateSnapshots();
    void InitGraphs();
    void ShowCompleted();
    void ResetPages();
    void OnStartAcquiring();
    void OnStopAcquiring();
    void OnRestart();

    CPLiftChannelPage* GetChannelPage(int i) const { return i >= 0 && i < 3 ? m_pChannelPages[i] : nullptr; }
    CPLiftAllChannelsPage* GetAllChannelsPage() const { return m_pAllChannels; }
    bool IsShown(int signal) const { return signal >= 0 && signal < 3 && m_bShown[signal]; }
    bool IsRegistered() const { return m_bRegistered; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PostAnalyzeStep();

    CTest* m_pTest = nullptr;                     // not owned
    CPLiftTestAnalysis* m_pAnalysis = nullptr;    // not owned
    CPLiftChannelPage* m_pChannelPages[3] = {};   // owned through the page list
    CPLiftAllChannelsPage* m_pAllChannels = nullptr;
    bool m_bShown[3] = {};
    bool m_bRegistered = false;
};
