#pragma once
// The base of the plunger-lift acquisition pages: the elapsed and clock times of the
// recording, the Start, Stop, Restart, Rescale and Annotate buttons by the manager's state,
// and the page's data-object group ("CPLiftAcqBasePage").
#include "app/sheets/CBase_Page.h"
#include "platform/core/datetime/CTime.h"

#include <string>
#include <vector>

class CDataObject;
class CGroupObject;
class CPLiftModuleAcqSheet;
class CPLiftTestAnalysis;

class CPLiftAcqBasePage : public CBase_Page {
public:
    enum : int {
        IDC_START = 3692, IDC_STOP = 3694, IDC_RESTART = 3698, IDC_RESCALE = 3699, IDC_ANNOTATE = 3715,
        IDC_CURRENT = 3836, IDC_CLOCK_LABEL = 3834, IDC_CLOCK = 3837, IDC_CLOCK_UNIT = 3838,
        IDC_ELAPSED_LABEL = 3835, IDC_ELAPSED = 3713, IDC_ELAPSED_UNIT = 3714,
    };

    CPLiftAcqBasePage(int templateId, UINT captionId);
    ~CPLiftAcqBasePage() override;

    virtual void DisableAcqControls();
    virtual void EnableAcqControls();
    virtual void RequestRescale() {}
    virtual void OnAnnotate() {}

    // The times of the manager's sample count at the analysis rate.
    void UpdateTimes();
    // Stop, Start, Annotate and Restart by the manager's state.
    void UpdateButtons();
    const std::string& GetElapsedText() const { return m_strElapsed; }
    const std::string& GetClockText() const { return m_strClock; }
    // "%d:%d:%.2f" of hours, minutes and seconds (no leading zeros).
    static std::string ElapsedText(int samples, double rate);
    // The start time plus the whole seconds, "%H:%M:%S".
    static std::string ClockText(CTime start, int samples, double rate);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The controls Disable/EnableAcqControls switch.
    virtual std::vector<int> AcqControlIds() const;
    CPLiftModuleAcqSheet* Sheet() const;
    static CPLiftTestAnalysis* Analysis();
    void RefreshControls();
    void EnableItems(const std::vector<int>& ids, bool enable);

    CGroupObject* m_pGroup = nullptr;  // owned
    CDataObject* m_pdoElapsedTime = nullptr;
    CDataObject* m_pdoClockTime = nullptr;
    std::string m_strClock;
    std::string m_strElapsed;
};
