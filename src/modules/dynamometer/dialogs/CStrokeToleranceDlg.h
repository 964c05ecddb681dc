#pragma once
// The question of the stroke preparation when the stroke length measured from the
// acceleration differs from the pumping unit's by more than a tenth: which of the two the
// analysis uses. It names the well and the test's time, and says which C6 of the
// accelerometer would make the two agree (and when the sensor is not in the sensor list).
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CAcqSet;
class CGroupObject;
class CTest;
class CWellData;

class CStrokeToleranceDlg : public CDialog {
public:
    enum : int {
        IDD = 215,
        IDC_TITLE = 1806,
        IDC_WELL_FILE_STROKE = 2467,
        IDC_WELL_FILE_STROKE_UNIT = 2468,
        IDC_CALC_STROKE = 2469,
        IDC_CALC_STROKE_UNIT = 2471,
        IDC_USE_WELL_FILE = 2472,
        IDC_USE_CALCULATED = 2465,
        IDC_SERIAL = 2474,
        IDC_C6_TEXT = 2475,
    };
    static constexpr const char* kGroupName = "SLMISSING";
    static constexpr const char* kC6Text =
        "The Calculated Stroke Length was obtained using Sensor C6 [%6.2f].\nIf desired change C6 to [%6.2f] to make "
        "calculated match Well File Stroke Length.";
    // Said when the well file's stroke cannot give a suggestion.
    static constexpr const char* kC6OnlyText = "The Calculated Stroke Length was obtained using Sensor C6 [%6.2f].";
    // A C6 of 0 (or none) is taken as 1 when the acceleration is recorded: the texts say so and
    // suggest from that 1, never a C6 of 0.
    static constexpr const char* kC6UnsetText =
        "The Calculated Stroke Length was obtained with Sensor C6 not set, which counts as C6 [%6.2f].\nIf desired "
        "set C6 to [%6.2f] to make calculated match Well File Stroke Length.";
    static constexpr const char* kC6UnsetOnlyText =
        "The Calculated Stroke Length was obtained with Sensor C6 not set, which counts as C6 [%6.2f].";
    static constexpr const char* kUnknownSensor = "\n(Note: Unable to locate %s in current data base.)";

    // The C6 text for the sensor's C6, the stroke lengths and whether the well file's can give
    // a suggestion.
    static std::string C6Text(double c6, double calculatedStroke, double wellFileStroke, bool suggest);

    // The test's set (for its sensor), the well record and the test, none owned.
    CStrokeToleranceDlg(CAcqSet* set, CWellData* well, CTest* test, CWnd* parent = nullptr);
    ~CStrokeToleranceDlg() override;

    static DialogTemplate MakeTemplate();

    // 0 the well file's stroke length, 1 the calculated one.
    int GetOption() const { return m_nOption; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CAcqSet* m_pSet;
    CWellData* m_pWell;
    CTest* m_pTest;
    int m_nOption = 0;
    double m_dWellFileStroke;
    double m_dCalculatedStroke;
    CGroupObject* m_pGroup = nullptr;
};
