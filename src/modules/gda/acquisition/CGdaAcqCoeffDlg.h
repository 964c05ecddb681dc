#pragma once
// The acquisition settings and conversion coefficients of one recorded channel, read-only.
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include "model/MissingValue.h"
#include "modules/gda/CGdaBoundGroup.h"

#include <string>

class CAcqSet;

class CGdaAcqCoeffDlg : public CDialog {
public:
    enum : int {
        IDD = 435,
        IDC_C1 = 4101,
        IDC_C2 = 4098,
        IDC_C3 = 4100,
        IDC_OFFSET = 2008,
        IDC_UNITS = 1775,
        IDC_NAME = 4106,
        IDC_RATE = 4104,
        IDC_NORMALIZED = 4107,
    };
    static constexpr const char* kCaption = "Aquistion Coefficients";

    // The group of the plunger-lift acquisition pages, whose names the values share.
    static constexpr const char* kGroupName = "PLiftTestAcq";
    static constexpr const char* kGroupOwner = "CPLiftAcqBasePage";

    CGdaAcqCoeffDlg(const CAcqSet* set, int channelId, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The shown values, each bound to a data object of the group; missing (shown empty) while
    // the channel is not in the set.
    double GetC(int k) const { return m_c[k]; }
    double GetOffset() const { return m_dOffset; }
    double GetRate() const { return m_dRate; }
    const std::string& GetUnits() const { return m_units; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetNormalized() const { return m_normalized; }

protected:
    BOOL OnInitDialog() override;
    // WM_DESTROY: the bound controls and the group go while the items still exist.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateDataObjects();
    void BindControls();
    void LoadValues();

    const CAcqSet* m_pAcqSet;
    int m_nChannelId;
    double m_c[3] = {kMissingValue, kMissingValue, kMissingValue};
    double m_dOffset = kMissingValue;
    double m_dRate = kMissingValue;
    std::string m_units, m_name, m_normalized;
    CGdaBoundGroup m_group;  // "PLiftTestAcq"
};
