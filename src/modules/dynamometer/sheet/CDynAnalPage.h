#pragma once
// What the pages of the dynamometer analysis sheet share: the sheet's test (owned by the data
// set), the stroke list that every per-stroke page carries (the analysis' current stroke is
// the one every page shows), the serial number of the recording's load sensor, and the small
// control steps (texts, showing, enabling, a trackbar in a placeholder's place, bound value
// boxes) the pages repeat.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <string>

class CBoundControl;
class CDataObject;
class CDynTestAnalysis;
class CRuntimeClass;
class CSensor;
class CStrokeAnalysis;
class CTest;

class CDynAnalPage : public CBase_Page {
public:
    enum : int { IDC_STROKE_LIST = 1887, IDC_SENSOR_SERIAL = 2679, IDC_GRAPH_FRAME = 1103 };

    CDynAnalPage(int templateId, UINT captionId, CTest* test, int helpContext);
    ~CDynAnalPage() override;

    CTest* GetTest() const { return m_pTest; }
    // The test's dynamometer analysis; null for another kind of test.
    CDynTestAnalysis* GetDynAnalysis() const;
    CStrokeAnalysis* GetCurrentStroke() const;

    // The first sensor of the test's set ("DYNA" unless another is named).
    CSensor* GetLoadSensor(const char* setName = "DYNA") const;

    void SetItemText(int id, const std::string& text);
    std::string GetItemText(int id) const;
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    bool IsItemVisible(int id) const;
    bool IsItemEnabled(int id) const;
    bool IsChecked(int id) const;
    void SetCheck(int id, bool checked);

protected:
    // "1" to "N" for the analysis' strokes in the list, the current stroke selected.
    void FillStrokeList(int listId = IDC_STROKE_LIST);
    // The selected entry of the list becomes the current stroke; false when none is selected.
    bool TakeStrokeChoice(int listId = IDC_STROKE_LIST);
    void ShowSensorSerial(const char* setName = "DYNA");
    // A horizontal trackbar over the placeholder's rectangle, the placeholder hidden.
    void PlaceSlider(CSliderCtrl& slider, int placeholderId);
    // A bound control of the class on the object, null without the object.
    CBoundControl* Bind(const CRuntimeClass* cls, CDataObject* object, int id);
    // A value box and (when unitId is not 0) its unit box on the object.
    void BindValue(CDataObject* object, int valueId, int unitId = 0);
    // The analysis' report item of the name (null without it).
    CDataObject* ReportItem(const char* name) const;
    // Every bound control of the program shows its value again.
    static void RefreshBound();

    CTest* m_pTest; // not owned
};
