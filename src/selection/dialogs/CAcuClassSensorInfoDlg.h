#pragma once
// An acoustic shot's gun transducer: serial number, rating, calibration and zero, pulse type
// and gun serial number. The gas gun's own sensor ("Well Gun") has no transducer data.
#include "selection/dialogs/CAcqInfoDlg.h"

class CAcuClassSensorInfoDlg : public CAcqInfoDlg {
public:
    enum : int {
        IDD = 316, IDC_SERIAL = 2673, IDC_RATING = 3252, IDC_C1 = 3244, IDC_ZERO = 2008, IDC_DATE = 2012,
        IDC_PULSE = 3243, IDC_GUN_SERIAL = 3250,
    };
    explicit CAcuClassSensorInfoDlg(CWnd* parent = nullptr);

protected:
    void FillDetails() override;
    void AppendDetails(std::string& text) const override;
};
