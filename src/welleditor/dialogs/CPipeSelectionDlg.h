#pragma once
// "Select ID": the OD, weight and ID of one pipe (tubing, casing, liner or flow line) and how
// the ID is had: the default for the OD, entered by the operator, or picked from the built-in
// tubing or casing table listed in the current units. The caller sets the members, runs the
// dialog and copies them back after OK.
#include "platform/ui/dialogs/CDialog.h"

#include "framework/datainfo/CDataInfo.h"

#include <cstdint>
#include <memory>

class CBaseTubularDB;
class CDataObject;
class CGroupObject;
class CListCtrl;

class CPipeSelectionDlg : public CDialog {
public:
    static constexpr int IDD = 352;
    static constexpr int IDC_LIST = 3369;
    static constexpr int IDC_OD = 3965;
    static constexpr int IDC_ID = 3729;
    static constexpr int IDC_WEIGHT = 1450;
    static constexpr int IDC_OD_UNIT = 3967;
    static constexpr int IDC_ID_UNIT = 3969;
    static constexpr int IDC_WEIGHT_UNIT = 1453;
    static constexpr int IDC_DEFAULT = 4091;
    static constexpr int IDC_ENTERED = 3655;
    static constexpr int IDC_TABLE = 4093;

    enum TableKind : int32_t { kTubing = 0, kCasing = 1, kFlowLine = 2 };
    enum Mode : int32_t { kModeDefault = 0, kModeTable = 1, kModeEntered = 2 };

    explicit CPipeSelectionDlg(CWnd* parent = nullptr);
    ~CPipeSelectionDlg() override;

    int32_t m_nTableKind = kTubing;
    int32_t m_nSelIDMode = kModeDefault;
    double m_dOD = CDataInfo::kMissingDouble;     // in
    double m_dWeight = CDataInfo::kMissingDouble; // lb/ft
    double m_dID = CDataInfo::kMissingDouble;     // in

    void OnModeChanged();
    void OnUnitsChanged();
    int GetKeptIndex() const { return m_nSelected; }
    CListCtrl* GetList() const { return m_pList; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnModeCallback(intptr_t self, int reason);
    void FillList();
    void SelectRow();
    void UpdateColumnTitles();
    void TakeRow(int index);
    void LimitID();
    void RefreshValues();
    // The row the operator chose becomes the list's selection mark.
    void MarkRow(int row);
    void OnListClick();
    void OnListDblClk();
    void OnDestroy();

    CListCtrl* m_pList = nullptr;
    std::unique_ptr<CBaseTubularDB> m_pTable;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoOD = nullptr;
    CDataObject* m_pdoID = nullptr;
    CDataObject* m_pdoWeight = nullptr;
    CDataObject* m_pdoSelIDMode = nullptr;
    int m_nSelected = -1;
    bool m_bSelecting = false;
};
