#pragma once
// "Pumping Unit Library Editor": browses the working pumping-unit library by manufacturer,
// class and API designation, edits the shown unit (the library manager's current unit, to
// which its fields are bound), makes new and duplicate units, deletes units, saves a unit
// into the working library, opens the geometry diagram and, with library administration on,
// moves a user unit into the system library. It writes no file: the command that opens it
// saves the library afterwards.
#include "platform/ui/dialogs/CDialog.h"
#include "welleditor/pumplib/CPumpLibDO.h"

#include <map>
#include <string>

class CExCombo;
class CStringArray;

class CPumpLibDlg : public CDialog {
public:
    static constexpr int IDD = 116;
    static constexpr int IDC_MFG = 1004;
    static constexpr int IDC_CLASS = 1025;
    static constexpr int IDC_API = 1031;
    static constexpr int IDC_GEARBOX = 1044;
    static constexpr int IDC_PRLOAD = 1056;
    static constexpr int IDC_STROKE = 1135;
    static constexpr int IDC_A = 1069;
    static constexpr int IDC_C = 1145;
    static constexpr int IDC_P = 1158;
    static constexpr int IDC_I = 1197;
    static constexpr int IDC_K = 1207;
    static constexpr int IDC_TAU = 1219;
    static constexpr int IDC_SU = 1236;
    static constexpr int IDC_COMMENT = 1292;
    static constexpr int kREdits[6] = {1081, 1097, 1115, 1126, 1257, 1276};
    static constexpr int IDC_R_UNIT = 1087;
    static constexpr int kCalcEdits[5] = {1166, 1179, 1186, 1266, 1280};
    static constexpr int IDC_NEW = 1188;
    static constexpr int IDC_DELETE = 1284;
    static constexpr int IDC_DUPLICATE = 1288;
    static constexpr int IDC_SAVE = 1306;
    static constexpr int IDC_DIAGRAM = 1302;
    static constexpr int IDC_MOVE = 2663;
    static constexpr int IDC_STATUS = 1175;

    explicit CPumpLibDlg(CWnd* parent = nullptr);
    ~CPumpLibDlg() override;

    // The editor's steps, reachable for the command that opens it and for tests.
    void SetModified(bool modified);
    bool IsModified() const { return m_bModified; }
    // Whether the shown unit has changes that only the unit's save keeps (a save clears it,
    // though the editor stays modified after a save).
    bool HasUnsavedChanges() const { return m_bUnsaved; }
    void FillManufacturers();
    void FillClasses();
    void FillApis();
    void ShowUnit();
    void UpdateStatus();
    void UpdateStrokeLengths(bool readOnly);
    void CheckCrankHoles();
    bool ConfirmSaveChanges();
    bool SaveUnit();
    void CreateUnit(bool duplicate);
    void OnDeleteUnit();
    void OnDiagram();
    void OnMoveToSystemLibrary();
    static int FirstInSortOrder(const CStringArray& list);
    bool HasKeys() const;
    void AddKeysToLists(const std::string& mfg, const std::string& cls, const std::string& api);
    void SelectWellUnit();
    bool IsLocked() const { return m_bLocked; }

    const std::string& GetEditedManufacturer() const { return m_strEditedMfg; }
    const std::string& GetEditedClass() const { return m_strEditedClass; }
    const std::string& GetEditedApi() const { return m_strEditedApi; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnManufacturerChosen(intptr_t self, int reason);
    static int OnClassChosen(intptr_t self, int reason);
    static int OnApiChosen(intptr_t self, int reason);
    static int OnHoleChanged(intptr_t self, int reason);
    static int OnFieldChanged(intptr_t self, int reason);
    void SetEditReadOnly(int id, bool readOnly);
    void SetComboList(CExCombo* combo, const CStringArray& list, bool sorted);
    void UpdateMoveBox();
    void RefreshAll();
    void OnDestroy();

    CPumpLibDO m_dataObjects;
    std::string m_strEditedMfg;
    std::string m_strEditedClass;
    std::string m_strEditedApi;
    CExCombo* m_pApiCombo = nullptr;
    CExCombo* m_pClassCombo = nullptr;
    CExCombo* m_pMfgCombo = nullptr;
    bool m_bModified = false;
    bool m_bUnsaved = false;
    bool m_bLocked = true;
    bool m_bAdmin = false;
};
