#pragma once
// "Calculate Average Joint Length": the average tubing joint as the tubing length over the
// number of joints. OK stores the average and the number of joints in the well record;
// Cancel stores nothing, and the tubing length is never stored.
#include "platform/ui/dialogs/CDialog.h"

#include "framework/datainfo/CDataInfo.h"

#include <memory>

class CDataObject;
class CGroupObject;

class CCalcAvgJointDlg : public CDialog {
public:
    static constexpr int IDD = 351;
    static constexpr int IDC_TUBING_LENGTH = 4027;
    static constexpr int IDC_TUBING_UNIT = 4030;
    static constexpr int IDC_JOINTS = 4029;
    static constexpr int IDC_AVERAGE = 3756;
    static constexpr int IDC_AVERAGE_UNIT = 4032;

    explicit CCalcAvgJointDlg(CWnd* parent = nullptr);
    ~CCalcAvgJointDlg() override;

    double GetTubingLength() const { return m_dTubingLength; }
    double GetAverage() const { return m_dAvgJointLength; }
    double GetJoints() const { return m_dNumOfJoints; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnValueChanged(intptr_t self, int reason);
    void Recalculate();
    void OnDestroy();

    double m_dTubingLength = CDataInfo::kMissingDouble;
    double m_dAvgJointLength = CDataInfo::kMissingDouble;
    double m_dNumOfJoints = CDataInfo::kMissingDouble;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoTubingLength = nullptr;
    CDataObject* m_pdoNumOfJoints = nullptr;
    CDataObject* m_pdoAvgJointLength = nullptr;
};
