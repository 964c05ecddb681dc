#pragma once
// The engineering-unit conversion of one general-acquisition channel row: three coefficients,
// the channel offset, the multiplier and the units text, engineering value =
// (C1 + C2 x + C3 x^2 - offset) x multiplier, x in volts or in mV/V on a normalised row.
// "Obtain Zero Offset" reads the row's hardware channel live (a one-second average of the raw
// and the converted reading); the next press takes the converted reading as the offset.
// Nothing reaches the channel unless the dialog ends with OK, and the dialog stops only the
// acquisition it started itself.
#include "platform/ui/dialogs/CDialog.h"

#include <memory>
#include <string>

class CAcqSet;
class CChannel;
class CGroupObject;

class CGDAParamDlg : public CDialog {
public:
    static constexpr int IDD = 382;
    enum : int {
        IDC_C1 = 1764, IDC_C2 = 1766, IDC_C3 = 3665, IDC_OFFSET = 2008, IDC_OFFSET_UNIT = 2010, IDC_MULTI = 3667,
        IDC_MULTI_LABEL = 3668, IDC_UNITS = 1775, IDC_RAW = 3671, IDC_RAW_UNIT = 3673, IDC_ENG = 3672,
        IDC_ENG_UNIT = 3674, IDC_OBTAIN = 3328,
    };
    enum : UINT { IDS_NO_CONNECTION = 1204, IDS_ACQUIRING = 1216 };
    static constexpr const char* kNoChannel =
        "An A/D Channel has not be selected, please select a channel and try again.";

    // The channel is one slot of the session's configuration (not owned); normalized: the
    // row reads mV/V against the excitation.
    CGDAParamDlg(CChannel* channel, int normalized, CWnd* parent = nullptr);
    ~CGDAParamDlg() override;

    static DialogTemplate MakeTemplate();

    void OnObtainZeroOffset();
    // One live step: the new samples of the row's channel into the one-second average.
    void OnLiveTick();
    bool IsLive() const { return m_bLive; }
    double GetRawOffset() const { return m_dRawOffset; }
    double GetEngOffset() const { return m_dEngOffset; }
    double GetOffset() const { return m_dOffset; }
    const CAcqSet* GetLiveSet() const { return m_pSet.get(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowUnits();
    bool StartLiveReading();
    bool BuildLiveSet();
    void StopLiveReading();
    void Release();
    void EnableEdits(bool on);
    int HardwareChannel() const;
    static void LiveCallback(void* dlg);
    static int UnitsChanged(intptr_t dlg, int reason);

    CChannel* m_pChannel;
    int m_bNormalized;
    double m_dC1 = 0.0;
    double m_dC2 = 0.0;
    double m_dC3 = 0.0;
    double m_dOffset = 0.0;
    double m_dMultiplier = 1.0;
    std::string m_strUnits;
    double m_dRawOffset;
    double m_dEngOffset;
    std::unique_ptr<CGroupObject> m_pGroup;
    std::unique_ptr<CAcqSet> m_pSet;
    int m_nSamples = 0;
    double m_dEngSum = 0.0;
    double m_dRawSum = 0.0;
    // What this dialog started, and so stops: the link, the acquisition, the tick.
    bool m_bOpenedLink = false;
    bool m_bStartedAcq = false;
    bool m_bLive = false;
};
