#pragma once
// "Wellbore" of a rod-pumped well: tubulars, pump, polished rod, a rod string of up to six
// tapers filled from the top, the damping factors and the rod totals (length, weight along the
// deviation survey and the true vertical depth of the string's bottom). The total rod length
// is checked against the pump depth: more than 200 ft apart gives a note on the page and a
// warning when the page is left.
#include "app/sheets/CWFBasePropertyPage.h"
#include "model/MissingValue.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <array>
#include <memory>
#include <string>

class CDataObject;
class CGroupObject;

class CWellborePage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 123;
    static constexpr UINT kCaption = 21454;
    static constexpr int kHelpContext = 43;
    static constexpr UINT IDS_ROD_LENGTH_WARNING = 1289;
    static constexpr double kRodLengthTolerance = 200.0;  // ft
    static constexpr int kTapers = 6;
    enum : int {
        IDC_TUBING_OD = 1333, IDC_TUBING_OD_UNIT = 1492, IDC_CASING_OD = 1338, IDC_CASING_OD_UNIT = 1497,
        IDC_JOINT_LENGTH = 1367, IDC_JOINT_LENGTH_UNIT = 1502, IDC_KB = 1373, IDC_KB_UNIT = 1509,
        IDC_ANCHOR = 1388, IDC_ANCHOR_UNIT = 1550,
        IDC_PLUNGER_DIA = 1516, IDC_PLUNGER_DIA_UNIT = 1521, IDC_PUMP_DEPTH = 1382, IDC_PUMP_DEPTH_UNIT = 1526,
        IDC_ROD_CHECK = 2401, IDC_POLISHED_ROD = 1541, IDC_POLISHED_ROD_UNIT = 1537,
        IDC_LENGTH_UNIT = 1455, IDC_DIAMETER_UNIT = 1460, IDC_WEIGHT_UNIT = 1453,
        IDC_DAMP_UP = 2455, IDC_DAMP_DOWN = 1403,
        IDC_ROD_TVD = 1398, IDC_ROD_TVD_UNIT = 3434, IDC_TOTAL_LENGTH = 1394, IDC_TOTAL_LENGTH_UNIT = 3432,
        IDC_TOTAL_WEIGHT = 1397, IDC_TOTAL_WEIGHT_UNIT = 3433,
        IDC_TUBING_TABLE = 3368, IDC_CASING_TABLE = 3326, IDC_DEVIATED = 2983,
    };
    static constexpr std::array<int, kTapers> kRodTypes = {1155, 1160, 1164, 1168, 1172, 1174};
    static constexpr std::array<int, kTapers> kRodLengths = {1485, 1344, 1349, 1354, 1361, 1363};
    static constexpr std::array<int, kTapers> kRodDias = {1488, 1141, 1144, 1490, 1150, 1152};
    static constexpr std::array<int, kTapers> kRodWeights = {3426, 3427, 3431, 3428, 3429, 3430};
    static constexpr const char* kTooLong = " ** Total Rod Length > Pump Depth";
    static constexpr const char* kTooShort = "** Total Rod Length < Pump Depth";

    CWellborePage();
    ~CWellborePage() override;

    BOOL OnKillActive() override;
    // The totals and the rod-length check: true when the string reaches the pump within the
    // tolerance, or has no valid taper.
    bool UpdateRodTotals();
    // Enables the tapers from the top while they have a rod type, then the totals.
    bool UpdateRodTaperTable();
    void UpdateTubingButton();
    void UpdateCasingButton();
    double GetRodTVD() const { return m_dRodTVD; }
    double GetTaperSum() const { return m_dTaperSum; }
    double GetTaperSumWeight() const { return m_dTaperSumWeight; }

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BindControls();
    void OnPipeTable(bool tubing);
    void OnPumpDepthChanged();
    void DeleteGroup();
    static int OnTubingODChanged(intptr_t page, int reason);
    static int OnCasingODChanged(intptr_t page, int reason);
    static int OnPumpDepth(intptr_t page, int reason);
    static int OnTotals(intptr_t page, int reason);
    static int OnTaperTable(intptr_t page, int reason);

    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoTaperSum = nullptr;
    CDataObject* m_pdoTaperSumWeight = nullptr;
    CDataObject* m_pdoRodTVD = nullptr;
    double m_dRodTVD = kMissingValue;
    double m_dTaperSum = kMissingValue;
    double m_dTaperSumWeight = kMissingValue;
};
