#pragma once
// "Surface Equip." of a rod-pumped well: the pumping unit picked from the library
// (manufacturer, class, API designation), its measured stroke among the unit's crank holes,
// the rotation, the counterbalance the torque uses and the prime mover with, for an electric
// motor, its nameplate and the power cost.
//
// While the page is in front it holds the library's in-use mark, unless another window holds
// it; only then does it change the library: a well unit the library does not know may be
// added, and the library files are written when the page's window goes. A mark it did not take
// it never clears.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <string>
#include <vector>

class CDataObject;
class CExCombo;
class CLibMgr;

class CSurfaceEqpPumpUnitPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 148;
    static constexpr UINT kCaption = 21453;
    static constexpr int kHelpContext = 44;
    static constexpr UINT IDS_LIBRARY_IN_USE = 1281;
    static constexpr const char* kHolder = "Surface Equipment Page";
    static constexpr const char* kNone = "(None)";
    static constexpr const char* kAddQuestion = "The Surface Unit used in Well Data is not in Library:\n\n%s, %s, "
                                                "%s\n\nWould you like to add this unit to the Library?";
    // The letters of a unit's variants, after its designation.
    static constexpr const char* kVariantLetters = "abcdefghkmnopqrstuvwxyz";
    static constexpr int kVariantCount = 22;
    // Without a library unit: the stroke's range and default (in).
    static constexpr double kStrokeMin = 5, kStrokeMax = 1200, kStrokeDefault = 100;
    enum : int {
        IDC_MFG = 1301, IDC_CLASS = 1440, IDC_API = 1315, IDC_STROKE = 1321, IDC_STROKE_UNIT = 1305,
        IDC_CW = 1309, IDC_CCW = 1327, IDC_CB_EFFECT = 1331, IDC_CB_EFFECT_UNIT = 1435,
        IDC_CW_WEIGHT = 1450, IDC_CW_WEIGHT_UNIT = 1453,
        IDC_OPTION_EFFECT = 3377, IDC_OPTION_MOMENT = 3378, IDC_CBM = 1334, IDC_CBM_UNIT = 1437,
        IDC_COUNTER_WEIGHTS = 3379,
        IDC_ELECTRIC = 1336, IDC_GAS = 1343, IDC_RATING = 1324, IDC_RATING_UNIT = 1366,
        IDC_RUN_TIME = 1196, IDC_RUN_TIME_UNIT = 1199, IDC_MOTOR_COMMENT = 1360,
        IDC_FULL_LOAD = 1380, IDC_RATED_RPM = 1415, IDC_SYNC_RPM = 1417, IDC_VOLTAGE = 1401,
        IDC_HZ = 1420, IDC_PHASE = 1423, IDC_CONSUMPTION = 1205, IDC_DEMAND = 1227, IDC_DEMAND_UNIT = 1232,
        IDC_POWER_COST_GROUP = 2726,
    };

    CSurfaceEqpPumpUnitPage();
    ~CSurfaceEqpPumpUnitPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    bool HasCompleteUnit() const;
    bool CheckUnitInLibrary();
    void FillManufacturerCombo(bool select);
    void FillClassCombo(bool select);
    void FillApiCombo(bool select);
    void ApplyLibraryUnit(bool select);
    // The object takes the entry that sorts first by plain text; the empty text for none.
    static void SelectFirstEntry(const std::vector<std::string>& list, CDataObject* object);
    void UpdateMotorControls();
    void UpdateTorqueOptionControls();
    void UpdateAmpsRange();
    void UpdateRotation();
    bool HoldsLibraryMark() const { return m_bHoldsMark; }

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BindControls();
    void ReleaseLibrary(bool save);
    // The stroke-length choices and range, and the stroke when none is set.
    void SetStrokeChoices(const std::vector<double>& strokes, double minimum, double maximum);
    static int OnManufacturer(intptr_t page, int reason);
    static int OnClass(intptr_t page, int reason);
    static int OnApi(intptr_t page, int reason);
    static int OnMotorType(intptr_t page, int reason);
    static int OnTorqueOption(intptr_t page, int reason);
    static int OnAmps(intptr_t page, int reason);

    CExCombo* m_pMfg = nullptr;
    CExCombo* m_pClass = nullptr;
    CExCombo* m_pApi = nullptr;
    CExCombo* m_pStroke = nullptr;
    bool m_bHoldsMark = false;      // the in-use mark is this page's
    bool m_bLibraryChanged = false; // a unit was filed while the page held the mark
    bool m_bReleased = false;
};
