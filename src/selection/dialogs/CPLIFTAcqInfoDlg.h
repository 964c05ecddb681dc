#pragma once
// A plunger-lift test's tubing and casing transducers (the set's first and second sensor),
// with their field-zero offsets and dates, and the gun serial number.
#include "selection/dialogs/CAcqInfoDlg.h"

class CPLIFTAcqInfoDlg : public CAcqInfoDlg {
public:
    enum : int { IDD = 411, IDC_GUN_SERIAL = 3250 };
    // The field ids of one transducer: serial, rating, C1 to C6, zero offset, zero date.
    struct Fields {
        int serial, rating;
        int coefficients[6];
        int zero, date;
    };
    static constexpr Fields kTubing{3891, 3890, {3889, 3888, 3887, 3886, 3885, 3884}, 3882, 3881};
    static constexpr Fields kCasing{3893, 3894, {3896, 3898, 3900, 3902, 3904, 3906}, 3908, 3911};

    explicit CPLIFTAcqInfoDlg(CWnd* parent = nullptr);

protected:
    void FillDetails() override;
    void AppendDetails(std::string& text) const override;

private:
    void FillSensor(const CSensor& sensor, const Fields& fields);
    static void AppendSensor(std::string& text, const CSensor& sensor);
};
