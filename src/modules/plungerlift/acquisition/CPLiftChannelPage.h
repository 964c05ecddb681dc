#pragma once
// A page of one recorded plunger-lift signal: the whole record so far (top), the last snapshot
// interval (lower left), the samples since that snapshot as a live strip (lower right), and the
// channel's current value. The tubing, casing and acoustic pages differ only by their channel,
// colours and units (pressures follow the pressure unit, the acoustic signal stays in volts).
#include "modules/plungerlift/acquisition/CPLiftAcqBasePage.h"

#include <memory>

class CChannel;
class CPLiftContinuousGraph;
class CPLiftRTChannelGraph;
class CPLiftSnapShotGraph;

class CPLiftChannelPage : public CPLiftAcqBasePage {
public:
    enum class Signal { Tubing, Casing, Acoustic };
    enum : int {
        kTemplate = 384,
        IDC_CONTINUOUS_FRAME = 1110, IDC_SNAPSHOT_FRAME = 1107, IDC_REALTIME_FRAME = 1103,
        IDC_VALUE_LABEL = 2540, IDC_VALUE = 3773, IDC_VALUE_UNIT = 2543,
    };

    CPLiftChannelPage(Signal signal, UINT captionId);
    ~CPLiftChannelPage() override;

    Signal GetSignal() const { return m_signal; }
    bool IsPressure() const { return m_signal != Signal::Acoustic; }
    // The device and test channel number of the page.
    int GetChannelNumber() const;

    // The block the manager read in the last step: its first sample is the current value; the
    // strip gets the whole block.
    void UpdateRealTimeGraph();
    // The strip restarts on the test's channel (only when the test has its set).
    void InitGraphs();
    // A snapshot: the strip starts again, the snapshot and whole-record graphs are drawn anew.
    void UpdateSnapshots();
    // The pressure unit changed: every graph shows the new unit (the values converted once).
    void OnDataChanged();
    void RedrawMarks();
    void RequestRescale() override;
    void OnAnnotate() override;
    BOOL OnSetActive() override;

    double GetCurrentValue() const { return m_dValue; }
    CPLiftRTChannelGraph* GetRealTimeGraph() const { return m_pRealTime.get(); }
    CPLiftSnapShotGraph* GetSnapshotGraph() const { return m_pSnapshot.get(); }
    CPLiftContinuousGraph* GetContinuousGraph() const { return m_pContinuous.get(); }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<int> AcqControlIds() const override;

private:
    CChannel* TestChannel() const;
    // The manager's read row and count of the page's signal.
    const double* ReadRow(int& count) const;

    Signal m_signal;
    CDataObject* m_pdoChannelValue = nullptr;
    std::unique_ptr<CPLiftRTChannelGraph> m_pRealTime;
    std::unique_ptr<CPLiftSnapShotGraph> m_pSnapshot;
    std::unique_ptr<CPLiftContinuousGraph> m_pContinuous;
    double m_dValue;
    const void* m_pUnitKey = nullptr;  // the pressure category the page listens to
};
