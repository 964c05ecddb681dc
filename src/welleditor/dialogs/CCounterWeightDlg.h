#pragma once
// "Counter Balance Moment Calculation": the well's counterweight configuration picked by name
// from "ovc_cw.lib" (manufacturer, the two cranks, two master weights on each crank with two
// auxiliary weights each, and the four distances from the end of the crank), with the total
// weight and the existing counterbalance moment. Every choice changes the configuration at
// once; closing, with Done or Escape, stores the two results in the well record.
#include "framework/controls/CBoundControl.h"
#include "platform/ui/dialogs/CDialog.h"

#include <array>
#include <memory>
#include <string>

class CCWDB;
class CCWEntry;
class CComboBox;
class CStringArray;
class CDataObject;
class CGroupObject;

class CCounterWeightDlg : public CDialog {
public:
    static constexpr int IDD = 358;
    static constexpr int IDC_MFG = 1119;
    static constexpr int kCrankCombos[2] = {1121, 1123};
    static constexpr int kMasterCombos[2][2] = {{1003, 1008}, {1072, 1088}};
    static constexpr int kAuxCombos[2][2][2] = {{{1024, 1032}, {1041, 1045}}, {{1076, 1080}, {1092, 1096}}};
    static constexpr int kDistanceEdits[4] = {1036, 1050, 1084, 1100};
    static constexpr int kDistanceUnits[4] = {1125, 1117, 1127, 1129};
    static constexpr int IDC_UNIT_MFG = 4111;
    static constexpr int IDC_UNIT_API = 1011;
    static constexpr int IDC_UNIT_CLASS = 1014;
    static constexpr int IDC_UNIT_DESCRIPTION = 1018;
    static constexpr int IDC_WEIGHT = 1104;
    static constexpr int IDC_WEIGHT_UNIT = 1106;
    static constexpr int IDC_CBM = 1112;
    static constexpr int IDC_CBM_UNIT = 1114;

    explicit CCounterWeightDlg(CWnd* parent = nullptr);
    ~CCounterWeightDlg() override;

    // The first of the program, library and workspace folders that holds the library; the
    // program folder when none does.
    static std::string FindLibraryFolder();

    double GetWeight() const { return m_dWeight; }
    double GetMoment() const { return m_dMoment; }
    // Whether crank 2, crank 1 master 2, crank 2 master 1 and crank 2 master 2 count as set.
    bool IsSet(int flag) const { return m_bSet[static_cast<size_t>(flag)]; }

    // Chooses the item for a name: the same text with case, then without, else the first
    // whose text begins with it ignoring case (for a master list after "NONE", "NONE" last).
    static int FindItem(const CComboBox& combo, const std::string& name, bool masterList);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    template <int K>
    static int OnDistanceCommitted(intptr_t self, int reason);
    static const CBoundControl::ChangeCallback kDistanceCallbacks[4];
    CComboBox* Combo(int id) const;
    std::string TextOf(int id) const;
    void Fill(int id, const CStringArray* names, const std::string& select, bool masterList);
    void FillCrank(int c, const std::string& mfg, const std::string& name, bool cascade);
    void FillMaster(int c, int m, const std::string& mfg, const std::string& crank, const std::string& name,
                    bool cascade);
    void FillAux(int c, int m, const std::string& mfg, const std::string& crank, const std::string& master,
                 const std::string& first, const std::string& second, bool cascade);
    void FillFromConfiguration();
    void ApplySelection(int c, int m);
    void OnMasterChanged(int c, int m);
    void OnCrankChanged(int c);
    void OnManufacturerChanged();
    void CopyChoice(int fromId, int toId);
    void Recompute();
    void OnDestroy();

    std::unique_ptr<CCWDB> m_pLibrary;
    CCWEntry* m_pConfig = nullptr;
    std::array<double, 4> m_dDistance{};
    double m_dWeight = 0;
    double m_dMoment = 0;
    std::array<bool, 4> m_bSet{};
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoDistFromEndOfCrank = nullptr;
    CDataObject* m_pdoWeight = nullptr;
    CDataObject* m_pdoCBM = nullptr;
    bool m_bOpen = false;
};
