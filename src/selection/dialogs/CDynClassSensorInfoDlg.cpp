/*
 * Shows the load sensor of a dynamometer test, as fields and as text, in one of two layouts chosen
 * by IsPRTSensor. SensorSet picks the acquisition set from the test's sub-type; OnInitDialog
 * stores it in the base for FillDetails, while AppendDetails looks it up itself.
 */
#include "selection/dialogs/CDynClassSensorInfoDlg.h"

#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"

CDynClassSensorInfoDlg::CDynClassSensorInfoDlg(CWnd* parent)
    : CAcqInfoDlg(MakeTemplate(IDD, "Dynamometer Class Sensor Information", IDC_VERSION_315,
                               {{"Transducer Serial No.", IDC_SERIAL},
                                {"Transducer Type", IDC_TYPE},
                                {"Last Zero Offset (K lbs)", IDC_ZERO},
                                {"Performed On", IDC_DATE}},
                               {{"C1", IDC_C1}, {"C2", IDC_C1 + 1}, {"C3", IDC_C1 + 2}, {"C4", IDC_C1 + 3},
                                {"C5", IDC_C1 + 4}, {"C6", IDC_C1 + 5}}),
                  parent, IDC_VERSION_315)
{
}

BOOL CDynClassSensorInfoDlg::OnInitDialog()
{
    // The set is the dialog's own choice, whatever the opener gave.
    SetAcqSet(SensorSet());
    // The base is initialised after SetAcqSet, because FillDetails reads the set through
    // GetAcqSet.
    return CAcqInfoDlg::OnInitDialog();
}

CAcqSet* CDynClassSensorInfoDlg::SensorSet() const
{
    const CTest* test = GetTest();
    if (!test)
        return nullptr;
    const std::string& subType = test->GetSubType();
    if (subType != "DYNA" && subType != "VALVE" && subType != "CBE")
        return nullptr;
    // The sub-type doubles as the set's key: a "VALVE" test looks up its "VALVE" set, and a test
    // of another kind has already returned null above.
    return test->FindAcqSet(subType);
}

// Falls back to 1.0 when there is no test or the test has no well data.
double CDynClassSensorInfoDlg::RodRatio() const
{
    const CWellData* well = GetTest() ? GetTest()->GetWellData() : nullptr;
    return well ? PolishedRodRatio(well->m_pdoPolishRodDia) : 1.0;
}

void CDynClassSensorInfoDlg::FillDetails()
{
    const CSensor* sensor = GetAcqSet() ? GetAcqSet()->GetSensor() : nullptr;
    if (!sensor)
        return;
    SetDlgItemText(IDC_SERIAL, sensor->GetSerialNumber());
    if (sensor->IsPRTSensor()) {
        SetDlgItemText(IDC_C1, Number(RodRatio(), false));
        SetDlgItemText(IDC_TYPE, "Polished Rod Transducer");
        // Starts at 1 because the C1 field already holds the rod ratio. The zero offset and date
        // fields are left unfilled for this type.
        for (int i = 1; i < 6; ++i)
            SetDlgItemText(IDC_C1 + i, Coefficient(sensor, i, false));
        return;
    }
    SetDlgItemText(IDC_TYPE, "Load Cell Transducer");
    for (int i = 0; i < 6; ++i)
        SetDlgItemText(IDC_C1 + i, Coefficient(sensor, i, false));
    SetDlgItemText(IDC_ZERO, Number(sensor->GetZeroOffset(), false));
    SetDlgItemText(IDC_DATE, CalibrationDate(sensor));
}

void CDynClassSensorInfoDlg::AppendDetails(std::string& text) const
{
    // Asks SensorSet directly, so the text does not depend on OnInitDialog having stored the set.
    const CAcqSet* set = SensorSet();
    const CSensor* sensor = set ? set->GetSensor() : nullptr;
    if (!sensor)
        return;
    const bool prt = sensor->IsPRTSensor();
    Line(text, "Transducer Serial No:  ", sensor->GetSerialNumber());
    Line(text, "Transducer Type:  ", prt ? "Polished Rod Transducer" : "Load Cell Transducer");
    if (prt)
        Line(text, "Polish Rod Dia:  ", Number(RodRatio(), false));
    CoefficientLines(text, sensor);
    if (!prt) {
        Line(text, "Last Zero Offset:  ", Number(sensor->GetZeroOffset(), true));
        Line(text, "Performed On:  ", CalibrationDate(sensor));
    }
}
