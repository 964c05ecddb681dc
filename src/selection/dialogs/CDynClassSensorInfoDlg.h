#pragma once
// A dynamometer test's load transducer, taken from the test's set named after its sub-type:
// a polished-rod transducer shows the rod-size ratio in place of its first coefficient, a
// load cell its six coefficients, zero offset and calibration date.
#include "selection/dialogs/CAcqInfoDlg.h"

class CDynClassSensorInfoDlg : public CAcqInfoDlg {
public:
    enum : int {
        IDD = 315, IDC_VERSION_315 = 3253, IDC_SERIAL = 2673, IDC_TYPE = 3242, IDC_C1 = 3244, IDC_ZERO = 2008,
        IDC_DATE = 2012,
    };
    explicit CDynClassSensorInfoDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FillDetails() override;
    void AppendDetails(std::string& text) const override;

private:
    // The set of the test's sub-type ("DYNA", "VALVE" or "CBE"), or null.
    CAcqSet* SensorSet() const;
    double RodRatio() const;
};
