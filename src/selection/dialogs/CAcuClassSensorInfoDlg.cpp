/*
 * Presents one sensor in two forms: labelled dialog fields from FillDetails and lines of text from
 * AppendDetails. The constructor only describes the rows and hands them to CAcqInfoDlg; both
 * methods then fetch the sensor from the base's set and do nothing without one. They branch on the
 * same HasTransducerData test, so a row added to one form needs its twin in the other, plus an
 * entry in the template.
 */
#include "selection/dialogs/CAcuClassSensorInfoDlg.h"

#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"

namespace {

const char* PulseType(const CSensor& sensor)
{
    return sensor.IsExplosionPulse() ? "Explosion" : "Implosion";
}

} // namespace

CAcuClassSensorInfoDlg::CAcuClassSensorInfoDlg(CWnd* parent)
    : CAcqInfoDlg(MakeTemplate(IDD, "Acquistion Information", IDC_VERSION,
                               {{"Transducer Serial No.", IDC_SERIAL},
                                {"Pressure Rating", IDC_RATING},
                                {"Last Zero Offset (psi)", IDC_ZERO},
                                {"Performed On", IDC_DATE},
                                {"Pulse Type", IDC_PULSE},
                                {"Gun Serial No.", IDC_GUN_SERIAL}},
                               {{"C1", IDC_C1}, {"C2", IDC_C1 + 1}, {"C3", IDC_C1 + 2}, {"C4", IDC_C1 + 3},
                                {"C5", IDC_C1 + 4}, {"C6", IDC_C1 + 5}}),
                  parent, IDC_VERSION)
{
}

void CAcuClassSensorInfoDlg::FillDetails()
{
    const CSensor* sensor = GetAcqSet() ? GetAcqSet()->GetSensor() : nullptr;
    if (!sensor)
        return;
    if (HasTransducerData(sensor)) {
        SetDlgItemText(IDC_SERIAL, sensor->GetSerialNumber());
        SetDlgItemText(IDC_RATING, Rating(sensor));
        // The six coefficient fields have consecutive ids, C1 at 3244 to C6 at 3249.
        // IDC_GUN_SERIAL follows at 3250, so a longer loop would write into that field.
        for (int i = 0; i < 6; ++i)
            SetDlgItemText(IDC_C1 + i, Coefficient(sensor, i, false));
        SetDlgItemText(IDC_ZERO, Number(sensor->GetZeroOffset(), false));
        SetDlgItemText(IDC_DATE, CalibrationDate(sensor));
    } else {
        SetDlgItemText(IDC_SERIAL, kNotAvailable);
    }
    // These two values stand outside the branch, so they appear even when the serial field shows
    // kNotAvailable.
    SetDlgItemText(IDC_PULSE, PulseType(*sensor));
    SetDlgItemText(IDC_GUN_SERIAL, sensor->GetGunSerialNo());
}

void CAcuClassSensorInfoDlg::AppendDetails(std::string& text) const
{
    const CSensor* sensor = GetAcqSet() ? GetAcqSet()->GetSensor() : nullptr;
    if (!sensor)
        return;
    if (HasTransducerData(sensor)) {
        Line(text, "Transducer Serial No:  ", sensor->GetSerialNumber());
        Line(text, "Pressure Rating:  ", Rating(sensor));
        CoefficientLines(text, sensor);
        Line(text, "Last Zero Offset:  ", Number(sensor->GetZeroOffset(), true));
        Line(text, "Performed On:  ", CalibrationDate(sensor));
    } else {
        Line(text, "Transducer Serial No:  ", kNotAvailable);
    }
    Line(text, "Pulse Type:  ", PulseType(*sensor));
    Line(text, "Gun Serial No:  ", sensor->GetGunSerialNo());
}
