/*
 * Shows two pressure sensors side by side, tubing on the left and casing on the right, and writes
 * them as text under matching headings. A Fields table of control ids stands for each column:
 * RowsOf uses it to build the template and FillSensor to fill the same controls, so an id changed
 * in kTubing or kCasing takes effect in both. FillDetails and AppendDetails treat each sensor as
 * optional.
 */
#include "selection/dialogs/CPLIFTAcqInfoDlg.h"

#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"

namespace {

std::vector<CAcqInfoDlg::Row> RowsOf(const CPLIFTAcqInfoDlg::Fields& f)
{
    return {{"Transducer Serial No.", f.serial},
            {"Pressure Rating", f.rating},
            {"C1", f.coefficients[0]},
            {"C2", f.coefficients[1]},
            {"C3", f.coefficients[2]},
            {"C4", f.coefficients[3]},
            {"C5", f.coefficients[4]},
            {"C6", f.coefficients[5]},
            {"Last Zero Offset (psi)", f.zero},
            {"Performed On", f.date}};
}

DialogTemplate PliftTemplate()
{
    std::vector<CAcqInfoDlg::Row> left = RowsOf(CPLIFTAcqInfoDlg::kTubing);
    left.push_back({"Gun Serial No.", CPLIFTAcqInfoDlg::IDC_GUN_SERIAL});
    DialogTemplate t = CAcqInfoDlg::MakeTemplate(CPLIFTAcqInfoDlg::IDD, "Acquisition Information",
                                                 CAcqInfoDlg::IDC_VERSION, left,
                                                 RowsOf(CPLIFTAcqInfoDlg::kCasing), 12);
    // The two columns under their headings.
    const int top = 7 + 15 + 15 + 4;
    // Moves the rows from y 41 down by 12 to make room for the headings; a row at 41 goes to 53.
    // The headings are added after the loop, otherwise they would move too. OK and Cancel stay
    // where the base put them.
    for (DialogItem& item : t.items)
        if (item.y >= top && item.id != IDOK && item.id != IDCANCEL)
            item.y += 12;
    t.items.push_back({4100, DialogItemKind::Static, "Tubing Sensor Information", 0, 7, top, 190, 10});
    t.items.push_back({4101, DialogItemKind::Static, "Casing Sensor Information", 0, 234, top, 190, 10});
    return t;
}

} // namespace

CPLIFTAcqInfoDlg::CPLIFTAcqInfoDlg(CWnd* parent) : CAcqInfoDlg(PliftTemplate(), parent, IDC_VERSION)
{
}

void CPLIFTAcqInfoDlg::FillSensor(const CSensor& sensor, const Fields& fields)
{
    if (!HasTransducerData(&sensor)) {
        SetDlgItemText(fields.serial, kNotAvailable);
    } else {
        SetDlgItemText(fields.serial, sensor.GetSerialNumber());
        SetDlgItemText(fields.rating, Rating(&sensor));
        // The ids must come from the table: tubing's run downward from 3889 and casing's rise in
        // steps of 2, so adding i to the first would hit the wrong fields.
        for (int i = 0; i < 6; ++i)
            SetDlgItemText(fields.coefficients[i], Coefficient(&sensor, i, false));
        // These are the field-zero offset and its date, not GetZeroOffset and CalibrationDate as
        // in the acoustic and dynamometer dialogs; AppendSensor uses the same pair.
        SetDlgItemText(fields.zero, Number(sensor.GetFieldZeroOffset(), false));
        SetDlgItemText(fields.date, ZeroDate(&sensor));
    }
    SetDlgItemText(IDC_GUN_SERIAL, sensor.GetGunSerialNo());
}

void CPLIFTAcqInfoDlg::FillDetails()
{
    const CAcqSet* set = GetAcqSet();
    if (!set)
        return;
    if (const CSensor* tubing = set->GetSensor())
        FillSensor(*tubing, kTubing);
    if (const CSensor* casing = set->GetSensor2())
        FillSensor(*casing, kCasing);
}

void CPLIFTAcqInfoDlg::AppendSensor(std::string& text, const CSensor& sensor)
{
    Line(text, "Transducer Serial No:  ", sensor.GetSerialNumber());
    Line(text, "Pressure Rating:  ", Rating(&sensor));
    CoefficientLines(text, &sensor);
    Line(text, "Last Zero Offset:  ", Number(sensor.GetFieldZeroOffset(), true));
    Line(text, "Performed On:  ", ZeroDate(&sensor));
}

void CPLIFTAcqInfoDlg::AppendDetails(std::string& text) const
{
    const CAcqSet* set = GetAcqSet();
    if (!set)
        return;
    if (const CSensor* tubing = set->GetSensor()) {
        Line(text, "Gun Serial No:  ", tubing->GetGunSerialNo());
        text += "\nTubing Sensor Information\n";
        AppendSensor(text, *tubing);
    }
    if (const CSensor* casing = set->GetSensor2()) {
        text += "\nCasing Sensor Information\n";
        AppendSensor(text, *casing);
    }
}
